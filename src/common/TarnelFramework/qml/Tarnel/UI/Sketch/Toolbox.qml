import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design tool box "Toolbox" of the rich-text toolbar.
Item {
    id: root

    property alias defaultBackground: defaultBackground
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

    BorderImage {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
        anchors.margins: -2
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__46134f9e-bc0c-5e1d-8724-2444fc22b3ef.png"
        border.left: 6
        border.right: 6
        border.top: 6
        border.bottom: 6
    }

    Rectangle {
        x: 27
        y: 4
        width: 1
        height: 20
        color: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 56
        y: 4
        width: 1
        height: 20
        color: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 85
        y: 4
        width: 1
        height: 20
        color: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 114
        y: 4
        width: 1
        height: 20
        color: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 143
        y: 4
        width: 1
        height: 20
        color: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 172
        y: 4
        width: 1
        height: 20
        color: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 201
        y: 4
        width: 1
        height: 20
        color: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
    }

    Rectangle {
        x: 250
        y: 4
        width: 1
        height: 20
        color: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
    }

    ToggleIcon {
        id: boldButton
        objectName: "boldButton"
        x: 3
        y: 4
        width: 20
        height: 20
    }

    ToggleIcon {
        id: italicButton
        objectName: "italicButton"
        x: 32
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue810"
    }

    ToggleIcon {
        id: underlinedButton
        objectName: "underlinedButton"
        x: 61
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue81c"
    }

    ToggleIcon {
        id: dashedButton
        objectName: "dashedButton"
        x: 90
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue808"
    }

    ToggleIcon {
        id: bulletButton
        objectName: "bulletButton"
        x: 119
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue803"
    }

    ToggleIcon {
        id: linkButton
        objectName: "linkButton"
        x: 148
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue833"
    }

    ToggleIcon {
        id: imageButton
        objectName: "imageButton"
        x: 177
        y: 4
        width: 20
        height: 20
        defaultText.text: "\ue834"
    }

    TogglePopup {
        id: alignToggle
        objectName: "alignToggle"
        x: 206
        y: 4
        width: 40
        height: 20
    }

    TogglePopupColor {
        id: colorToggle
        objectName: "colorToggle"
        x: 255
        y: 4
        width: 40
        height: 20
    }
}
