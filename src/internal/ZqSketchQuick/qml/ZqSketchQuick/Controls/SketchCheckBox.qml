import QtQuick 2.15
import ZqSketchQuick 1.0

// Check box: one of twelve states is true, four per check state.
SketchQuickCheckBox {
    id: control

    readonly property alias defaultState: states.isDefault
    readonly property alias hoveredState: states.isHovered
    readonly property alias pressedState: states.isPressed
    readonly property alias disabledState: states.isDisabled
    readonly property alias checkedDefaultState: states.isCheckedDefault
    readonly property alias checkedHoveredState: states.isCheckedHovered
    readonly property alias checkedPressedState: states.isCheckedPressed
    readonly property alias checkedDisabledState: states.isCheckedDisabled
    readonly property alias partiallyCheckedDefaultState: states.isPartiallyCheckedDefault
    readonly property alias partiallyCheckedHoveredState: states.isPartiallyCheckedHovered
    readonly property alias partiallyCheckedPressedState: states.isPartiallyCheckedPressed
    readonly property alias partiallyCheckedDisabledState: states.isPartiallyCheckedDisabled

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    hoverEnabled: true
    background: null
    contentItem: null
    indicator: null

    QtObject {
        id: states
        readonly property bool defaultPredicate: control.enabled && !control.down && !control.hovered
        readonly property bool hoveredPredicate: control.enabled && !control.down && control.hovered
        readonly property bool pressedPredicate: control.enabled && control.down
        readonly property bool disabledPredicate: !control.enabled
        readonly property bool unchecked: control.checkState === Qt.Unchecked
        readonly property bool checked: control.checkState === Qt.Checked
        readonly property bool partiallyChecked: control.checkState === Qt.PartiallyChecked

        readonly property bool isDefault: defaultPredicate && unchecked
        readonly property bool isHovered: hoveredPredicate && unchecked
        readonly property bool isPressed: pressedPredicate && unchecked
        readonly property bool isDisabled: disabledPredicate && unchecked
        readonly property bool isCheckedDefault: defaultPredicate && checked
        readonly property bool isCheckedHovered: hoveredPredicate && checked
        readonly property bool isCheckedPressed: pressedPredicate && checked
        readonly property bool isCheckedDisabled: disabledPredicate && checked
        readonly property bool isPartiallyCheckedDefault: defaultPredicate && partiallyChecked
        readonly property bool isPartiallyCheckedHovered: hoveredPredicate && partiallyChecked
        readonly property bool isPartiallyCheckedPressed: pressedPredicate && partiallyChecked
        readonly property bool isPartiallyCheckedDisabled: disabledPredicate && partiallyChecked
    }
}
