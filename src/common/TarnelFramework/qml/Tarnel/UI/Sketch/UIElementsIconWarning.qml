import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsIconWarning".
Item {
    id: root

    property alias shape: shape

    implicitWidth: 16
    implicitHeight: 16

    SketchSimpleImage {
        id: shape
        objectName: "shape"
        x: 1
        y: 2
        width: 14
        height: 12
        source: "qrc:/resources/Tarnel/UI/Sketch/images/shape__b0f3c3a5-1d7f-5883-8831-0994a2045ced.png"
    }
}
