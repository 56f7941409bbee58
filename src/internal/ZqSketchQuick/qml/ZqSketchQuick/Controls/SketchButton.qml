import QtQuick 2.15
import ZqSketchQuick.Controls 1.0

// Push button: exactly one of its four states is true.
BaseSketchAbstractButton {
    id: control

    readonly property alias defaultState: states.isDefault
    readonly property alias hoveredState: states.isHovered
    readonly property alias pressedState: states.isPressed
    readonly property alias disabledState: states.isDisabled

    QtObject {
        id: states
        readonly property bool isDefault: control.enabled && !control.down && !control.hovered
        readonly property bool isHovered: control.enabled && !control.down && control.hovered
        readonly property bool isPressed: control.enabled && control.down
        readonly property bool isDisabled: !control.enabled
    }
}
