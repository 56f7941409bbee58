import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a text area drawn as stacked design symbols.
Item {
    id: root

    property BaseSketchTextArea control: null
    property alias override_defaultBackground: defaultLook.contentItem
    property alias override_focusedBackground: focusedLook.contentItem
    property alias override_disabledBackground: disabledLook.contentItem
    property alias defaultBackground_leftPadding: defaultLook.leftPadding
    property alias defaultBackground_rightPadding: defaultLook.rightPadding
    property alias defaultBackground_topPadding: defaultLook.topPadding
    property alias defaultBackground_bottomPadding: defaultLook.bottomPadding
    property alias focusedBackground_leftPadding: focusedLook.leftPadding
    property alias focusedBackground_rightPadding: focusedLook.rightPadding
    property alias focusedBackground_topPadding: focusedLook.topPadding
    property alias focusedBackground_bottomPadding: focusedLook.bottomPadding
    property alias disabledBackground_leftPadding: disabledLook.leftPadding
    property alias disabledBackground_rightPadding: disabledLook.rightPadding
    property alias disabledBackground_topPadding: disabledLook.topPadding
    property alias disabledBackground_bottomPadding: disabledLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.textInputFeedbackLook(control, look => root["override_" + look + "Background"] !== null)

    visible: control !== null
    implicitWidth: Math.max(defaultLook.implicitWidth, focusedLook.implicitWidth, disabledLook.implicitWidth)
    implicitHeight: Math.max(defaultLook.implicitHeight, focusedLook.implicitHeight, disabledLook.implicitHeight)

    SketchControlSymbolPart {
        id: defaultLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "default"
    }

    SketchControlSymbolPart {
        id: focusedLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "focused"
    }

    SketchControlSymbolPart {
        id: disabledLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "disabled"
    }
}
