import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S

// Chooses a style of `fontFamily`; each entry is drawn in that style.
ComboboxToolText {
    id: root

    property alias fontFamily: stylesModel.fontFamily
    property string initialValue: ""

    function _selectInitialValue() {
        root.currentIndex = stylesModel.indexOf(root.initialValue)
    }

    onInitialValueChanged: _selectInitialValue()

    model: FontStylesListModel {
        id: stylesModel

        // The list is refilled first: select one turn later.
        onFontFamilyChanged: Qt.callLater(root._selectInitialValue)
    }
    valueRole: "display"
    textRole: "display"
    maximumNumberOfDisplayedItems: 10
    popupForceClip: true
    placeholderText: root.count === 0 ? qsTr("(no style)") : initialValue

    delegate: S.ComboboxItemListTool {
        objectName: "popupItem"
        width: ListView.view ? ListView.view.width : implicitWidth
        isFirst: index === 0
        isLast: index === root.count - 1
        highlighted: root.highlightedIndex === index
        elide: root.itemElide
        selected: root.currentIndex === index
        text: model.display
        defaultText.font: Qt.font({ family: root.fontFamily, styleName: model.display, pixelSize: 14 })
        alwaysShowTooltipWhenHovered: !TarnelUtils.isLatinFont(root.fontFamily)
    }
}
