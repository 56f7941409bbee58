import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S

// The kit's small dark combo box choosing a boolean, shown as "True" or "False": the entry
// of `initialValue` is selected on completion, when the model changes and when
// `initialValue` changes.
S.ComboboxSmallDark {
    id: root

    property bool initialValue: false

    function _selectInitialValue() {
        root.currentIndex = root.indexOfValue(root.initialValue)
    }

    function prettyPrint(value) {
        return value === true || value === "true" ? "True" : "False"
    }

    model: [true, false]

    Component.onCompleted: _selectInitialValue()
    onModelChanged: _selectInitialValue()
    onInitialValueChanged: _selectInitialValue()
}
