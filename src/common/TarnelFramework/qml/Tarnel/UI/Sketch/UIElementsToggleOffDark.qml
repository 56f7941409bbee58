import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsToggleOffDark".
Item {
    id: root

    property alias group: group
    property alias track: track
    property alias knob: knob

    implicitWidth: 28
    implicitHeight: 16

    Item {
        id: group
        objectName: "group"
        y: 1
        width: 26
        height: 14
        SketchFlipTransform.horizontally: true

        SketchImage {
            id: track
            objectName: "track"
            y: 2
            width: 24
            height: 10
            source: "qrc:/resources/Tarnel/UI/Sketch/images/track__3174082b-c80c-5542-9648-d11e5b08d6b0.png"
        }

        SketchImage {
            id: knob
            objectName: "knob"
            anchors.right: parent.right
            width: 14
            height: 14
            source: "qrc:/resources/Tarnel/UI/Sketch/images/knob__917e717e-45d3-553c-afc4-07177f55f039.png"
            topInset: -1
            bottomInset: -2
            leftInset: -1
            rightInset: -1
        }
    }
}
