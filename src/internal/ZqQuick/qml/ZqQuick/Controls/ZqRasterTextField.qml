import QtQuick
import QtQuick.Controls.Basic as Basic

// The Basic style's text field with a nine-patch background image and a
// text colour chosen by disabled, active focus, hovered, default.
Basic.TextField {
    id: control

    property url defaultBackgroundSource: ""
    property url hoveredBackgroundSource: defaultBackgroundSource
    property url focusedBackgroundSource: defaultBackgroundSource
    property url disabledBackgroundSource: defaultBackgroundSource

    property int backgroundBorderLeft: 0
    property int backgroundBorderRight: 0
    property int backgroundBorderTop: 0
    property int backgroundBorderBottom: 0

    property url backgroundSource: !control.enabled ? control.disabledBackgroundSource
                                 : control.activeFocus ? control.focusedBackgroundSource
                                 : control.hovered ? control.hoveredBackgroundSource
                                 : control.defaultBackgroundSource

    property color defaultTextColor: "black"
    property color hoveredTextColor: defaultTextColor
    property color focusedTextColor: defaultTextColor
    property color disabledTextColor: defaultTextColor

    hoverEnabled: true
    selectByMouse: true

    color: !control.enabled ? control.disabledTextColor
         : control.activeFocus ? control.focusedTextColor
         : control.hovered ? control.hoveredTextColor
         : control.defaultTextColor

    background: BorderImage {
        source: control.backgroundSource
        border.left: control.backgroundBorderLeft
        border.right: control.backgroundBorderRight
        border.top: control.backgroundBorderTop
        border.bottom: control.backgroundBorderBottom
    }
}
