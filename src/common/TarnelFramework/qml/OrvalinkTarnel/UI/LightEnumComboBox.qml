import QtQuick
import OrvalinkTarnel.UI 1.0

// LightComboBox that selects the row of initialValue when it completes and whenever its model or
// initialValue changes; in between the user's choice stands.
LightComboBox {
    id: root

    property int initialValue: -1
    valueRole: "value"
    textRole: "name"

    function _selectInitialValue() {
        currentIndex = indexOfValue(initialValue);
    }

    Component.onCompleted: _selectInitialValue()
    onModelChanged: _selectInitialValue()
    onInitialValueChanged: _selectInitialValue()
}
