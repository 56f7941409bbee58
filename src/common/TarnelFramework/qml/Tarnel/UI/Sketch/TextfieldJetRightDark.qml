import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design text field "TextfieldJetRightDark".
BaseSketchTextField {
    id: root

    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias errorMessage: errorMessage
    property bool onlyOpenErrorPopupInActiveFocus: false

    implicitWidth: 100
    implicitHeight: 24

    background: SketchTextFieldMaterialFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 100
        implicitHeight: 24
        defaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
            borderWidth: 0
        }
        focusedBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey8DarkBkgOver
            borderWidth: 0
        }
        disabledBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey7
            borderWidth: 0
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState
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
        textStyle: TarnelUISketchTheme.textToolRempli
        color: TarnelUISketchTheme.orvColorWhite
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 18, styleName: "Bold", weight: Font.Bold })
        text: "Text"
        leftPadding: 5
        rightPadding: 5
    }
    disabledText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.textToolRempli
        color: TarnelUISketchTheme.orvColorWhite
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 18, styleName: "Bold", weight: Font.Bold })
        opacity: 0.4
        text: "Text"
        leftPadding: 5
        rightPadding: 5
    }
    placeholder: null
    selection: RectangleData {
        fillColor: TarnelUISketchTheme.orvColorOrangeOrvLight
        opacity: 0.4
        borderWidth: 0
    }

    UIElementsError {
        id: errorMessage
        objectName: "errorMessage"
        y: root.height - height + 23
    }

    // Opens the error message while the input is in error, visible and in a window (a popup
    // cannot open without one), with active focus when onlyOpenErrorPopupInActiveFocus, and
    // not scrolled out of a clipped view.
    function updateErrorMessage(visibilityChanged) {
        if (!root.errorState || (root.onlyOpenErrorPopupInActiveFocus && !root.activeFocus)
                || (visibilityChanged && !root.visible) || !errorMessage.fieldInView)
            errorMessage.close()
        else if (root.visible && root.Window.window !== null)
            errorMessage.open()
    }

    onActiveFocusChanged: updateErrorMessage(false)
    onErrorStateChanged: updateErrorMessage(false)
    onVisibleChanged: updateErrorMessage(true)
    // The message learns the new window after the field: it opens once the window change is done.
    Window.onWindowChanged: Qt.callLater(updateErrorMessage, false)
}
