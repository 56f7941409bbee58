import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// The root behaviour of a class instance's item: the overlay of its actions, the
// feedback of drags over it and the drop of an IO of another instance, which creates
// a tool linked to that IO inside this instance.
BaseClassInstanceViewRootItem {
    id: root

    default property alias contentData: rootContent.data

    property bool forceShowDropTargetOverlay: false

    readonly property bool instanceIsDraggedOver: root._instanceIsDraggedOver
    readonly property bool ioIsDraggedOver: root._ioIsDraggedOver
    readonly property bool canHaveChildren: !!(root.instance && root.instance.canHaveInstances)
    readonly property bool showsDropTargetDecoration: root.forceShowDropTargetOverlay
        || (root.canHaveChildren && ((root.instance && root.instance.hoveredByExternalDragNDrop)
                                     || root._instanceIsDraggedOver || root._ioIsDraggedOver))

    property bool _instanceIsDraggedOver: false
    property bool _ioIsDraggedOver: false

    showDraggableHeader: false
    forceHovered: root.ZqOverlayItem.itemCustomFlag

    ZqOverlayItem.enabled: !!root.instance
    ZqOverlayItem.visible: root.selected || root.realHovered || root.ZqOverlayItem.itemCustomFlag
    ZqOverlayItem.group: root.selected ? "actions_and_resize" : "actions"
    ZqOverlayItem.tag: "class"
    ZqOverlayItem.opacity: root.dragged ? 0 : 1

    // The IO that a drag or drop from another instance carries, or null.
    function _externalIOSource(source) {
        if (!source || !source.instance || !source.io || source.instance === root.instance)
            return null;
        return source;
    }

    // The first drag that decides tells what is over the item.
    function _updateDragFeedback() {
        let instanceOver = false;
        let ioOver = false;
        const drags = root.drags;
        for (let index = 0; index < drags.count; ++index) {
            const drag = drags.get(index);
            if (!drag)
                continue;
            if (drag.hasKey("SPLITTER"))
                break;
            if (drag.hasKey("BASIC_INSTANCE") || drag.hasKey("AGENT_INSTANCE")) {
                instanceOver = true;
                break;
            }
            if (drag.hasKey("IO")) {
                if (root._externalIOSource(drag.source) !== null) {
                    ioOver = true;
                    break;
                }
                continue;
            }
            if (drag.hasKey("TRIGGER"))
                break;
        }
        root._instanceIsDraggedOver = instanceOver;
        root._ioIsDraggedOver = ioOver;
    }

    Item {
        id: rootContent

        anchors.fill: parent
    }

    // Shown over instances that can take what is dragged over them: made while it shows or
    // fades out.
    Loader {
        id: dropTargetDecorationLoader

        // A decoration made with the item shows at once; one made later fades in.
        property bool _fadesIn: false
        // The decoration shows, or fades out. Set by the decoration: bound to it, it would loop
        // through `active` as the decoration goes.
        property bool _shown: false

        anchors.fill: parent
        active: root.showsDropTargetDecoration || dropTargetDecorationLoader._shown

        Component.onCompleted: dropTargetDecorationLoader._fadesIn = true

        sourceComponent: Item {
            id: dropTargetDecoration

            objectName: "dropTargetDecoration"
            property bool _made: false

            opacity: (root.showsDropTargetDecoration
                      && (dropTargetDecoration._made || !dropTargetDecorationLoader._fadesIn)) ? 1 : 0
            visible: opacity > 0

            ZqOverlayItem.group: "dragNDropTargetDecoration"
            ZqOverlayItem.visible: dropTargetDecoration.visible
            ZqOverlayItem.opacity: dropTargetDecoration.opacity

            Component.onCompleted: {
                dropTargetDecoration._made = true;
                dropTargetDecorationLoader._shown = dropTargetDecoration.visible;
            }
            onVisibleChanged: dropTargetDecorationLoader._shown = dropTargetDecoration.visible

            Behavior on opacity {
                NumberAnimation {
                    duration: TarnelTheme.motion.duration.medium
                }
            }
        }
    }

    Connections {
        target: root.drags

        function onCountChanged() {
            root._updateDragFeedback();
        }
    }

    onEntered: function(drag) {
        drag.accept();
    }

    onDropped: function(drop) {
        if (!drop.hasKey("IO") || !root.canHaveChildren)
            return;
        const source = root._externalIOSource(drop.source);
        if (source === null || !isFinite(drop.x) || !isFinite(drop.y))
            return;
        SystemViewManager.createToolFromIORelativeToItem(root, source.instance, source.io, drop.x, drop.y);
        drop.acceptProposedAction();
    }
}
