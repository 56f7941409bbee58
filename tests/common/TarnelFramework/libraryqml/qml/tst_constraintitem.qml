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

    Component {
        id: constraintComponent
        ConstraintItem {
            width: 500
            valueType: IOValueType.INTEGER
            constraintType: IOConstraintType.MIN
        }
    }

    property ConstraintItem constraint: null

    TextInput {
        id: elsewhere
        y: 100
        width: 100
        height: 20
    }

    SignalSpy { id: removeSpy; target: top.constraint; signalName: "removeConstraint" }
    SignalSpy { id: valueSpy; target: top.constraint; signalName: "updateConstraintValue" }
    SignalSpy { id: rangeSpy; target: top.constraint; signalName: "updateConstraintRangeValue" }
    SignalSpy { id: typeSpy; target: top.constraint; signalName: "updateConstraintType" }

    TestCase {
        name: "ConstraintItem"
        when: windowShown

        // A new editor for each test, as the element's view makes one per top.constraint.
        function init() {
            elsewhere.forceActiveFocus()
            top.constraint = createTemporaryObject(constraintComponent, top)
            removeSpy.clear()
            valueSpy.clear()
            rangeSpy.clear()
            typeSpy.clear()
        }

        function test_integerRangeWithMinimumAboveMaximum() {
            top.constraint.constraintType = IOConstraintType.RANGE
            top.constraint.isConstraintRange = true
            top.constraint.constraintTextFieldRange.text = "5"
            top.constraint.constraintTextField.text = "8"
            verify(!top.constraint.isConstraintRangeValid)
            compare(top.constraint.firstFieldError, "Must be inferior or equal to 5")
            verify(!top.constraint.constraintTextField.acceptInput)
            top.constraint.constraintTextField.text = "4"
            verify(top.constraint.isConstraintRangeValid)
            verify(top.constraint.constraintTextField.acceptInput)
            compare(top.constraint.constraintTextField.placeholderText, "Min")
            compare(top.constraint.constraintTextFieldRange.placeholderText, "Max")

            // The second field complains while it is edited.
            top.constraint.constraintTextField.text = "8"
            top.constraint.constraintTextFieldRange.forceActiveFocus()
            compare(top.constraint.secondFieldError, "Must be superior or equal to 8")
            verify(top.constraint.constraintTextField.acceptInput)
        }

        function test_typeComboHiddenForStrings() {
            verify(findChild(top.constraint, "typeCombo").visible)
            top.constraint.valueType = IOValueType.STRING
            verify(!findChild(top.constraint, "typeCombo").visible)
        }

        function test_typeNamesAndChoice() {
            top.constraint.constraintTypeModel = LibraryQmlTest.constraintTypes()
            top.constraint.constraintType = IOConstraintType.RANGE
            const combo = findChild(top.constraint, "typeCombo")
            compare(combo.displayText, "Range")
            combo.activated(combo.indexOfValue(IOConstraintType.MAX))
            compare(typeSpy.count, 1)
            compare(typeSpy.signalArguments[0][0], IOConstraintType.MAX)
            verify(top.constraint.constraintTextField.activeFocus)
        }

        function test_emptiedValueAndLeavingTheRow() {
            top.constraint.isConstraintValue = true
            top.constraint.constraintValue = 3
            compare(top.constraint.constraintTextField.text, "3")
            top.constraint.constraintTextField.forceActiveFocus()
            top.constraint.constraintTextField.text = ""
            compare(top.constraint.firstFieldError, "Value is empty")
            elsewhere.forceActiveFocus()
            tryCompare(removeSpy, "count", 1)
            wait(50)
            compare(removeSpy.count, 1)
            compare(valueSpy.count, 0)
        }

        function test_leavingAnEmptyNewConstraintRemovesIt() {
            top.constraint.constraintTextField.forceActiveFocus()
            elsewhere.forceActiveFocus()
            tryCompare(removeSpy, "count", 1)
        }

        function test_valueChangeIsSent() {
            top.constraint.constraintType = IOConstraintType.MAX
            compare(top.constraint.constraintTextField.placeholderText, "Max")
            top.constraint.constraintTextField.forceActiveFocus()
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_Return)
            compare(valueSpy.count, 1)
            compare(valueSpy.signalArguments[0][0], "4")
            compare(removeSpy.count, 0)
        }

        function test_rangeChangeIsSentFromTheSecondField() {
            top.constraint.constraintType = IOConstraintType.RANGE
            top.constraint.isConstraintRange = true
            top.constraint.constraintTextField.forceActiveFocus()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_Return)
            // The maximum is missing: the focus goes on to it.
            verify(top.constraint.constraintTextFieldRange.activeFocus)
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_Return)
            compare(rangeSpy.count, 1)
            compare(rangeSpy.signalArguments[0][0], "1")
            compare(rangeSpy.signalArguments[0][1], "9")
        }

        function test_regularExpressions() {
            top.constraint.constraintType = IOConstraintType.REGEXP
            top.constraint.isConstraintRegex = true
            compare(top.constraint.constraintTextField.placeholderText, "Expression")
            top.constraint.constraintTextField.text = "(a"
            compare(top.constraint.firstFieldError, "Regex is invalid")
            top.constraint.constraintTextField.text = "a+"
            compare(top.constraint.firstFieldError, "")
        }
    }
}
