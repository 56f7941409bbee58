.pragma library

// Which look a control part shows. A look is named after the state it is
// drawn for ("hovered", "checkedPressed", ...) and is shown in the state
// whose property is that name + "State" on the control; "default" stands in
// for every state whose look is missing. @p isGiven tells whether the part
// has a look of a given name. Without a control, the default look is shown.

// Whether the state of @p look holds on @p control. @p stateNames may map a
// look to the state it is shown in (for example "active" to "hovered").
function stateHolds(control, look, stateNames) {
    const state = stateNames && stateNames[look] ? stateNames[look] : look
    return !!control[state + "State"]
}

// The first of @p candidates that is given, else the default look.
function firstGiven(candidates, isGiven) {
    for (let i = 0; i < candidates.length; ++i) {
        if (isGiven(candidates[i]))
            return candidates[i]
    }
    return "default"
}

// The look of the first state of @p order that holds, when it is given.
function orderedLook(control, order, isGiven, stateNames) {
    if (!control)
        return "default"
    return firstGiven(order.filter(look => stateHolds(control, look, stateNames)), isGiven)
}

// Push button backgrounds, texts and icons: pressed, hovered, disabled.
function buttonLook(control, isGiven) {
    return orderedLook(control, ["pressed", "hovered", "disabled"], isGiven)
}

// Combo-box backgrounds: opened, pressed, hovered, disabled.
function comboBoxLook(control, isGiven) {
    return orderedLook(control, ["opened", "pressed", "hovered", "disabled"], isGiven)
}

// Menu-item backgrounds: pressed, active, disabled. The parts on a combo box
// show the active look while it is hovered.
function menuItemLook(control, isGiven, stateNames) {
    return orderedLook(control, ["pressed", "active", "disabled"], isGiven, stateNames)
}

// Slider handle: pressed, focused, hovered, disabled.
function sliderHandleLook(control, isGiven) {
    return orderedLook(control, ["pressed", "focused", "hovered", "disabled"], isGiven)
}

// Parts with a disabled look only: the feedback backgrounds of the push
// button and the menu item, the combo-box indicators, the slider's track.
function disabledLook(control, isGiven, stateNames) {
    return orderedLook(control, ["disabled"], isGiven, stateNames)
}

// Combo-box feedback backgrounds: opened, then disabled.
function comboBoxFeedbackLook(control, isGiven) {
    return orderedLook(control, ["opened", "disabled"], isGiven)
}

// Text field and text area feedback backgrounds: disabled before focused.
function textInputFeedbackLook(control, isGiven) {
    return orderedLook(control, ["disabled", "focused"], isGiven)
}

// Combo-box item feedback backgrounds: the selected look while selected.
function comboBoxItemFeedbackLook(control, isGiven) {
    return firstGiven(control && control.selected ? ["selectedDefault"] : [], isGiven)
}

const s_checkStates = ["", "checked", "partiallyChecked"]
const s_interactionStates = ["Default", "Hovered", "Pressed", "Disabled"]

// The check state ("", "checked" or "partiallyChecked") and the interaction
// ("Default", "Hovered", "Pressed" or "Disabled") of a checkable control.
function checkableState(control) {
    for (const check of s_checkStates) {
        for (const interaction of s_interactionStates) {
            const look = check === "" ? interaction.toLowerCase() : check + interaction
            if (control[look + "State"])
                return { check: check, interaction: interaction }
        }
    }
    return { check: "", interaction: "Default" }
}

// The looks a checkable control tries in its current state: in an unchecked
// state its own; in a checked one its own, then (for backgrounds,
// @p uncheckedFallback) the unchecked look of its interaction, then the
// checked default look.
function s_checkableCandidates(control, uncheckedFallback) {
    const state = checkableState(control)
    const unchecked = state.interaction.toLowerCase()
    if (state.check === "")
        return state.interaction === "Default" ? [] : [unchecked]
    if (state.interaction === "Default")
        return [state.check + "Default"]
    return uncheckedFallback ? [state.check + state.interaction, unchecked, state.check + "Default"]
                             : [state.check + state.interaction, state.check + "Default"]
}

// Backgrounds of the toggle, radio, tab button and check box.
function checkableBackgroundLook(control, isGiven) {
    return control ? firstGiven(s_checkableCandidates(control, true), isGiven) : "default"
}

// Texts, icons and indicators of the checkable controls: a checked state never
// shows an unchecked look.
function checkableContentLook(control, isGiven) {
    return control ? firstGiven(s_checkableCandidates(control, false), isGiven) : "default"
}

// Feedback backgrounds of the checkable controls: per check state, its
// disabled look while disabled, else its default look.
function checkableFeedbackLook(control, isGiven) {
    if (!control)
        return "default"
    const state = checkableState(control)
    if (state.check === "")
        return firstGiven(state.interaction === "Disabled" ? ["disabled"] : [], isGiven)
    return firstGiven(state.interaction === "Disabled" ? [state.check + "Disabled", state.check + "Default"]
                                                        : [state.check + "Default"], isGiven)
}

// Backgrounds of controls that can be flat show while the control is not
// flat, or is down, hovered or disabled.
function shownUnlessFlat(control) {
    return !!control && (!control.flat || control.down || control.hovered || !control.enabled)
}
