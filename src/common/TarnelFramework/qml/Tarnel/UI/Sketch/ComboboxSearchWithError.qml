import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import QtQuick.Templates 2.15 as T

// Design combo box "ComboboxSearchWithError".
SketchComboBox {
    id: root

    property alias focusFeedback: focusFeedbackPart.partData
    property alias textfield: textfield
    property alias override_defaultBackground: backgroundItem.override_defaultBackground
    property alias override_hoveredBackground: backgroundItem.override_hoveredBackground
    property alias override_pressedBackground: backgroundItem.override_pressedBackground
    property alias override_disabledBackground: backgroundItem.override_disabledBackground
    property alias override_openedBackground: backgroundItem.override_openedBackground
    property alias override_popupBackground: popupBackgroundPart.contentItem

    // A sample model; the using code sets its own.
    model: ["Apple", "Banana", "Kiwi", "Lemon", "Orange", "Papaya", "Peach"]
    padding: 0
    itemHeight: 24
    itemElide: Text.ElideMiddle

    SketchControlMaterialPart {
        id: focusFeedbackPart
        objectName: "focusFeedback"
        anchors.fill: parent
        visible: root.visualFocus
        z: 2
        partData: RectangleData {
            fillColor: "transparent"
            radius: 3
            borderColor: "#F39200"
            borderWidth: 1
            borderPosition: SketchBorderPosition.Inside
        }
    }

    background: SketchComboBoxSymbolBackground {
        id: backgroundItem
        control: root
        implicitWidth: 200
        implicitHeight: 24
        override_defaultBackground: UIElementsBackgroundDefaultBackground {
            id: defaultBackground
            objectName: "defaultBackground"
            implicitWidth: 200
            implicitHeight: 24
        }
        override_openedBackground: UIElementsBackgroundOpenedBackgroundShadow {
            id: openedBackground
            objectName: "openedBackground"
            implicitWidth: 200
            implicitHeight: 24
        }
    }

    contentItem: TextfieldSearchSmallForCombo {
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
    }

    delegate: ComboboxItemList {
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
        contentItem: UIElementsBackgroundPopupBackground {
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
