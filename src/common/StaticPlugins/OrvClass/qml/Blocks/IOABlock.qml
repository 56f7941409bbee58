import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl
import Tarnel.Library 1.0
import Tarnel.Library.Classes 1.0
import Tarnel.Class.OrvClass 1.0

// Block of an input, output or attribute of an agent class: its value type and name,
// then its constraint (while it has one), its description (its area shown while there
// is one or while it is edited) and its detailed type (shown while it has one or while
// asked for). Names and value types go to the view's controller, the constraint, the
// description and the detailed type to the class manager; an immutable class shows
// everything read-only.
BaseBlock {
    id: root

    readonly property var io: root.block
    readonly property bool descriptionShown: description.editorShown
    readonly property bool detailedTypeShown: detailedTypeEditor.visible
    readonly property bool definitionShown: detailedTypeEditor.visible && definitionArea.visible
    readonly property alias detailedTypeHoverOverlaySpace: detailedTypeHoverSpace
    readonly property alias detailedTypeFocusOverlaySpace: detailedTypeFocusSpace

    // Asked for by the actions (they live in the view, not in the IO); reset when the
    // editor is hidden again.
    property bool _detailedTypeForced: false
    property bool _definitionForced: false
    // The category of a detailed type still to be created.
    property int _newDetailedTypeCategory: DetailedTypeCategory.CUSTOM
    readonly property var _detailedType: root.io ? root.io.detailedType : null
    readonly property string nameError: {
        if (!root.io || !root.controller || !root.classObject || nameInput.text === root.io.name)
            return "";
        return root.controller.isIONameAlreadyUsed(root.classObject, root.io.type, nameInput.text)
                ? qsTr("This name is already used") : "";
    }
    overlayTag: "io"
    // One event later: the block's overlay gives way to the detailed type's, which must not
    // re-enter the binding that saw the pointer through it.
    Binding on innerOverlayShown {
        value: detailedTypeEditor.visible && (detailedTypeEditor.activeFocus || detailedTypeEditor.pointerOn)
        delayed: true
    }
    nameField: nameInput
    // Nothing shown below the header: the header takes the whole block.
    readonly property bool bodyEmpty: !constraint.visible && !description.visible && !detailedTypeEditor.visible
    implicitHeight: root.bodyEmpty ? Math.max(content.implicitHeight + 16, 44) : content.implicitHeight + 16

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
        function onForceDetailedTypeEditionItemVisible() {
            root._detailedTypeForced = true;
            root._definitionForced = true;
            Qt.callLater(() => detailedTypeName.textfield.forceActiveFocus());
        }
        function onForceDetailedTypeDefinitionTextAreaVisible() {
            root._detailedTypeForced = true;
            root._definitionForced = true;
            Qt.callLater(() => definitionArea.forceActiveFocus());
        }
        function onHideIODetailedTypeEditionItem() {
            root._detailedTypeForced = false;
            root._definitionForced = false;
            if (detailedTypeEditor.activeFocus)
                root.forceActiveFocus();
        }
    }

    // Gives the IO the detailed type @p detailedType (null clears it) once the fields'
    // own signals are over, unless it already has it: Return and the end of the edit both
    // ask for it.
    function _setDetailedTypeLater(detailedType) {
        const classObject = root.classObject;
        const io = root.io;
        Qt.callLater(() => {
            if (io.detailedType === detailedType)
                return;
            if (detailedType)
                OrvClassManager.updateIODetailedType(classObject, io, detailedType);
            else
                OrvClassManager.clearIODetailedType(classObject, io);
        });
    }

    // Whether the pointer, over the IO's actions overlay of @p space (which lies over the
    // whole block and takes the hover from it), is on @p item.
    function _overlayPointerOn(item, space) {
        const overlay = space.ZqOverlayItem.item;
        if (!overlay || overlay.hovered !== true || overlay.pointerScenePosition === undefined)
            return false;
        return item.contains(item.mapFromItem(null, overlay.pointerScenePosition));
    }

    // The detailed type named @p text given to the IO: none for an empty text, a type of
    // the library with that name, else a new one with the chosen category and the
    // definition text typed so far.
    function _commitDetailedTypeName(text) {
        if (!root._canEdit())
            return;
        const io = root.io;
        if (text === "") {
            root._setDetailedTypeLater(null);
            return;
        }
        if (io.detailedType && io.detailedType.name === text)
            return;
        const index = detailedTypeName.find(text, Qt.MatchExactly);
        const known = index >= 0 ? detailedTypeName.valueAt(index) : null;
        if (known) {
            root._setDetailedTypeLater(known);
            return;
        }
        const classObject = root.classObject;
        const category = root._newDetailedTypeCategory;
        const definitionText = definitionArea.text;
        Qt.callLater(() => {
            if (!io.detailedType || io.detailedType.name !== text)
                OrvClassManager.createAndRegisterDetailedType(classObject, io, category, text, definitionText);
        });
    }

    function _typedDetailedTypeName() {
        return detailedTypeName.textfield.activeFocus ? detailedTypeName.textfield.text : detailedTypeName.editText;
    }

    Column {
        id: content
        x: 24
        y: root.bodyEmpty ? Math.round((root.height - headerRow.height) / 2) : 8
        width: root.width - x - 8
        spacing: 6

        Row {
            id: headerRow
            objectName: "headerRow"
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
            // Only while there is a description or while it is edited: the actions offer it
            // otherwise.
            visible: description.editorShown
            readOnly: root.immutable
            description: root.io ? root.io.description : ""
            onEditingFinished: text => {
                const value = description.isEmpty ? "" : text;
                if (!root.immutable && root.classObject && root.io && value !== root.io.description)
                    OrvClassManager.updateIODescription(root.classObject, root.io, value);
            }
        }

        // The detailed type: its category, its name searched among the library's detailed
        // types (a new name creates one), and its definition text.
        FocusScope {
            id: detailedTypeEditor
            objectName: "detailedTypeEditor"
            width: content.width
            height: detailedTypeColumn.implicitHeight
            visible: root.io !== null && (root._detailedType !== null || root._detailedTypeForced)

            HoverHandler {
                id: detailedTypeHover
            }

            // The pointer on the editor: seen by its own handler, through the block's overlay
            // that lies over it, or through its own overlay.
            readonly property bool pointerOn: detailedTypeHover.hovered || detailedTypeEditor._onOverlay
                                              || root._overlayPointerOn(detailedTypeEditor, root.hoverOverlaySpace)
                                              || root._overlayPointerOn(detailedTypeEditor, root.focusOverlaySpace)

            // Spaces of the detailed type's own actions; the "hover" one stays while the
            // pointer is on its overlay (one event later, as the block's own spaces).
            property bool _onOverlay: false
            Binding on _onOverlay {
                value: {
                    const overlay = detailedTypeHoverSpace.ZqOverlayItem.item;
                    return overlay !== null && overlay.hovered === true;
                }
                delayed: true
            }

            Item {
                id: detailedTypeHoverSpace
                objectName: "detailedTypeHoverOverlaySpace"

                readonly property var block: root.io
                readonly property Item blockItem: root

                anchors.fill: parent
                ZqOverlayItem.group: "hover"
                ZqOverlayItem.tag: "detailedType"
                ZqOverlayItem.enabled: root.overlaysEnabled && detailedTypeEditor.visible
                ZqOverlayItem.visible: detailedTypeEditor.pointerOn && !detailedTypeEditor.activeFocus
                // Long enough for the pointer to pass from the block's overlay to this one.
                ZqOverlayItem.hideGracePeriod: root.overlayHideGracePeriod * 3
            }

            Item {
                id: detailedTypeFocusSpace
                objectName: "detailedTypeFocusOverlaySpace"

                readonly property var block: root.io
                readonly property Item blockItem: root

                anchors.fill: parent
                ZqOverlayItem.group: "focus"
                ZqOverlayItem.tag: "detailedType"
                ZqOverlayItem.enabled: root.overlaysEnabled && detailedTypeEditor.visible
                ZqOverlayItem.visible: detailedTypeEditor.activeFocus
            }

            Column {
                id: detailedTypeColumn
                width: parent.width
                spacing: 4

                Row {
                    spacing: 8

                    SImpl.ComboboxSmallDarkEnum {
                        id: detailedTypeCategory
                        objectName: "detailedTypeCategoryCombo"
                        width: 110
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: !root.immutable
                        model: OrvClassManager.allDetailedTypeCategories
                        initialValue: root._detailedType ? root._detailedType.category : root._newDetailedTypeCategory
                        onActivated: index => {
                            const category = detailedTypeCategory.valueAt(index);
                            const detailedType = root._detailedType;
                            if (!detailedType)
                                root._newDetailedTypeCategory = category;
                            else if (root._canEdit() && category !== detailedType.category)
                                OrvClassManager.updateIODetailedTypeCategory(root.classObject, root.io, detailedType,
                                                                             category);
                        }
                    }

                    SImpl.ComboboxSearchMiniWithError {
                        id: detailedTypeName
                        objectName: "detailedTypeNameCombo"
                        // Leaves the right of the row to the detailed type's actions.
                        width: Math.max(Math.min(content.width - detailedTypeCategory.width - 8, 240), 60)
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: !root.immutable
                        placeholderText: qsTr("Enter a type name")
                        initialValue: root._detailedType
                        sortFilter: SortFilterDetailedType {
                            sourceModel: SystemDocumentHandler.document
                                         ? SystemDocumentHandler.document.library.detailedTypes : null
                        }
                        textfield.acceptInput: !detailedTypeName.textfield.activeFocus
                                               || detailedTypeName.textfield.text !== ""
                        textfield.errorMessage.text: qsTr("Name is mandatory")
                        onActivated: index => {
                            const chosen = index >= 0 ? detailedTypeName.valueAt(index) : null;
                            if (chosen && root._canEdit())
                                root._setDetailedTypeLater(chosen);
                            else if (!chosen)
                                root._commitDetailedTypeName(root._typedDetailedTypeName());
                        }
                        onAccepted: root._commitDetailedTypeName(root._typedDetailedTypeName())
                    }

                    Connections {
                        target: detailedTypeName.textfield
                        function onAccepted() {
                            root._commitDetailedTypeName(root._typedDetailedTypeName());
                        }
                    }
                }

                S.TextareaJetDarkSmall {
                    id: definitionArea
                    objectName: "definitionArea"
                    width: Math.max(Math.min(content.width, 358), 60)
                    visible: root._definitionForced
                             || (root._detailedType !== null && root._detailedType.definitionText !== "")
                    readOnly: root.immutable
                    wrapMode: TextEdit.Wrap
                    placeholderText: qsTr("Definition")
                    text: root._detailedType ? root._detailedType.definitionText : ""
                    onEditingFinished: {
                        const detailedType = root._detailedType;
                        if (root._canEdit() && detailedType && definitionArea.text !== detailedType.definitionText)
                            OrvClassManager.updateIODetailedTypeDefinitionText(root.classObject, root.io, detailedType,
                                                                               definitionArea.text);
                    }
                }
            }
        }
    }
}
