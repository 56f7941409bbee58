import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Filled part of a slider's track drawn as stacked design symbols.
Item {
    id: root

    property SketchSlider control: null
    property alias override_defaultProgress: defaultLook.contentItem
    property alias override_disabledProgress: disabledLook.contentItem
    property alias defaultProgress_leftPadding: defaultLook.leftPadding
    property alias defaultProgress_rightPadding: defaultLook.rightPadding
    property alias defaultProgress_topPadding: defaultLook.topPadding
    property alias defaultProgress_bottomPadding: defaultLook.bottomPadding
    property alias disabledProgress_leftPadding: disabledLook.leftPadding
    property alias disabledProgress_rightPadding: disabledLook.rightPadding
    property alias disabledProgress_topPadding: disabledLook.topPadding
    property alias disabledProgress_bottomPadding: disabledLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.disabledLook(control, look => root["override_" + look + "Progress"] !== null)

    visible: control !== null
    implicitWidth: Math.max(defaultLook.implicitWidth, disabledLook.implicitWidth)
    implicitHeight: Math.max(defaultLook.implicitHeight, disabledLook.implicitHeight)

    SketchControlSymbolPart {
        id: defaultLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "default"
    }

    SketchControlSymbolPart {
        id: disabledLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "disabled"
    }
}
