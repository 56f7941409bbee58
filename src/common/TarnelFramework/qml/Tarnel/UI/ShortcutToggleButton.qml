import QtQuick 2.15
import ZqQuick 1.0
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// A square toggle showing a glyph of the system icon font, with its tooltip in the shared
// tooltip while hovered.
SketchToggleButton {
    id: root

    property string iconText: "\ue807"
    property int radius: 3
    property int bottomRightRadius: radius
    property int bottomLeftRadius: radius
    property int topRightRadius: radius
    property int topLeftRadius: radius
    property color checkedBackgroundColor: TarnelUISketchTheme.orvGreyGrey9
    property color backgroundColor: TarnelUISketchTheme.orvGreyGrey9
    readonly property int backgroundRadius: radius
    property string tooltipText
    property bool tooltipVisible: hovered

    ZqSharedTooltip.text: root.tooltipText
    ZqSharedTooltip.visible: root.tooltipVisible && root.tooltipText !== ""
    ZqSharedTooltip.delay: 300
    ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
    ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
    ZqSharedTooltip.verticalAlignmentOffset: 6

    background: Item {
        implicitWidth: 28
        implicitHeight: 24

        SketchRectangle {
            anchors.fill: parent
            topLeftRadius: root.topLeftRadius
            topRightRadius: root.topRightRadius
            bottomLeftRadius: root.bottomLeftRadius
            bottomRightRadius: root.bottomRightRadius
            fillColor: root.checked ? root.checkedBackgroundColor : root.backgroundColor
            borderWidth: 0
        }

        SketchRectangle {
            objectName: "feedback"
            anchors.fill: parent
            topLeftRadius: root.topLeftRadius
            topRightRadius: root.topRightRadius
            bottomLeftRadius: root.bottomLeftRadius
            bottomRightRadius: root.bottomRightRadius
            fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
            borderWidth: 0
            opacity: root.pressed ? 0.5 : 0.25
            visible: root.hovered || root.pressed
        }
    }

    contentItem: Text {
        text: root.iconText
        font: OrvsystemFont.font
        color: TarnelUISketchTheme.orvColorWhite
        opacity: root.enabled ? 1 : 0.2
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
