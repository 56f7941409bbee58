import QtQuick
import OrvalinkTarnel.UI 1.0

TextFieldErrorHandler {
    defaultTextColor: readOnly ? TarnelTheme.orvcolorTool : TarnelTheme.orvcolorOver
    focusedTextColor: TarnelTheme.orvcolorSelected
    defaultBackgroundColor: TarnelTheme.listBackground
    focusedBackgroundColor: TarnelTheme.listOver
    selectedTextColor: TarnelTheme.orvcolorSelected
    placeholderTextColor: TarnelTheme.orvcolorOver
    errorBackgroundColor: focusedBackgroundColor
}
