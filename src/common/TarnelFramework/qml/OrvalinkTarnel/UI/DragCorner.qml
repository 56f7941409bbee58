import QtQuick
import ZqQuick 1.0

// Corner grip that turns pointer drags into size deltas for its owner.
MouseArea {
    id: root

    readonly property alias active: dragHandler.active
    readonly property alias xAxis: dragHandler.xAxis
    readonly property alias yAxis: dragHandler.yAxis
    readonly property alias centroid: dragHandler.centroid
    readonly property alias translation: dragHandler.translation
    property alias dragEnabled: dragHandler.enabled
    property alias doubleTapEnabled: tapHandler.enabled
    property int disabledCursorShape: Qt.ArrowCursor
    property bool isTopLeftOrBottomRight: true
    property bool isLockedByMinimumWidth: false
    property bool isLockedByMaximumWidth: false
    property bool isLockedByMinimumHeight: false
    property bool isLockedByMaximumHeight: false

    signal deltaDrag(real sceneDx, real sceneDy)
    signal doubleTapped()

    // The mouse area holds the press so that handlers of the items below never see it.
    cursorShape: !dragEnabled ? disabledCursorShape
                              : (isTopLeftOrBottomRight ? Qt.SizeFDiagCursor : Qt.SizeBDiagCursor)

    DragHandler {
        id: dragHandler

        property vector2d _previous: Qt.vector2d(0, 0)

        target: null
        maximumPointCount: 1
        grabPermissions: PointerHandler.CanTakeOverFromItems

        onActiveChanged: _previous = Qt.vector2d(0, 0)
        onTranslationChanged: {
            const dx = translation.x - _previous.x;
            const dy = translation.y - _previous.y;
            _previous = translation;
            if (active)
                root.deltaDrag(dx, dy);
        }
    }

    ZqTapHandler {
        id: tapHandler
        onDoubleTapped: root.doubleTapped()
    }
}
