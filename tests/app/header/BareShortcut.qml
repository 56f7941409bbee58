import QtQuick
import Tarnel.UI 1.0

// An extension shortcut without a plug-in.
BaseExtensionShortcut {
    objectName: "bareShortcut"
}
