import QtQuick
import ZqQuick 1.0

// Thin grip along an edge that turns pointer drags into size deltas for its owner.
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
    property bool isHorizontal: true
    property bool isLockedByMinimumValue: false
    property bool isLockedByMaximumValue: false

    signal deltaDrag(real sceneDx, real sceneDy)
    signal doubleTapped()

    // The mouse area holds the press so that handlers of the items below never see it.
    cursorShape: !dragEnabled
                 ? disabledCursorShape
                 : (isHorizontal ? (Qt.platform.os === "osx" ? Qt.SplitHCursor : Qt.SizeHorCursor)
                                 : (Qt.platform.os === "osx" ? Qt.SplitVCursor : Qt.SizeVerCursor))

    DragHandler {
        id: dragHandler

        property vector2d _previous: Qt.vector2d(0, 0)

        target: null
        maximumPointCount: 1
        grabPermissions: PointerHandler.CanTakeOverFromItems
        xAxis.enabled: root.isHorizontal
        yAxis.enabled: !root.isHorizontal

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
