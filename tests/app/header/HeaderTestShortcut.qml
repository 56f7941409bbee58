import QtQuick
import Tarnel.UI 1.0

// The shortcut item of one of the header test's extensions.
BaseExtensionShortcut {
    objectName: "headerTestShortcut"
}
