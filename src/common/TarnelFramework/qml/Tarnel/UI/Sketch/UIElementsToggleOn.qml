import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsToggleOn".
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
        x: 2
        y: 1
        width: 26
        height: 14

        SketchImage {
            id: track
            objectName: "track"
            y: 2
            width: 24
            height: 10
            source: "qrc:/resources/Tarnel/UI/Sketch/images/track__03e18bcb-c47d-5ad4-bd65-8cd2f79f9397.png"
        }

        SketchImage {
            id: knob
            objectName: "knob"
            anchors.right: parent.right
            width: 14
            height: 14
            source: "qrc:/resources/Tarnel/UI/Sketch/images/knob__3f63f7b8-a351-5eb4-af97-3ee1ee0630c1.png"
            topInset: -1
            bottomInset: -3
            leftInset: -1
            rightInset: -3
        }
    }
}
