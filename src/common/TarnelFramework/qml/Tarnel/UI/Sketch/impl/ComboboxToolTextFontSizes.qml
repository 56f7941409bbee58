import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import "search"
import "search/searchcombobox.js" as Search

// Chooses a font size among the proposed ones, or any size typed in; typing filters the
// list.
S.ComboboxToolText {
    id: root

    property int initialValue: -1
    readonly property QtObject sortFilter: SortFilterIntListModel {
        sourceModel: TarnelUtils.fontSizes
    }

    property string _activeFocusText: ""
    property bool _activatedTriggered: false

    readonly property string _initialText: initialValue >= 0 ? initialValue.toString() : ""

    function reset() {
        Search.reset(root, true)
    }

    // The text of the field when it gains the focus.
    function _focusText() {
        return root.currentIndex >= 0 ? root.currentText : root._initialText
    }

    model: sortFilter
    currentIndex: -1
    editable: true
    valueRole: "display"
    textRole: "display"
    maximumNumberOfDisplayedItems: 10
    popupScale: sortFilter.count > 0 ? 1 : 0
    placeholderText: _initialText

    textfield.text: textfield.activeFocus ? root._activeFocusText : root.editText
    textfield.placeholder: root.enabled ? textfield.defaultText : textfield.disabledText

    Component.onCompleted: reset()

    SearchBehaviour {
        box: root
    }
}
