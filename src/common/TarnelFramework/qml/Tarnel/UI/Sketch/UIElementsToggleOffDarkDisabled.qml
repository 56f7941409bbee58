import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsToggleOffDarkDisabled".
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
        opacity: 0.4
        SketchFlipTransform.horizontally: true

        SketchImage {
            id: track
            objectName: "track"
            y: 2
            width: 24
            height: 10
            source: "qrc:/resources/Tarnel/UI/Sketch/images/track__fbabb1c9-d619-5592-9cff-ac9f11ba60e2.png"
        }

        SketchImage {
            id: knob
            objectName: "knob"
            anchors.right: parent.right
            width: 14
            height: 14
            source: "qrc:/resources/Tarnel/UI/Sketch/images/knob__589a9b41-f3db-50c7-85fd-fc184a0054f0.png"
            topInset: -1
            bottomInset: -2
            leftInset: -1
            rightInset: -1
        }
    }
}
