import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import QtQuick.Templates 2.15 as T

// Design combo box "ComboboxSmallDark".
SketchComboBox {
    id: root

    property alias focusFeedback: focusFeedbackPart.partData
    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias pressFeedback: pressFeedbackPart.partData
    property alias textfield: textfield
    property alias override_defaultIndicator: indicatorItem.override_defaultIndicator
    property alias override_disabledIndicator: indicatorItem.override_disabledIndicator
    property alias override_popupBackground: popupBackgroundPart.contentItem

    // A sample model; the using code sets its own.
    model: ["Apple", "Banana", "Kiwi", "Lemon", "Orange", "Papaya", "Peach"]
    padding: 0
    itemHeight: 24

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
            borderPosition: SketchBorderPosition.Inside
        }
    }

    background: SketchComboBoxSymbolFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 200
        implicitHeight: 24
        override_defaultBackground: UIElementsBackgroundDefaultBackgroundDark {
            id: defaultBackground
            objectName: "defaultBackground"
            implicitWidth: 200
            implicitHeight: 24
        }
        override_openedBackground: UIElementsBackgroundOpenedBackgroundDark {
            id: openedBackground
            objectName: "openedBackground"
            implicitWidth: 200
            implicitHeight: 24
        }
        override_disabledBackground: null

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatch1C1D26
                opacity: 0.25
                radius: 3
                borderWidth: 0
            }
        }

        SketchControlMaterialPart {
            id: pressFeedbackPart
            objectName: "pressFeedback"
            anchors.fill: parent
            visible: root.pressedState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatch1C1D26
                opacity: 0.5
                radius: 3
                borderWidth: 0
            }
        }
    }

    indicator: SketchComboBoxSymbolIndicator {
        id: indicatorItem
        objectName: "indicator"
        control: root
        width: 16
        height: 16
        x: root.width - width - 4
        y: 4
        // Points up while the list is open.
        rotation: root.popup.visible ? -180 : 0
        Behavior on rotation {
            NumberAnimation { duration: root.indicatorAnimationDurationInMilliseconds }
        }
        override_defaultIndicator: UIElementsIconArrowDownWhite {
            id: defaultIndicator
            objectName: "defaultIndicator"
        }
    }

    contentItem: TextfieldSmallDarkForCombo {
        id: textfield
        objectName: "textfield"
        enabled: root.editable
        canUseDisabledState: !root.enabled
        autoScroll: root.editable
        validator: root.validator
        selectByMouse: root.selectTextByMouse
        placeholderText: root.placeholderText
        text: root.editable ? root.editText : root.displayText
        elide: Text.ElideRight
        showTooltipWhenTruncated: true
        // Clicks on the arrow reach the combo box, which opens its list.
        containmentMask: QtObject {
            function contains(point: point): bool {
                return point.x < indicatorItem.x - textfield.x && point.x >= 0 && point.y >= 0
                       && point.y < textfield.height
            }
        }
    }

    delegate: ComboboxItemListDark {
        id: popupItem
        objectName: "popupItem"
        width: ListView.view ? ListView.view.width : implicitWidth
        isFirst: index === 0
        isLast: index === root.count - 1
        highlighted: root.highlightedIndex === index
        elide: root.itemElide
        wrapMode: root.itemWrapMode
        maximumLineCount: root.itemMaximumLineCount
        selected: root.isCurrentIndex(index, (root.valueRole ? (Array.isArray(root.model) ? modelData[root.valueRole] : model[root.valueRole]) : modelData))
        text: root.prettyPrint((root.textRole ? (Array.isArray(root.model) ? modelData[root.textRole] : model[root.textRole]) : modelData))
    }

    comboboxPopup.background: SketchControlSymbolPart {
        id: popupBackgroundPart
        contentItem: UIElementsBackgroundPopupBackgroundDark {
            id: popupBackground
            objectName: "popupBackground"
            implicitWidth: 200
            implicitHeight: root.itemHeight
        }
    }

    override_popupScrollbar: Scrollbar {
        objectName: "popupScrollbar"
        // The list puts it at its right edge.
        width: 10
        implicitHeight: root.itemHeight
        policy: root.comboboxPopupListView.contentHeight > root.comboboxPopupListView.height ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff
    }
}
