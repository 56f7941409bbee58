import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design text field "TextfieldSearchMiniForCombo".
BaseSketchTextField {
    id: root

    property Item defaultBackground: null
    property alias focusedBackground: focusedBackground
    property Item disabledBackground: null
    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias errorFeedback: errorFeedbackPart.partData
    property alias errorMessage: errorMessage
    property bool onlyOpenErrorPopupInActiveFocus: false

    implicitWidth: 200
    implicitHeight: 20

    background: SketchTextFieldSymbolFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 200
        override_focusedBackground: UIElementsBackgroundDefaultBackground {
            id: focusedBackground
            objectName: "focusedBackground"
            implicitWidth: 200
            implicitHeight: 20
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
                opacity: 0.25
                radius: 3
                borderWidth: 0
            }
        }
        SketchControlMaterialPart {
            id: errorFeedbackPart
            objectName: "errorFeedback"
            anchors.fill: parent
            visible: root.errorState
            partData: RectangleData {
                fillColor: "transparent"
                radius: 3
                borderColor: TarnelUISketchTheme.orvColorErrorOrv
                borderWidth: 1
                borderPosition: SketchBorderPosition.Inside
            }
        }
    }

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextLightFilled
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        text: "Text"
        leftPadding: 4
        rightPadding: 24
    }
    disabledText: null
    placeholder: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkPlaceholder
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        text: "Placeholder"
        leftPadding: 4
        rightPadding: 24
    }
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
