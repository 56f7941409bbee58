import QtQuick

// ZqBaseButton with a text coloured by the same state rule.
ZqBaseButton {
    id: control

    // No initial value: an invalid colour until set.
    property color defaultTextColor
    property color pressedTextColor: "#ffffff"
    property color hoveredTextColor: defaultTextColor
    property color focusedTextColor: defaultTextColor
    property color disabledTextColor: defaultTextColor

    property int elide: Text.ElideRight
    property int wrapMode: Text.NoWrap
    property int textHorizontalAlignment: Text.AlignHCenter
    property int textVerticalAlignment: Text.AlignVCenter

    contentItem: Text {
        text: control.text
        font: control.font
        elide: control.elide
        wrapMode: control.wrapMode
        horizontalAlignment: control.textHorizontalAlignment
        verticalAlignment: control.textVerticalAlignment

        color: !control.enabled ? control.disabledTextColor
             : control.pressed ? control.pressedTextColor
             : control.visualFocus ? control.focusedTextColor
             : control.hovered ? control.hoveredTextColor
             : control.defaultTextColor
    }
}
