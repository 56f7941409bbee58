import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0

// Push button whose background is a nine-patch image chosen by state:
// disabled, pressed, hovered, default.
T.Button {
    id: control

    property url defaultBackgroundSource: ""
    property url pressedBackgroundSource: defaultBackgroundSource
    property url hoveredBackgroundSource: defaultBackgroundSource
    property url disabledBackgroundSource: defaultBackgroundSource

    property int backgroundBorderLeft: 0
    property int backgroundBorderRight: 0
    property int backgroundBorderTop: 0
    property int backgroundBorderBottom: 0

    property url backgroundSource: !control.enabled ? control.disabledBackgroundSource
                                 : control.pressed ? control.pressedBackgroundSource
                                 : control.hovered ? control.hoveredBackgroundSource
                                 : control.defaultBackgroundSource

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

    background: BorderImage {
        visible: !control.flat || control.down || control.hovered || control.highlighted
        source: control.backgroundSource
        border.left: control.backgroundBorderLeft
        border.right: control.backgroundBorderRight
        border.top: control.backgroundBorderTop
        border.bottom: control.backgroundBorderBottom
    }
}
