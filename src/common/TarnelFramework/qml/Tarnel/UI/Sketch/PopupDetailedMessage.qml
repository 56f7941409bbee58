import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design message popup "PopupDetailedMessage".
SketchPopup {
    id: root

    property alias defaultBackground: backgroundPart.partData
    property alias footer: footer
    property alias text: message.text
    property alias message: message
    property alias details: details
    property string detailedText: ""
    // Extra children go into the footer.
    default property alias footerData: footer.data

    // Refills the detail area from its first line, so that it is laid out afresh inside the popup.
    function _showDetailedText() {
        details.textArea.cursorPosition = 0
        details.textArea.deselect()
        details.text = ""
        details.text = root.detailedText
        details.flickable.contentY = 0
    }

    onDetailedTextChanged: _showDetailedText()
    onAboutToShow: _showDetailedText()

    property RectangleData modalOverlay: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey9
        opacity: 0.4
        borderWidth: 0
    }

    modal: true
    implicitWidth: Math.max(400, message.implicitWidth + 48 + 48)
    implicitHeight: message.y + message.height + 37 + Math.min(Math.max(details.contentHeight, 136), 400) + 58

    background: SketchControlImagePart {
        id: backgroundPart
        partData: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__41183f49-4d63-51a8-a23c-be46a5ba571e.png"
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
        }

        TextareaPopupJet {
            id: details
            objectName: "details"
            readOnly: true
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: message.bottom
            anchors.bottom: parent.bottom
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 37
            anchors.bottomMargin: 58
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
