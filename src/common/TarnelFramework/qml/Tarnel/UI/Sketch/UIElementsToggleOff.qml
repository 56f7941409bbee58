import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsToggleOff".
Item {
    id: root

    property alias groupCopy: groupCopy
    property alias track: track
    property alias knob: knob

    implicitWidth: 28
    implicitHeight: 16

    Item {
        id: groupCopy
        objectName: "groupCopy"
        y: 1
        width: 26
        height: 15
        SketchFlipTransform.horizontally: true

        SketchImage {
            id: track
            objectName: "track"
            y: 2
            width: 25
            height: 11
            source: "qrc:/resources/Tarnel/UI/Sketch/images/track__e8faec7c-5aec-5cf5-b1da-bd9c022872fb.png"
        }

        SketchImage {
            id: knob
            objectName: "knob"
            anchors.right: parent.right
            width: 15
            height: 15
            source: "qrc:/resources/Tarnel/UI/Sketch/images/knob__d497a60d-9113-576c-86df-060090324b6b.png"
            topInset: -1
            bottomInset: -2
            leftInset: -1.5
            rightInset: -0.5
        }
    }
}
