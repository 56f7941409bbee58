import QtQuick
import OrvalinkTarnel.UI 1.0

// DarkComboBox that selects the row of initialValue when it completes and whenever its model or
// initialValue changes; in between the user's choice stands.
DarkComboBox {
    id: root

    property string initialValue: ""

    function _selectInitialValue() {
        currentIndex = indexOfValue(initialValue);
    }

    Component.onCompleted: _selectInitialValue()
    onModelChanged: _selectInitialValue()
    onInitialValueChanged: _selectInitialValue()
}
