import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import Tarnel.UI.Sketch 1.0

// Scroll bar of the combo-box lists and scrollable text areas; the ".impl" wrapper sets its
// minimum handle length.
SketchMaterialScrollBar {
    id: root

    implicitWidth: 10
    implicitHeight: 10

    defaultHandle: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey5Tool
        opacity: 0.6
        radius: 4
        borderWidth: 0
        leftPadding: 1
        topPadding: 1
        rightPadding: 1
        bottomPadding: 1
    }

    activeHandle: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey5
        opacity: 0.4
        radius: 4
        borderWidth: 0
        leftPadding: 1
        topPadding: 1
        rightPadding: 1
        bottomPadding: 1
    }

    pressedHandle: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey5Tool
        opacity: 0.6
        radius: 4
        borderWidth: 0
        leftPadding: 1
        topPadding: 1
        rightPadding: 1
        bottomPadding: 1
    }

    disabledHandle: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey5Tool
        opacity: 0.6
        radius: 4
        borderWidth: 0
        leftPadding: 1
        topPadding: 1
        rightPadding: 1
        bottomPadding: 1
    }
}
