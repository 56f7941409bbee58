import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S
import "search"
import "search/searchcombobox.js" as Search

// The kit's search combo box over a search proxy (`sortFilter`): typing filters the
// list, Escape brings back the whole list and the initial selection.
S.ComboboxSearchMiniWithError {
    id: root

    property QtObject initialValue: null
    property QtObject sortFilter: null

    property string _activeFocusText: ""
    property bool _activatedTriggered: false

    function reset() {
        Search.reset(root, true)
    }

    // The text of the field when it gains the focus.
    function _focusText() {
        return root.currentIndex >= 0 ? root.currentText : root.editText
    }

    model: sortFilter
    currentIndex: -1
    editable: true
    valueRole: "qtObject"
    textRole: "name"
    placeholderText: ""
    maximumNumberOfDisplayedItems: 10
    popupScale: sortFilter && sortFilter.count > 0 ? 1 : 0

    textfield.text: textfield.activeFocus ? root._activeFocusText : root.editText

    Component.onCompleted: reset()

    SearchBehaviour {
        box: root
    }
}
