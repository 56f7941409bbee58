import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0

// The timeline's button in the main window's extensions shortcuts bar: a click opens the
// "Events & Timeline" window. Its content area, shown when expanded, holds nothing yet.
BaseExtensionShortcut {
    id: root
    objectName: "chronoboardExtensionShortcut"

    extensionIcon: OrvsystemFont.iconEvent

    Item {
        objectName: "chronoboardShortcutContent"
        width: 240
        height: root.height
    }
}
