import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundSliderDisabledBackground".
Item {
    id: root

    property alias disabledBackground: disabledBackground

    implicitWidth: 130
    implicitHeight: 2

    SketchBorderImage {
        id: disabledBackground
        objectName: "disabledBackground"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 2
        source: "qrc:/resources/Tarnel/UI/Sketch/images/disabledBackground__42c4317e-6d99-55a6-b25d-1a54ba651f8f.png"
        opacity: 0.4
    }
}
