import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundFocusedBackground".
Item {
    id: root

    property alias focusedBackground: focusedBackground

    implicitWidth: 24
    implicitHeight: 24

    SketchBorderImage {
        id: focusedBackground
        objectName: "focusedBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/focusedBackground__426d21ce-a2d8-5890-b7c5-4ca1a1e4135e.png"
        topInset: -3
        bottomInset: -3
        leftInset: -3
        rightInset: -3
    }
}
