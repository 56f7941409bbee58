import QtQuick

// ZqRasterBaseButton showing a text whose content, colour and alignment are
// chosen by state.
ZqRasterBaseButton {
    id: control

    property string defaultText: "button"
    property string pressedText: defaultText
    property string hoveredText: defaultText
    property string disabledText: defaultText

    property color defaultTextColor: "black"
    property color pressedTextColor: defaultTextColor
    property color hoveredTextColor: defaultTextColor
    property color disabledTextColor: defaultTextColor

    property int defaultTextHorizontalAlignment: Text.AlignHCenter
    property int pressedTextHorizontalAlignment: defaultTextHorizontalAlignment
    property int hoveredTextHorizontalAlignment: defaultTextHorizontalAlignment
    property int disabledTextHorizontalAlignment: defaultTextHorizontalAlignment

    property int defaultTextVerticalAlignment: Text.AlignVCenter
    property int pressedTextVerticalAlignment: defaultTextVerticalAlignment
    property int hoveredTextVerticalAlignment: defaultTextVerticalAlignment
    property int disabledTextVerticalAlignment: defaultTextVerticalAlignment

    property int elide: Text.ElideRight
    property int wrapMode: Text.NoWrap

    property color textColor: !control.enabled ? control.disabledTextColor
                            : control.pressed ? control.pressedTextColor
                            : control.hovered ? control.hoveredTextColor
                            : control.defaultTextColor

    property int textHorizontalAlignment: !control.enabled ? control.disabledTextHorizontalAlignment
                                        : control.pressed ? control.pressedTextHorizontalAlignment
                                        : control.hovered ? control.hoveredTextHorizontalAlignment
                                        : control.defaultTextHorizontalAlignment

    property int textVerticalAlignment: !control.enabled ? control.disabledTextVerticalAlignment
                                      : control.pressed ? control.pressedTextVerticalAlignment
                                      : control.hovered ? control.hoveredTextVerticalAlignment
                                      : control.defaultTextVerticalAlignment

    text: !control.enabled ? control.disabledText
        : control.pressed ? control.pressedText
        : control.hovered ? control.hoveredText
        : control.defaultText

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
