import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design message popup "PopupInformativeMessage".
SketchPopup {
    id: root

    property alias defaultBackground: backgroundPart.partData
    property alias footer: footer
    property alias text: message.text
    property alias informativeText: information.text
    property alias message: message
    property alias information: information
    // Extra children go into the footer.
    default property alias footerData: footer.data

    property RectangleData modalOverlay: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey9
        opacity: 0.4
        borderWidth: 0
    }

    modal: true
    implicitWidth: Math.max(400, Math.max(message.implicitWidth, information.implicitWidth) + 48 + 48)
    implicitHeight: message.y + message.height + 16 + Math.max(information.implicitHeight, 57) + 58

    background: SketchControlImagePart {
        id: backgroundPart
        partData: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__2ae4aaf9-31fe-5ba6-b469-05da38111d0a.png"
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
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 48
            height: Math.max(implicitHeight, 21)
            textStyle: TarnelUISketchTheme.messagePopup
            text: "Message…"
        }

        SketchText {
            id: information
            objectName: "information"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: message.bottom
            anchors.bottom: parent.bottom
            anchors.leftMargin: 48
            anchors.rightMargin: 48
            anchors.topMargin: 16
            anchors.bottomMargin: 58
            textStyle: SketchTextStyle {
                textStyle: TarnelUISketchTheme.messagePopup
                font: Qt.font({ family: "Asap", pixelSize: 15 })
            }
            text: "Information/explication"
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
