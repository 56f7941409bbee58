import QtQuick 2.15
import ZqSketchQuick 1.0
import QtQuick.Templates 2.15 as T
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as I

// Design text area "TextareaRichtextTool".
BaseSketchScrollableTextArea {
    id: root

    property alias verticalScrollbar: verticalScrollbar

    implicitWidth: 200
    implicitHeight: 20
    wrapMode: Text.Wrap


    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextLightSimpleText
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "Asap", pixelSize: 12 })
        text: "Text"
        leftPadding: 4
        topPadding: 4
        rightPadding: 4
        bottomPadding: 4
    }
    disabledText: defaultText
    placeholder: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextLightSimpleText
        color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        text: "Placeholder"
        leftPadding: 4
        topPadding: 4
        rightPadding: 4
        bottomPadding: 4
    }
    selection: RectangleData {
        fillColor: TarnelUISketchTheme.orvColorOrangeOrvLight
        opacity: 0.4
        borderWidth: 0
    }

    // The scroll bar belongs to the flickable itself, drawn beside the area.
    property T.ScrollBar override_verticalScrollbar: null
    property I.Scrollbar _verticalScrollbar: I.Scrollbar {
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
        // Beside the area, not over its text: moved by a transform, which no anchor follows.
        transformOrigin: Item.TopLeft
        transform: Translate {
            x: 10
        }
    }
    Component.onCompleted: root.flickable.T.ScrollBar.vertical = verticalScrollbar
}
