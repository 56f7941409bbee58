import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundRectangularColorButton".
Item {
    id: root

    property alias defaultBackground: defaultBackground
    property alias colorRectangle: colorRectangle

    implicitWidth: 24
    implicitHeight: 24

    SketchBorderImage {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__c8189836-7d47-542c-b52b-66109d1b333c.png"
        topInset: -2
        bottomInset: -2
        leftInset: -2
        rightInset: -2
    }

    SketchRectangle {
        id: colorRectangle
        objectName: "colorRectangle"
        anchors.fill: parent
        anchors.margins: 1
        radius: 2
        layerStyle: SketchLayerStyle {
            fillColor: "#F39200"
            borderWidth: 0
        }
    }
}
