import QtQuick 2.15
import QtQuick.Controls 2.15
import OrvalinkTarnel.UI 1.0

// A small menu of named choices under the button that opened it. Fades in and out,
// closes on Escape or on a press outside it; a choice closes it and is reported.
Popup {
    id: root

    // The choices' texts, top to bottom.
    property var choices: []

    signal chosen(string choice)

    // Opens the menu under @p item.
    function openUnder(item) {
        const point = item.mapToItem(root.parent, 0, item.height)
        root.x = point.x
        root.y = point.y
        root.open()
    }

    padding: 0
    width: 112
    // As tall as its choices: the popup sizes its content item to itself, so a height
    // bound to the column's own height would take it and its background down to 0.
    implicitHeight: choiceColumn.implicitHeight
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }

    background: Rectangle {
        color: TarnelTheme.grey8
        border.color: TarnelTheme.grey5
        border.width: 1
        radius: 2
    }

    contentItem: Column {
        id: choiceColumn
        width: root.width

        Repeater {
            model: root.choices

            delegate: Rectangle {
                objectName: "choice_" + modelData
                width: 112
                height: 32
                color: choiceArea.containsMouse ? TarnelTheme.grey9 : "transparent"

                Text {
                    x: 12
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    font: TarnelTheme.defaultTextFont
                    color: TarnelTheme.white
                }

                MouseArea {
                    id: choiceArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        root.close()
                        root.chosen(modelData)
                    }
                }
            }
        }
    }
}
