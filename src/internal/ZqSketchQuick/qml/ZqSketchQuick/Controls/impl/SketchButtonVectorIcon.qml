import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Icon of a push button made of stacked design symbols.
Item {
    id: root

    property SketchButton control: null
    property alias override_defaultIcon: defaultLook.contentItem
    property alias override_hoveredIcon: hoveredLook.contentItem
    property alias override_pressedIcon: pressedLook.contentItem
    property alias override_disabledIcon: disabledLook.contentItem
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
    readonly property string currentLook:
        SketchLookRules.buttonLook(control, look => root["override_" + look + "Icon"] !== null)

    implicitWidth: Math.max(defaultLook.implicitWidth, hoveredLook.implicitWidth, pressedLook.implicitWidth,
                            disabledLook.implicitWidth)
    implicitHeight: Math.max(defaultLook.implicitHeight, hoveredLook.implicitHeight, pressedLook.implicitHeight,
                             disabledLook.implicitHeight)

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
}
