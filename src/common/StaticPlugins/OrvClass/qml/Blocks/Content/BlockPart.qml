import QtQuick
import ZqQuick 1.0

// Part of a block with overlays of its own (a reply, an argument): the spaces over which
// the view lays its "hover", "focus" and "add_drag_block" overlays, matched by
// overlayTag; an overlay reads the element as its target's `block` and this item as its
// `blockItem`. The overlays of the enclosing block and parts (coveringSpaces) lie over the
// part and take the hover from it: the pointer is seen through them. While the part is
// hovered or focused (overlayActive), the enclosing block and parts let their own
// overlays step aside (their innerOverlayShown), since a group shows one overlay at a time.
FocusScope {
    id: root

    property var overlayElement: null
    property bool immutable: false
    property string overlayTag: ""
    // Hover and focus spaces of the block and parts this one lies in.
    property var coveringSpaces: []
    // A part inside this one shows its overlays: this part's own step aside.
    property bool innerOverlayShown: false
    // Long enough for the pointer to pass from an enclosing overlay to this part's own.
    property int overlayHideGracePeriod: 300

    // Width of the strip at the left of the part where its add-by-drag overlay is laid;
    // the part's own content starts after it.
    readonly property int addStripWidth: 16

    readonly property bool overlaysEnabled: !root.immutable && root.overlayTag !== "" && root.overlayElement !== null
    readonly property bool pointerOn: hoverHandler.hovered || root._onOverlay || root._pointerOnCovering
    readonly property bool overlayActive: root.visible && root.overlaysEnabled
                                          && (root.activeFocus || root.pointerOn || root.innerOverlayShown)

    readonly property alias hoverOverlaySpace: hoverSpace
    readonly property alias focusOverlaySpace: focusSpace
    readonly property alias addDragOverlaySpace: addDragSpace

    // The pointer over an overlay of an enclosing block or part, at a point of this part;
    // one event later, since this part's own overlay replaces the enclosing one.
    property bool _pointerOnCovering: false
    Binding on _pointerOnCovering {
        delayed: true
        value: {
            for (let i = 0; i < root.coveringSpaces.length; ++i) {
                const space = root.coveringSpaces[i];
                const overlay = space ? space.ZqOverlayItem.item : null;
                if (!overlay || overlay.hovered !== true || overlay.pointerScenePosition === undefined)
                    continue;
                if (root.contains(root.mapFromItem(null, overlay.pointerScenePosition)))
                    return true;
            }
            return false;
        }
    }

    // Follows this part's own overlays one event later: an overlay is given to the part
    // because the pointer is on it, which must not re-enter the binding that gave it.
    property bool _onOverlay: false
    Binding on _onOverlay {
        value: root._overlayHovered(hoverSpace) || root._overlayHovered(addDragSpace)
        delayed: true
    }

    function _overlayHovered(space) {
        const overlay = space.ZqOverlayItem.item;
        return overlay !== null && overlay.hovered === true;
    }

    HoverHandler {
        id: hoverHandler
    }

    Item {
        id: hoverSpace
        objectName: "hoverOverlaySpace"

        readonly property var block: root.overlayElement
        readonly property Item blockItem: root

        anchors.fill: parent
        ZqOverlayItem.group: "hover"
        ZqOverlayItem.tag: root.overlayTag
        ZqOverlayItem.enabled: root.overlaysEnabled && root.visible
        ZqOverlayItem.visible: root.pointerOn && !root.activeFocus && !root.innerOverlayShown
        ZqOverlayItem.hideGracePeriod: root.overlayHideGracePeriod
    }

    Item {
        id: focusSpace
        objectName: "focusOverlaySpace"

        readonly property var block: root.overlayElement
        readonly property Item blockItem: root

        anchors.fill: parent
        ZqOverlayItem.group: "focus"
        ZqOverlayItem.tag: root.overlayTag
        ZqOverlayItem.enabled: root.overlaysEnabled && root.visible
        ZqOverlayItem.visible: root.activeFocus && !root.innerOverlayShown
    }

    Item {
        id: addDragSpace
        objectName: "addDragOverlaySpace"

        readonly property var block: root.overlayElement
        readonly property Item blockItem: root

        // A strip at the left, which the part leaves free (addStripWidth).
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.addStripWidth - 2
        ZqOverlayItem.group: "add_drag_block"
        ZqOverlayItem.tag: root.overlayTag
        ZqOverlayItem.enabled: root.overlaysEnabled && root.visible
        ZqOverlayItem.visible: root.pointerOn && !root.innerOverlayShown
        ZqOverlayItem.hideGracePeriod: root.overlayHideGracePeriod
    }
}
