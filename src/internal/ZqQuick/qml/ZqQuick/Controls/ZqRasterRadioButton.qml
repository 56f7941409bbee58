import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0

// Radio button whose indicator image is chosen by the checked state, then
// by disabled, pressed, hovered, default; its text, colour and alignment by
// the checked state, then by disabled, default.
T.RadioButton {
    id: control

    property url uncheckedDefaultIndicatorSource: ""
    property url uncheckedPressedIndicatorSource: uncheckedDefaultIndicatorSource
    property url uncheckedHoveredIndicatorSource: uncheckedDefaultIndicatorSource
    property url uncheckedDisabledIndicatorSource: uncheckedDefaultIndicatorSource

    property url checkedDefaultIndicatorSource: uncheckedDefaultIndicatorSource
    property url checkedPressedIndicatorSource: checkedDefaultIndicatorSource
    property url checkedHoveredIndicatorSource: checkedDefaultIndicatorSource
    property url checkedDisabledIndicatorSource: checkedDefaultIndicatorSource

    // (0, 0) keeps the image's own size; set it for SVG files so that they
    // render sharp on high-density displays.
    property size indicatorPreferredSourceSize: Qt.size(0, 0)

    property string uncheckedDefaultText: "CheckBox"
    property string uncheckedDisabledText: uncheckedDefaultText
    property string checkedDefaultText: uncheckedDefaultText
    property string checkedDisabledText: checkedDefaultText

    property color uncheckedDefaultTextColor: "black"
    property color uncheckedDisabledTextColor: uncheckedDefaultTextColor
    property color checkedDefaultTextColor: uncheckedDefaultTextColor
    property color checkedDisabledTextColor: checkedDefaultTextColor

    property int uncheckedDefaultTextHorizontalAlignment: Text.AlignHCenter
    property int uncheckedDisabledTextHorizontalAlignment: uncheckedDefaultTextHorizontalAlignment
    property int checkedDefaultTextHorizontalAlignment: uncheckedDefaultTextHorizontalAlignment
    property int checkedDisabledTextHorizontalAlignment: checkedDefaultTextHorizontalAlignment

    property int uncheckedDefaultTextVerticalAlignment: Text.AlignVCenter
    property int uncheckedDisabledTextVerticalAlignment: uncheckedDefaultTextVerticalAlignment
    property int checkedDefaultTextVerticalAlignment: uncheckedDefaultTextVerticalAlignment
    property int checkedDisabledTextVerticalAlignment: checkedDefaultTextVerticalAlignment

    property int elide: Text.ElideRight
    property int wrapMode: Text.NoWrap

    property int cursorShape: Qt.ArrowCursor

    property url indicatorSource: control.checked
        ? (!control.enabled ? control.checkedDisabledIndicatorSource
           : control.pressed ? control.checkedPressedIndicatorSource
           : control.hovered ? control.checkedHoveredIndicatorSource
           : control.checkedDefaultIndicatorSource)
        : (!control.enabled ? control.uncheckedDisabledIndicatorSource
           : control.pressed ? control.uncheckedPressedIndicatorSource
           : control.hovered ? control.uncheckedHoveredIndicatorSource
           : control.uncheckedDefaultIndicatorSource)

    property color textColor: control.checked
        ? (!control.enabled ? control.checkedDisabledTextColor : control.checkedDefaultTextColor)
        : (!control.enabled ? control.uncheckedDisabledTextColor : control.uncheckedDefaultTextColor)

    property int textHorizontalAlignment: control.checked
        ? (!control.enabled ? control.checkedDisabledTextHorizontalAlignment : control.checkedDefaultTextHorizontalAlignment)
        : (!control.enabled ? control.uncheckedDisabledTextHorizontalAlignment : control.uncheckedDefaultTextHorizontalAlignment)

    property int textVerticalAlignment: control.checked
        ? (!control.enabled ? control.checkedDisabledTextVerticalAlignment : control.checkedDefaultTextVerticalAlignment)
        : (!control.enabled ? control.uncheckedDisabledTextVerticalAlignment : control.uncheckedDefaultTextVerticalAlignment)

    text: control.checked
        ? (!control.enabled ? control.checkedDisabledText : control.checkedDefaultText)
        : (!control.enabled ? control.uncheckedDisabledText : control.uncheckedDefaultText)

    hoverEnabled: true

    ZqCursor.cursorShape: control.cursorShape

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    // Centred when there is no text to make room for.
    indicator: Image {
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        source: control.indicatorSource
        sourceSize: control.indicatorPreferredSourceSize
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0

        text: control.text
        font: control.font
        color: control.textColor
        elide: control.elide
        wrapMode: control.wrapMode
        horizontalAlignment: control.textHorizontalAlignment
        verticalAlignment: control.textVerticalAlignment
    }
}
