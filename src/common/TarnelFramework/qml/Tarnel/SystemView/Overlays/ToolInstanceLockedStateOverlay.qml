import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0

// Shown over a locked tool: an Unlock button in a strip as high as the draggable header
// of resizable containers. A press on the strip reaches the tool as an inner press, and
// the strip keeps the pointer from dragging anything below it.
ZqOverlayItem {
    id: root

    reparent: false
    group: "actions"
    tag: "tool"
    topInset: 20
    customFlag: stripHover.hovered || buttonArea.containsMouse || unlockButton.hovered

    Item {
        id: strip

        objectName: "strip"
        width: root.width
        height: root.topInset

        DetectInnerPressArea {
            objectName: "innerPressArea"
            anchors.fill: parent
            onInnerPressAccepted: function(modifiers) {
                if (root.target && (typeof root.target.overlayInnerPress === "function"))
                    root.target.overlayInnerPress(modifiers);
            }

            // Takes the press with the arrow cursor, so that it drags nothing below.
            MouseArea {
                objectName: "stripPressArea"
                anchors.fill: parent
                cursorShape: Qt.ArrowCursor
            }
        }

        HoverHandler {
            id: stripHover
        }

        // Stops events from reaching the items below, so that hovering or pressing the
        // overlay never drags an ancestor.
        MouseArea {
            id: buttonArea

            objectName: "buttonArea"
            anchors.centerIn: parent
            width: unlockButton.width
            height: parent.height
            hoverEnabled: root.visible
            acceptedButtons: Qt.AllButtons

            ButtonIconDark2 {
                id: unlockButton

                objectName: "unlockButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 1
                text: OrvtarnelFont.iconUnlocked

                ZqSharedTooltip.text: qsTr("Unlock")
                ZqSharedTooltip.visible: unlockButton.hovered
                ZqSharedTooltip.delay: 250
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: -4
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom

                onClicked: {
                    if (root.target && root.target.instance)
                        SystemViewManager.unlockInstance(root.target.instance);
                }
            }
        }
    }
}
