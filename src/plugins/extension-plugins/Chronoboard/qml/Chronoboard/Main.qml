import QtQuick 2.15
import QtQuick.Window 2.15
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The timeline window: the events panel on the left; on the right the header with
// the player, its clock, the timeline's name and the ruler's labels, and below it
// the ruler of the current timeline under a flickable that scrolls and zooms it.
TarnelModuleItem {
    id: root

    readonly property var moduleView: root.tarnelModule
    readonly property var timeManager: Chronoboard.timeManager
    readonly property bool timerRunning: Chronoboard.timerRunning
    readonly property var currentTimeline: root.moduleView ? root.moduleView.currentTimeline : null
    readonly property alias ruler: ruler
    readonly property real eventsPanelWidth: 328
    readonly property real headerHeight: 80
    // The right edge of the visible part of the time axis, in the lines' coordinates.
    readonly property real visibleRight: flickable.contentX + flickable.width
    readonly property real visibleWidth: flickable.width
    readonly property alias lines: linesColumn
    // The top left corner of the visible lines, and where the lines' origin lies, in the
    // window's coordinates.
    readonly property real linesLeft: ruler.x
    readonly property real linesTop: ruler.y
    readonly property real linesOriginX: ruler.x - flickable.contentX
    readonly property real linesOriginY: ruler.y - flickable.contentY
    readonly property alias timeIndicator: timeIndicator

    // The program's singletons exist only in the program: the window runs without them.
    readonly property bool _tarnelAvailable: typeof Tarnel !== "undefined"
    readonly property bool debugBuild: (typeof ApplicationUtils !== "undefined") && ApplicationUtils.isDebug
    readonly property bool showFrameRate: root._tarnelAvailable && Tarnel.showFrameRate

    // Frames counted over the last second while the frame-rate display runs.
    property int _framesPerSecond: -1
    property real _frameTime: 0
    property int _frameCount: 0
    property double _frameWindowStart: 0

    windowTitle: root.showFrameRate
                 ? (root._framesPerSecond < 0 ? "FPS: 0 -- Frame time: ... ms"
                                               : "FPS: %1 -- Frame time: %2 ms".arg(root._framesPerSecond)
                                                 .arg(Math.round(root._frameTime)))
                 : qsTr("Events & Timeline")
    windowMinimumWidth: 328
    windowMinimumHeight: 400
    windowWidth: root.moduleView ? root.moduleView.width : 1128
    windowHeight: root.moduleView ? root.moduleView.height : 638
    windowColor: TarnelTheme.grey9

    onWidthChanged: {
        if (root.moduleView && root.width > 0)
            root.moduleView.width = root.width
    }
    onHeightChanged: {
        if (root.moduleView && root.height > 0)
            root.moduleView.height = root.height
    }
    onShowFrameRateChanged: {
        root._framesPerSecond = -1
        root._frameCount = 0
        root._frameWindowStart = 0
    }

    Binding {
        target: (root.Window.window && root.debugBuild) ? root.Window.window.ZqQuickDebug : null
        property: "visualizationMode"
        value: root.debugBuild ? Tarnel.debugVisualizationMode : 0
        when: (root.Window.window !== null) && root.debugBuild
    }

    Connections {
        target: root.showFrameRate ? root.Window.window : null
        // The next frame is asked for at once: the figures are those of continuous drawing.
        function onFrameSwapped() {
            root.Window.window.update()
            const now = Date.now()
            if (root._frameWindowStart === 0) {
                root._frameWindowStart = now
                root._frameCount = 0
                return
            }
            root._frameCount += 1
            const elapsed = now - root._frameWindowStart
            if (elapsed >= 1000) {
                root._framesPerSecond = Math.round(root._frameCount * 1000 / elapsed)
                root._frameTime = elapsed / root._frameCount
                root._frameWindowStart = now
                root._frameCount = 0
            }
        }
    }

    // The module is set once the content exists: it gets the ruler then.
    onModuleViewChanged: {
        if (root.moduleView)
            root.moduleView.timelineBackgroundItem = ruler
    }

    // The time indicator shows the start time of @p item (an instance item of a line).
    function showTimeIndicator(item) {
        timeIndicator.open(item)
    }

    function play() {
        if (!root.moduleView || !root.currentTimeline || root.timerRunning)
            return
        root.moduleView.deselectAllInstances()
        Chronoboard.startTimer(root.currentTimeline)
    }

    function pause() {
        if (root.timerRunning)
            Chronoboard.pauseTimer()
    }

    function stop() {
        if (root.timerRunning)
            Chronoboard.stopTimer()
    }

    // The time under the pointer stays under it: x is in the ruler's coordinates.
    function zoomBy(factor, x) {
        const msPerPixel = ruler.currentMSecsPerPixel
        const time = ruler.convertPixelsToMSecs(flickable.contentX + x, msPerPixel)
        const newWidth = flickable.contentWidth * factor
        if (newWidth < flickable.width) {
            flickable.contentWidth = flickable.width
            flickable.contentX = 0
            return
        }
        flickable.contentWidth = newWidth
        // The ruler takes the new scale on its next polish: convert with it now.
        const newMsPerPixel = ruler.endTimeModel / newWidth
        const newX = Math.round(time / newMsPerPixel) - x
        if (newX >= 0)
            flickable.contentX = newX
    }

    // The events panel; its list and the lines scroll together (contentY).
    EventsPanel {
        id: eventsPanel
        objectName: "eventsPanel"
        width: root.eventsPanelWidth
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        moduleView: root.moduleView
    }

    // Each side reports its vertical scrolling to the other, negative values as 0.
    Connections {
        target: flickable
        function onContentYChanged() {
            const y = Math.max(0, flickable.contentY)
            if (eventsPanel.contentY !== y)
                eventsPanel.contentY = y
        }
    }
    Connections {
        target: eventsPanel
        function onContentYChanged() {
            const y = Math.max(0, eventsPanel.contentY)
            if (flickable.contentY !== y)
                flickable.contentY = y
        }
    }

    Rectangle {
        id: header
        objectName: "header"
        anchors.left: eventsPanel.right
        anchors.right: parent.right
        anchors.top: parent.top
        height: root.headerHeight
        color: TarnelTheme.grey8
        z: 1

        Row {
            id: playerControls
            objectName: "playerControls"
            x: 16
            y: 8
            height: 32
            spacing: 3

            Rectangle {
                id: playButton
                objectName: "playButton"
                visible: !root.timerRunning
                width: 80
                height: parent.height
                radius: 2
                color: playArea.pressed ? TarnelTheme.orvcolorOrange1Pressed
                                        : (playArea.containsMouse ? TarnelTheme.orvcolorOrange1Over
                                                                  : TarnelTheme.orvcolorOrange1)
                opacity: root.currentTimeline ? 1 : 0.4

                Text {
                    anchors.centerIn: parent
                    text: OrvtarnelFont.iconPlay
                    font.family: OrvtarnelFont.family
                    font.pixelSize: 20
                    color: TarnelTheme.white
                }

                MouseArea {
                    id: playArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: root.currentTimeline !== null
                    onClicked: root.play()
                }
            }

            Row {
                id: runningButtons
                objectName: "runningButtons"
                visible: root.timerRunning
                width: 109
                height: parent.height
                spacing: 3

                Repeater {
                    model: [
                        { name: "pauseButton", glyph: OrvtarnelFont.iconPause },
                        { name: "stopButton", glyph: OrvtarnelFont.iconStop }
                    ]

                    delegate: Rectangle {
                        objectName: modelData.name
                        width: 53
                        height: runningButtons.height
                        radius: 2
                        color: buttonArea.pressed ? TarnelTheme.orvcolorOrange1Pressed
                                                  : (buttonArea.containsMouse ? TarnelTheme.orvcolorOrange1Over
                                                                              : TarnelTheme.orvcolorOrange1)
                        // Resuming plays again.
                        readonly property string glyph: (modelData.name === "pauseButton" && root.timeManager
                                                         && root.timeManager.paused) ? OrvtarnelFont.iconPlay
                                                                                     : modelData.glyph

                        Text {
                            anchors.centerIn: parent
                            text: parent.glyph
                            font.family: OrvtarnelFont.family
                            font.pixelSize: 20
                            color: TarnelTheme.white
                        }

                        MouseArea {
                            id: buttonArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: modelData.name === "pauseButton" ? root.pause() : root.stop()
                        }
                    }
                }
            }
        }

        // The clock: a tap edits it; the new time is taken when the edit is finished.
        Item {
            id: clock
            objectName: "clock"
            anchors.left: playerControls.right
            anchors.leftMargin: 12
            anchors.verticalCenter: playerControls.verticalCenter
            width: 110
            height: 32

            property bool editing: false

            Text {
                id: clockLabel
                objectName: "clockLabel"
                anchors.fill: parent
                visible: !clock.editing
                verticalAlignment: Text.AlignVCenter
                text: root.timeManager ? root.timeManager.clockLabel : ""
                font.family: TarnelTheme.fontLoaderUbuntuMonoBold.name
                font.bold: true
                font.pixelSize: 20
                color: TarnelTheme.white

                TapHandler {
                    onTapped: {
                        clockInput.text = clockLabel.text
                        clock.editing = true
                        clockInput.forceActiveFocus()
                        clockInput.selectAll()
                    }
                }
            }

            TextInput {
                id: clockInput
                objectName: "clockInput"
                anchors.fill: parent
                visible: clock.editing
                verticalAlignment: TextInput.AlignVCenter
                font: clockLabel.font
                color: TarnelTheme.white
                selectByMouse: true
                validator: RegularExpressionValidator { regularExpression: /^(\d+:)?(\d{1,2})?(\.\d{1,3})?$/ }

                onEditingFinished: {
                    if (!clock.editing)
                        return
                    clock.editing = false
                    Chronoboard.setClockTo(Chronoboard.parseTime(clockInput.text))
                }
                onActiveFocusChanged: {
                    if (!activeFocus)
                        clock.editing = false
                }
                Keys.onEscapePressed: clock.editing = false
            }
        }

        // While the player runs, the timeline's name stands in for the selector.
        Text {
            id: timelineName
            objectName: "timelineName"
            anchors.left: clock.right
            anchors.leftMargin: 16
            anchors.verticalCenter: playerControls.verticalCenter
            width: 350
            visible: root.timerRunning
            elide: Text.ElideRight
            text: root.currentTimeline ? root.currentTimeline.name : qsTr("No timelines")
            font: TarnelTheme.defaultTextFont
            color: TarnelTheme.white
        }

        TimelineCombobox {
            id: timelineSelector
            objectName: "timelineSelector"
            anchors.left: clock.right
            anchors.leftMargin: 16
            anchors.verticalCenter: playerControls.verticalCenter
            visible: !root.timerRunning
            enabled: !root.timerRunning
            moduleView: root.moduleView
        }

        // Shown while the selection can be merged into a new pattern.
        Rectangle {
            id: mergeButton
            objectName: "mergeButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: playerControls.verticalCenter
            width: 190
            height: (root.moduleView && root.moduleView.mergeSelectionAllowed && !root.timerRunning) ? 29 : 0
            visible: height > 0
            clip: true
            radius: 2
            color: mergeArea.pressed ? TarnelTheme.orvcolorOrange1Pressed
                                     : (mergeArea.containsMouse ? TarnelTheme.orvcolorOrange1Over : TarnelTheme.orvcolorOrange1)

            Behavior on height {
                NumberAnimation { duration: 150 }
            }

            Text {
                anchors.centerIn: parent
                text: qsTr("MERGE AS NEW PATTERN")
                font: TarnelTheme.defaultTextFont
                color: TarnelTheme.white
            }

            MouseArea {
                id: mergeArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    root.moduleView.mergeSelection()
                    root.moduleView.deselectAllInstances()
                }
            }
        }

        // One label per tick of the ruler, centred on it.
        Item {
            id: rulerLabels
            objectName: "rulerLabels"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 27
            clip: true

            Repeater {
                model: ruler.tickmarks

                delegate: Item {
                    objectName: "rulerLabel"
                    readonly property bool major: model.QtObject.isMajorMark
                    readonly property string label: major ? ruler.displayTimeMarkLabel(model.QtObject.dateTime) : ""
                    x: model.QtObject.position - width / 2
                    width: 80
                    height: rulerLabels.height

                    Text {
                        objectName: "rulerLabelText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.top
                        anchors.topMargin: 2
                        text: parent.label
                        font.family: TarnelTheme.fontLoaderUbuntuMonoBold.name
                        font.bold: true
                        font.pixelSize: 12
                        color: TarnelTheme.white
                    }

                    Rectangle {
                        objectName: "rulerLabelMark"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        width: 1
                        height: parent.major ? 8 : 4
                        color: parent.major ? TarnelTheme.white : TarnelTheme.grey5
                    }
                }
            }
        }
    }

    // The ruler under the lines, scrolled and zoomed by the flickable above it.
    TimelineBackgroundItem {
        id: ruler
        objectName: "ruler"
        anchors.left: eventsPanel.right
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        distanceMinBetweenTwoTicks: 120
        ticksColor: "#45454A"
        ticksWidth: 1
        contentX: flickable.contentX
        contentWidth: flickable.contentWidth
        // Two minutes; a 64-bit property takes no literal in a binding here.
        Component.onCompleted: ruler.endTimeModel = 120000
    }

    Flickable {
        id: flickable
        objectName: "flickable"
        anchors.fill: ruler
        flickableDirection: Flickable.HorizontalAndVerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: ruler.width
        clip: true
        contentHeight: Math.max(linesColumn.height, height)

        // A tap below the lines deselects everything.
        MouseArea {
            objectName: "belowLinesArea"
            width: flickable.contentWidth
            height: flickable.contentHeight
            enabled: !root.timerRunning
            onClicked: (mouse) => {
                root.forceActiveFocus()
                if (root.moduleView && !(mouse.modifiers & (Qt.ControlModifier | Qt.ShiftModifier)))
                    root.moduleView.deselectAllInstances()
            }
        }

        Column {
            id: linesColumn
            objectName: "linesColumn"
            width: flickable.contentWidth

            Repeater {
                model: AbstractLineSortFilter {
                    id: sortedLines
                }

                delegate: TimelineLineItem {
                    objectName: "timelineLine"
                    width: linesColumn.width
                    window: root
                    line: model.QtObject
                }
            }
        }

        WheelHandler {
            objectName: "zoomWheel"
            acceptedDevices: PointerDevice.Mouse
            orientation: Qt.Vertical
            property real _lastRotation: 0
            onWheel: (event) => {
                if (event.angleDelta.y === 0)
                    return
                root.zoomBy(event.angleDelta.y < 0 ? 0.95 : 1.05, point.position.x - flickable.contentX)
                event.accepted = true
            }
        }

        PinchHandler {
            objectName: "zoomPinch"
            target: null
            property real _previousScale: 1
            onActiveChanged: _previousScale = 1
            onActiveScaleChanged: {
                const factor = activeScale / _previousScale
                _previousScale = activeScale
                root.zoomBy(factor, centroid.position.x - flickable.contentX)
            }
        }
    }

    // The play cursor: a tip in the header and a line down the lines; dragged while
    // the player is stopped or paused, it sets the clock where it is dropped.
    Item {
        id: playCursor
        objectName: "playCursor"
        parent: root
        readonly property real clockX: root.timeManager
                                       ? Math.round(ruler.convertMSecsToPixels(root.timeManager.clock, ruler.currentMSecsPerPixel)) - 2
                                       : -2
        readonly property bool draggable: !root.timerRunning || (root.timeManager && root.timeManager.paused)
        x: ruler.x + clockX - flickable.contentX
        y: header.height - 24
        width: 2
        height: root.height - y
        z: 2
        visible: x >= ruler.x - 2 && x <= root.width

        Rectangle {
            objectName: "playCursorTip"
            x: -5
            y: 0
            width: 12
            height: 12
            radius: 2
            color: TarnelTheme.white
        }

        Rectangle {
            objectName: "playCursorLine"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 2
            color: TarnelTheme.white
        }

        // The cursor follows the pointer exactly from the press on.
        MouseArea {
            id: cursorArea
            objectName: "playCursorArea"
            x: -6
            width: 14
            height: 24
            enabled: playCursor.draggable
            preventStealing: true

            property bool dragging: false
            property real pressSceneX: 0
            property real startX: 0

            onPressed: (mouse) => {
                pressSceneX = mapToItem(root, mouse.x, mouse.y).x
                startX = playCursor.x
                dragging = false
            }
            onPositionChanged: (mouse) => {
                const dx = mapToItem(root, mouse.x, mouse.y).x - pressSceneX
                if (!dragging && dx === 0)
                    return
                dragging = true
                playCursor.x = Math.max(ruler.x - flickable.contentX, startX + dx)
            }
            onReleased: {
                if (!dragging)
                    return
                dragging = false
                const cursorX = Math.max(0, playCursor.x - ruler.x + flickable.contentX)
                playCursor.x = Qt.binding(() => ruler.x + playCursor.clockX - flickable.contentX)
                Chronoboard.setClockTo(ruler.convertPixelsToMSecs(cursorX + 2, ruler.currentMSecsPerPixel))
            }
            onCanceled: {
                dragging = false
                playCursor.x = Qt.binding(() => ruler.x + playCursor.clockX - flickable.contentX)
            }
        }
    }

    TimeIndicatorPopup {
        id: timeIndicator
        objectName: "timeIndicator"
        window: root
        z: 3
    }

    // The clock shows the time under the cursor while it is dragged.
    Binding {
        target: clockLabel
        property: "text"
        value: Chronoboard.formatTime(ruler.convertPixelsToMSecs(Math.max(0, playCursor.x - ruler.x + flickable.contentX) + 2,
                                                                 ruler.currentMSecsPerPixel))
        when: cursorArea.dragging
    }

    // The lines of the current timeline; the source is set again whenever it changes.
    function _bindLines() {
        sortedLines.sourceModel = root.currentTimeline ? root.currentTimeline.lines : null
    }
    onCurrentTimelineChanged: {
        timeIndicator.close()
        root._bindLines()
    }
    Component.onCompleted: root._bindLines()

    Keys.onEscapePressed: {
        if (root.moduleView)
            root.moduleView.deselectAllInstances()
    }
    Keys.onPressed: (event) => {
        if ((event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace) && !root.timerRunning) {
            timeIndicator.close()
            if (root.currentTimeline)
                Chronoboard.deleteSelectedTimelineItemInstances(root.currentTimeline)
            event.accepted = true
        }
    }
}
