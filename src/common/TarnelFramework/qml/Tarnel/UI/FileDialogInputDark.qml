import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// Dark field showing the last segment of a path, with a button; both open the platform's
// file dialog.
Item {
    id: root

    property string currentPath: ""
    property alias defaultDirectory: fileDialog.defaultDirectory
    property alias directoryOnly: fileDialog.directoryOnly
    property string placeholderText: ""
    property font defaultTextFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "bold", bold: true })
    property font hoveredTextFont: defaultTextFont
    property font placeholderTextFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium Italic",
                                                 weight: Font.Medium, italic: true })
    property color defaultTextColor: TarnelUISketchTheme.white
    property color hoveredTextColor: defaultTextColor
    property color placeholderTextColor: TarnelTheme.grey3
    property color defaultBackgroundColor: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
    property color hoveredBackgroundColor: TarnelTheme.grey8
    property bool readonly: false

    readonly property alias displayedText: label.text

    signal urlChosen(string url)

    implicitHeight: 24

    function openDialog() {
        fileDialog.open();
    }

    function _displayedText() {
        if (currentPath === "")
            return placeholderText;
        let path = currentPath;
        while (path.length > 1 && path.endsWith("/"))
            path = path.substring(0, path.length - 1);
        const segment = path.substring(path.lastIndexOf("/") + 1);
        return directoryOnly ? segment + "/" : segment;
    }

    FileDialogSystem {
        id: fileDialog
        onUrlChosen: url => {
            if (!root.readonly)
                root.urlChosen(url);
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: folderButton.left
        anchors.rightMargin: 4
        height: parent.height
        radius: 3
        color: fieldMouseArea.containsMouse ? root.hoveredBackgroundColor : root.defaultBackgroundColor

        Text {
            id: label
            anchors.fill: parent
            anchors.leftMargin: 4
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: root._displayedText()
            font: root.currentPath === "" ? root.placeholderTextFont
                                          : (fieldMouseArea.containsMouse ? root.hoveredTextFont : root.defaultTextFont)
            color: root.currentPath === "" ? root.placeholderTextColor
                                           : (fieldMouseArea.containsMouse ? root.hoveredTextColor : root.defaultTextColor)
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
