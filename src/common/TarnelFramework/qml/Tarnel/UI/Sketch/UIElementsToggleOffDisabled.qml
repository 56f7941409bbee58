import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsToggleOffDisabled".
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
            source: "qrc:/resources/Tarnel/UI/Sketch/images/track__431c69c1-415f-50ca-a5ec-c16e21f74228.png"
            opacity: 0.4
        }

        SketchImage {
            id: knob
            objectName: "knob"
            anchors.right: parent.right
            width: 15
            height: 15
            source: "qrc:/resources/Tarnel/UI/Sketch/images/knob__68d465af-0ee4-5aae-a9b7-4a64a7768c8e.png"
            topInset: -1
            bottomInset: -2
            leftInset: -1.5
            rightInset: -0.5
        }
    }
}
