import QtQuick
import ZqQuick 1.0

// A corner handle of ImageResizeOverlay: a small square whose drags report
// the change of translation since the previous one.
Rectangle {
    id: handle

    // True while the handle is dragged.
    property alias active: dragHandler.active
    // Top-left and bottom-right handles resize along the falling diagonal.
    property bool isTopLeftOrBottomRight: true

    signal deltaDrag(real sceneDx, real sceneDy)

    width: 6
    height: 6

    Item {
        anchors.fill: parent
        anchors.margins: -1

        ZqCursor.cursorShape: !handle.enabled ? Qt.ArrowCursor
                                              : (handle.isTopLeftOrBottomRight ? Qt.SizeFDiagCursor : Qt.SizeBDiagCursor)

        DragHandler {
            id: dragHandler

            property vector2d previousTranslation: Qt.vector2d(0, 0)

            target: null
            maximumPointCount: 1
            grabPermissions: PointerHandler.CanTakeOverFromAnything

            onActiveChanged: previousTranslation = Qt.vector2d(0, 0)
            onTranslationChanged: {
                const dx = translation.x - previousTranslation.x
                const dy = translation.y - previousTranslation.y
                previousTranslation = translation
                handle.deltaDrag(dx, dy)
            }
        }
    }
}
