import QtQuick 2.15
import ZqSketchQuick 1.0
import QtQuick.Templates 2.15 as T
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as I

// Design text area "TextareaJetDarkScroll".
BaseSketchScrollableTextArea {
    id: root

    property alias errorFeedback: errorFeedbackPart.partData
    property alias errorMessage: errorMessage
    property bool onlyOpenErrorPopupInActiveFocus: false
    property alias verticalScrollbar: verticalScrollbar

    implicitWidth: 200
    implicitHeight: 24
    wrapMode: Text.Wrap

    background: SketchTextAreaMaterialFeedbackBackground {
        id: backgroundItem
        control: root.textArea
        defaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
            borderWidth: 0
        }

        SketchControlMaterialPart {
            id: errorFeedbackPart
            objectName: "errorFeedback"
            anchors.fill: parent
            visible: root.textArea.errorState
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
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        opacity: 0.4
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
        font: Qt.font({ family: "Asap", pixelSize: 13, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        text: "Placeholder"
        leftPadding: 4
        topPadding: 3
        rightPadding: 12
        bottomPadding: 5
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

    property UIElementsError _errorMessage: UIElementsError {
        id: errorMessage
        objectName: "errorMessage"
        parent: root
        y: root.height - height + 23
    }

    // Opens the error message while the input is in error, visible and in a window (a popup
    // cannot open without one), with active focus when onlyOpenErrorPopupInActiveFocus, and
    // not scrolled out of a clipped view.
    function updateErrorMessage(visibilityChanged) {
        if (!root.textArea.errorState || (root.onlyOpenErrorPopupInActiveFocus && !root.textArea.activeFocus)
                || (visibilityChanged && !root.visible) || !errorMessage.fieldInView)
            errorMessage.close()
        else if (root.visible && root.Window.window !== null)
            errorMessage.open()
    }

    property Connections _errorStateConnections: Connections {
        target: root.textArea
        function onActiveFocusChanged() { root.updateErrorMessage(false) }
        function onErrorStateChanged() { root.updateErrorMessage(false) }
    }
    onVisibleChanged: updateErrorMessage(true)
    // The message learns the new window after the field: it opens once the window change is done.
    Window.onWindowChanged: Qt.callLater(updateErrorMessage, false)
}
