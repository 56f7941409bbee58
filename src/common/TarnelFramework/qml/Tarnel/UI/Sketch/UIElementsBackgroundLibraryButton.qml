import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundLibraryButton".
Item {
    id: root

    property alias defaultBackground: defaultBackground
    property alias combinedShape: combinedShape

    implicitWidth: 104
    implicitHeight: 38

    SketchBorderImage {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__11bc55cc-d568-5f7c-9e08-90a8a1561453.png"
        topInset: -5
        bottomInset: -7
        leftInset: -6
        rightInset: -6
    }

    SketchImage {
        id: combinedShape
        objectName: "combinedShape"
        x: 15.5
        y: 11.5
        width: 17
        height: 15
        source: "qrc:/resources/Tarnel/UI/Sketch/images/combinedShape__4abf1335-4954-5290-8309-3953b79c602f.png"
        topInset: -0.5
        bottomInset: -0.5
        leftInset: -0.5
        rightInset: 0.5
    }
}
