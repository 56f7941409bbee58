import QtQuick
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// Certificate path input on the design kit's dark look: a file dialog input on the local machine,
// the kit's dark text field otherwise.
Column {
    id: root

    property alias label: labelText.text
    property alias labelColor: labelText.color
    property string currentURL: ""
    property alias onlyDirectory: fileInput.fileDialogOnlyDirectory
    property bool readOnly: false
    property bool isOnLocalMachine: false
    property string fileDialogFilter: ""
    property string fileDialogDirectory: ""
    property alias showFullUrl: fileInput.showFullUrl
    property alias urlElide: fileInput.urlElide
    readonly property alias fileDialogInput: fileInput
    readonly property alias textField: textField

    signal urlChosen(string url)

    spacing: 4

    Text {
        id: labelText
        width: parent.width
        height: 16
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Regular" })
        color: TarnelUISketchTheme.white
        elide: Text.ElideRight
    }

    FileDialogInput {
        id: fileInput
        width: parent.width
        visible: root.isOnLocalMachine
        fileDialogTitle: root.label
        fileDialogDirectory: root.fileDialogDirectory
        fileDialogFilter: root.fileDialogFilter
        currentURL: root.currentURL
        readonly: root.readOnly
        placeholderText: qsTr("Select a file ...")
        onUrlChosen: url => root.urlChosen(url)
    }

    // A typed path counts once the field is left, unless the edit was cancelled with Escape.
    TextfieldSmallDark {
        id: textField
        objectName: "textField"
        width: parent.width
        visible: !root.isOnLocalMachine
        text: root.currentURL
        readOnly: root.readOnly
        onActiveFocusChanged: {
            if (!activeFocus && !isCanceled && !readOnly)
                root.urlChosen(text);
        }
    }
}
