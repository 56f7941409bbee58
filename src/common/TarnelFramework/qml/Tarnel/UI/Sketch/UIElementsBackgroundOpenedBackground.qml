import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundOpenedBackground".
Item {
    id: root

    property alias defaultBackground: defaultBackground

    implicitWidth: 24
    implicitHeight: 24

    SketchBorderImage {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__cf58265e-4355-50a3-975d-5a5a63e7f3fb.png"
        topInset: -3
        bottomInset: -5
        leftInset: -4
        rightInset: -4
    }
}
