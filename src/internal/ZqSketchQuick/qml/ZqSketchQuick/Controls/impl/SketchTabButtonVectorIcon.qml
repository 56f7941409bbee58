import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Icon of a tab button made of stacked design symbols.
Item {
    id: root

    property SketchTabButton control: null
    property alias override_defaultIcon: defaultLook.contentItem
    property alias override_hoveredIcon: hoveredLook.contentItem
    property alias override_pressedIcon: pressedLook.contentItem
    property alias override_disabledIcon: disabledLook.contentItem
    property alias override_checkedDefaultIcon: checkedDefaultLook.contentItem
    property alias override_checkedHoveredIcon: checkedHoveredLook.contentItem
    property alias override_checkedPressedIcon: checkedPressedLook.contentItem
    property alias override_checkedDisabledIcon: checkedDisabledLook.contentItem
    property alias defaultIcon_leftPadding: defaultLook.leftPadding
    property alias defaultIcon_rightPadding: defaultLook.rightPadding
    property alias defaultIcon_topPadding: defaultLook.topPadding
    property alias defaultIcon_bottomPadding: defaultLook.bottomPadding
    property alias hoveredIcon_leftPadding: hoveredLook.leftPadding
    property alias hoveredIcon_rightPadding: hoveredLook.rightPadding
    property alias hoveredIcon_topPadding: hoveredLook.topPadding
    property alias hoveredIcon_bottomPadding: hoveredLook.bottomPadding
    property alias pressedIcon_leftPadding: pressedLook.leftPadding
    property alias pressedIcon_rightPadding: pressedLook.rightPadding
    property alias pressedIcon_topPadding: pressedLook.topPadding
    property alias pressedIcon_bottomPadding: pressedLook.bottomPadding
    property alias disabledIcon_leftPadding: disabledLook.leftPadding
    property alias disabledIcon_rightPadding: disabledLook.rightPadding
    property alias disabledIcon_topPadding: disabledLook.topPadding
    property alias disabledIcon_bottomPadding: disabledLook.bottomPadding
    property alias checkedDefaultIcon_leftPadding: checkedDefaultLook.leftPadding
    property alias checkedDefaultIcon_rightPadding: checkedDefaultLook.rightPadding
    property alias checkedDefaultIcon_topPadding: checkedDefaultLook.topPadding
    property alias checkedDefaultIcon_bottomPadding: checkedDefaultLook.bottomPadding
    property alias checkedHoveredIcon_leftPadding: checkedHoveredLook.leftPadding
    property alias checkedHoveredIcon_rightPadding: checkedHoveredLook.rightPadding
    property alias checkedHoveredIcon_topPadding: checkedHoveredLook.topPadding
    property alias checkedHoveredIcon_bottomPadding: checkedHoveredLook.bottomPadding
    property alias checkedPressedIcon_leftPadding: checkedPressedLook.leftPadding
    property alias checkedPressedIcon_rightPadding: checkedPressedLook.rightPadding
    property alias checkedPressedIcon_topPadding: checkedPressedLook.topPadding
    property alias checkedPressedIcon_bottomPadding: checkedPressedLook.bottomPadding
    property alias checkedDisabledIcon_leftPadding: checkedDisabledLook.leftPadding
    property alias checkedDisabledIcon_rightPadding: checkedDisabledLook.rightPadding
    property alias checkedDisabledIcon_topPadding: checkedDisabledLook.topPadding
    property alias checkedDisabledIcon_bottomPadding: checkedDisabledLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.checkableContentLook(control, look => root["override_" + look + "Icon"] !== null)

    implicitWidth: Math.max(defaultLook.implicitWidth, hoveredLook.implicitWidth, pressedLook.implicitWidth,
                            disabledLook.implicitWidth, checkedDefaultLook.implicitWidth,
                            checkedHoveredLook.implicitWidth, checkedPressedLook.implicitWidth,
                            checkedDisabledLook.implicitWidth)
    implicitHeight: Math.max(defaultLook.implicitHeight, hoveredLook.implicitHeight, pressedLook.implicitHeight,
                             disabledLook.implicitHeight, checkedDefaultLook.implicitHeight,
                             checkedHoveredLook.implicitHeight, checkedPressedLook.implicitHeight,
                             checkedDisabledLook.implicitHeight)

    SketchControlSymbolPart {
        id: defaultLook
        anchors.centerIn: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "default"
    }

    SketchControlSymbolPart {
        id: hoveredLook
        anchors.centerIn: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "hovered"
    }

    SketchControlSymbolPart {
        id: pressedLook
        anchors.centerIn: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "pressed"
    }

    SketchControlSymbolPart {
        id: disabledLook
        anchors.centerIn: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "disabled"
    }

    SketchControlSymbolPart {
        id: checkedDefaultLook
        anchors.centerIn: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedDefault"
    }

    SketchControlSymbolPart {
        id: checkedHoveredLook
        anchors.centerIn: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedHovered"
    }

    SketchControlSymbolPart {
        id: checkedPressedLook
        anchors.centerIn: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedPressed"
    }

    SketchControlSymbolPart {
        id: checkedDisabledLook
        anchors.centerIn: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedDisabled"
    }
}
