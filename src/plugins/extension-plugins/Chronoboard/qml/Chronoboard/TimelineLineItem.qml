import QtQuick 2.15
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// One line of the timeline: the instances of its event (or pattern) along the time axis.
// A double tap selects the whole line; a tap on its empty part deselects everything.
Rectangle {
    id: root

    property var window: null
    property var line: null
    // Event lines have a base event; pattern lines a pattern with reference events.
    readonly property var event: (root.line && root.line.baseEvent !== undefined) ? root.line.baseEvent : null
    readonly property var pattern: (root.line && root.line.pattern !== undefined) ? root.line.pattern : null
    readonly property var timelineItem: root.event ? root.event : root.pattern
    readonly property int referenceEventCount: (root.pattern && root.line.referenceEventLines)
                                               ? root.line.referenceEventLines.count : 0

    height: root.pattern ? 32 + 26 * root.referenceEventCount : 32
    color: (root.timelineItem && (root.timelineItem.hoveredInList || root.timelineItem.inEditionMode))
           ? TarnelTheme.grey8 : "transparent"

    MouseArea {
        id: lineArea
        objectName: "lineArea"
        anchors.fill: parent
        enabled: root.window ? !root.window.timerRunning : false
        onClicked: (mouse) => {
            root.window.forceActiveFocus()
            if (!(mouse.modifiers & (Qt.ControlModifier | Qt.ShiftModifier)))
                root.window.moduleView.deselectAllInstances()
        }
        onDoubleClicked: (mouse) => {
            if (mouse.modifiers & (Qt.ControlModifier | Qt.ShiftModifier))
                root.window.moduleView.addWholeLineToSelection(root.line)
            else
                root.window.moduleView.selectWholeLine(root.line)
        }
    }

    // Events and patterns dropped here get an instance at the time under the drop;
    // drags that the line's manager cannot handle are refused.
    ZqDropArea {
        id: dropArea
        objectName: "lineDropArea"
        anchors.fill: parent
        readonly property var manager: root.line ? root.line.dragNDropManager : null
        onEntered: (drag) => { drag.accepted = dropArea.manager ? dropArea.manager.canHandleDragNDropEvent(drag) : false }
        onPositionChanged: (drag) => { drag.accepted = dropArea.manager ? dropArea.manager.canHandleDragNDropEvent(drag) : false }
        onDropped: (drop) => {
            if (!dropArea.manager || !root.window || !dropArea.manager.canHandleDragNDropEvent(drop)) {
                drop.accepted = false
                return
            }
            const ruler = root.window.ruler
            dropArea.manager.handleDropEvent(drop, ruler.convertPixelsToMSecs(drop.x, ruler.currentMSecsPerPixel))
            drop.accepted = true
        }
    }

    Connections {
        target: dropArea.manager
        function onCreateEventInstance(date) {
            Chronoboard.createEventInstance(root.window.currentTimeline, root.line, date)
        }
        function onCreatePatternInstance(date) {
            Chronoboard.createPatternInstance(root.window.currentTimeline, root.line, date)
        }
    }

    Item {
        id: instances
        objectName: "instances"
        anchors.fill: parent

        Repeater {
            model: root.event ? root.line.instances : null

            delegate: EventInstanceItem {
                objectName: "eventInstance"
                window: root.window
                line: root.line
                instance: model.QtObject
            }
        }

        Repeater {
            model: root.pattern ? root.line.instances : null

            delegate: PatternInstanceItem {
                objectName: "patternInstance"
                window: root.window
                line: root.line
                instance: model.QtObject
            }
        }
    }

    // Runs of the event made outside any instance, at their time on the line.
    Item {
        objectName: "freeExecutions"
        anchors.fill: parent
        z: 1

        Repeater {
            model: root.event ? root.event.freeExecutions : null

            delegate: ExecutionItem {
                objectName: "freeExecution"
                y: (root.height - height) / 2
                execution: model.QtObject
                msPerPixel: (root.window && root.window.ruler) ? root.window.ruler.currentMSecsPerPixel : 0
                showPlanned: root.window ? root.window.debugBuild : false
            }
        }
    }

    // Debug builds: the order id of the line's event or pattern and its number of instances.
    Text {
        objectName: "debugLabel"
        visible: root.window ? root.window.debugBuild : false
        x: (root.window ? root.window.visibleRight - root.window.visibleWidth : 0) + 4
        y: 2
        z: 2
        text: "#%1 - %2 inst.".arg(root.timelineItem ? root.timelineItem.orderId : "")
                               .arg((root.line && root.line.instances) ? root.line.instances.count : 0)
        font.pixelSize: 10
        color: TarnelTheme.grey5
    }

    Rectangle {
        objectName: "lineSeparator"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#2F3036"
    }
}
