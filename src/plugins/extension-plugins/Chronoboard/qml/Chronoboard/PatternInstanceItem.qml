import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// A pattern instance on its line: a frame from the leftmost to the rightmost of its
// reference-event instances, one row per reference event. Selected and moved as a whole.
Item {
    id: root

    property var window: null
    property var line: null
    property var instance: null
    readonly property var ruler: root.window ? root.window.ruler : null
    readonly property real msPerPixel: root.ruler ? root.ruler.currentMSecsPerPixel : 0
    readonly property bool selected: root.instance ? root.instance.selected : false
    readonly property var referenceInstances: root.instance ? root.instance.eventInstances : null
    readonly property int rowCount: (root.line && root.line.referenceEventLines) ? root.line.referenceEventLines.count : 0
    // Start and end of the reference-event instances, relative to the pattern instance (ms).
    readonly property var span: root._span(root.referenceInstances ? root.referenceInstances.count : 0)
    readonly property real timeX: (root.ruler && root.instance && root.msPerPixel > 0)
                                  ? root.ruler.convertMSecsToPixels(root.instance.startTime + root.span.start, root.msPerPixel) : 0
    readonly property bool dragging: patternArea.dragging
    readonly property var moduleView: root.window ? root.window.moduleView : null
    // Whether this is the one selected instance of the timeline (the time indicator shows it).
    readonly property bool singleSelected: (root.moduleView && root.instance)
                                           ? root.moduleView.singleInstanceSelected(root.instance, root.moduleView.forceSelectionUpdate)
                                           : false
    // The place of the instance's time on the line.
    readonly property real timePointX: root.x
    readonly property bool showPlannedExecutions: root.window ? root.window.debugBuild : false

    onSingleSelectedChanged: {
        if (root.singleSelected && root.window)
            root.window.showTimeIndicator(root)
    }

    x: root.timeX
    y: 3
    width: Math.max(8, root.msPerPixel > 0 ? (root.span.end - root.span.start) / root.msPerPixel : 0)
    height: 10 + 22 * root.rowCount + 6 * Math.max(0, root.rowCount - 1)

    function _span(count) {
        if (count === 0)
            return { start: 0, end: 0 }
        let start = Number.MAX_VALUE
        let end = -Number.MAX_VALUE
        for (let index = 0; index < count; ++index) {
            const reference = root.referenceInstances.get(index)
            start = Math.min(start, reference.relativeStartTime)
            end = Math.max(end, reference.relativeStartTime + root.durationOf(reference))
        }
        return { start: start, end: end }
    }

    // A reference-event instance runs its reference event's base event.
    function triggeringOf(reference) {
        const referenceEvent = reference ? reference.referenceEvent : null
        return (referenceEvent && referenceEvent.baseEvent) ? referenceEvent.baseEvent.triggering : null
    }

    // The length of a reference-event instance: its event's duration, none otherwise.
    function durationOf(reference) {
        const triggering = root.triggeringOf(reference)
        return (triggering && triggering.temporality === 1) ? Math.max(0, triggering.duration) : 0
    }

    function rowOf(referenceEvent) {
        for (let index = 0; index < root.rowCount; ++index)
            if (root.line.referenceEventLines.get(index).referenceEvent === referenceEvent)
                return index
        return 0
    }

    function bindPosition() {
        root.x = Qt.binding(() => root.timeX)
    }

    // A drag (of the item or of its time indicator): it starts, moves by dx from where it
    // started, and ends with the new start time.
    property real _dragStartX: 0
    function beginDrag() {
        if (!root.selected && root.moduleView)
            root.moduleView.toggleSingleInstanceSelection(root.instance)
        root.instance.clearExecutions()
        root._dragStartX = root.x
        patternArea.dragging = true
        root.window.showTimeIndicator(root)
    }
    function dragBy(dx) {
        root.x = Math.max(0, root._dragStartX + dx)
    }
    function endDrag() {
        patternArea.dragging = false
        const time = root.ruler.convertPixelsToMSecs(root.x, root.msPerPixel) - root.span.start
        root.bindPosition()
        Chronoboard.changeInstanceStartTime(root.window.currentTimeline, root.line, root.instance, Math.max(0, time))
    }
    function cancelDrag() {
        patternArea.dragging = false
        root.bindPosition()
    }

    Rectangle {
        id: frame
        objectName: "patternFrame"
        anchors.fill: parent
        radius: 2
        color: "#25272D"
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? TarnelTheme.white : TarnelTheme.grey9

        Rectangle {
            objectName: "patternHeader"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: frame.border.width
            height: 3
            color: "#40434C"
        }
    }

    Repeater {
        model: root.referenceInstances

        delegate: Item {
            id: referenceItem
            objectName: "referenceInstance"
            readonly property var reference: model.QtObject
            readonly property var triggering: root.triggeringOf(reference)
            readonly property bool immediate: !triggering || triggering.temporality === 0
            readonly property real relativeX: root.msPerPixel > 0
                                              ? (reference.relativeStartTime - root.span.start) / root.msPerPixel : 0
            readonly property int row: root.rowOf(reference.referenceEvent)
            x: immediate ? relativeX - 7 : relativeX
            y: 13 + row * 28 - (immediate ? 0 : 4)
            width: immediate ? 14 : Math.max(8, root.msPerPixel > 0 ? root.durationOf(reference) / root.msPerPixel : 0)
            height: immediate ? 14 : 22

            ImmediateInstanceItem {
                objectName: "referenceShape"
                visible: referenceItem.immediate
                instance: referenceItem.reference
            }

            DurationInstanceItem {
                objectName: "referenceShape"
                visible: !referenceItem.immediate
                width: referenceItem.width
            }

            Repeater {
                model: (referenceItem.immediate || !referenceItem.reference) ? null : referenceItem.reference.executions

                delegate: ExecutionItem {
                    objectName: "execution"
                    y: (referenceItem.height - height) / 2
                    execution: model.QtObject
                    msPerPixel: root.msPerPixel
                    origin: referenceItem.reference ? referenceItem.reference.startTime : 0
                    showPlanned: root.showPlannedExecutions
                }
            }
        }
    }

    MouseArea {
        id: patternArea
        objectName: "patternArea"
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
