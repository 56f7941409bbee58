import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// A file of a running agent (its definition or its mapping): a button that downloads
// it, its name, and a button that saves the current one to the path the agent knows on
// its host, shown while that path is known.
Column {
    id: root

    property alias label: labelText.text
    property string path: ""

    signal download()
    signal saveToHost()

    spacing: 4

    Row {
        width: parent.width
        spacing: 4

        ButtonIconDark2 {
            id: downloadButton

            objectName: "downloadButton"
            width: 24
            anchors.verticalCenter: parent.verticalCenter
            text: OrvtarnelFont.iconDownload
            onClicked: root.download()
        }

        Text {
            id: labelText

            objectName: "label"
            width: parent.width - downloadButton.width - (saveButton.visible ? saveButton.width + parent.spacing : 0)
                   - parent.spacing
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: TarnelTheme.orvcolorSelected
            font: TarnelTheme.defaultTextFont
        }

        ButtonJetGrey {
            id: saveButton

            objectName: "saveButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.path !== ""
            hoverEnabled: true
            text: qsTr("Save to Host")
            onClicked: root.saveToHost()

            ZqSharedTooltip.text: qsTr("Save current %1 to %2 on agent host").arg(root.label.toLowerCase()).arg(root.path)
            ZqSharedTooltip.visible: saveButton.hovered
            ZqSharedTooltip.delay: 0
            ZqSharedTooltip.horizontalAlignment: Qt.AlignLeft
            ZqSharedTooltip.horizontalAlignmentOffset: saveButton.width
            ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
            ZqSharedTooltip.verticalAlignmentOffset: 5
            ZqSharedTooltip.maximumWidth: root.width
        }
    }
}
