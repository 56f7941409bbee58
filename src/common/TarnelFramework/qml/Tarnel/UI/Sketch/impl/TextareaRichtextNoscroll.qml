import QtQuick 2.15
import OrvalinkTarnel.UI 1.0
import ZqCommon.Controls 1.0
import Tarnel.UI.Sketch 1.0 as S

// A description field: the rich-text editing of the rich-text area on the kit's rich-text
// text area. A text set here is sanitized before the text area lays it out; read, it is
// the edited HTML.
RichtextArea {
    id: root

    property alias font: textArea.font
    property alias text: root.html
    property alias renderType: textArea.renderType

    // The folder of the last inserted picture is the user's, kept in the settings.
    lastImagesDirPathUsed: UISettings.lastImagesDirPathUsed
    onLastImagesDirPathUsedChanged: UISettings.lastImagesDirPathUsed = lastImagesDirPathUsed

    textAreaItem: S.TextareaRichtextNoscroll {
        id: textArea
        objectName: "textArea"
        textFormat: TextEdit.RichText
        persistentSelection: true
        // Tab indents lists: it never moves the focus.
        tabChangesFocus: false
        selectedTextColor: Qt.rgba(S.TarnelUISketchTheme.richTextColorBlack.r,
                                   S.TarnelUISketchTheme.richTextColorBlack.g,
                                   S.TarnelUISketchTheme.richTextColorBlack.b, 0.35)
    }
}
