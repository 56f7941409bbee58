import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// Field showing a file or folder URL, with a button; both open the platform's file dialog.
Item {
    id: root

    property alias fileDialogTitle: fileDialog.title
    property alias fileDialogDirectory: fileDialog.defaultDirectory
    property alias fileDialogFilter: fileDialog.filter
    property alias fileDialogOnlyDirectory: fileDialog.directoryOnly
    property string placeholderText: ""
    property string currentURL: ""
    property bool showFullUrl: false
    property alias urlElide: label.elide
    property font defaultTextFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
    property font placeholderTextFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium Italic",
                                                 weight: Font.Medium, italic: true })
    property color defaultTextColor: TarnelUISketchTheme.white
    property color placeholderTextColor: TarnelUISketchTheme.grey4
    property color defaultBackgroundColor: TarnelUISketchTheme.grey7bis
    property bool readonly: false

    readonly property alias displayedText: label.text

    signal urlChosen(string url)

    implicitHeight: 24

    function openDialog() {
        fileDialog.open();
    }

    function _displayedText() {
        if (currentURL === "")
            return placeholderText;
        if (showFullUrl)
            return currentURL;
        // A trailing separator would otherwise leave an empty last segment.
        let url = currentURL;
        while (url.length > 1 && url.endsWith("/"))
            url = url.substring(0, url.length - 1);
        const segment = url.substring(url.lastIndexOf("/") + 1);
        return fileDialogOnlyDirectory ? segment + "/" : segment;
    }

    FileDialogSystem {
        id: fileDialog
        onUrlChosen: url => {
            if (!root.readonly)
                root.urlChosen(url);
        }
    }

    Rectangle {
        id: field

        anchors.left: parent.left
        anchors.right: folderButton.left
        anchors.rightMargin: 4
        height: parent.height
        radius: 3
        color: root.defaultBackgroundColor

        // The whole URL, whatever the label shows.
        ZqSharedTooltip.text: root.currentURL
        ZqSharedTooltip.visible: fieldMouseArea.containsMouse && root.currentURL !== ""
        ZqSharedTooltip.delay: 300
        ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
        ZqSharedTooltip.verticalAlignmentOffset: 6

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: TarnelUISketchTheme.grey9
            opacity: 0.25
            visible: fieldMouseArea.containsMouse
        }

        Text {
            id: label
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 6
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: root._displayedText()
            font: root.currentURL === "" ? root.placeholderTextFont : root.defaultTextFont
            color: root.currentURL === "" ? root.placeholderTextColor : root.defaultTextColor
        }

        MouseArea {
            id: fieldMouseArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.openDialog()
        }
    }

    ButtonIconDark {
        id: folderButton
        objectName: "folderButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: !root.readonly
        text: OrvtarnelFont.iconFolder
        onClicked: root.openDialog()
    }
}
