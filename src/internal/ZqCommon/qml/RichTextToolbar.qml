import QtQuick 2.15
import QtQuick.Controls.Basic 2.15
import ZqCommon.Sketch.impl 1.0

// The formatting toolbar: a tool box in a popup that never closes by itself.
Popup {
    id: root

    property alias antialiasing: toolbox.antialiasing
    property alias bold: toolbox.bold
    property alias italic: toolbox.italic
    property alias underline: toolbox.underline
    property alias strikeOut: toolbox.strikeOut
    property alias horizontalAlignment: toolbox.horizontalAlignment
    property alias isInList: toolbox.isInList
    property alias foregroundColor: toolbox.foregroundColor
    property alias backgroundColor: toolbox.backgroundColor
    property alias toggleColorPickerEmptyBackgroundColor: toolbox.toggleColorPickerEmptyBackgroundColor
    property alias toggleColorPickerEmptyBorderColor: toolbox.toggleColorPickerEmptyBorderColor
    property alias toggleColorPickerEmptyBorderWidth: toolbox.toggleColorPickerEmptyBorderWidth

    signal changeBold(bool value)
    signal changeItalic(bool value)
    signal changeUnderline(bool value)
    signal changeStrikeOut(bool value)
    signal changeHorizontalAlignment(int value)
    signal changeIsInList(bool value)
    signal changeForegroundColor(color value)
    signal changeBackgroundColor(color value)
    signal addImage()

    height: 28
    closePolicy: Popup.NoAutoClose
    padding: 0
    background: null

    contentItem: Toolbox {
        id: toolbox
        onBoldToggled: value => root.changeBold(value)
        onItalicToggled: value => root.changeItalic(value)
        onUnderlinedToggled: value => root.changeUnderline(value)
        onStrikeOutToggled: value => root.changeStrikeOut(value)
        onListToggled: value => root.changeIsInList(value)
        onAddImage: root.addImage()
        onHorizontalAlignmentSelected: value => root.changeHorizontalAlignment(value)
        onForegroundColorSelected: value => root.changeForegroundColor(value)
        onBackgroundColorSelected: value => root.changeBackgroundColor(value)
    }
}
