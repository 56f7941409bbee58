import QtQuick
import OrvalinkTarnel.UI 1.0

// Combo box for light backgrounds (the base colours, set explicitly).
BaseComboBox {
    backgroundDefaultColor: TarnelTheme.inspectorFieldNormal
    backgroundPressedColor: TarnelTheme.inspectorFieldNormal
    backgroundActiveColor: TarnelTheme.inspectorFieldNormal
    contentItemDefaultTextColor: TarnelTheme.orvcolorDisconnected
    contentItemPressedTextColor: TarnelTheme.orvcolorDisconnected
    contentItemActiveTextColor: contentItemPressedTextColor
    indicatorColor: TarnelTheme.orvcolorDisconnected
    listBackgroundColor: TarnelTheme.inspectorFieldNormal
    listItemPressedBackgroundColor: TarnelTheme.orvcolorPressed
    listItemHighlightedBackgroundColor: TarnelTheme.orvcolorOver
    listItemDefaultTextColor: contentItemDefaultTextColor
    listItemPressedTextColor: contentItemPressedTextColor
    listItemHighlightedTextColor: listItemDefaultTextColor
}
