import QtQuick
import ZqQuick 1.0
import Tarnel.SystemView 1.0

// What every connection point of an IO does: it registers itself as the item that
// draws its IO (link geometry looks the item up), asks for the create-link overlay
// while hovered, receives drags of other points through a drop sub-area shifted
// towards the outside of its instance and creates the link on a valid drop.
// The drop sub-area exists only while a link is dragged or a drag is over it, and the
// pointer is taken by handlers, not items: a canvas of many points makes few items.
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
    readonly property bool hovered: hoverHandler.hovered
    // The point can take a link.
    readonly property bool takesLinks: root.visible && !!root.instance && !!root.io

    property bool _containsValidDrag: false
    property int _dragsOver: 0

    implicitWidth: 22
    implicitHeight: 22

    // The create-link overlay finds the point under the pointer this way.
    ZqOverlayItem.group: "misc"
    ZqOverlayItem.tag: "createLink"
    ZqOverlayItem.visible: root.takesLinks && (root.hovered || root.ZqOverlayItem.itemCustomFlag)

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
        const area = interaction.item;
        const drags = area ? area.drags : null;
        let valid = !!drags && (drags.count > 0);
        for (let index = 0; valid && (index < drags.count); ++index) {
            const drag = drags.get(index);
            valid = (drag !== null) && root.canCreateLink(drag.source);
        }
        root._dragsOver = drags ? drags.count : 0;
        root._containsValidDrag = valid;
    }

    // Sees the pointer whatever the point's children do with it.
    HoverHandler {
        id: hoverHandler

        cursorShape: Qt.PointingHandCursor
    }

    // Takes presses, so that clicks and drags on a point never reach the instance or the
    // canvas below.
    TapHandler {
        acceptedButtons: Qt.AllButtons
        gesturePolicy: TapHandler.WithinBounds
    }

    Loader {
        id: interaction

        objectName: "interaction"
        active: root.takesLinks && (SystemViewManager.linkDragInProgress || root._dragsOver > 0)

        sourceComponent: ZqDropSubArea {
            id: dropArea

            // The point that the create-link overlay snaps to.
            readonly property Item destination: root

            objectName: "dropArea"
            // Within the loader, at the point's origin.
            x: (root.width - dropArea.width) / 2 + (root.isInput ? -6 : 6)
            y: (root.height - dropArea.height) / 2
            width: 35
            height: 22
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

            Connections {
                target: dropArea.drags

                function onCountChanged() {
                    root._updateContainsValidDrag();
                }
            }

            Component.onDestruction: {
                root._dragsOver = 0;
                root._containsValidDrag = false;
            }
        }
    }

    onInstanceChanged: root._updateContainsValidDrag()
    onIoChanged: root._updateContainsValidDrag()
}
