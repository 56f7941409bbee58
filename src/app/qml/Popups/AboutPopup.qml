import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// About the program: its name and version, when it was built, the Orvalink library it is
// based on, its maker (when known) and the way to the acknowledgements.
PopupMessage {
    id: root

    // The maker's name and web page; the line is hidden while either is empty.
    property string makerName: ""
    property string makerUrl: ""

    signal acknowledgementsRequested()

    width: 400
    anchors.centerIn: T.Overlay.overlay
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    onOpened: okButton.forceActiveFocus()
    text: ""
    implicitHeight: details.y + details.implicitHeight + 48 + 58

    Column {
        id: details
        objectName: "aboutDetails"
        parent: root.contentItem
        y: 32
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        spacing: 6

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            sourceSize: Qt.size(72, 72)
            source: "qrc:/resources/images/loader/orange-fin.svg"
        }

        Repeater {
            model: [
                { name: "aboutName", text: Qt.application.name, size: 20, bold: true },
                { name: "aboutVersion", text: qsTr("Version %1").arg(Qt.application.version), size: 14, bold: false },
                { name: "aboutBuildDate", text: qsTr("Built on %1").arg(Qt.formatDateTime(ApplicationUtils.buildDateTime, "yyyy-MM-dd hh:mm:ss")), size: 14, bold: false },
                { name: "aboutOrvalink", text: qsTr("Based on Orvalink %1 (protocol v%2)").arg(ApplicationUtils.orvalinkVersion).arg(ApplicationUtils.orvalinkProtocol), size: 14, bold: false }
            ]

            delegate: Text {
                required property var modelData
                objectName: modelData.name
                width: details.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: modelData.text
                color: TarnelTheme.orvcolorTextEdited
                font.family: "Asap"
                font.pixelSize: modelData.size
                font.bold: modelData.bold
            }
        }

        Text {
            objectName: "aboutMaker"
            width: details.width
            visible: (root.makerName !== "") && (root.makerUrl !== "")
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.RichText
            text: qsTr("Made by <a href=\"%1\">%2</a>").arg(root.makerUrl).arg(root.makerName)
            color: TarnelTheme.orvcolorTextEdited
            linkColor: TarnelTheme.orange2
            font.family: "Asap"
            font.pixelSize: 14
            onLinkActivated: link => Qt.openUrlExternally(link)
        }

        Item {
            width: 1
            height: 8
        }

        Text {
            objectName: "acknowledgementsLink"
            width: details.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.RichText
            text: "<a href=\"acknowledgements\">%1</a>".arg(qsTr("Acknowledgements"))
            linkColor: TarnelTheme.orange2
            font.family: "Asap"
            font.pixelSize: 14
            onLinkActivated: root.acknowledgementsRequested()
        }
    }

    ButtonTextOrange {
        id: okButton
        objectName: "okButton"
        anchors.centerIn: parent
        text: qsTr("OK")
        onClicked: root.close()
        Keys.onReturnPressed: event => { event.accepted = true; root.close(); }
        Keys.onEnterPressed: event => { event.accepted = true; root.close(); }
    }
}
