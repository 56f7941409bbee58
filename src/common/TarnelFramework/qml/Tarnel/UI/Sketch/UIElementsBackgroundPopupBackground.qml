import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundPopupBackground".
Item {
    id: root

    property alias focusedBackground: focusedBackground

    implicitWidth: 24
    implicitHeight: 24

    SketchBorderImage {
        id: focusedBackground
        objectName: "focusedBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/focusedBackground__3c5c1ed5-3e7e-5c49-af3e-e6ded818eb5d.png"
        topInset: -3
        bottomInset: -5
        leftInset: -4
        rightInset: -4
    }
}
