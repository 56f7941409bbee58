import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S

// The kit's small dark jet combo box over a list of values of any type: the entry whose value is `initialValue` is selected on completion, when the model
// changes and when `initialValue` changes.
S.ComboboxJetSmallDark {
    id: root

    property var initialValue: undefined

    function _selectInitialValue() {
        root.currentIndex = root.indexOfValue(root.initialValue)
    }

    valueRole: "name"
    textRole: "name"

    Component.onCompleted: _selectInitialValue()
    onModelChanged: _selectInitialValue()
    onInitialValueChanged: _selectInitialValue()
}
