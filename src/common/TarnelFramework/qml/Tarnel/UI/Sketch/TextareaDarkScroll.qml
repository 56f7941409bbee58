import QtQuick 2.15
import ZqSketchQuick 1.0
import QtQuick.Templates 2.15 as T
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as I

// Design text area "TextareaDarkScroll".
BaseSketchScrollableTextArea {
    id: root

    property Item defaultBackground: null
    property alias focusedBackground: focusedBackground
    property Item disabledBackground: null
    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias verticalScrollbar: verticalScrollbar

    implicitWidth: 200
    implicitHeight: 24
    wrapMode: Text.Wrap

    background: SketchTextAreaSymbolFeedbackBackground {
        id: backgroundItem
        control: root.textArea
        override_focusedBackground: UIElementsBackgroundFocusedBackgroundDark {
            id: focusedBackground
            objectName: "focusedBackground"
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.textArea.hoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey9Dark2Bkg
                opacity: 0.25
                radius: 3
                borderWidth: 0
            }
        }
    }

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextLightSimpleText
        color: TarnelUISketchTheme.orvColorWhite
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "Asap", pixelSize: 13 })
        text: "Text"
        leftPadding: 4
        topPadding: 4
        rightPadding: 10
        bottomPadding: 4
    }
    disabledText: defaultText
    placeholder: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextLightSimpleText
        color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "Asap", pixelSize: 13, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        text: "Placeholder"
        leftPadding: 4
        topPadding: 4
        rightPadding: 10
        bottomPadding: 4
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
