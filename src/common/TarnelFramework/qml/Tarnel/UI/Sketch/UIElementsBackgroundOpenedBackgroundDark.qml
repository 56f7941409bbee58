import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundOpenedBackgroundDark".
Item {
    id: root

    property alias defaultBackground: defaultBackground

    implicitWidth: 24
    implicitHeight: 24

    SketchBorderImage {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__275a8252-a2df-5bbb-b420-af58e22654e3.png"
        topInset: -3
        bottomInset: -5
        leftInset: -4
        rightInset: -4
    }
}
