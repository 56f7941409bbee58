import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0

// Toggle button of older generated components showing its state's icon made of
// design symbols.
BaseSketchSymbolToggleButton {
    id: button

    property alias override_defaultIcon: content.override_defaultIcon
    property alias override_hoveredIcon: content.override_hoveredIcon
    property alias override_pressedIcon: content.override_pressedIcon
    property alias override_disabledIcon: content.override_disabledIcon
    property alias override_checkedDefaultIcon: content.override_checkedDefaultIcon
    property alias override_checkedHoveredIcon: content.override_checkedHoveredIcon
    property alias override_checkedPressedIcon: content.override_checkedPressedIcon
    property alias override_checkedDisabledIcon: content.override_checkedDisabledIcon

    contentItem: SketchToggleButtonVectorIcon {
        id: content
        control: button
    }
}
