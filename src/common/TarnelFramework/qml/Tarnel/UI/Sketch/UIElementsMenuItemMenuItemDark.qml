import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design menu item "UIElementsMenuItemMenuItemDark".
SketchMenuItem {
    id: root

    property alias activeFeedback: activeFeedbackPart.partData
    property alias pressFeedback: pressFeedbackPart.partData

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        color: TarnelUISketchTheme.orvGreyGrey3InspectorHover
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium", weight: Font.Medium })
        text: "Text"
        leftPadding: 8
        rightPadding: 32
    }
    disabledText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        color: TarnelUISketchTheme.orvGreyGrey3InspectorHover
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium", weight: Font.Medium })
        opacity: 0.4
        text: "Text"
        leftPadding: 8
        rightPadding: 32
    }

    background: Item {
        implicitWidth: 68
        implicitHeight: 28

        SketchControlMaterialPart {
            id: activeFeedbackPart
            objectName: "activeFeedback"
            anchors.fill: parent
            visible: root.activeState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatch1C1D26
                opacity: 0.25
                borderWidth: 0
            }
        }

        SketchControlMaterialPart {
            id: pressFeedbackPart
            objectName: "pressFeedback"
            anchors.fill: parent
            visible: root.pressedState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatch1C1D26
                opacity: 0.5
                borderWidth: 0
            }
        }
    }
}
