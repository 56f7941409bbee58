import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// Base of the buttons of older generated components: sized by its parts,
// hoverable, taking the focus on press; exactly one of its four states is true.
T.Button {
    id: control

    property bool activeFocusOnPress: true

    readonly property bool defaultState: enabled && !down && !hovered
    readonly property bool hoveredState: enabled && !down && hovered
    readonly property bool pressedState: enabled && down
    readonly property bool disabledState: !enabled

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    hoverEnabled: true
    // Without focus on press the button takes the focus from the keyboard only.
    focusPolicy: activeFocusOnPress ? Qt.StrongFocus : Qt.TabFocus
    background: null
    contentItem: null

    onPressedChanged: {
        if (pressed && activeFocusOnPress)
            forceActiveFocus()
    }
}
