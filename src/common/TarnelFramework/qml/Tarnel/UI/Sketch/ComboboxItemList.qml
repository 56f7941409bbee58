import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design item "ComboboxItemList" of a combo-box list.
BaseSketchComboBoxItem {
    id: root

    property alias activeFeedback: activeFeedbackPart.partData
    property alias pressFeedback: pressFeedbackPart.partData

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        color: TarnelUISketchTheme.orvGreyGrey10DarkEditedPressed
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium", weight: Font.Medium })
        text: "Text"
        leftPadding: 8
        rightPadding: 8
    }
    selectedDefaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        color: TarnelUISketchTheme.orvGreyGrey10DarkEditedPressed
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
        text: "Text"
        leftPadding: 8
        rightPadding: 8
    }

    background: Item {
        implicitWidth: 44
        implicitHeight: 24

        SketchControlMaterialPart {
            id: activeFeedbackPart
            objectName: "activeFeedback"
            anchors.fill: parent
            visible: root.activeState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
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
                fillColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
                opacity: 0.5
                borderWidth: 0
            }
        }
    }
}
