import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundPopupBackgroundDark".
Item {
    id: root

    property alias focusedBackground: focusedBackground

    implicitWidth: 24
    implicitHeight: 24

    SketchBorderImage {
        id: focusedBackground
        objectName: "focusedBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/focusedBackground__478fd7f4-679e-56e8-874e-90facb577245.png"
        topInset: -3
        bottomInset: -5
        leftInset: -4
        rightInset: -4
    }
}
