import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl
import Tarnel.Library 1.0
import Tarnel.Library.Classes 1.0
import Tarnel.Class.OrvClass 1.0

// Block of an input, output or attribute of an agent class: its value type and name,
// then its constraint (while it has one) and its description (its area shown while there
// is one or while it is edited). Names and value types go to the view's controller, the
// constraint and the description to the class manager; an immutable class shows everything read-only.
BaseBlock {
    id: root

    readonly property var io: root.block
    readonly property bool descriptionShown: description.editorShown
    readonly property string nameError: {
        if (!root.io || !root.controller || !root.classObject || nameInput.text === root.io.name)
            return "";
        return root.controller.isIONameAlreadyUsed(root.classObject, root.io.type, nameInput.text)
                ? qsTr("This name is already used") : "";
    }
    overlayTag: "io"
    nameField: nameInput
    implicitHeight: content.implicitHeight + 16

    function _valueTypesOf(io) {
        if (!io)
            return null;
        if (io.type === IOType.OUTPUT)
            return SystemDocumentHandler.outputTypes;
        if (io.type === IOType.ATTRIBUTE)
            return SystemDocumentHandler.attributeTypes;
        return SystemDocumentHandler.inputTypes;
    }

    // Runs after the field's own signal: deleting the IO destroys this block.
    function _commitName() {
        const controller = root.controller;
        const classObject = root.classObject;
        const io = root.io;
        if (root.immutable || !controller || !classObject || !io)
            return;
        const text = nameInput.text;
        if (text === io.name)
            return;
        if (root.nameError !== "") {
            nameInput.text = io.name;
            return;
        }
        if (text === "") {
            Qt.callLater(() => controller.deleteIO(classObject, io));
            return;
        }
        const name = controller.generateValidIOName(classObject, io.type, text, io.name);
        Qt.callLater(() => controller.updateIOName(classObject, io, name));
    }

    // Bounds are typed as whole numbers for INTEGER IOs, as decimals for DOUBLE ones.
    readonly property var _numberValidator: !root.io ? null
                                            : root.io.valueType === IOValueType.INTEGER ? TarnelUtils.intValidator
                                            : root.io.valueType === IOValueType.DOUBLE ? TarnelUtils.doubleValidator
                                            : null

    function _canEdit() {
        return !root.immutable && root.classObject !== null && root.io !== null;
    }

    Connections {
        target: root.io
        ignoreUnknownSignals: true
        function onForceDescriptionTextAreaVisible() {
            description.openEditor();
        }
        function onForceConstraintTextfieldVisible() {
            Qt.callLater(() => constraint.constraintTextField.forceActiveFocus());
        }
    }

    Column {
        id: content
        x: 24
        y: 8
        width: root.width - x - 8
        spacing: 6

        Row {
            spacing: 8

            SImpl.ComboboxSmallDarkEnum {
                id: valueTypeCombo
                objectName: "valueTypeCombo"
                width: 110
                anchors.verticalCenter: parent.verticalCenter
                enabled: !root.immutable
                model: root._valueTypesOf(root.io)
                initialValue: root.io ? root.io.valueType : -1
                onActivated: index => {
                    const valueType = valueTypeCombo.valueAt(index);
                    if (root.controller && root.classObject && root.io && valueType !== root.io.valueType)
                        root.controller.updateIOValueType(root.classObject, root.io, valueType);
                }
            }

            S.TextfieldJetSmallDarkWithError {
                id: nameInput
                objectName: "nameField"
                // Leaves the right of the row to the actions overlay.
                width: Math.max(Math.min(content.width - valueTypeCombo.width - 8, 240), 60)
                readOnly: root.immutable
                text: root.io ? root.io.name : ""
                acceptInput: root.nameError === ""
                errorMessage.text: root.nameError
                onEditingFinished: root._commitName()
            }
        }

        ConstraintItem {
            id: constraint
            objectName: "constraintItem"
            width: content.width
            visible: root.io !== null && root.io.constraintType !== IOConstraintType.NONE
            enabled: !root.immutable
            valueType: root.io ? root.io.valueType : -1
            constraintType: root.io ? root.io.constraintType : IOConstraintType.NONE
            isConstraintRange: constraintType === IOConstraintType.RANGE
            isConstraintRegex: constraintType === IOConstraintType.REGEXP
            isConstraintValue: root.io !== null && root.io.constraintValue !== undefined
                               && root.io.constraintValue !== null
            constraintValue: !isConstraintValue ? 0 : isConstraintRange ? root.io.constraintValue.x
                                                                         : root.io.constraintValue
            maxRangeValue: isConstraintValue && isConstraintRange ? root.io.constraintValue.y : 0
            constraintTypeModel: root.io ? root.io.possibleConstraints : null
            regexValidator: text => OrvClassManager.isRegexValid(text)
            constraintTextField.validator: root._numberValidator
            constraintTextFieldRange.validator: root._numberValidator

            onUpdateConstraintType: value => {
                if (root._canEdit())
                    OrvClassManager.updateIOConstraintType(root.classObject, root.io, value);
            }
            onUpdateConstraintValue: (text, rangeText) => {
                if (root._canEdit())
                    OrvClassManager.updateIOConstraintValue(root.classObject, root.io, text, rangeText);
            }
            onUpdateConstraintRangeValue: (text, rangeText) => {
                if (root._canEdit())
                    OrvClassManager.updateIOConstraintValue(root.classObject, root.io, text, rangeText);
            }
            onRemoveConstraint: {
                if (root._canEdit())
                    OrvClassManager.updateIOConstraintType(root.classObject, root.io, IOConstraintType.NONE);
            }
        }

        DescriptionItem {
            id: description
            objectName: "descriptionItem"
            width: content.width
            readOnly: root.immutable
            description: root.io ? root.io.description : ""
            onEditingFinished: text => {
                const value = description.isEmpty ? "" : text;
                if (!root.immutable && root.classObject && root.io && value !== root.io.description)
                    OrvClassManager.updateIODescription(root.classObject, root.io, value);
            }
        }
    }
}
