import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0

// Toggle button of older generated components showing the bitmap icon of its state.
BaseSketchImageToggleButton {
    id: button

    property alias defaultIcon: content.defaultIcon
    property alias hoveredIcon: content.hoveredIcon
    property alias pressedIcon: content.pressedIcon
    property alias disabledIcon: content.disabledIcon
    property alias checkedDefaultIcon: content.checkedDefaultIcon
    property alias checkedHoveredIcon: content.checkedHoveredIcon
    property alias checkedPressedIcon: content.checkedPressedIcon
    property alias checkedDisabledIcon: content.checkedDisabledIcon

    contentItem: SketchToggleButtonIcon {
        id: content
        control: button
    }
}
