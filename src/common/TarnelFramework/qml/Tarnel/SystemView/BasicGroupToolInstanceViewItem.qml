import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// What the view of every group tool has in common: the actions overlay, and the drop
// behaviour of a group that makes tools from the IOs dropped inside it, with the drop
// target decoration shown while an instance, an IO or an outside drag is over it.
BaseGroupToolInstanceViewRootItem {
    id: root

    default property alias contentData: inner.data

    readonly property bool _overlayHasPointer: root.ZqOverlayItem.itemCustomFlag

    QtObject {
        id: priv

        property bool hoveredByInstanceDrag: false
        property bool hoveredByIODrag: false
        readonly property bool hoveredByExternalDrag: !!(root.instance && root.instance.hoveredByExternalDragNDrop)
        readonly property bool showDropTargetOverlay: priv.hoveredByInstanceDrag || priv.hoveredByIODrag
                                                      || priv.hoveredByExternalDrag
    }

    // Exposed for the views derived from this item.
    readonly property bool showDropTargetOverlay: priv.showDropTargetOverlay

    ZqOverlayItem.enabled: !!root.instance
    ZqOverlayItem.visible: root.selected || root.realHovered || root._overlayHasPointer
    ZqOverlayItem.group: root.selected ? "actions_and_resize" : "actions"
    ZqOverlayItem.tag: "tool"
    ZqOverlayItem.opacity: root.dragged ? 0 : 1

    showDraggableHeader: (root.ZqOverlayItem.item !== null) && (!root.selected || !root.allowsVerticalResizing)
    forceHovered: root._overlayHasPointer

    // The first drag that decides: a splitter or a trigger stops the search, an instance
    // or an IO of another instance is a child to be.
    function _updateDragFlags() {
        let byInstance = false;
        let byIO = false;
        const drags = root.drags;
        for (let index = 0; index < drags.count; ++index) {
            const drag = drags.get(index);
            if (!drag)
                continue;
            const keys = drag.keys;
            if (keys.indexOf("SPLITTER") !== -1)
                break;
            if ((keys.indexOf("BASIC_INSTANCE") !== -1) || (keys.indexOf("AGENT_INSTANCE") !== -1)) {
                byInstance = true;
                break;
            }
            if (keys.indexOf("IO") !== -1) {
                const source = drag.source;
                if (source && source.instance && (source.instance !== root.instance)) {
                    byIO = true;
                    break;
                }
                continue;
            }
            if (keys.indexOf("TRIGGER") !== -1)
                break;
        }
        priv.hoveredByInstanceDrag = byInstance;
        priv.hoveredByIODrag = byIO;
    }

    Connections {
        target: root.drags

        function onCountChanged() {
            root._updateDragFlags();
        }
    }

    // Every drag is listed, so that the first one decides what the group shows.
    onEntered: function(drag) {
        drag.accept();
    }

    // Only IOs of other instances make a tool here; instances and triggers are refused.
    onDropped: function(drop) {
        if (drop.proposedAction === Qt.IgnoreAction)
            return;
        const source = drop.source;
        if (!drop.hasKey("IO") || !source || !source.instance || (source.instance === root.instance) || !source.io) {
            drop.accept(Qt.IgnoreAction);
            return;
        }
        if (isNaN(drop.x) || isNaN(drop.y)) {
            drop.accept(Qt.IgnoreAction);
            return;
        }
        SystemViewManager.createToolFromIORelativeToItem(root, source.instance, source.io, drop.x, drop.y);
        drop.acceptProposedAction();
    }

    Item {
        id: inner

        anchors.fill: parent
    }

    Item {
        id: dropTargetDecoration

        objectName: "dropTargetDecoration"
        anchors.fill: parent
        opacity: priv.showDropTargetOverlay ? 1 : 0

        ZqOverlayItem.group: "dragNDropTargetDecoration"
        ZqOverlayItem.visible: priv.showDropTargetOverlay
        ZqOverlayItem.opacity: dropTargetDecoration.opacity

        Behavior on opacity {
            NumberAnimation {
                duration: TarnelTheme.motion.duration.medium
            }
        }
    }
}
