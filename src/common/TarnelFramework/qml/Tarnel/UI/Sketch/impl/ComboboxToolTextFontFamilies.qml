import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import "search"
import "search/searchcombobox.js" as Search

// Chooses a font family among the installed ones, searching them while typing; each
// entry is drawn in its own family.
S.ComboboxToolText {
    id: root

    property string initialValue: ""
    readonly property QtObject sortFilter: SortFilterQStringListModel {
        sourceModel: TarnelUtils.fontFamilies
    }

    property string _activeFocusText: ""
    property bool _activatedTriggered: false

    function reset() {
        Search.reset(root, true)
    }

    // The text of the field when it gains the focus.
    function _focusText() {
        return root.currentText
    }

    model: sortFilter
    currentIndex: -1
    editable: true
    valueRole: "display"
    textRole: "display"
    maximumNumberOfDisplayedItems: 10
    popupScale: sortFilter.count > 0 ? 1 : 0
    popupForceClip: true
    placeholderText: !editable ? qsTr("Font family") : (currentIndex < 0 ? initialValue : "")

    textfield.text: !root.editable ? root.displayText
                                   : (textfield.activeFocus ? root._activeFocusText : root.editText)

    Component.onCompleted: reset()

    delegate: S.ComboboxItemListTool {
        objectName: "popupItem"
        width: ListView.view ? ListView.view.width : implicitWidth
        isFirst: index === 0
        isLast: index === root.count - 1
        highlighted: root.highlightedIndex === index
        elide: root.itemElide
        selected: root.currentIndex === index
        text: model.display
        defaultText.font.family: model.display
        // Names of non-Latin families are drawn with glyphs that may not spell them.
        alwaysShowTooltipWhenHovered: !TarnelUtils.isLatinFont(model.display)
    }

    SearchBehaviour {
        box: root
    }
}
