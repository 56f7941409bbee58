import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundSliderDefaultBackground".
Item {
    id: root

    property alias defaultBackground: defaultBackground

    implicitWidth: 130
    implicitHeight: 2

    SketchBorderImage {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 2
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__85c476bd-6f93-5772-9565-73fea6afc52e.png"
    }
}
