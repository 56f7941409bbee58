import QtQuick
import QtTest
import OrvalinkTarnel
import Tarnel.Library
import LibraryQmlTest

// The constraint editor of a class IO: checks of its fields and the requests it sends.
Item {
    id: top
    width: 600
    height: 200

    ConstraintItem {
        id: constraint
        width: 500
    }

    TextInput {
        id: elsewhere
        y: 100
        width: 100
        height: 20
    }

    SignalSpy { id: removeSpy; target: constraint; signalName: "removeConstraint" }
    SignalSpy { id: valueSpy; target: constraint; signalName: "updateConstraintValue" }
    SignalSpy { id: rangeSpy; target: constraint; signalName: "updateConstraintRangeValue" }
    SignalSpy { id: typeSpy; target: constraint; signalName: "updateConstraintType" }

    TestCase {
        name: "ConstraintItem"
        when: windowShown

        function init() {
            elsewhere.forceActiveFocus()
            constraint.constraintTypeModel = null
            constraint.valueType = IOValueType.INTEGER
            constraint.constraintType = IOConstraintType.MIN
            constraint.isConstraintRange = false
            constraint.isConstraintRegex = false
            constraint.isConstraintValue = false
            constraint.constraintValue = 0
            constraint.maxRangeValue = 0
            constraint.constraintTextField.text = ""
            constraint.constraintTextFieldRange.text = ""
            removeSpy.clear()
            valueSpy.clear()
            rangeSpy.clear()
            typeSpy.clear()
        }

        function test_integerRangeWithMinimumAboveMaximum() {
            constraint.constraintType = IOConstraintType.RANGE
            constraint.isConstraintRange = true
            constraint.constraintTextFieldRange.text = "5"
            constraint.constraintTextField.text = "8"
            verify(!constraint.isConstraintRangeValid)
            compare(constraint.firstFieldError, "Must be inferior or equal to 5")
            verify(!constraint.constraintTextField.acceptInput)
            constraint.constraintTextField.text = "4"
            verify(constraint.isConstraintRangeValid)
            verify(constraint.constraintTextField.acceptInput)
            compare(constraint.constraintTextField.placeholderText, "Min")
            compare(constraint.constraintTextFieldRange.placeholderText, "Max")

            // The second field complains while it is edited.
            constraint.constraintTextField.text = "8"
            constraint.constraintTextFieldRange.forceActiveFocus()
            compare(constraint.secondFieldError, "Must be superior or equal to 8")
            verify(constraint.constraintTextField.acceptInput)
        }

        function test_typeComboHiddenForStrings() {
            verify(findChild(constraint, "typeCombo").visible)
            constraint.valueType = IOValueType.STRING
            verify(!findChild(constraint, "typeCombo").visible)
        }

        function test_typeNamesAndChoice() {
            constraint.constraintTypeModel = LibraryQmlTest.constraintTypes()
            constraint.constraintType = IOConstraintType.RANGE
            const combo = findChild(constraint, "typeCombo")
            compare(combo.displayText, "Range")
            combo.activated(combo.indexOfValue(IOConstraintType.MAX))
            compare(typeSpy.count, 1)
            compare(typeSpy.signalArguments[0][0], IOConstraintType.MAX)
            verify(constraint.constraintTextField.activeFocus)
        }

        function test_emptiedValueAndLeavingTheRow() {
            constraint.isConstraintValue = true
            constraint.constraintValue = 3
            compare(constraint.constraintTextField.text, "3")
            constraint.constraintTextField.forceActiveFocus()
            constraint.constraintTextField.text = ""
            compare(constraint.firstFieldError, "Value is empty")
            elsewhere.forceActiveFocus()
            tryCompare(removeSpy, "count", 1)
            wait(50)
            compare(removeSpy.count, 1)
            compare(valueSpy.count, 0)
        }

        function test_leavingAnEmptyNewConstraintRemovesIt() {
            constraint.constraintTextField.forceActiveFocus()
            elsewhere.forceActiveFocus()
            tryCompare(removeSpy, "count", 1)
        }

        function test_valueChangeIsSent() {
            constraint.constraintType = IOConstraintType.MAX
            compare(constraint.constraintTextField.placeholderText, "Max")
            constraint.constraintTextField.forceActiveFocus()
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_Return)
            compare(valueSpy.count, 1)
            compare(valueSpy.signalArguments[0][0], "4")
            compare(removeSpy.count, 0)
        }

        function test_rangeChangeIsSentFromTheSecondField() {
            constraint.constraintType = IOConstraintType.RANGE
            constraint.isConstraintRange = true
            constraint.constraintTextField.forceActiveFocus()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_Return)
            // The maximum is missing: the focus goes on to it.
            verify(constraint.constraintTextFieldRange.activeFocus)
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_Return)
            compare(rangeSpy.count, 1)
            compare(rangeSpy.signalArguments[0][0], "1")
            compare(rangeSpy.signalArguments[0][1], "9")
        }

        function test_regularExpressions() {
            constraint.constraintType = IOConstraintType.REGEXP
            constraint.isConstraintRegex = true
            compare(constraint.constraintTextField.placeholderText, "Expression")
            constraint.constraintTextField.text = "(a"
            compare(constraint.firstFieldError, "Regex is invalid")
            constraint.constraintTextField.text = "a+"
            compare(constraint.firstFieldError, "")
        }
    }
}
