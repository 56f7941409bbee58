import QtQuick
import OrvalinkTarnel.UI 1.0

TextField {
    defaultTextColor: TarnelTheme.orvcolorDisconnected
    focusedTextColor: defaultTextColor
    defaultBackgroundColor: TarnelTheme.inspectorFieldNormal
    focusedBackgroundColor: defaultBackgroundColor
    selectedTextColor: defaultTextColor
    placeholderTextColor: TarnelTheme.orvcolorOver
}
