import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch.impl 1.0 as Impl

// The Start tool on the canvas: a round START button that opens a new simulation run,
// joined by a bar to the trigger output on the right edge. The item takes a link dragged
// onto it when the view allows one with its trigger output.
ToolInstanceViewItem {
    id: root

    readonly property QtObject controller: root.instance ? root.instance.controller : null
    readonly property QtObject triggerIO: root.controller ? root.controller.triggerOut : null
    readonly property alias triggerPoint: triggerPoint
    readonly property alias connectionBar: connectionBar
    readonly property alias startButton: startButton

    // What the canvas's link magnetism reads: the point a link dragged onto the item
    // snaps to, and whether the drag over the item could make that link.
    readonly property Item destination: triggerPoint
    readonly property bool containsValidDrag: root._containsValidDrag

    property bool _containsValidDrag: false

    implicitWidth: 80
    implicitHeight: 80
    allowsHorizontalResizing: false
    allowsVerticalResizing: false
    // Only trigger links reach the tool through its body; its point takes what every
    // trigger point takes.
    keys: ["TRIGGER"]
    backgroundVisible: root.hovered || root.selected

    function _canLinkWith(source) {
        if (!root.instance || !root.triggerIO || !source || !source.instance || !source.io)
            return false;
        return SystemViewManager.canCreateLink(root.instance, root.triggerIO, source.instance, source.io);
    }

    onEntered: function(drag) {
        root._containsValidDrag = root._canLinkWith(drag.source);
        if (root._containsValidDrag)
            drag.accept();
        else
            drag.accepted = false;
    }

    onExited: function(drag) {
        root._containsValidDrag = false;
    }

    onDropped: function(drop) {
        const source = drop.source;
        if (root._canLinkWith(source)) {
            SystemViewManager.createLink(root.instance, root.triggerIO, source.instance, source.io);
            drop.acceptProposedAction();
        } else {
            drop.accept(Qt.IgnoreAction);
        }
        root._containsValidDrag = false;
    }

    Rectangle {
        id: connectionBar

        objectName: "connectionBar"
        x: root.width / 2
        y: (root.height - height) / 2
        width: root.width / 2
        height: 4
        color: triggerPoint.hasLinks ? SystemViewTheme.palette.ioTrigger : SystemViewTheme.grey5
    }

    Impl.BigRoundButtonToolItem {
        id: startButton

        objectName: "startButton"
        anchors.centerIn: parent
        text: qsTr("START")

        onClicked: {
            if (root.controller)
                root.controller.sendNewSimulationContext();
        }
    }

    ShadowedTriggerConnectionPoint {
        id: triggerPoint

        objectName: "triggerPoint"
        x: root.width - width / 2
        y: (root.height - height) / 2
        instance: root.instance
        io: root.triggerIO
        zoom: root.zoom
        visible: root.triggerIO !== null
        shadowVisible: triggerPoint.hasLinks
        forceContainsValidDragFeedback: root._containsValidDrag
    }
}
