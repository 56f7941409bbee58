import QtQuick
import ZqQuick 1.0
import Tarnel.Library.Classes 1.0

// Base of every block of a class view: the element it shows, the class, the view's
// controller and block model, and three spaces over which the view's overlays of the
// groups "hover", "focus" and "add_drag_block" are laid, matched by the block's
// overlayTag; an overlay reads the element as its target's `block`. A block without tag, and any block of an immutable class, gets none.
// Derived blocks may re-anchor the spaces; the add space is a strip at the left. An
// overlay with a `hovered` property keeps the block hovered while the pointer is on it.
FocusScope {
    id: root

    property var block: null
    property var classObject: null
    property Classes controller: null
    property ClassViewModel viewModel: null
    property bool immutable: false
    property string overlayTag: ""
    // A part of the block with overlays of its own in the same groups is hovered or
    // focused: the block's "hover" and "focus" overlays step aside (one overlay per group).
    property bool innerOverlayShown: false

    // The field that takes the keyboard focus when the block shows an element the user
    // has just created (the controller's newItemIncomingInList).
    property Item nameField: null

    // The pointer over the block, or over an overlay laid on it that says it is hovered
    // (the overlay, on top, takes the hover from the block).
    readonly property bool hovered: hoverHandler.hovered || _onOverlay

    // Follows the overlays one event later: an overlay is given to the block because the
    // block is hovered, which must not re-enter the binding that gave it.
    property bool _onOverlay: false
    Binding on _onOverlay {
        value: root._overlayHovered(hoverSpace) || root._overlayHovered(addDragSpace)
        delayed: true
    }
    readonly property bool overlaysEnabled: !immutable && overlayTag !== ""
    // Time in ms an overlay of the pointer stays once the block is left.
    property int overlayHideGracePeriod: 100

    property alias hoverOverlaySpace: hoverSpace
    property alias focusOverlaySpace: focusSpace
    property alias addDragOverlaySpace: addDragSpace

    implicitWidth: 300
    implicitHeight: 40

    // Takes the focus on the name field when the element is new, once.
    function _takeFocusIfNew() {
        if (!controller || !controller.newItemIncomingInList || !nameField)
            return;
        nameField.forceActiveFocus();
        controller.newItemIncomingInList = false;
    }

    function _overlayHovered(space) {
        const overlay = space.ZqOverlayItem.item;
        return overlay !== null && overlay.hovered === true;
    }

    Component.onCompleted: _takeFocusIfNew()
    onNameFieldChanged: _takeFocusIfNew()

    HoverHandler {
        id: hoverHandler
    }

    Item {
        id: hoverSpace
        objectName: "hoverOverlaySpace"

        // What an overlay reads of its target.
        readonly property var block: root.block
        readonly property Item blockItem: root

        anchors.fill: parent
        ZqOverlayItem.group: "hover"
        ZqOverlayItem.tag: root.overlayTag
        ZqOverlayItem.enabled: root.overlaysEnabled
        ZqOverlayItem.visible: root.hovered && !root.activeFocus && !root.innerOverlayShown
        // Long enough for the pointer to reach the overlay (see _onOverlay).
        ZqOverlayItem.hideGracePeriod: root.overlayHideGracePeriod
    }

    Item {
        id: focusSpace
        objectName: "focusOverlaySpace"

        readonly property var block: root.block
        readonly property Item blockItem: root

        anchors.fill: parent
        ZqOverlayItem.group: "focus"
        ZqOverlayItem.tag: root.overlayTag
        ZqOverlayItem.enabled: root.overlaysEnabled
        ZqOverlayItem.visible: root.activeFocus && !root.innerOverlayShown
    }

    Item {
        id: addDragSpace
        objectName: "addDragOverlaySpace"

        readonly property var block: root.block
        readonly property Item blockItem: root

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 20
        ZqOverlayItem.group: "add_drag_block"
        ZqOverlayItem.tag: root.overlayTag
        ZqOverlayItem.enabled: root.overlaysEnabled
        ZqOverlayItem.visible: root.hovered
        ZqOverlayItem.hideGracePeriod: root.overlayHideGracePeriod
    }
}
