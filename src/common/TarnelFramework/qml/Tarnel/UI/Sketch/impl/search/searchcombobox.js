.pragma library

// The search behaviour shared by the search combo boxes of this module. A box holds its
// state (`sortFilter`, `initialValue`, `_activeFocusText`, `_activatedTriggered`) and
// calls these functions from its handlers.

// Closes the list, empties the search and selects the initial value again. The detour
// through -2 refreshes the edit text even when the index stays -1.
function reset(box, warnIfNoFilter) {
    box.popup.close()
    box._activeFocusText = ""
    if (box.sortFilter)
        box.sortFilter.searchPattern = ""
    else if (warnIfNoFilter)
        console.warn("property 'sortFilter' is null")
    box.currentIndex = -2
    box.currentIndex = box.indexOfValue(box.initialValue)
}

// Typing searches the field's text.
function textEdited(box) {
    box._activeFocusText = box.textfield.text
    if (box.sortFilter)
        box.sortFilter.searchPattern = box.textfield.text
}

// A chosen entry ends the edit: the field shows it, loses the focus (which closes the
// list) and the whole list comes back.
function activated(box) {
    box._activatedTriggered = true
    if (box.currentIndex < 0)
        return
    box._activeFocusText = box.currentText
    box.textfield.focus = false
    box.popup.close()
    if (box.sortFilter)
        box.sortFilter.searchPattern = ""
}

// Gaining the focus opens the list with @p focusText in the field; leaving it without
// choosing anything, while nothing is selected, reports that nothing is selected.
function fieldFocusChanged(box, focusText) {
    if (box.textfield.activeFocus) {
        if (!box.popup.visible && box.visible)
            box.popup.open()
        box._activeFocusText = focusText
    } else if (!box._activatedTriggered && box.currentIndex === -1) {
        box.activated(-1)
    }
    box._activatedTriggered = false
}

// The list stays open while the field has the focus.
function popupClosed(box) {
    if (box.textfield.activeFocus && box.visible)
        box.popup.open()
}
