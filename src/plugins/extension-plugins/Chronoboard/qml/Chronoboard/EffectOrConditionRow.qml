import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// One effect or condition of the event inspector: a drag mark, its short label, an edit
// and a delete button, and below them its editor while it is in edition mode.
Item {
    id: root

    // The effect or condition.
    property var item: null
    property string label: ""
    property bool editable: true
    // The editor shown while the item is in edition mode.
    property Component editor: null

    signal deleteRequested()
    signal editorLoaded(var editorItem)

    readonly property bool editing: root.item !== null && root.item.inEditionMode

    height: 32 + (editorLoader.item ? editorLoader.height + 10 : 0)

    HoverHandler {
        id: hover
    }

    Text {
        objectName: "dragMark"
        x: 4
        width: 12
        height: 32
        visible: root.editable && hover.hovered
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        text: OrvtarnelFont.iconDragMini
        font.family: OrvtarnelFont.family
        font.pixelSize: 12
        color: TarnelTheme.grey5
    }

    Text {
        objectName: "rowLabel"
        x: 20
        width: root.width - 20 - buttons.width - 12
        height: 32
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: root.label
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.white
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 5
        height: 22
        spacing: 4

        Repeater {
            model: [{ name: "editButton", glyph: OrvtarnelFont.iconEdit },
                    { name: "deleteButton", glyph: OrvtarnelFont.iconDelete }]

            delegate: Item {
                objectName: modelData.name
                width: 22
                height: 22
                visible: modelData.name === "deleteButton" ? root.editable : !root.editing

                Text {
                    anchors.centerIn: parent
                    text: modelData.glyph
                    font.family: OrvtarnelFont.family
                    font.pixelSize: 14
                    color: buttonArea.containsMouse ? TarnelTheme.white : TarnelTheme.grey5
                }

                MouseArea {
                    id: buttonArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        if (modelData.name === "deleteButton")
                            root.deleteRequested()
                        else
                            root.item.inEditionMode = true
                    }
                }
            }
        }
    }

    Loader {
        id: editorLoader
        objectName: "editorLoader"
        x: 20
        y: 32
        width: root.width - 32
        active: root.editing && root.editor !== null
        sourceComponent: root.editor
        onLoaded: {
            editorLoader.item.width = Qt.binding(() => editorLoader.width)
            root.editorLoaded(editorLoader.item)
        }
    }
}
