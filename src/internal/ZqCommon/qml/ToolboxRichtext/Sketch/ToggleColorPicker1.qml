import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import ToolboxRichtext.Sketch 1.0

// Disc-shaped colour swatch of a palette: a ring outside it while checked.
SketchToggleButton {
    id: control

    property alias backgroundItem: backgroundItem
    property alias defaultBackground: backgroundItem.defaultBackground
    property alias hoveredBackground: backgroundItem.hoveredBackground
    property alias pressedBackground: backgroundItem.pressedBackground
    property alias disabledBackground: backgroundItem.disabledBackground
    property alias checkedDefaultBackground: backgroundItem.checkedDefaultBackground
    property alias checkedHoveredBackground: backgroundItem.checkedHoveredBackground
    property alias checkedPressedBackground: backgroundItem.checkedPressedBackground
    property alias checkedDisabledBackground: backgroundItem.checkedDisabledBackground
    property alias radius: backgroundItem.radius
    property alias topLeftRadius: backgroundItem.topLeftRadius
    property alias topRightRadius: backgroundItem.topRightRadius
    property alias bottomLeftRadius: backgroundItem.bottomLeftRadius
    property alias bottomRightRadius: backgroundItem.bottomRightRadius

    implicitWidth: 14
    implicitHeight: 14
    focusPolicy: Qt.ClickFocus
    flat: backgroundItem.defaultBackground === null

    background: SketchToggleButtonMaterialBackground {
        id: backgroundItem
        control: control
        implicitWidth: 14
        implicitHeight: 14
        defaultBackground: RectangleData {
            radius: 7
            fillColor: ToolboxRichtextSketchTheme.orvGreyGrey10DarkEditedPressed
            borderWidth: 0
        }
        hoveredBackground: RectangleData {
            radius: 9
            leftPadding: -2; rightPadding: -2; topPadding: -2; bottomPadding: -2
            fillColor: ToolboxRichtextSketchTheme.orvGreyGrey10DarkEditedPressed
            borderWidth: 0
        }
        pressedBackground: RectangleData {
            radius: 9
            leftPadding: -2; rightPadding: -2; topPadding: -2; bottomPadding: -2
            fillColor: ToolboxRichtextSketchTheme.orvGreyGrey10DarkEditedPressed
            borderColor: ToolboxRichtextSketchTheme.orvGreyGrey3InspectorHover
            borderWidth: 2
            borderPosition: SketchBorderPosition.Outside
        }
        checkedDefaultBackground: RectangleData {
            radius: 7
            fillColor: ToolboxRichtextSketchTheme.orvGreyGrey10DarkEditedPressed
            borderColor: ToolboxRichtextSketchTheme.orvGreyGrey6
            borderWidth: 2
            borderPosition: SketchBorderPosition.Outside
        }
        checkedHoveredBackground: RectangleData {
            radius: 9
            leftPadding: -2; rightPadding: -2; topPadding: -2; bottomPadding: -2
            fillColor: ToolboxRichtextSketchTheme.orvGreyGrey10DarkEditedPressed
            borderColor: ToolboxRichtextSketchTheme.orvGreyGrey6
            borderWidth: 2
            borderPosition: SketchBorderPosition.Outside
        }
        checkedPressedBackground: RectangleData {
            radius: 9
            leftPadding: -2; rightPadding: -2; topPadding: -2; bottomPadding: -2
            fillColor: ToolboxRichtextSketchTheme.orvGreyGrey10DarkEditedPressed
            borderColor: ToolboxRichtextSketchTheme.orvGreyGrey3InspectorHover
            borderWidth: 3
            borderPosition: SketchBorderPosition.Outside
        }
    }
}
