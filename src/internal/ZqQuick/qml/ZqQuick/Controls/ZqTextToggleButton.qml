import QtQuick

// ZqBaseToggleButton with a text whose content, colour and alignment are
// chosen by the checked state, then by disabled, pressed, hovered, default.
ZqBaseToggleButton {
    id: control

    property string uncheckedDefaultText: "off"
    property string uncheckedPressedText: uncheckedDefaultText
    property string uncheckedHoveredText: uncheckedDefaultText
    property string uncheckedDisabledText: uncheckedDefaultText

    property string checkedDefaultText: "on"
    property string checkedPressedText: checkedDefaultText
    property string checkedHoveredText: checkedDefaultText
    property string checkedDisabledText: checkedDefaultText

    property color uncheckedDefaultTextColor: "black"
    property color uncheckedPressedTextColor: uncheckedDefaultTextColor
    property color uncheckedHoveredTextColor: uncheckedDefaultTextColor
    property color uncheckedDisabledTextColor: uncheckedDefaultTextColor

    property color checkedDefaultTextColor: uncheckedDefaultTextColor
    property color checkedPressedTextColor: checkedDefaultTextColor
    property color checkedHoveredTextColor: checkedDefaultTextColor
    property color checkedDisabledTextColor: checkedDefaultTextColor

    property int uncheckedDefaultTextHorizontalAlignment: Text.AlignHCenter
    property int uncheckedPressedTextHorizontalAlignment: uncheckedDefaultTextHorizontalAlignment
    property int uncheckedHoveredTextHorizontalAlignment: uncheckedDefaultTextHorizontalAlignment
    property int uncheckedDisabledTextHorizontalAlignment: uncheckedDefaultTextHorizontalAlignment

    property int checkedDefaultTextHorizontalAlignment: uncheckedDefaultTextHorizontalAlignment
    property int checkedPressedTextHorizontalAlignment: checkedDefaultTextHorizontalAlignment
    property int checkedHoveredTextHorizontalAlignment: checkedDefaultTextHorizontalAlignment
    property int checkedDisabledTextHorizontalAlignment: checkedDefaultTextHorizontalAlignment

    property int uncheckedDefaultTextVerticalAlignment: Text.AlignVCenter
    property int uncheckedPressedTextVerticalAlignment: uncheckedDefaultTextVerticalAlignment
    property int uncheckedHoveredTextVerticalAlignment: uncheckedDefaultTextVerticalAlignment
    property int uncheckedDisabledTextVerticalAlignment: uncheckedDefaultTextVerticalAlignment

    property int checkedDefaultTextVerticalAlignment: uncheckedDefaultTextVerticalAlignment
    property int checkedPressedTextVerticalAlignment: checkedDefaultTextVerticalAlignment
    property int checkedHoveredTextVerticalAlignment: checkedDefaultTextVerticalAlignment
    property int checkedDisabledTextVerticalAlignment: checkedDefaultTextVerticalAlignment

    property int elide: Text.ElideRight
    property int wrapMode: Text.NoWrap

    property color textColor: control.checked
        ? (!control.enabled ? control.checkedDisabledTextColor
           : control.pressed ? control.checkedPressedTextColor
           : control.hovered ? control.checkedHoveredTextColor
           : control.checkedDefaultTextColor)
        : (!control.enabled ? control.uncheckedDisabledTextColor
           : control.pressed ? control.uncheckedPressedTextColor
           : control.hovered ? control.uncheckedHoveredTextColor
           : control.uncheckedDefaultTextColor)

    property int textHorizontalAlignment: control.checked
        ? (!control.enabled ? control.checkedDisabledTextHorizontalAlignment
           : control.pressed ? control.checkedPressedTextHorizontalAlignment
           : control.hovered ? control.checkedHoveredTextHorizontalAlignment
           : control.checkedDefaultTextHorizontalAlignment)
        : (!control.enabled ? control.uncheckedDisabledTextHorizontalAlignment
           : control.pressed ? control.uncheckedPressedTextHorizontalAlignment
           : control.hovered ? control.uncheckedHoveredTextHorizontalAlignment
           : control.uncheckedDefaultTextHorizontalAlignment)

    property int textVerticalAlignment: control.checked
        ? (!control.enabled ? control.checkedDisabledTextVerticalAlignment
           : control.pressed ? control.checkedPressedTextVerticalAlignment
           : control.hovered ? control.checkedHoveredTextVerticalAlignment
           : control.checkedDefaultTextVerticalAlignment)
        : (!control.enabled ? control.uncheckedDisabledTextVerticalAlignment
           : control.pressed ? control.uncheckedPressedTextVerticalAlignment
           : control.hovered ? control.uncheckedHoveredTextVerticalAlignment
           : control.uncheckedDefaultTextVerticalAlignment)

    text: control.checked
        ? (!control.enabled ? control.checkedDisabledText
           : control.pressed ? control.checkedPressedText
           : control.hovered ? control.checkedHoveredText
           : control.checkedDefaultText)
        : (!control.enabled ? control.uncheckedDisabledText
           : control.pressed ? control.uncheckedPressedText
           : control.hovered ? control.uncheckedHoveredText
           : control.uncheckedDefaultText)

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.textColor
        elide: control.elide
        wrapMode: control.wrapMode
        horizontalAlignment: control.textHorizontalAlignment
        verticalAlignment: control.textVerticalAlignment
    }
}
