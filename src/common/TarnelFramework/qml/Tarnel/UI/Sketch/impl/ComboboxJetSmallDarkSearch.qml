import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S
import "search"
import "search/searchcombobox.js" as Search

// The kit's small dark combo box searching a search proxy (`sortFilter`): typing filters
// the list and highlights its first entry; without the focus the field shows the initial
// value's name.
S.ComboboxJetSmallDark {
    id: root

    property QtObject initialValue: null
    property QtObject sortFilter: null
    property bool warningIfSortFilterIsNull: true

    property string _activeFocusText: ""
    property bool _activatedTriggered: false
    property bool _completed: false

    function reset() {
        Search.reset(root, root._completed && root.warningIfSortFilterIsNull)
    }

    // The text of the field when it gains the focus.
    function _focusText() {
        return root.currentText
    }

    model: sortFilter
    currentIndex: -1
    editable: true
    valueRole: "qtObject"
    textRole: "name"
    placeholderText: ""
    maximumNumberOfDisplayedItems: 10
    popupScale: sortFilter && sortFilter.count > 0 ? 1 : 0
    updateHighlightedIndexOnModelChanged: false

    textfield.text: textfield.activeFocus ? root._activeFocusText
                                          : (root._activeFocusText === "" && root.initialValue
                                             ? root.initialValue[root.textRole] : root.editText)

    Component.onCompleted: {
        _completed = true
        reset()
    }

    Connections {
        target: root.sortFilter
        ignoreUnknownSignals: true

        // The first entry is highlighted while searching.
        function onSearchPatternChanged() {
            if (root.sortFilter.count > 0)
                root.forceHighlightedIndex(0)
        }
    }

    SearchBehaviour {
        box: root
    }
}
