import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0

// The constraint of a class input or output: its kind, then a value, a range or a
// regular expression. It only checks and reports the input; the element's view
// changes the constraint on the signals.
Item {
    id: root

    property int constraintType: 0
    property bool isConstraintRange: false
    property bool isConstraintRegex: false
    property int valueType: -1
    property var maxRangeValue: 0
    property var constraintValue: 0
    property bool isConstraintValue: false
    property var constraintTypeModel: null
    property alias constraintTextField: firstField
    property alias constraintTextFieldRange: secondField

    readonly property string constraintValueText: root.isConstraintValue ? String(root.constraintValue) : ""
    readonly property string maxRangeValueText: root.isConstraintValue ? String(root.maxRangeValue) : ""
    readonly property bool isConstraintRangeValid: root._parse(secondField.text) >= root._parse(firstField.text)
    readonly property bool _anyPartFocused: firstField.activeFocus || secondField.activeFocus || typeCombo.activeFocus

    // What the two fields show as their error, "" when they accept their input.
    readonly property string firstFieldError: {
        if (root.isConstraintRegex)
            return root._isValidRegex(firstField.text) ? "" : qsTr("Regex is invalid")
        if (firstField.text === "")
            return root.isConstraintValue ? qsTr("Value is empty") : ""
        if (root.isConstraintRange && !secondField.activeFocus && secondField.text !== "" && !root.isConstraintRangeValid)
            return qsTr("Must be inferior or equal to %1").arg(secondField.text)
        return ""
    }
    readonly property string secondFieldError: {
        if (!secondField.visible || !secondField.activeFocus || root.isConstraintRangeValid || firstField.text === "")
            return ""
        if (secondField.text === "")
            return qsTr("Value is empty")
        return qsTr("Must be superior or equal to %1").arg(firstField.text)
    }

    signal updateConstraintType(int currentValue)
    signal updateConstraintValue(string textFieldText, string textFieldRangeText)
    signal updateConstraintRangeValue(string textFieldText, string textFieldRangeText)
    signal removeConstraint()

    property bool _removing: false

    function _parse(text) {
        if (root.valueType === IOValueType.INTEGER)
            return parseInt(text)
        if (root.valueType === IOValueType.DOUBLE)
            return parseFloat(text)
        return 0
    }

    function _isValidRegex(text) {
        try {
            new RegExp(text)
            return true
        } catch (error) {
            return false
        }
    }

    function _requestRemove() {
        // Finishing an edit and leaving the row may both ask: one request is enough,
        // until one of the parts takes the focus again.
        if (root._removing)
            return
        root._removing = true
        root.removeConstraint()
    }

    on_AnyPartFocusedChanged: {
        if (root._anyPartFocused)
            root._removing = false
    }

    function _boundsDifferFromValue() {
        return firstField.text !== root.constraintValueText || secondField.text !== root.maxRangeValueText
    }

    function _rangeChangeWanted() {
        return root.isConstraintValue ? root._boundsDifferFromValue()
                                      : (firstField.text !== "" && secondField.text !== "")
    }

    function _typeName(key) {
        const text = String(key)
        return text.length > 0 ? text.charAt(0).toUpperCase() + text.slice(1).toLowerCase() : ""
    }

    function _onFirstFieldEditingFinished() {
        if (!firstField.acceptInput && !secondField.activeFocus) {
            root._requestRemove()
        } else if (root.isConstraintRange && secondField.text === "") {
            secondField.forceActiveFocus()
        } else if (root.isConstraintRange && (firstField.text === "" || secondField.text === "") && !root._anyPartFocused) {
            root._requestRemove()
        } else if (firstField.acceptInput && !root.isConstraintRange && !secondField.activeFocus
                   && firstField.text !== root.constraintValueText) {
            root.updateConstraintValue(firstField.text, secondField.text)
        } else if (firstField.acceptInput && root.isConstraintRange && root._rangeChangeWanted()) {
            root.updateConstraintValue(firstField.text, secondField.text)
        }
    }

    function _onSecondFieldEditingFinished() {
        if (firstField.text === "") {
            firstField.forceActiveFocus()
        } else if (!firstField.activeFocus
                   && (!secondField.acceptInput
                       || ((firstField.text === "" || secondField.text === "") && !secondField.activeFocus
                           && !typeCombo.activeFocus))) {
            root._requestRemove()
        } else if (secondField.acceptInput && root._rangeChangeWanted()) {
            root.updateConstraintRangeValue(firstField.text, secondField.text)
        }
    }

    function _checkFocusLeft(fromSecondField) {
        if (root._anyPartFocused)
            return
        if (firstField.text === "" || (fromSecondField && secondField.text === ""))
            root._requestRemove()
    }

    implicitWidth: 360
    implicitHeight: 30

    HoverHandler {
        id: rowHover
    }

    Text {
        id: label
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Constraint")
        color: TarnelTheme.grey3
        font: Qt.font({ family: "Asap", pixelSize: 14 })
    }

    S.ComboboxSmallDark {
        id: typeCombo
        objectName: "typeCombo"
        x: 111
        width: 90
        anchors.verticalCenter: parent.verticalCenter
        visible: root.valueType !== IOValueType.STRING
        model: root.constraintTypeModel
        textRole: "key"
        valueRole: "value"
        currentIndex: root.constraintTypeModel ? typeCombo.indexOfValue(root.constraintType) : -1
        displayText: root._typeName(typeCombo.currentText)

        onActivated: index => {
            root.updateConstraintType(typeCombo.valueAt(index))
            if (!root.isConstraintRange || !root.isConstraintValue)
                firstField.forceActiveFocus()
            else if (secondField.text !== "")
                firstField.forceActiveFocus()
            else
                secondField.forceActiveFocus()
        }
        Connections {
            target: typeCombo.popup

            function onClosed() {
                if (!typeCombo.activeFocus)
                    return
                if (firstField.text === "")
                    firstField.forceActiveFocus()
                else if (root.isConstraintRange && secondField.text === "")
                    secondField.forceActiveFocus()
            }
        }
    }

    Row {
        id: fields
        anchors.left: typeCombo.visible ? typeCombo.right : label.right
        anchors.leftMargin: 8
        anchors.right: deleteButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        S.TextfieldJetSmallDarkWithError {
            id: firstField
            objectName: "constraintTextField"
            width: root.isConstraintRange ? (fields.width - toText.implicitWidth - 2 * fields.spacing) / 2 : fields.width
            text: root.constraintValueText
            placeholderText: root.isConstraintRegex ? qsTr("Expression")
                           : (root.isConstraintRange || root.constraintType === IOConstraintType.MIN) ? qsTr("Min")
                           : qsTr("Max")
            acceptInput: root.firstFieldError === ""
            errorMessage.text: root.firstFieldError
            onEditingFinished: root._onFirstFieldEditingFinished()
            onActiveFocusChanged: {
                if (!activeFocus)
                    Qt.callLater(root._checkFocusLeft, false)
            }
        }

        Text {
            id: toText
            height: firstField.height
            verticalAlignment: Text.AlignVCenter
            visible: root.isConstraintRange
            text: qsTr("to")
            color: TarnelTheme.grey3
            font: Qt.font({ family: "Asap", pixelSize: 14 })
        }

        S.TextfieldJetSmallDarkWithError {
            id: secondField
            objectName: "constraintTextFieldRange"
            width: firstField.width
            visible: root.isConstraintRange
            text: root.maxRangeValueText
            placeholderText: qsTr("Max")
            acceptInput: root.secondFieldError === ""
            errorMessage.text: root.secondFieldError
            onEditingFinished: root._onSecondFieldEditingFinished()
            onActiveFocusChanged: {
                if (!activeFocus)
                    Qt.callLater(root._checkFocusLeft, true)
            }
        }
    }

    S.ButtonIconDark {
        id: deleteButton
        objectName: "deleteButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        opacity: rowHover.hovered ? 1 : 0
        enabled: rowHover.hovered
        text: OrvtarnelFont.iconDelete
        onClicked: root.removeConstraint()
    }
}
