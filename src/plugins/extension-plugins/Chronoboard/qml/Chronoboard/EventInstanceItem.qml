import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// An event instance on its line: a rotated square centred on its time when the event is
// immediate, else a bar from its time (its duration, or to the end of the visible part
// for a permanent event), with the runs of a playing timeline on it. A press selects it,
// a drag moves it (not while the player runs).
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
    readonly property var moduleView: root.window ? root.window.moduleView : null
    // Whether this is the one selected instance of the timeline (the time indicator shows it).
    readonly property bool singleSelected: (root.moduleView && root.instance)
                                           ? root.moduleView.singleInstanceSelected(root.instance, root.moduleView.forceSelectionUpdate)
                                           : false
    readonly property real timeX: (root.ruler && root.instance && root.msPerPixel > 0)
                                  ? root.ruler.convertMSecsToPixels(root.instance.startTime, root.msPerPixel) : 0
    // The place of the instance's time on the line: the centre of a square, the left edge of a bar.
    readonly property real timePointX: root.immediate ? root.x + 7 : root.x
    // The right edge of the visible part of the time axis, in the line's coordinates.
    readonly property real visibleRight: root.window ? root.window.visibleRight : 0
    readonly property bool dragging: instanceArea.dragging
    readonly property bool showPlannedExecutions: root.window ? root.window.debugBuild : false

    x: root.immediate ? root.timeX - 7 : root.timeX
    width: root.immediate ? 14
                          : (root.temporality === 1
                             ? Math.max(8, (root.triggering && root.msPerPixel > 0) ? root.triggering.duration / root.msPerPixel : 0)
                             : Math.max(8, root.visibleRight - root.x))
    height: root.immediate ? 14 : 22
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined

    onSingleSelectedChanged: {
        if (root.singleSelected && root.window)
            root.window.showTimeIndicator(root)
    }

    function bindPosition() {
        root.x = Qt.binding(() => root.immediate ? root.timeX - 7 : root.timeX)
    }

    // A drag (of the item or of its time indicator): it starts, moves by dx from where it
    // started, and ends with the new start time.
    property real _dragStartX: 0
    function beginDrag() {
        if (!root.selected && root.moduleView)
            root.moduleView.toggleSingleInstanceSelection(root.instance)
        root.instance.clearExecutions()
        root._dragStartX = root.x
        instanceArea.dragging = true
        root.window.showTimeIndicator(root)
    }
    function dragBy(dx) {
        root.x = Math.max(root.immediate ? -7 : 0, root._dragStartX + dx)
    }
    function endDrag() {
        instanceArea.dragging = false
        const time = root.ruler.convertPixelsToMSecs(Math.max(0, root.timePointX), root.msPerPixel)
        root.bindPosition()
        Chronoboard.changeInstanceStartTime(root.window.currentTimeline, root.line, root.instance, time)
    }
    function cancelDrag() {
        instanceArea.dragging = false
        root.bindPosition()
    }

    Loader {
        id: shapeLoader
        anchors.centerIn: parent
        sourceComponent: root.immediate ? immediateShape : durationShape
    }

    Component {
        id: immediateShape
        ImmediateInstanceItem {
            objectName: "instanceShape"
            instance: root.instance
            selected: root.selected
        }
    }

    Component {
        id: durationShape
        DurationInstanceItem {
            objectName: "instanceShape"
            width: root.width
            selected: root.selected
        }
    }

    // The runs of a lasting instance; an immediate one shows its run by its colour.
    Repeater {
        model: (!root.immediate && root.instance) ? root.instance.executions : null

        delegate: ExecutionItem {
            objectName: "execution"
            y: (root.height - height) / 2
            execution: model.QtObject
            msPerPixel: root.msPerPixel
            origin: root.instance ? root.instance.startTime : 0
            showPlanned: root.showPlannedExecutions
        }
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

        function toggle(modifiers) {
            if (!root.moduleView || !root.instance)
                return
            if (modifiers & (Qt.ControlModifier | Qt.ShiftModifier))
                root.moduleView.toggleInstanceToSelection(root.instance)
            else
                root.moduleView.toggleSingleInstanceSelection(root.instance)
            if (root.instance.selected)
                root.z = (root.parent ? root.parent.children.length : 1)
        }

        onPressed: (mouse) => {
            root.window.forceActiveFocus()
            pressX = mapToItem(root.parent, mouse.x, mouse.y).x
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
                // Starting to drag an instance that is not selected selects it alone.
                if (!root.selected)
                    selectedByPress = true
                root.beginDrag()
            }
            root.dragBy(dx)
        }
        onReleased: (mouse) => {
            if (dragging) {
                root.endDrag()
                return
            }
            if (root.selected && !selectedByPress)
                toggle(mouse.modifiers)
        }
        onCanceled: {
            if (dragging)
                root.cancelDrag()
        }
    }
}
