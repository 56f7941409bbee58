import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S

// The kit's small dark combo box over an enum list model: the entry whose value is `initialValue` is selected on completion, when the model
// changes and when `initialValue` changes.
S.ComboboxSmallDark {
    id: root

    property int initialValue: -1

    function _selectInitialValue() {
        root.currentIndex = root.indexOfValue(root.initialValue)
    }

    valueRole: "value"
    textRole: "name"

    Component.onCompleted: _selectInitialValue()
    onModelChanged: _selectInitialValue()
    onInitialValueChanged: _selectInitialValue()
}
