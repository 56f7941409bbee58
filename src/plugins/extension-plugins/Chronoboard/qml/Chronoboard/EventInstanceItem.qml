import QtQuick 2.15
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// An event instance on its line: a rotated square centred on its time when the event is
// immediate, else a bar from its time (its duration, or to the end of the visible part
// for a permanent event). A press selects it, a drag moves it (not while the player runs).
Item {
    id: root

    property var window: null
    property var line: null
    property var instance: null
    readonly property var ruler: root.window ? root.window.ruler : null
    readonly property real msPerPixel: root.ruler ? root.ruler.currentMSecsPerPixel : 0
    readonly property var triggering: (root.instance && root.instance.baseEvent) ? root.instance.baseEvent.triggering : null
    // Temporality: 0 immediate, 1 duration, 2 permanent.
    readonly property int temporality: root.triggering ? root.triggering.temporality : 0
    readonly property bool immediate: root.temporality === 0
    readonly property bool selected: root.instance ? root.instance.selected : false
    readonly property real timeX: (root.ruler && root.instance && root.msPerPixel > 0)
                                  ? root.ruler.convertMSecsToPixels(root.instance.startTime, root.msPerPixel) : 0
    // The right edge of the visible part of the time axis, in the line's coordinates.
    readonly property real visibleRight: root.window ? root.window.visibleRight : 0
    readonly property bool dragging: instanceArea.dragging

    x: root.immediate ? root.timeX - 7 : root.timeX
    width: root.immediate ? 14
                          : (root.temporality === 1
                             ? Math.max(8, (root.triggering && root.msPerPixel > 0) ? root.triggering.duration / root.msPerPixel : 0)
                             : Math.max(8, root.visibleRight - root.x))
    height: root.immediate ? 14 : 22
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined

    function bindPosition() {
        root.x = Qt.binding(() => root.immediate ? root.timeX - 7 : root.timeX)
    }

    Rectangle {
        id: shape
        objectName: "instanceShape"
        anchors.centerIn: parent
        width: root.immediate ? 14 : root.width
        height: root.immediate ? 14 : 22
        rotation: root.immediate ? 45 : 0
        radius: root.immediate ? 0 : 2
        color: root.immediate ? TarnelTheme.grey5 : "#40434C"
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? TarnelTheme.white : TarnelTheme.grey9
    }

    MouseArea {
        id: instanceArea
        objectName: "instanceArea"
        anchors.fill: parent
        enabled: root.window ? !root.window.timerRunning : false
        preventStealing: true

        property bool dragging: false
        property bool selectedByPress: false
        property real pressX: 0
        property real startX: 0

        function toggle(modifiers) {
            const view = root.window ? root.window.moduleView : null
            if (!view || !root.instance)
                return
            if (modifiers & (Qt.ControlModifier | Qt.ShiftModifier))
                view.toggleInstanceToSelection(root.instance)
            else
                view.toggleSingleInstanceSelection(root.instance)
            if (root.instance.selected)
                root.z = (root.parent ? root.parent.children.length : 1)
        }

        onPressed: (mouse) => {
            root.window.forceActiveFocus()
            pressX = mapToItem(root.parent, mouse.x, mouse.y).x
            startX = root.x
            dragging = false
            selectedByPress = false
            if (!root.selected) {
                toggle(mouse.modifiers)
                selectedByPress = true
            }
        }
        onPositionChanged: (mouse) => {
            const dx = mapToItem(root.parent, mouse.x, mouse.y).x - pressX
            if (!dragging) {
                if (Math.abs(dx) < 2)
                    return
                dragging = true
                // Starting to drag an instance that is not selected selects it alone.
                if (!root.selected) {
                    root.window.moduleView.toggleSingleInstanceSelection(root.instance)
                    selectedByPress = true
                }
            }
            root.x = Math.max(root.immediate ? -7 : 0, startX + dx)
        }
        onReleased: (mouse) => {
            if (dragging) {
                dragging = false
                const edge = root.immediate ? root.x + 7 : root.x
                const time = root.ruler.convertPixelsToMSecs(Math.max(0, edge), root.msPerPixel)
                root.bindPosition()
                Chronoboard.changeInstanceStartTime(root.window.currentTimeline, root.line, root.instance, time)
                return
            }
            if (root.selected && !selectedByPress)
                toggle(mouse.modifiers)
        }
        onCanceled: {
            dragging = false
            root.bindPosition()
        }
    }
}
