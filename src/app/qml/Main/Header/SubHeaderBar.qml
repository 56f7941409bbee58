import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView.Shortcut 1.0
import Tarnel.UI.Sketch 1.0

// The sub-header bar: the library button and the canvas shortcuts of the current view on
// the left, the extensions' shortcut items and the extensions menu on the right.
Item {
    id: root
    objectName: "subHeaderBar"

    property alias libraryButton: libraryButton
    property alias shortcutsBar: shortcutsBar
    property alias extensionsButton: extensionsButton
    property alias extensionsMenu: extensionsMenu

    signal openLibrary()

    implicitHeight: 46

    // A press on the bar's background closes any open canvas shortcut.
    MouseArea {
        objectName: "subHeaderBackground"
        anchors.fill: parent
        onPressed: mouse => {
            shortcutsBar.closeShortcut();
            mouse.accepted = false;
        }
    }

    Row {
        objectName: "subHeaderLeftRow"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        height: 38
        spacing: 4

        ButtonLibrary {
            id: libraryButton
            objectName: "libraryButton"
            anchors.verticalCenter: parent.verticalCenter
            focus: true
            onClicked: root.openLibrary()
        }

        ShortcutsBar {
            id: shortcutsBar
            objectName: "shortcutsBar"
            height: parent.height
            systemView: SystemDocumentHandler.document ? SystemDocumentHandler.document.currentSystemView : null
        }
    }

    Row {
        objectName: "subHeaderRightRow"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        height: 38
        spacing: 4

        Repeater {
            model: SortFilterExtensionPluginsInExtensionsShortcutsBar {
                sourceModel: PluginManager.extensionPlugins
            }

            delegate: Loader {
                id: extensionShortcutLoader
                objectName: "extensionShortcutLoader"

                readonly property QtObject plugin: model.qtObject

                anchors.verticalCenter: parent.verticalCenter
                height: 38
                source: plugin ? plugin.shortcutQmlItemUrl : ""
                active: source.toString() !== ""

                onLoaded: {
                    if (item.tarnelExtensionPlugin !== undefined)
                        item.tarnelExtensionPlugin = Qt.binding(function() { return extensionShortcutLoader.plugin; });
                }
            }
        }

        ButtonExtension {
            id: extensionsButton
            objectName: "extensionsButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 38
            onClicked: extensionsMenu.opened ? extensionsMenu.close() : extensionsMenu.open()

            ZqSharedTooltip.text: qsTr("Extensions")
            ZqSharedTooltip.visible: extensionsButton.hovered
            ZqSharedTooltip.delay: 300

            ExtensionsMenu {
                id: extensionsMenu
                objectName: "extensionsMenu"
                x: extensionsButton.width - width
                y: extensionsButton.height + 2
            }
        }
    }
}
