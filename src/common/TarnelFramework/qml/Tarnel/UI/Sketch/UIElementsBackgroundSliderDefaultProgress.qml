import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundSliderDefaultProgress".
Item {
    id: root

    property alias defaultProgress: defaultProgress

    implicitWidth: 130
    implicitHeight: 2

    SketchImage {
        id: defaultProgress
        objectName: "defaultProgress"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 2
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultProgress__a1fc3865-cde0-56ea-bbd4-3529f62da71c.png"
    }
}
