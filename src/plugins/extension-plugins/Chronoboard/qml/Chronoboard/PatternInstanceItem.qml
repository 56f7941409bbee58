import QtQuick 2.15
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

        delegate: Rectangle {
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
            rotation: immediate ? 45 : 0
            radius: immediate ? 0 : 2
            color: immediate ? TarnelTheme.grey5 : "#40434C"
            border.width: 1
            border.color: TarnelTheme.grey9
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
                if (!root.selected) {
                    root.window.moduleView.toggleSingleInstanceSelection(root.instance)
                    selectedByPress = true
                }
            }
            root.x = Math.max(0, startX + dx)
        }
        onReleased: (mouse) => {
            if (dragging) {
                dragging = false
                const time = root.ruler.convertPixelsToMSecs(root.x, root.msPerPixel) - root.span.start
                root.bindPosition()
                Chronoboard.changeInstanceStartTime(root.window.currentTimeline, root.line, root.instance, Math.max(0, time))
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
