import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Drop-down indicator of a combo box drawn as stacked design symbols.
Item {
    id: root

    property SketchComboBox control: null
    property alias override_defaultIndicator: defaultLook.contentItem
    property alias override_disabledIndicator: disabledLook.contentItem
    property alias defaultIndicator_leftPadding: defaultLook.leftPadding
    property alias defaultIndicator_rightPadding: defaultLook.rightPadding
    property alias defaultIndicator_topPadding: defaultLook.topPadding
    property alias defaultIndicator_bottomPadding: defaultLook.bottomPadding
    property alias disabledIndicator_leftPadding: disabledLook.leftPadding
    property alias disabledIndicator_rightPadding: disabledLook.rightPadding
    property alias disabledIndicator_topPadding: disabledLook.topPadding
    property alias disabledIndicator_bottomPadding: disabledLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.disabledLook(control, look => root["override_" + look + "Indicator"] !== null)

    implicitWidth: Math.max((defaultLook.contentItem ? defaultLook.contentItem.implicitWidth : 0),
                            (disabledLook.contentItem ? disabledLook.contentItem.implicitWidth : 0))
    implicitHeight: Math.max((defaultLook.contentItem ? defaultLook.contentItem.implicitHeight : 0),
                             (disabledLook.contentItem ? disabledLook.contentItem.implicitHeight : 0))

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
