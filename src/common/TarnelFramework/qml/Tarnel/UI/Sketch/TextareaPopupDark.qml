import QtQuick 2.15
import ZqSketchQuick 1.0
import QtQuick.Templates 2.15 as T
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as I

// Design text area "TextareaPopupDark".
BaseSketchScrollableTextArea {
    id: root

    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias verticalScrollbar: verticalScrollbar

    implicitWidth: 208
    implicitHeight: 32
    wrapMode: Text.Wrap

    background: SketchTextAreaImageFeedbackBackground {
        id: backgroundItem
        control: root.textArea
        defaultBackground: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__b96e01fe-7d34-5127-b91a-71b73747bff8.png"
        }
        focusedBackground: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/focusedBackground__705f9303-c446-5f92-ac61-d79560c0144c.png"
            topInset: -3
            bottomInset: -3
            leftInset: -3
            rightInset: -3
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.textArea.hoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatch1C1D26
                opacity: 0.25
                radius: 3
                borderWidth: 0
            }
        }
    }

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkFilled
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "Asap", pixelSize: 13 })
        text: "Text"
        leftPadding: 8
        topPadding: 7
        rightPadding: 16
        bottomPadding: 9
    }
    placeholder: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkFilled
        color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        text: "Placeholder"
        leftPadding: 8
        topPadding: 8
        rightPadding: 16
        bottomPadding: 8
    }
    selection: RectangleData {
        fillColor: TarnelUISketchTheme.orvColorOrangeOrvLight
        opacity: 0.4
        borderWidth: 0
    }

    property T.ScrollBar override_verticalScrollbar: I.Scrollbar {
        id: verticalScrollbar
        objectName: "verticalScrollbar"
        parent: root
        width: 10
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        // Shown exactly while the text is taller than the area.
        policy: root.contentHeight > root.availableHeight ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff
        visible: policy === T.ScrollBar.AlwaysOn
    }
    Component.onCompleted: root.flickable.T.ScrollBar.vertical = root.override_verticalScrollbar
}
