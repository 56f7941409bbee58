import QtQuick
import ZqQuick 1.0
import Tarnel.SystemView 1.0

// What every connection point of an IO does: it registers itself as the item that
// draws its IO (link geometry looks the item up), asks for the create-link overlay
// while hovered, receives drags of other points through a drop sub-area shifted
// towards the outside of its instance and creates the link on a valid drop.
Item {
    id: root

    property QtObject instance: null
    property QtObject io: null
    // Keys of the drags this point accepts, and those of the drags it starts.
    property var keys: []
    property var dragKeys: []
    property real zoom: 1.0

    readonly property bool isInput: !!(root.io && root.io.isInput)
    readonly property bool containsValidDrag: root._containsValidDrag
    readonly property bool hovered: mouseArea.containsMouse

    property bool _containsValidDrag: false

    implicitWidth: 22
    implicitHeight: 22

    // The create-link overlay finds the point under the pointer this way.
    ZqOverlayItem.group: "misc"
    ZqOverlayItem.tag: "createLink"
    ZqOverlayItem.visible: dropArea.enabled && (mouseArea.containsMouse || root.ZqOverlayItem.itemCustomFlag)

    ZqObjectAssociation.associatedObject: root.io

    // True when @p source is another point with an instance and an IO that the
    // system view manager lets us link to this one.
    function canCreateLink(source) {
        if (!root.instance || !root.io || !source || source === root || !source.instance || !source.io)
            return false;
        return SystemViewManager.canCreateLink(root.instance, root.io, source.instance, source.io);
    }

    // Valid only when every drag over the point could make a link.
    function _updateContainsValidDrag() {
        const drags = dropArea.drags;
        let valid = (drags.count > 0);
        for (let index = 0; valid && (index < drags.count); ++index) {
            const drag = drags.get(index);
            valid = (drag !== null) && root.canCreateLink(drag.source);
        }
        root._containsValidDrag = valid;
    }

    ZqDropSubArea {
        id: dropArea

        objectName: "dropArea"
        // The point that the create-link overlay snaps to.
        readonly property Item destination: root

        anchors.centerIn: parent
        anchors.alignWhenCentered: false
        anchors.horizontalCenterOffset: root.isInput ? -6 : 6
        width: 35
        height: 22
        enabled: root.visible && !!root.instance && !!root.io
        keys: root.keys

        onEntered: function(drag) {
            drag.accept();
        }

        onDropped: function(drop) {
            const source = drop.source;
            if (root.canCreateLink(source)) {
                SystemViewManager.createLink(root.instance, root.io, source.instance, source.io);
                drop.acceptProposedAction();
            } else {
                drop.accept(Qt.IgnoreAction);
            }
        }

        onEnabledChanged: root._updateContainsValidDrag()
    }

    // Takes presses and hovering, so that clicks and drags on a point never reach the
    // instance or the canvas below. Above the drop sub-area, which would take the hover
    // and impose its own cursor.
    MouseArea {
        id: mouseArea

        objectName: "mouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
    }

    Connections {
        target: dropArea.drags

        function onCountChanged() {
            root._updateContainsValidDrag();
        }
    }

    onInstanceChanged: root._updateContainsValidDrag()
    onIoChanged: root._updateContainsValidDrag()
}
