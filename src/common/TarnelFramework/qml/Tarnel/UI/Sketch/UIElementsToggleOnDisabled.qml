import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsToggleOnDisabled".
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
        opacity: 0.4

        SketchImage {
            id: track
            objectName: "track"
            y: 2
            width: 24
            height: 10
            source: "qrc:/resources/Tarnel/UI/Sketch/images/track__d17eb40a-2a1e-57e9-bc6e-17ee387b4bd5.png"
        }

        SketchImage {
            id: knob
            objectName: "knob"
            anchors.right: parent.right
            width: 14
            height: 14
            source: "qrc:/resources/Tarnel/UI/Sketch/images/knob__665de0e4-8e55-5e4d-87e8-28d059ccb72e.png"
            topInset: -1
            bottomInset: -3
            leftInset: -1
            rightInset: -3
        }
    }
}
