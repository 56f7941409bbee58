import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The start time of one instance item, in a small label above it: of the one selected
// instance, or of the instance being dragged (then the time under the item). It follows
// the item and hides when the item leaves the visible part to the left or above.
// Dragging the label drags the item; a tap lets the time be typed.
Item {
    id: root

    property var window: null
    // The instance item shown (an event or pattern instance item of a line), or null.
    property var target: null
    readonly property var instance: root.target ? root.target.instance : null
    readonly property var ruler: root.window ? root.window.ruler : null
    readonly property bool editing: timeInput.visible
    // The item's line (its instances fill the line).
    readonly property var _line: (root.target && root.target.parent) ? root.target.parent.parent : null
    // Where the item's time lies and where the item's top is, in the window's coordinates.
    readonly property real anchorX: (root._line && root.window) ? root.window.linesOriginX + root._line.x + root.target.timePointX : 0
    readonly property real anchorY: (root._line && root.window) ? root.window.linesOriginY + root._line.y + root.target.y : 0

    readonly property string timeText: {
        if (!root.instance || !root.ruler)
            return Chronoboard.formatTime(0)
        if (root.target.dragging)
            return Chronoboard.formatTime(root.ruler.convertPixelsToMSecs(Math.max(0, root.target.timePointX),
                                                                          root.ruler.currentMSecsPerPixel))
        // A reference event's time is counted from its pattern instance.
        if (root.instance.relativeStartTime !== undefined)
            return Chronoboard.formatTime(root.instance.relativeStartTime)
        return Chronoboard.formatTime(root.instance.startTime)
    }

    width: 90
    height: 22
    x: Math.round(root.anchorX - root.width / 2)
    y: Math.round(root.anchorY - root.height - 4)
    visible: root.target !== null && root.window !== null
             && root.anchorX >= root.window.linesLeft && root.anchorY >= root.window.linesTop

    function _finishEdit() {
        if (!timeInput.visible)
            return
        timeInput.visible = false
        root.window.forceActiveFocus()
        if (!timeInput.cancelling && root.instance && root.window.currentTimeline && timeInput.text.length > 0)
            Chronoboard.changeInstanceStartTime(root.window.currentTimeline, root.target.line, root.instance,
                                                timeInput.text)
    }

    // Shows @p item's time.
    function open(item) {
        timeInput.visible = false
        root.target = item
    }
    // Closes the label and forgets its instance.
    function close() {
        timeInput.visible = false
        root.target = null
    }
    // Closes the label once its item is gone, or neither the one selected instance nor dragged.
    function _closeWhenUnused() {
        if (!root.target || !root.target.parent || (!root.target.singleSelected && !root.target.dragging))
            root.close()
    }

    Connections {
        target: root.target
        // The item disappears with its instance or its line.
        function onParentChanged() { root._closeWhenUnused() }
        function onSingleSelectedChanged() { root._closeWhenUnused() }
        function onDraggingChanged() { root._closeWhenUnused() }
    }

    Rectangle {
        objectName: "timeIndicatorBackground"
        anchors.fill: parent
        radius: 2
        color: TarnelTheme.grey8
        border.width: 1
        border.color: TarnelTheme.grey5
    }

    Text {
        id: timeLabel
        objectName: "timeIndicatorLabel"
        anchors.centerIn: parent
        visible: !timeInput.visible
        text: root.timeText
        font.family: TarnelTheme.fontLoaderUbuntuMonoBold.name
        font.bold: true
        font.pixelSize: 12
        color: TarnelTheme.white
    }

    TextField {
        id: timeInput
        objectName: "timeIndicatorInput"
        anchors.fill: parent
        visible: false
        padding: 2
        leftPadding: 2
        horizontalAlignment: TextInput.AlignHCenter
        defaultTextFont: timeLabel.font
        defaultTextColor: TarnelTheme.white
        defaultBackgroundColor: TarnelTheme.grey9
        focusedBackgroundColor: TarnelTheme.grey9
        validator: RegularExpressionValidator { regularExpression: /^(\d+:)?(\d{1,2})?(\.\d{1,3})?$/ }

        // Return or leaving the field finishes the edit (once); Escape drops it.
        onEditingFinished: root._finishEdit()
        onActiveFocusChanged: {
            if (!timeInput.activeFocus)
                root._finishEdit()
        }
    }

    // A tap edits the time; a drag moves the item with the label.
    MouseArea {
        id: indicatorArea
        objectName: "timeIndicatorArea"
        anchors.fill: parent
        visible: !timeInput.visible
        enabled: root.window ? !root.window.timerRunning : false
        preventStealing: true

        property bool dragging: false
        property real pressX: 0

        onPressed: (mouse) => {
            // A click with Ctrl or Shift selects: it goes to the instance under the label.
            if (mouse.modifiers & (Qt.ControlModifier | Qt.ShiftModifier)) {
                mouse.accepted = false
                return
            }
            root.window.forceActiveFocus()
            pressX = mapToItem(root.window, mouse.x, mouse.y).x
            dragging = false
        }
        onPositionChanged: (mouse) => {
            if (!root.target)
                return
            const dx = mapToItem(root.window, mouse.x, mouse.y).x - pressX
            if (!dragging) {
                if (Math.abs(dx) < 2)
                    return
                dragging = true
                root.target.beginDrag()
            }
            root.target.dragBy(dx)
        }
        onReleased: {
            if (dragging) {
                dragging = false
                if (root.target)
                    root.target.endDrag()
                return
            }
            timeInput.text = timeLabel.text
            timeInput.visible = true
            timeInput.forceActiveFocus()
            timeInput.selectAll()
        }
        onCanceled: {
            if (dragging && root.target)
                root.target.cancelDrag()
            dragging = false
        }
    }
}
