import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "PopupToolboxColor".
Item {
    id: root

    property alias defaultBackground: defaultBackground

    implicitWidth: 26
    implicitHeight: 28

    SketchBorderImage {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__b91164a3-f811-5908-9285-85d0f7b651cd.png"
        topInset: -2
        bottomInset: -2
        leftInset: -2
        rightInset: -2
    }
}
