import QtQuick
import OrvalinkTarnel.UI 1.0

// Text of the inspectors and panels: wraps, elides and disappears when it is empty.
Text {
    horizontalAlignment: Text.AlignLeft
    font: TarnelTheme.regularTextFont
    color: TarnelTheme.listTextNormal
    wrapMode: Text.WordWrap
    elide: Text.ElideRight
    visible: text !== ""
}
