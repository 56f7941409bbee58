import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Background of a toggle button drawn as stacked design symbols.
Item {
    id: root

    property SketchToggleButton control: null
    property alias override_defaultBackground: defaultLook.contentItem
    property alias override_hoveredBackground: hoveredLook.contentItem
    property alias override_pressedBackground: pressedLook.contentItem
    property alias override_disabledBackground: disabledLook.contentItem
    property alias override_checkedDefaultBackground: checkedDefaultLook.contentItem
    property alias override_checkedHoveredBackground: checkedHoveredLook.contentItem
    property alias override_checkedPressedBackground: checkedPressedLook.contentItem
    property alias override_checkedDisabledBackground: checkedDisabledLook.contentItem
    property alias defaultBackground_leftPadding: defaultLook.leftPadding
    property alias defaultBackground_rightPadding: defaultLook.rightPadding
    property alias defaultBackground_topPadding: defaultLook.topPadding
    property alias defaultBackground_bottomPadding: defaultLook.bottomPadding
    property alias hoveredBackground_leftPadding: hoveredLook.leftPadding
    property alias hoveredBackground_rightPadding: hoveredLook.rightPadding
    property alias hoveredBackground_topPadding: hoveredLook.topPadding
    property alias hoveredBackground_bottomPadding: hoveredLook.bottomPadding
    property alias pressedBackground_leftPadding: pressedLook.leftPadding
    property alias pressedBackground_rightPadding: pressedLook.rightPadding
    property alias pressedBackground_topPadding: pressedLook.topPadding
    property alias pressedBackground_bottomPadding: pressedLook.bottomPadding
    property alias disabledBackground_leftPadding: disabledLook.leftPadding
    property alias disabledBackground_rightPadding: disabledLook.rightPadding
    property alias disabledBackground_topPadding: disabledLook.topPadding
    property alias disabledBackground_bottomPadding: disabledLook.bottomPadding
    property alias checkedDefaultBackground_leftPadding: checkedDefaultLook.leftPadding
    property alias checkedDefaultBackground_rightPadding: checkedDefaultLook.rightPadding
    property alias checkedDefaultBackground_topPadding: checkedDefaultLook.topPadding
    property alias checkedDefaultBackground_bottomPadding: checkedDefaultLook.bottomPadding
    property alias checkedHoveredBackground_leftPadding: checkedHoveredLook.leftPadding
    property alias checkedHoveredBackground_rightPadding: checkedHoveredLook.rightPadding
    property alias checkedHoveredBackground_topPadding: checkedHoveredLook.topPadding
    property alias checkedHoveredBackground_bottomPadding: checkedHoveredLook.bottomPadding
    property alias checkedPressedBackground_leftPadding: checkedPressedLook.leftPadding
    property alias checkedPressedBackground_rightPadding: checkedPressedLook.rightPadding
    property alias checkedPressedBackground_topPadding: checkedPressedLook.topPadding
    property alias checkedPressedBackground_bottomPadding: checkedPressedLook.bottomPadding
    property alias checkedDisabledBackground_leftPadding: checkedDisabledLook.leftPadding
    property alias checkedDisabledBackground_rightPadding: checkedDisabledLook.rightPadding
    property alias checkedDisabledBackground_topPadding: checkedDisabledLook.topPadding
    property alias checkedDisabledBackground_bottomPadding: checkedDisabledLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.checkableBackgroundLook(control, look => root["override_" + look + "Background"] !== null)

    visible: SketchLookRules.shownUnlessFlat(control)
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
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "default"
    }

    SketchControlSymbolPart {
        id: hoveredLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "hovered"
    }

    SketchControlSymbolPart {
        id: pressedLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "pressed"
    }

    SketchControlSymbolPart {
        id: disabledLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "disabled"
    }

    SketchControlSymbolPart {
        id: checkedDefaultLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedDefault"
    }

    SketchControlSymbolPart {
        id: checkedHoveredLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedHovered"
    }

    SketchControlSymbolPart {
        id: checkedPressedLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedPressed"
    }

    SketchControlSymbolPart {
        id: checkedDisabledLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedDisabled"
    }
}
