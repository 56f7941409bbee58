import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0

// Certificate path input: a file dialog input on the local machine, a text field otherwise.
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
    readonly property alias fileDialogInput: fileInput

    signal urlChosen(string url)

    spacing: TarnelTheme.spacers.xxs

    Text {
        id: labelText
        width: parent.width
        height: 16
        font: TarnelTheme.regularTextFont
        color: TarnelTheme.orvcolorTextEdited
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
        defaultTextColor: TarnelTheme.orvcolorTextEdited
        placeholderTextColor: TarnelTheme.orvcolorDisconnected
        defaultBackgroundColor: TarnelTheme.inspectorFieldNormal
        onUrlChosen: url => root.urlChosen(url)
    }

    // A typed path counts once the field is left, unless the edit was cancelled with Escape.
    TextField {
        id: textField
        width: parent.width
        height: TarnelTheme.spacers.m
        visible: !root.isOnLocalMachine
        text: root.currentURL
        readOnly: root.readOnly
        onActiveFocusChanged: {
            if (!activeFocus && !cancelling && !readOnly)
                root.urlChosen(text);
        }
    }
}
