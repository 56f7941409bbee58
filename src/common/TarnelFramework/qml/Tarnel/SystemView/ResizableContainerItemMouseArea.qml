import QtQuick

// The body or the header of a resizable frame: it drags its target (no threshold, no
// smoothing) and forwards taps to its tap target. Taps with Shift are left to the
// rubber band: such a press is not taken.
MouseArea {
    id: root

    // The pointer is over the area, as both the area and a hover handler see it: the
    // area alone keeps reporting a pointer that left while another item took it.
    readonly property bool reliableHovered: root.containsMouse && hoverHandler.hovered
    readonly property bool dragActive: root.drag.active
    property Item target: null
    property Item tapTarget: root.target

    function _tapModifiers(modifiers) {
        return modifiers & (Qt.ControlModifier | Qt.ShiftModifier | Qt.AltModifier | Qt.MetaModifier);
    }

    // Without modifier or with Ctrl only.
    function _isForwardedTap(modifiers) {
        const tapModifiers = root._tapModifiers(modifiers);
        return (tapModifiers === Qt.NoModifier) || (tapModifiers === Qt.ControlModifier);
    }

    hoverEnabled: true
    acceptedButtons: Qt.LeftButton
    cursorShape: root.target ? Qt.SizeAllCursor : Qt.ArrowCursor
    drag.target: root.target
    drag.threshold: 0
    drag.smoothed: false

    onPressed: (mouse) => {
        if ((mouse.modifiers & Qt.ShiftModifier) !== 0)
            mouse.accepted = false;
    }

    onClicked: (mouse) => {
        if (root.tapTarget && root._isForwardedTap(mouse.modifiers))
            root.tapTarget.singleTapped(root._tapModifiers(mouse.modifiers));
    }

    onDoubleClicked: (mouse) => {
        if (root.tapTarget && root._isForwardedTap(mouse.modifiers))
            root.tapTarget.doubleTapped(root._tapModifiers(mouse.modifiers));
    }

    onDragActiveChanged: {
        const target = root.target;
        if (!target)
            return;
        if (root.dragActive) {
            // The drag starts first, so that its one undo step holds the raise too.
            target.dragStarted();
            if (target.canBeRaised !== false)
                target.raise(true);
        } else {
            target.dragFinished();
        }
    }

    HoverHandler {
        id: hoverHandler
    }
}
