import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Menu-item background drawn as stacked design symbols, on a combo box: its active look shows while
// the box is hovered.
Item {
    id: root

    property SketchComboBox control: null
    property alias override_defaultBackground: defaultLook.contentItem
    property alias override_activeBackground: activeLook.contentItem
    property alias override_pressedBackground: pressedLook.contentItem
    property alias override_disabledBackground: disabledLook.contentItem
    property alias defaultBackground_leftPadding: defaultLook.leftPadding
    property alias defaultBackground_rightPadding: defaultLook.rightPadding
    property alias defaultBackground_topPadding: defaultLook.topPadding
    property alias defaultBackground_bottomPadding: defaultLook.bottomPadding
    property alias activeBackground_leftPadding: activeLook.leftPadding
    property alias activeBackground_rightPadding: activeLook.rightPadding
    property alias activeBackground_topPadding: activeLook.topPadding
    property alias activeBackground_bottomPadding: activeLook.bottomPadding
    property alias pressedBackground_leftPadding: pressedLook.leftPadding
    property alias pressedBackground_rightPadding: pressedLook.rightPadding
    property alias pressedBackground_topPadding: pressedLook.topPadding
    property alias pressedBackground_bottomPadding: pressedLook.bottomPadding
    property alias disabledBackground_leftPadding: disabledLook.leftPadding
    property alias disabledBackground_rightPadding: disabledLook.rightPadding
    property alias disabledBackground_topPadding: disabledLook.topPadding
    property alias disabledBackground_bottomPadding: disabledLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.menuItemLook(control, look => root["override_" + look + "Background"] !== null,
                                     { active: "hovered" })

    implicitWidth: Math.max(defaultLook.implicitWidth, activeLook.implicitWidth, pressedLook.implicitWidth,
                            disabledLook.implicitWidth)
    implicitHeight: Math.max(defaultLook.implicitHeight, activeLook.implicitHeight, pressedLook.implicitHeight,
                             disabledLook.implicitHeight)

    SketchControlSymbolPart {
        id: defaultLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "default"
    }

    SketchControlSymbolPart {
        id: activeLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "active"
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
}
