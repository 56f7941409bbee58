import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// Slider: exactly one of its five states is true; its parts draw it.
T.Slider {
    id: control

    readonly property bool defaultState: enabled && !pressed && !hovered && !visualFocus
    readonly property bool pressedState: enabled && pressed
    readonly property bool focusedState: enabled && !pressed && visualFocus
    readonly property bool hoveredState: enabled && !pressed && !visualFocus && hovered
    readonly property bool disabledState: !enabled

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitHandleWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitHandleHeight + topPadding + bottomPadding)

    hoverEnabled: true
}
