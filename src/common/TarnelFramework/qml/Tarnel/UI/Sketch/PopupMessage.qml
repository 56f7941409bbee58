import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design message popup "PopupMessage".
SketchPopup {
    id: root

    property alias defaultBackground: backgroundPart.partData
    property alias footer: footer
    property alias text: message.text
    property alias message: message
    // Extra children go into the footer.
    default property alias footerData: footer.data

    property RectangleData modalOverlay: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey9
        opacity: 0.4
        borderWidth: 0
    }

    modal: true
    implicitWidth: Math.max(400, message.implicitWidth + 48 + 48)
    implicitHeight: message.y + Math.max(message.implicitHeight, 94) + 58

    background: SketchControlImagePart {
        id: backgroundPart
        partData: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__58ab26f3-af4f-53ad-a746-07a068a1c63b.png"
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
        SketchText {
            id: message
            objectName: "message"
            anchors.fill: parent
            anchors.leftMargin: 48
            anchors.rightMargin: 48
            anchors.topMargin: 48
            anchors.bottomMargin: 58
            textStyle: TarnelUISketchTheme.messagePopup
            text: "Message…"
        }

        SketchRectangle {
            id: footer
            objectName: "footer"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            height: 26
            layerStyle: SketchLayerStyle {
                fillColor: "transparent"
                borderWidth: 0
            }
        }
    }
}
