import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Indicator of a radio button made of stacked design symbols.
Item {
    id: root

    property SketchRadioButton control: null
    property alias override_defaultIndicator: defaultLook.contentItem
    property alias override_hoveredIndicator: hoveredLook.contentItem
    property alias override_pressedIndicator: pressedLook.contentItem
    property alias override_disabledIndicator: disabledLook.contentItem
    property alias override_checkedDefaultIndicator: checkedDefaultLook.contentItem
    property alias override_checkedHoveredIndicator: checkedHoveredLook.contentItem
    property alias override_checkedPressedIndicator: checkedPressedLook.contentItem
    property alias override_checkedDisabledIndicator: checkedDisabledLook.contentItem
    property alias defaultIndicator_leftPadding: defaultLook.leftPadding
    property alias defaultIndicator_rightPadding: defaultLook.rightPadding
    property alias defaultIndicator_topPadding: defaultLook.topPadding
    property alias defaultIndicator_bottomPadding: defaultLook.bottomPadding
    property alias hoveredIndicator_leftPadding: hoveredLook.leftPadding
    property alias hoveredIndicator_rightPadding: hoveredLook.rightPadding
    property alias hoveredIndicator_topPadding: hoveredLook.topPadding
    property alias hoveredIndicator_bottomPadding: hoveredLook.bottomPadding
    property alias pressedIndicator_leftPadding: pressedLook.leftPadding
    property alias pressedIndicator_rightPadding: pressedLook.rightPadding
    property alias pressedIndicator_topPadding: pressedLook.topPadding
    property alias pressedIndicator_bottomPadding: pressedLook.bottomPadding
    property alias disabledIndicator_leftPadding: disabledLook.leftPadding
    property alias disabledIndicator_rightPadding: disabledLook.rightPadding
    property alias disabledIndicator_topPadding: disabledLook.topPadding
    property alias disabledIndicator_bottomPadding: disabledLook.bottomPadding
    property alias checkedDefaultIndicator_leftPadding: checkedDefaultLook.leftPadding
    property alias checkedDefaultIndicator_rightPadding: checkedDefaultLook.rightPadding
    property alias checkedDefaultIndicator_topPadding: checkedDefaultLook.topPadding
    property alias checkedDefaultIndicator_bottomPadding: checkedDefaultLook.bottomPadding
    property alias checkedHoveredIndicator_leftPadding: checkedHoveredLook.leftPadding
    property alias checkedHoveredIndicator_rightPadding: checkedHoveredLook.rightPadding
    property alias checkedHoveredIndicator_topPadding: checkedHoveredLook.topPadding
    property alias checkedHoveredIndicator_bottomPadding: checkedHoveredLook.bottomPadding
    property alias checkedPressedIndicator_leftPadding: checkedPressedLook.leftPadding
    property alias checkedPressedIndicator_rightPadding: checkedPressedLook.rightPadding
    property alias checkedPressedIndicator_topPadding: checkedPressedLook.topPadding
    property alias checkedPressedIndicator_bottomPadding: checkedPressedLook.bottomPadding
    property alias checkedDisabledIndicator_leftPadding: checkedDisabledLook.leftPadding
    property alias checkedDisabledIndicator_rightPadding: checkedDisabledLook.rightPadding
    property alias checkedDisabledIndicator_topPadding: checkedDisabledLook.topPadding
    property alias checkedDisabledIndicator_bottomPadding: checkedDisabledLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.checkableContentLook(control, look => root["override_" + look + "Indicator"] !== null)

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
