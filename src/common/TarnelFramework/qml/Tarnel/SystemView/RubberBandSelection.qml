import QtQuick
import OrvalinkTarnel.UI 1.0

// Shift-drag selection: reports the rectangle between the press and the pointer while
// the drag runs, and draws it. Any other handler or item may take the pointer over.
Item {
    id: root

    property alias color: feedback.color
    property alias border: feedback.border
    readonly property bool active: dragHandler.active

    signal startSelection()
    signal updateSelection(rect area)
    signal endSelection()

    // The rectangle between the press and the current position of the pointer.
    function _area() {
        const press = dragHandler.centroid.pressPosition;
        const current = dragHandler.centroid.position;
        return Qt.rect(Math.min(press.x, current.x), Math.min(press.y, current.y), Math.abs(current.x - press.x),
                       Math.abs(current.y - press.y));
    }

    DragHandler {
        id: dragHandler

        target: null
        acceptedModifiers: Qt.ShiftModifier
        minimumPointCount: 1
        maximumPointCount: 1
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything | PointerHandler.ApprovesCancellation

        onActiveChanged: {
            if (dragHandler.active) {
                const area = root._area();
                feedback.area = area;
                root.startSelection();
                root.updateSelection(area);
            } else {
                root.endSelection();
            }
        }

        onTranslationChanged: {
            if (!dragHandler.active)
                return;
            const area = root._area();
            feedback.area = area;
            root.updateSelection(area);
        }
    }

    Rectangle {
        id: feedback

        property rect area: Qt.rect(0, 0, 0, 0)

        objectName: "feedback"
        x: feedback.area.x
        y: feedback.area.y
        width: feedback.area.width
        height: feedback.area.height
        visible: dragHandler.active
        enabled: false
        color: Qt.rgba(TarnelTheme.orvcolorOrange1.r, TarnelTheme.orvcolorOrange1.g, TarnelTheme.orvcolorOrange1.b, 0.2)
        border.width: 2
        border.color: TarnelTheme.orvcolorOrange1
    }
}
