import QtQuick
import QtQuick.Controls as C
import OrvalinkTarnel.UI 1.0
import Tarnel 1.0

// The pointer side of a toolbar or popup item, filling the item: a click, or a drag
// that carries a ghost of the future instance. While dragged, the draggable part
// leaves the item for the ghost parent, so that the ghost stays visible above
// everything and outside a popup that turns transparent meanwhile.
Item {
    id: root

    property QtObject plugin: null
    property Item ghostParent: C.Overlay.overlay
    property real ghostZoom: 1
    property string ghostLabel: ""
    property url ghostIcon: ""
    property alias ghostIconWidth: ghost.iconWidth
    property alias ghostIconHeight: ghost.iconHeight

    readonly property bool pressed: mouseArea.pressed && !dragInProgress
    readonly property bool dragInProgress: mouseArea.drag.active
    // After a drop outside the item, the mouse area may still report that it contains
    // the pointer: the release point decides until the pointer enters again.
    readonly property bool hovered: mouseArea.containsMouse && _lastReleaseInside && !dragInProgress

    readonly property alias mouseArea: mouseArea
    readonly property alias draggable: draggable
    readonly property alias ghost: ghost

    property bool _lastReleaseInside: true
    property point _pressPosition: Qt.point(0, 0)

    signal clicked()
    signal ghostDroppedAt(real x, real y)

    // Ends the drag without a drop; disabling the draggable part takes the grab from
    // the mouse area, so the coming release creates nothing.
    function cancelDrag() {
        if (!root.dragInProgress)
            return;
        draggable.Drag.cancel();
        draggable.enabled = false;
        draggable.enabled = true;
    }

    Item {
        id: draggable
        objectName: "toolBarDraggable"

        anchors.left: root.left
        anchors.top: root.top
        width: root.width
        height: root.height

        Drag.active: mouseArea.drag.active
        Drag.keys: (root.plugin !== null) ? root.plugin.dragKeys : ["BASIC_INSTANCE"]
        Drag.hotSpot.x: root._pressPosition.x
        Drag.hotSpot.y: root._pressPosition.y

        // Escape belongs to the drag before any shortcut sees it.
        Keys.onShortcutOverride: (event) => {
            if (event.key === Qt.Key_Escape && root.dragInProgress)
                event.accepted = true;
        }
        Keys.onEscapePressed: (event) => {
            if (root.dragInProgress) {
                event.accepted = true;
                root.cancelDrag();
            }
        }

        MouseArea {
            id: mouseArea
            objectName: "toolBarItemMouseArea"

            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton
            cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.PointingHandCursor
            drag.target: draggable
            drag.smoothed: false

            onEntered: root._lastReleaseInside = true
            onPressed: (mouse) => {
                root.forceActiveFocus();
                root._pressPosition = Qt.point(mouse.x, mouse.y);
            }
            onReleased: (mouse) => {
                if (!drag.active)
                    return;
                if (root.ghostParent !== null) {
                    const dropPoint = mouseArea.mapToItem(root.ghostParent, mouse.x, mouse.y);
                    root.ghostDroppedAt(dropPoint.x, dropPoint.y);
                }
                const itemPoint = mouseArea.mapToItem(root, mouse.x, mouse.y);
                root._lastReleaseInside = root.contains(itemPoint);
                draggable.focus = false;
                root.focus = false;
            }
            onClicked: root.clicked()

            drag.onActiveChanged: {
                if (drag.active)
                    draggable.forceActiveFocus();
            }
        }

        ToolBarGhost {
            id: ghost
            objectName: "toolBarGhost"

            x: root._pressPosition.x
            y: root._pressPosition.y
            visible: root.dragInProgress
            transformOrigin: Item.TopLeft
            scale: root.ghostZoom
            type: (root.plugin !== null) ? root.plugin.type : TarnelSystemViewPluginType.CLASS
            label: root.ghostLabel
            icon: root.ghostIcon
        }

        states: State {
            when: mouseArea.drag.active

            ParentChange {
                target: draggable
                parent: root.ghostParent
            }
            AnchorChanges {
                target: draggable
                anchors.left: undefined
                anchors.top: undefined
            }
        }
    }

    MouseTracker {
        id: mouseTracker

        onRightClickPressedChanged: {
            if (rightClickPressed)
                root.cancelDrag();
        }
    }
}
