import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundOpenedBackgroundShadow".
Item {
    id: root

    property alias focusedBackground: focusedBackground

    implicitWidth: 24
    implicitHeight: 24

    SketchBorderImage {
        id: focusedBackground
        objectName: "focusedBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/focusedBackground__3fd7a77a-bb17-55fe-b83b-6d76e04fc6c0.png"
        topInset: -3
        bottomInset: -3
        leftInset: -3
        rightInset: -3
    }
}
