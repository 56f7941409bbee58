import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundMenuBackground".
Item {
    id: root

    property alias focusFeedback: focusFeedback

    implicitWidth: 24
    implicitHeight: 24

    SketchBorderImage {
        id: focusFeedback
        objectName: "focusFeedback"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/focusFeedback__81463fbe-4ed1-5d13-be96-2187cc5de993.png"
        topInset: -3
        bottomInset: -5
        leftInset: -4
        rightInset: -4
    }
}
