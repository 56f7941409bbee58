import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a toggle button (the look behind its focus and check marks) drawn as
// stacked design symbols.
Item {
    id: root

    property SketchToggleButton control: null
    property alias override_defaultBackground: defaultLook.contentItem
    property alias override_disabledBackground: disabledLook.contentItem
    property alias override_checkedDefaultBackground: checkedDefaultLook.contentItem
    property alias override_checkedDisabledBackground: checkedDisabledLook.contentItem
    property alias defaultBackground_leftPadding: defaultLook.leftPadding
    property alias defaultBackground_rightPadding: defaultLook.rightPadding
    property alias defaultBackground_topPadding: defaultLook.topPadding
    property alias defaultBackground_bottomPadding: defaultLook.bottomPadding
    property alias disabledBackground_leftPadding: disabledLook.leftPadding
    property alias disabledBackground_rightPadding: disabledLook.rightPadding
    property alias disabledBackground_topPadding: disabledLook.topPadding
    property alias disabledBackground_bottomPadding: disabledLook.bottomPadding
    property alias checkedDefaultBackground_leftPadding: checkedDefaultLook.leftPadding
    property alias checkedDefaultBackground_rightPadding: checkedDefaultLook.rightPadding
    property alias checkedDefaultBackground_topPadding: checkedDefaultLook.topPadding
    property alias checkedDefaultBackground_bottomPadding: checkedDefaultLook.bottomPadding
    property alias checkedDisabledBackground_leftPadding: checkedDisabledLook.leftPadding
    property alias checkedDisabledBackground_rightPadding: checkedDisabledLook.rightPadding
    property alias checkedDisabledBackground_topPadding: checkedDisabledLook.topPadding
    property alias checkedDisabledBackground_bottomPadding: checkedDisabledLook.bottomPadding
    readonly property string currentLook:
        SketchLookRules.checkableFeedbackLook(control, look => root["override_" + look + "Background"] !== null)

    visible: SketchLookRules.shownUnlessFlat(control)
    implicitWidth: Math.max(defaultLook.implicitWidth, disabledLook.implicitWidth, checkedDefaultLook.implicitWidth,
                            checkedDisabledLook.implicitWidth)
    implicitHeight: Math.max(defaultLook.implicitHeight, disabledLook.implicitHeight, checkedDefaultLook.implicitHeight,
                             checkedDisabledLook.implicitHeight)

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

    SketchControlSymbolPart {
        id: checkedDefaultLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedDefault"
    }

    SketchControlSymbolPart {
        id: checkedDisabledLook
        anchors.fill: parent
        hoverEnabled: false
        visible: contentItem !== null && root.currentLook === "checkedDisabled"
    }
}
