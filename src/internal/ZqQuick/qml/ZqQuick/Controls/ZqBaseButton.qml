import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0

// Push button with a vector background chosen by state: disabled, pressed,
// keyboard focus, hovered, default. A mouse press gives the focus without
// showing the focused colours: they only show when reached by keyboard.
T.Button {
    id: control

    // Pseudo nine-patch: a corner radius that is not a number falls back to
    // `radius`.
    property real radius: 3
    property real topLeftRadius: NaN
    property real topRightRadius: NaN
    property real bottomRightRadius: NaN
    property real bottomLeftRadius: NaN

    property color defaultBackgroundColor: "#d8d8d8"
    property color pressedBackgroundColor: "#212431"
    property color hoveredBackgroundColor: "#9f9f9f"
    property color focusedBackgroundColor: defaultBackgroundColor
    property color disabledBackgroundColor: defaultBackgroundColor

    property color defaultBorderColor: defaultBackgroundColor
    property color pressedBorderColor: pressedBackgroundColor
    property color hoveredBorderColor: hoveredBackgroundColor
    property color focusedBorderColor: "black"
    property color disabledBorderColor: disabledBackgroundColor

    property real defaultBorderWidth: 0
    property real pressedBorderWidth: defaultBorderWidth
    property real hoveredBorderWidth: defaultBorderWidth
    property real focusedBorderWidth: 1
    property real disabledBorderWidth: defaultBorderWidth

    // Not read here: for users of the control.
    property bool editable: activeFocusOnTab

    property bool activeFocusOnPress: true

    property int cursorShape: Qt.ArrowCursor

    hoverEnabled: true
    activeFocusOnTab: false
    // The press handler below is the only way a press gives the focus.
    focusPolicy: Qt.NoFocus

    ZqCursor.cursorShape: control.cursorShape

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    onPressed: {
        if (control.activeFocusOnPress)
            control.forceActiveFocus()
    }

    background: ZqRectangle {
        visible: !control.flat || control.down || control.hovered || control.highlighted || control.checked
        antialiasing: control.antialiasing
        radius: control.radius
        topLeftRadius: isNaN(control.topLeftRadius) ? control.radius : control.topLeftRadius
        topRightRadius: isNaN(control.topRightRadius) ? control.radius : control.topRightRadius
        bottomRightRadius: isNaN(control.bottomRightRadius) ? control.radius : control.bottomRightRadius
        bottomLeftRadius: isNaN(control.bottomLeftRadius) ? control.radius : control.bottomLeftRadius

        color: !control.enabled ? control.disabledBackgroundColor
             : control.pressed ? control.pressedBackgroundColor
             : control.visualFocus ? control.focusedBackgroundColor
             : control.hovered ? control.hoveredBackgroundColor
             : control.defaultBackgroundColor

        border.color: !control.enabled ? control.disabledBorderColor
                    : control.pressed ? control.pressedBorderColor
                    : control.visualFocus ? control.focusedBorderColor
                    : control.hovered ? control.hoveredBorderColor
                    : control.defaultBorderColor

        border.width: !control.enabled ? control.disabledBorderWidth
                    : control.pressed ? control.pressedBorderWidth
                    : control.visualFocus ? control.focusedBorderWidth
                    : control.hovered ? control.hoveredBorderWidth
                    : control.defaultBorderWidth
    }
}
