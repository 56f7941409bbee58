import QtQuick 2.15
import QtQuick.Controls.Basic 2.15 as Basic
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import "qrc:/qml/Sketch/impl/richtexttoolbox.js" as RichTextToolbox

// The rich-text tool box of the application's design: the formatting toggles, the image
// button, the alignment chooser and the text and highlight colour choosers.
Item {
    id: root

    property bool bold: false
    property bool italic: false
    property bool underline: false
    property bool strikeOut: false
    property bool isInList: false
    property int horizontalAlignment: Qt.AlignLeft
    property color foregroundColor: S.TarnelUISketchTheme.richTextColorBlack
    property color backgroundColor: "transparent"
    property var foregroundColorPalette: S.TarnelUISketchTheme.defaultRichTextAreaForegroundColorPalette
    property var backgroundColorPalette: S.TarnelUISketchTheme.defaultRichTexAreaBackgroundColorPalette

    signal boldToggled(bool value)
    signal italicToggled(bool value)
    signal underlinedToggled(bool value)
    signal strikeOutToggled(bool value)
    signal listToggled(bool value)
    signal addImage()
    signal horizontalAlignmentSelected(int value)
    signal foregroundColorSelected(string value)
    signal backgroundColorSelected(string value)

    function closeAllSubPopups() {
        alignmentPopup.close()
        foregroundChooser.closePopup()
        highlightChooser.closePopup()
    }

    implicitHeight: 28
    implicitWidth: 2 * 3 + tools.implicitWidth

    onVisibleChanged: {
        if (!visible)
            closeAllSubPopups()
    }

    ShadowedRectangle {
        anchors.fill: parent
        shadowBlur: 2
        shadowColor: "#80000000"
    }

    // A formatting toggle: checked follows the state read from the editor again once the
    // click has been reported.
    component FormatToggle: S.ToggleIcon {
        id: toggle

        property string iconText
        property bool formatState: false

        signal formatToggled(bool value)

        width: 20
        height: 20
        activeFocusOnPress: false
        defaultText.text: iconText
        checked: formatState
        onToggled: {
            formatToggled(checked)
            checked = Qt.binding(() => toggle.formatState)
        }
    }

    component Separator: Rectangle {
        width: 1
        height: 20
        color: S.TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
    }

    Row {
        id: tools
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.topMargin: 4
        anchors.leftMargin: 3
        spacing: 4

        FormatToggle {
            objectName: "boldToggle"
            iconText: OrvtarnelFont.iconBold
            formatState: root.bold
            onFormatToggled: value => root.boldToggled(value)
        }
        Separator {}
        FormatToggle {
            objectName: "italicToggle"
            iconText: OrvtarnelFont.iconItalic
            formatState: root.italic
            onFormatToggled: value => root.italicToggled(value)
        }
        Separator {}
        FormatToggle {
            objectName: "underlineToggle"
            iconText: OrvtarnelFont.iconUnderlined
            formatState: root.underline
            onFormatToggled: value => root.underlinedToggled(value)
        }
        Separator {}
        FormatToggle {
            objectName: "strikeOutToggle"
            iconText: OrvtarnelFont.iconDashed
            formatState: root.strikeOut
            onFormatToggled: value => root.strikeOutToggled(value)
        }
        Separator {}
        FormatToggle {
            objectName: "listToggle"
            iconText: OrvtarnelFont.iconBullet
            formatState: root.isInList
            onFormatToggled: value => root.listToggled(value)
        }
        Separator {}
        S.ToggleIcon {
            objectName: "imageButton"
            width: 20
            height: 20
            checkable: false
            activeFocusOnPress: false
            defaultText.text: OrvtarnelFont.iconTextImage
            onClicked: root.addImage()
        }
        Separator {}
        S.TogglePopup {
            id: alignToggle
            objectName: "alignToggle"

            readonly property string alignmentIcon: RichTextToolbox.alignmentIcon(root.horizontalAlignment, OrvtarnelFont)

            width: 40
            height: 20
            activeFocusOnPress: false
            defaultText.text: alignmentIcon
            disabledText.text: alignmentIcon
            onToggled: RichTextToolbox.togglePopup(alignmentPopup, root.closeAllSubPopups)
        }
        Separator {}
        TogglePopupColor {
            id: foregroundChooser
            objectName: "foregroundChooser"
            width: 40
            height: 20
            activeFocusOnPress: false
            popupYOffset: 8
            colorPalette: root.foregroundColorPalette
            currentColor: root.foregroundColor
            onOpeningPopup: root.closeAllSubPopups()
            onColorSelected: value => root.foregroundColorSelected(value)
        }
        TogglePopupColor {
            id: highlightChooser
            objectName: "highlightChooser"
            width: 40
            height: 20
            activeFocusOnPress: false
            popupYOffset: 8
            defaultText.text: OrvtarnelFont.iconTextHighlight
            disabledText.text: OrvtarnelFont.iconTextHighlight
            colorPalette: root.backgroundColorPalette
            currentColor: root.backgroundColor
            onOpeningPopup: root.closeAllSubPopups()
            onColorSelected: value => root.backgroundColorSelected(value)
        }
    }

    Basic.Popup {
        id: alignmentPopup
        objectName: "alignmentPopup"
        x: alignToggle.x - 6
        y: root.height + 4
        padding: 0
        closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutsideParent
        onClosed: alignToggle.checked = false

        background: S.ToolboxOthers {
            implicitWidth: alignments.width + 2 * contenuDynamique.x
            contenuDynamique.layerStyle.fillColor: "transparent"
        }

        contentItem: Item {
            implicitWidth: alignments.width + 2 * alignmentPopup.background.contenuDynamique.x
            implicitHeight: 28

            Row {
                id: alignments
                x: alignmentPopup.background.contenuDynamique.x
                y: alignmentPopup.background.contenuDynamique.y
                spacing: 4

                Repeater {
                    model: RichTextToolbox.alignments(OrvtarnelFont)

                    S.ToggleIcon {
                        required property var modelData

                        objectName: "alignment" + modelData.value
                        width: 20
                        height: 20
                        activeFocusOnPress: false
                        defaultText.text: modelData.icon
                        checked: root.horizontalAlignment === modelData.value
                        onClicked: {
                            checked = Qt.binding(() => root.horizontalAlignment === modelData.value)
                            root.horizontalAlignmentSelected(modelData.value)
                            alignmentPopup.close()
                        }
                    }
                }
            }
        }
    }
}
