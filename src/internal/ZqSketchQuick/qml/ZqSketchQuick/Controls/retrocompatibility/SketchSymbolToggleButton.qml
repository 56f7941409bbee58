import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0

// Toggle button of older generated components showing the text look of its state.
BaseSketchSymbolToggleButton {
    id: button

    property alias defaultText: content.defaultText
    property alias hoveredText: content.hoveredText
    property alias pressedText: content.pressedText
    property alias disabledText: content.disabledText
    property alias checkedDefaultText: content.checkedDefaultText
    property alias checkedHoveredText: content.checkedHoveredText
    property alias checkedPressedText: content.checkedPressedText
    property alias checkedDisabledText: content.checkedDisabledText
    readonly property alias wrapMode: content.wrapMode
    readonly property alias elide: content.elide
    readonly property alias horizontalAlignment: content.horizontalAlignment
    readonly property alias verticalAlignment: content.verticalAlignment

    contentItem: SketchToggleButtonText {
        id: content
        control: button
    }
}
