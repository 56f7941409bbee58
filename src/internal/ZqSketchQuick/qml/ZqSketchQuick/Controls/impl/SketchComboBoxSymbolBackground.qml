import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Background of a combo box drawn as stacked design symbols.
Item {
    id: root

    property SketchComboBox control: null
    property alias override_defaultBackground: defaultLook.contentItem
    property alias override_hoveredBackground: hoveredLook.contentItem
    property alias override_pressedBackground: pressedLook.contentItem
    property alias override_disabledBackground: disabledLook.contentItem
    property alias override_openedBackground: openedLook.contentItem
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
    property alias openedBackground_leftPadding: openedLook.leftPadding
    property alias openedBackground_rightPadding: openedLook.rightPadding
    property alias openedBackground_topPadding: openedLook.topPadding
    property alias openedBackground_bottomPadding: openedLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.comboBoxLook(control, look => root["override_" + look + "Background"] !== null)

    implicitWidth: Math.max(defaultLook.implicitWidth, hoveredLook.implicitWidth, pressedLook.implicitWidth,
                            disabledLook.implicitWidth, openedLook.implicitWidth)
    implicitHeight: Math.max(defaultLook.implicitHeight, hoveredLook.implicitHeight, pressedLook.implicitHeight,
                             disabledLook.implicitHeight, openedLook.implicitHeight)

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
        id: openedLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "opened"
    }
}
