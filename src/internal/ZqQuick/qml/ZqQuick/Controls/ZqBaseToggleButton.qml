import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0

// Checkable button with a vector background chosen first by the checked
// state, then by disabled, pressed, hovered, default.
T.Button {
    id: control

    property real radius: 3
    property real topLeftRadius: NaN
    property real topRightRadius: NaN
    property real bottomRightRadius: NaN
    property real bottomLeftRadius: NaN

    property color uncheckedDefaultBackgroundColor: "#E4E4E4"
    property color uncheckedPressedBackgroundColor: uncheckedDefaultBackgroundColor
    property color uncheckedHoveredBackgroundColor: uncheckedDefaultBackgroundColor
    property color uncheckedDisabledBackgroundColor: uncheckedDefaultBackgroundColor

    property color uncheckedDefaultBorderColor: uncheckedDefaultBackgroundColor
    property color uncheckedPressedBorderColor: uncheckedDefaultBorderColor
    property color uncheckedHoveredBorderColor: uncheckedDefaultBorderColor
    property color uncheckedDisabledBorderColor: uncheckedDefaultBorderColor

    property real uncheckedDefaultBorderWidth: 0
    property real uncheckedPressedBorderWidth: uncheckedDefaultBorderWidth
    property real uncheckedHoveredBorderWidth: uncheckedDefaultBorderWidth
    property real uncheckedDisabledBorderWidth: uncheckedDefaultBorderWidth

    property color checkedDefaultBackgroundColor: uncheckedDefaultBackgroundColor
    property color checkedPressedBackgroundColor: checkedDefaultBackgroundColor
    property color checkedHoveredBackgroundColor: checkedDefaultBackgroundColor
    property color checkedDisabledBackgroundColor: checkedDefaultBackgroundColor

    property color checkedDefaultBorderColor: checkedDefaultBackgroundColor
    property color checkedPressedBorderColor: checkedPressedBackgroundColor
    property color checkedHoveredBorderColor: checkedHoveredBackgroundColor
    property color checkedDisabledBorderColor: checkedDisabledBackgroundColor

    property real checkedDefaultBorderWidth: 0
    property real checkedPressedBorderWidth: checkedDefaultBorderWidth
    property real checkedHoveredBorderWidth: checkedDefaultBorderWidth
    property real checkedDisabledBorderWidth: checkedDefaultBorderWidth

    property int cursorShape: Qt.ArrowCursor

    checkable: true
    checked: false
    hoverEnabled: true

    ZqCursor.cursorShape: control.cursorShape

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    background: ZqRectangle {
        visible: !control.flat || control.down || control.hovered || control.highlighted
        antialiasing: control.antialiasing
        radius: control.radius
        topLeftRadius: isNaN(control.topLeftRadius) ? control.radius : control.topLeftRadius
        topRightRadius: isNaN(control.topRightRadius) ? control.radius : control.topRightRadius
        bottomRightRadius: isNaN(control.bottomRightRadius) ? control.radius : control.bottomRightRadius
        bottomLeftRadius: isNaN(control.bottomLeftRadius) ? control.radius : control.bottomLeftRadius

        color: control.checked
               ? (!control.enabled ? control.checkedDisabledBackgroundColor
                  : control.pressed ? control.checkedPressedBackgroundColor
                  : control.hovered ? control.checkedHoveredBackgroundColor
                  : control.checkedDefaultBackgroundColor)
               : (!control.enabled ? control.uncheckedDisabledBackgroundColor
                  : control.pressed ? control.uncheckedPressedBackgroundColor
                  : control.hovered ? control.uncheckedHoveredBackgroundColor
                  : control.uncheckedDefaultBackgroundColor)

        border.color: control.checked
                      ? (!control.enabled ? control.checkedDisabledBorderColor
                         : control.pressed ? control.checkedPressedBorderColor
                         : control.hovered ? control.checkedHoveredBorderColor
                         : control.checkedDefaultBorderColor)
                      : (!control.enabled ? control.uncheckedDisabledBorderColor
                         : control.pressed ? control.uncheckedPressedBorderColor
                         : control.hovered ? control.uncheckedHoveredBorderColor
                         : control.uncheckedDefaultBorderColor)

        border.width: control.checked
                      ? (!control.enabled ? control.checkedDisabledBorderWidth
                         : control.pressed ? control.checkedPressedBorderWidth
                         : control.hovered ? control.checkedHoveredBorderWidth
                         : control.checkedDefaultBorderWidth)
                      : (!control.enabled ? control.uncheckedDisabledBorderWidth
                         : control.pressed ? control.uncheckedPressedBorderWidth
                         : control.hovered ? control.uncheckedHoveredBorderWidth
                         : control.uncheckedDefaultBorderWidth)
    }
}
