import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// A control part drawn as a vector rectangle styled by its data, filling the
// part less the data's paddings; hidden without data.
Item {
    id: root

    property RectangleData partData: null
    property alias item: rectangle
    property alias radius: rectangle.radius
    property alias topLeftRadius: rectangle.topLeftRadius
    property alias topRightRadius: rectangle.topRightRadius
    property alias bottomLeftRadius: rectangle.bottomLeftRadius
    property alias bottomRightRadius: rectangle.bottomRightRadius
    property alias fillColor: rectangle.fillColor
    property alias fillOpacity: rectangle.fillOpacity
    property alias borderColor: rectangle.borderColor
    property alias borderWidth: rectangle.borderWidth
    property alias borderOpacity: rectangle.borderOpacity
    property alias borderPosition: rectangle.borderPosition
    property alias borderLineCap: rectangle.borderLineCap
    property alias borderLineJoin: rectangle.borderLineJoin
    property alias borderDashPattern: rectangle.borderDashPattern

    SketchRectangle {
        id: rectangle
        anchors.fill: parent
        anchors.leftMargin: root.partData ? root.partData.leftPadding : 0
        anchors.rightMargin: root.partData ? root.partData.rightPadding : 0
        anchors.topMargin: root.partData ? root.partData.topPadding : 0
        anchors.bottomMargin: root.partData ? root.partData.bottomPadding : 0
        layerStyle: root.partData
        topLeftRadius: root.partData ? root.partData.topLeftRadius : 0
        topRightRadius: root.partData ? root.partData.topRightRadius : 0
        bottomLeftRadius: root.partData ? root.partData.bottomLeftRadius : 0
        bottomRightRadius: root.partData ? root.partData.bottomRightRadius : 0
        visible: layerStyle !== null
    }
}
