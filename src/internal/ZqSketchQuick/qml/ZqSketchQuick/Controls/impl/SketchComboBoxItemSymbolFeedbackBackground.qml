import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a combo-box item drawn as stacked design symbols.
Item {
    id: root

    property BaseSketchComboBoxItem control: null
    property alias override_defaultBackground: defaultLook.contentItem
    property alias override_selectedDefaultBackground: selectedDefaultLook.contentItem
    property alias defaultBackground_leftPadding: defaultLook.leftPadding
    property alias defaultBackground_rightPadding: defaultLook.rightPadding
    property alias defaultBackground_topPadding: defaultLook.topPadding
    property alias defaultBackground_bottomPadding: defaultLook.bottomPadding
    property alias selectedDefaultBackground_leftPadding: selectedDefaultLook.leftPadding
    property alias selectedDefaultBackground_rightPadding: selectedDefaultLook.rightPadding
    property alias selectedDefaultBackground_topPadding: selectedDefaultLook.topPadding
    property alias selectedDefaultBackground_bottomPadding: selectedDefaultLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.comboBoxItemFeedbackLook(control, look => root["override_" + look + "Background"] !== null)

    implicitWidth: Math.max(defaultLook.implicitWidth, selectedDefaultLook.implicitWidth)
    implicitHeight: Math.max(defaultLook.implicitHeight, selectedDefaultLook.implicitHeight)

    SketchControlSymbolPart {
        id: defaultLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "default"
    }

    SketchControlSymbolPart {
        id: selectedDefaultLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "selectedDefault"
    }
}
