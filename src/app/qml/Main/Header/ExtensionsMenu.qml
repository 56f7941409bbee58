import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// The menu of the extensions: one entry per extension offered in the menu; choosing one
// opens it. Escape or a press outside closes it.
T.Popup {
    id: root

    readonly property int entryHeight: 42
    property alias entries: entriesRepeater

    width: 230
    padding: 0
    modal: false
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent

    background: ShadowedRectangle {
        color: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
        topLeftRadius: 5
        topRightRadius: 5
        bottomLeftRadius: 5
        bottomRightRadius: 5
        shadowY: 1
        shadowBlur: 4
    }

    contentItem: Column {
        Text {
            objectName: "noExtensionText"
            width: root.width
            height: root.entryHeight
            visible: entriesRepeater.count === 0
            leftPadding: 13
            text: qsTr("No extension available")
            font.family: "Asap"
            font.pixelSize: 14
            font.italic: true
            color: TarnelUISketchTheme.missingSwatchC7C7C8
            verticalAlignment: Text.AlignVCenter
        }

        Repeater {
            id: entriesRepeater

            model: SortFilterExtensionPluginsInExtensionsMenu {
                sourceModel: PluginManager.extensionPlugins
            }

            delegate: T.AbstractButton {
                id: entry
                objectName: "extensionMenuEntry"

                readonly property QtObject plugin: model.qtObject

                width: root.width
                height: root.entryHeight
                hoverEnabled: true
                text: plugin ? plugin.modulesMenuLabel : ""
                onClicked: {
                    root.close();
                    if (entry.plugin)
                        entry.plugin.open();
                }

                background: ShadowedRectangle {
                    shadowVisible: false
                    color: TarnelUISketchTheme.orvGreyGrey9
                    opacity: entry.pressed ? 0.5 : 0.25
                    visible: entry.hovered || entry.pressed
                    topLeftRadius: (index === 0) ? 5 : 0
                    topRightRadius: topLeftRadius
                    bottomLeftRadius: (index === entriesRepeater.count - 1) ? 5 : 0
                    bottomRightRadius: bottomLeftRadius
                }

                contentItem: Item {
                    Image {
                        x: 13
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        sourceSize: Qt.size(32, 32)
                        source: entry.plugin ? entry.plugin.modulesMenuIcon : ""
                    }

                    Text {
                        objectName: "extensionMenuLabel"
                        x: 53
                        width: parent.width - x - 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.text
                        elide: Text.ElideRight
                        font.family: "Asap"
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: TarnelUISketchTheme.orvColorWhite
                    }
                }
            }
        }
    }
}
