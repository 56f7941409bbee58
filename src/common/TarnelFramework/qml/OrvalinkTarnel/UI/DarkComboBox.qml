import QtQuick
import OrvalinkTarnel.UI 1.0

// Combo box for dark backgrounds.
BaseComboBox {
    backgroundDefaultColor: TarnelTheme.listBackground
    backgroundPressedColor: TarnelTheme.listPressed
    backgroundActiveColor: TarnelTheme.listOver
    contentItemDefaultTextColor: TarnelTheme.inspectorBackground
    contentItemPressedTextColor: TarnelTheme.orvcolorSelected
    contentItemActiveTextColor: contentItemPressedTextColor
    indicatorColor: TarnelTheme.orvcolorSelected
    listBackgroundColor: TarnelTheme.listOver
    listItemPressedBackgroundColor: TarnelTheme.listPressed
    listItemHighlightedBackgroundColor: TarnelTheme.listBackground
    listItemDefaultTextColor: TarnelTheme.listTextNormal
    listItemPressedTextColor: contentItemPressedTextColor
    listItemHighlightedTextColor: listItemDefaultTextColor
}
