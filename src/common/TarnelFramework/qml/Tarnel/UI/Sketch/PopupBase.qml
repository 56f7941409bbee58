import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design message popup "PopupBase".
SketchPopup {
    id: root

    property alias defaultBackground: backgroundPart.partData
    property alias footer: footer
    property RectangleData modalOverlay: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey9
        opacity: 0.4
        borderWidth: 0
    }

    modal: true
    implicitWidth: 400
    implicitHeight: 200

    background: SketchControlImagePart {
        id: backgroundPart
        partData: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__04ba4917-4649-57ec-949d-4cb981388ff9.png"
            topInset: -4
            bottomInset: -8
            leftInset: -6
            rightInset: -6
        }
    }

    // The overlay ignores an opacity: the dimming is its colour's alpha.
    T.Overlay.modal: Rectangle {
        color: SketchUtils.multiplyAlpha(root.modalOverlay.fillColor, root.modalOverlay.opacity)
    }

    contentItem: Item {
        SketchRectangle {
            id: footer
            objectName: "footer"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            height: 26
            layerStyle: SketchLayerStyle {
                fillColor: TarnelUISketchTheme.bGhelp
                borderWidth: 0
            }
        }
    }
}
