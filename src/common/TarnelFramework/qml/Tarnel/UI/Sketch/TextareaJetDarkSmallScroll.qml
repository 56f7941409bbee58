import QtQuick 2.15
import ZqSketchQuick 1.0
import QtQuick.Templates 2.15 as T
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as I

// Design text area "TextareaJetDarkSmallScroll".
SketchMaterialScrollableTextArea {
    id: root

    property alias verticalScrollbar: verticalScrollbar

    implicitWidth: 200
    implicitHeight: 20
    wrapMode: Text.Wrap

    defaultBackground: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
        radius: 3
        borderWidth: 0
    }

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkFilled
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        text: "Text"
        leftPadding: 4
        topPadding: 4
        rightPadding: 12
        bottomPadding: 4
    }
    disabledText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkFilled
        color: TarnelUISketchTheme.orvGreyGrey3InspectorHover
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        text: "Text"
        leftPadding: 4
        topPadding: 4
        rightPadding: 12
        bottomPadding: 4
    }
    placeholder: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkFilled
        color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        text: "Placeholder"
        leftPadding: 4
        topPadding: 4
        rightPadding: 12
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
