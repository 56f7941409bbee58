import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design menu button "MenuButtonRight": a toggle that opens its menu below it, left-aligned.
SketchToggleButton {
    id: root

    property alias focusFeedback: focusFeedbackPart.partData
    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias pressFeedback: pressFeedbackPart.partData
    property alias textItem: textItem
    property alias defaultText: textItem.defaultText
    property alias hoveredText: textItem.hoveredText
    property alias pressedText: textItem.pressedText
    property alias disabledText: textItem.disabledText
    property alias checkedDefaultText: textItem.checkedDefaultText
    property alias checkedHoveredText: textItem.checkedHoveredText
    property alias checkedPressedText: textItem.checkedPressedText
    property alias checkedDisabledText: textItem.checkedDisabledText
    property alias wrapMode: textItem.wrapMode
    property alias elide: textItem.elide
    property alias truncated: textItem.truncated
    property alias maximumLineCount: textItem.maximumLineCount
    property alias horizontalAlignment: textItem.horizontalAlignment
    property alias verticalAlignment: textItem.verticalAlignment
    property alias iconItem: iconItem

    leftPadding: textItem.textData ? textItem.textData.leftPadding : 0
    topPadding: textItem.textData ? textItem.textData.topPadding : 0
    rightPadding: textItem.textData ? textItem.textData.rightPadding : 0
    bottomPadding: textItem.textData ? textItem.textData.bottomPadding : 0
    text: textItem.textData ? textItem.textData.text : ""
    font: textItem.textData ? textItem.textData.font : Qt.application.font
    property alias menu: menuItem

    onClicked: menuItem.opened ? menuItem.close() : menuItem.open()
    onVisibleChanged: if (!visible) menuItem.close()

    SketchControlMaterialPart {
        id: focusFeedbackPart
        objectName: "focusFeedback"
        anchors.fill: parent
        visible: root.visualFocus
        z: 2
        partData: RectangleData {
            fillColor: "transparent"
            radius: 3
            borderColor: TarnelUISketchTheme.orvColorOrangeOrv
            borderWidth: 1
            borderPosition: SketchBorderPosition.Center
            rightPadding: leftPadding
            bottomPadding: topPadding
        }
    }

    background: SketchToggleButtonMaterialFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 24
        implicitHeight: 29
        defaultBackground: RectangleData {
            fillColor: "transparent"
            borderWidth: 0
        }
        checkedDefaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
            radius: 3
            borderWidth: 0
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState || root.checkedHoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
                opacity: 0.5
                radius: 3
                borderWidth: 0
            }
        }

        SketchControlMaterialPart {
            id: pressFeedbackPart
            objectName: "pressFeedback"
            anchors.fill: parent
            visible: root.pressedState || root.checkedPressedState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
                opacity: 0.5
                radius: 3
                borderWidth: 0
            }
        }
    }

    contentItem: SketchToggleButtonVectorIcon {
        id: iconItem
        control: root
        override_defaultIcon: UIElementsIconMenu {
            id: defaultIcon
            objectName: "defaultIcon"
        }
        override_disabledIcon: UIElementsIconMenu {
            id: disabledIcon
            objectName: "disabledIcon"
            opacity: 0.4
        }
    }

    SketchToggleButtonText {
        id: textItem
        control: root
        visible: false
        defaultText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: ""
            leftPadding: 4
            topPadding: 4
            rightPadding: 4
            bottomPadding: 9
        }
    }

    MenuMenu {
        id: menuItem
        objectName: "menu"
        x: 0
        y: 28
        onOpened: root.checked = true
        onClosed: root.checked = false
    }
}
