import QtQuick 2.15
import "searchcombobox.js" as Search

// Wires a search combo box of this module (`box`) to the search behaviour: typing, the
// focus of its field, activations, cancels, its list and its filter's source model. The
// box resets itself on completion and gives the text its field shows on gaining the focus
// (`_focusText()`).
Item {
    id: behaviour

    required property Item box

    visible: false

    Connections {
        target: behaviour.box

        function onModelChanged() {
            behaviour.box.reset()
        }

        function onInitialValueChanged() {
            behaviour.box.reset()
        }

        function onUserCancel() {
            behaviour.box.reset()
        }

        function onActivated() {
            Search.activated(behaviour.box)
        }
    }

    Connections {
        target: behaviour.box.sortFilter
        ignoreUnknownSignals: true

        function onSourceModelChanged() {
            Qt.callLater(behaviour.box.reset)
        }
    }

    Connections {
        target: behaviour.box.textfield

        function onTextEdited() {
            Search.textEdited(behaviour.box)
        }

        // Return ends the edit as a choice does.
        function onAccepted() {
            behaviour.box._activatedTriggered = true
        }

        function onActiveFocusChanged() {
            Search.fieldFocusChanged(behaviour.box, behaviour.box._focusText())
        }
    }

    Connections {
        target: behaviour.box.popup

        function onClosed() {
            Search.popupClosed(behaviour.box)
        }
    }
}
