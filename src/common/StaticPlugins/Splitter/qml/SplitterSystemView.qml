import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Splitter 1.0

// A splitter on the canvas: a disc with the splitter glyph, its input on the middle of the
// left edge and its output on the middle of the right edge. A link dragged over the disc
// snaps to whichever of the two the system view chooses for it.
BasicToolInstanceViewItem {
    id: root

    readonly property SplitterController controller: (root.instance && root.instance.controller)
                                                     ? root.instance.controller : null
    readonly property QtObject input: root.controller ? root.controller.input : null
    readonly property QtObject output: root.controller ? root.controller.output : null
    readonly property real contentScale: root.instance ? root.instance.contentScale : 1.0

    // The IO of the splitter that the drag inside would link to, and its connection point
    // (the point that the create-link overlay snaps to).
    property QtObject magnetismTargetIO: null
    readonly property Item destination: (root.magnetismTargetIO === null) ? null
        : ((root.magnetismTargetIO === root.input) ? inputPoint : outputPoint)
    readonly property bool containsValidDrag: root.magnetismTargetIO !== null

    allowsHorizontalResizing: false
    allowsVerticalResizing: false
    allowsCornerResizing: true

    // The IO of the splitter to link @p source to, when the manager allows that link.
    function _candidateFor(source) {
        if (!root.instance || !root.input || !root.output || !source || !source.instance || !source.io)
            return null;
        const candidate = SystemViewManager.getCandidateIOForLink(root.instance, root.input, root.output,
                                                                  source.instance, source.io);
        if (candidate && SystemViewManager.canCreateLink(root.instance, candidate, source.instance, source.io))
            return candidate;
        return null;
    }

    // A drag without a target stays on the splitter all the same, so that its drop makes
    // nothing here nor on the view below.
    onEntered: function(drag) {
        root.magnetismTargetIO = root._candidateFor(drag.source);
        drag.accept();
    }

    onExited: function(drag) {
        root.magnetismTargetIO = null;
    }

    onDropped: function(drop) {
        const source = drop.source;
        const target = root.magnetismTargetIO;
        if (target !== null && root._candidateFor(source) === target) {
            SystemViewManager.createLink(root.instance, target, source.instance, source.io);
            drop.acceptProposedAction();
        } else {
            drop.accept(Qt.IgnoreAction);
        }
        root.magnetismTargetIO = null;
    }

    Rectangle {
        id: disc

        objectName: "disc"
        anchors.fill: parent
        radius: Math.max(root.width / 2, root.height / 2)
        color: root.color
        border.width: root.borderVisible ? root.borderWidth : 0
        border.color: root.borderColor
        antialiasing: UISettings.antialiasing
    }

    Text {
        id: icon

        objectName: "icon"
        anchors.centerIn: parent
        anchors.alignWhenCentered: false
        anchors.horizontalCenterOffset: -2 * root.contentScale
        text: OrvtoolsFont.iconSplitter
        font.family: OrvtoolsFont.family
        font.pixelSize: 24
        scale: root.contentScale
        color: SystemViewTheme.palette.textColor
        enabled: false
    }

    IOConnectionPoint {
        id: inputPoint

        objectName: "inputPoint"
        x: -inputPoint.width / 2
        anchors.verticalCenter: parent.verticalCenter
        instance: root.instance
        io: root.input
        zoom: root.zoom
        dragKeys: ["IO", "SPLITTER"]
        forceContainsValidDragFeedback: root.containsDrag && (root.magnetismTargetIO !== null)
                                        && (root.magnetismTargetIO === root.input)
    }

    IOConnectionPoint {
        id: outputPoint

        objectName: "outputPoint"
        x: root.width - outputPoint.width / 2
        anchors.verticalCenter: parent.verticalCenter
        instance: root.instance
        io: root.output
        zoom: root.zoom
        dragKeys: ["IO", "SPLITTER"]
        forceContainsValidDragFeedback: root.containsDrag && (root.magnetismTargetIO !== null)
                                        && (root.magnetismTargetIO === root.output)
    }
}
