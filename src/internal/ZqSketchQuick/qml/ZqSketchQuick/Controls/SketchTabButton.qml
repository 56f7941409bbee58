import QtQuick 2.15
import ZqSketchQuick 1.0

// Tab button: one of eight states is true, the checked ones while checked.
SketchQuickTabButton {
    id: control

    readonly property alias defaultState: states.isDefault
    readonly property alias hoveredState: states.isHovered
    readonly property alias pressedState: states.isPressed
    readonly property alias disabledState: states.isDisabled
    readonly property alias checkedDefaultState: states.isCheckedDefault
    readonly property alias checkedHoveredState: states.isCheckedHovered
    readonly property alias checkedPressedState: states.isCheckedPressed
    readonly property alias checkedDisabledState: states.isCheckedDisabled

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    hoverEnabled: true
    background: null
    contentItem: null

    QtObject {
        id: states
        readonly property bool defaultPredicate: control.enabled && !control.down && !control.hovered
        readonly property bool hoveredPredicate: control.enabled && !control.down && control.hovered
        readonly property bool pressedPredicate: control.enabled && control.down
        readonly property bool disabledPredicate: !control.enabled

        readonly property bool isDefault: defaultPredicate && !control.checked
        readonly property bool isHovered: hoveredPredicate && !control.checked
        readonly property bool isPressed: pressedPredicate && !control.checked
        readonly property bool isDisabled: disabledPredicate && !control.checked
        readonly property bool isCheckedDefault: defaultPredicate && control.checked
        readonly property bool isCheckedHovered: hoveredPredicate && control.checked
        readonly property bool isCheckedPressed: pressedPredicate && control.checked
        readonly property bool isCheckedDisabled: disabledPredicate && control.checked
    }
}
