import QtQuick 2.15
import ZqSketchQuick 1.0
import ToolboxRichtext.Sketch 1.0

// The rich-text tool box as designed: seven icon toggles, the alignment and colour
// drop-downs, separators, on a white panel.
Item {
    id: root

    property alias background: background
    property alias boldButton: boldButton
    property alias italicButton: italicButton
    property alias underlinedButton: underlinedButton
    property alias dashedButton: dashedButton
    property alias bulletButton: bulletButton
    property alias linkButton: linkButton
    property alias imageButton: imageButton
    property alias alignToggle: alignToggle
    property alias colorToggle: colorToggle

    implicitWidth: 299
    implicitHeight: 28

    SketchBorderImage {
        id: background
        anchors.fill: parent
        leftInset: -2
        rightInset: -2
        topInset: -2
        bottomInset: -2
        source: "qrc:/resources/ToolboxRichtext/Sketch/images/defaultBackground__A8C75654-2A1C-4106-93BC-B24CA7CBA211.png"
    }

    Rectangle {
        x: 27
        y: 4
        width: 1
        height: 20
        color: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 56
        y: 4
        width: 1
        height: 20
        color: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 85
        y: 4
        width: 1
        height: 20
        color: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 114
        y: 4
        width: 1
        height: 20
        color: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 143
        y: 4
        width: 1
        height: 20
        color: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 172
        y: 4
        width: 1
        height: 20
        color: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 201
        y: 4
        width: 1
        height: 20
        color: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 250
        y: 4
        width: 1
        height: 20
        color: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
    }

    ToggleIcon {
        id: boldButton
        x: 3
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue800"
        disabledText.text: "\ue800"
    }

    ToggleIcon {
        id: italicButton
        x: 32
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue801"
        disabledText.text: "\ue801"
    }

    ToggleIcon {
        id: underlinedButton
        x: 61
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue802"
        disabledText.text: "\ue802"
    }

    ToggleIcon {
        id: dashedButton
        x: 90
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue803"
        disabledText.text: "\ue803"
    }

    ToggleIcon {
        id: bulletButton
        x: 119
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue804"
        disabledText.text: "\ue804"
    }

    ToggleIcon {
        id: linkButton
        x: 148
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue805"
        disabledText.text: "\ue805"
    }

    ToggleIcon {
        id: imageButton
        x: 177
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue806"
        disabledText.text: "\ue806"
    }

    TogglePopup {
        id: alignToggle
        x: 206
        y: 4
        width: 40
        height: 20
    }

    TogglePopupColor {
        id: colorToggle
        x: 255
        y: 4
        width: 40
        height: 20
    }
}
