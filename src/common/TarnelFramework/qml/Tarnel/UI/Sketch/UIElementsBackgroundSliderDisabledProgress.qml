import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundSliderDisabledProgress".
Item {
    id: root

    property alias disabledProgress: disabledProgress

    implicitWidth: 130
    implicitHeight: 2

    SketchImage {
        id: disabledProgress
        objectName: "disabledProgress"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 2
        source: "qrc:/resources/Tarnel/UI/Sketch/images/disabledProgress__ddf2b742-1b26-5167-a5cd-5dcdbaf8d225.png"
    }
}
