import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0

// Checkable button whose background is a nine-patch image chosen first by
// the checked state, then by disabled, pressed, hovered, default.
T.Button {
    id: control

    property url uncheckedDefaultBackgroundSource: ""
    property url uncheckedPressedBackgroundSource: uncheckedDefaultBackgroundSource
    property url uncheckedHoveredBackgroundSource: uncheckedDefaultBackgroundSource
    property url uncheckedDisabledBackgroundSource: uncheckedDefaultBackgroundSource

    property url checkedDefaultBackgroundSource: uncheckedDefaultBackgroundSource
    property url checkedPressedBackgroundSource: checkedDefaultBackgroundSource
    property url checkedHoveredBackgroundSource: checkedDefaultBackgroundSource
    property url checkedDisabledBackgroundSource: checkedDefaultBackgroundSource

    property int backgroundBorderLeft: 0
    property int backgroundBorderRight: 0
    property int backgroundBorderTop: 0
    property int backgroundBorderBottom: 0

    property url backgroundSource: control.checked
        ? (!control.enabled ? control.checkedDisabledBackgroundSource
           : control.pressed ? control.checkedPressedBackgroundSource
           : control.hovered ? control.checkedHoveredBackgroundSource
           : control.checkedDefaultBackgroundSource)
        : (!control.enabled ? control.uncheckedDisabledBackgroundSource
           : control.pressed ? control.uncheckedPressedBackgroundSource
           : control.hovered ? control.uncheckedHoveredBackgroundSource
           : control.uncheckedDefaultBackgroundSource)

    property int cursorShape: Qt.ArrowCursor

    checkable: true
    checked: false
    hoverEnabled: true

    ZqCursor.cursorShape: control.cursorShape

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    background: BorderImage {
        visible: !control.flat || control.down || control.hovered || control.highlighted
        source: control.backgroundSource
        border.left: control.backgroundBorderLeft
        border.right: control.backgroundBorderRight
        border.top: control.backgroundBorderTop
        border.bottom: control.backgroundBorderBottom
    }
}
