import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl
import Tarnel.Library 1.0
import Tarnel.Library.Classes 1.0

// One argument of a service or of a reply: its value type, its name and its
// description, with overlays of its own. The item only checks the name; the
// specialisations for service and reply arguments make the edits through the signals.
BlockPart {
    id: root

    property var argument: null
    // The service or the reply whose argument this is.
    property var owner: null
    // The service of the argument, itself or through its reply.
    property var service: null
    // The reply whose argument this is; none for an argument of the service.
    readonly property var reply: root.owner !== null && root.owner !== root.service ? root.owner : null
    property var classObject: null
    property Classes controller: null
    readonly property bool descriptionShown: description.editorShown

    readonly property Item nameField: nameInput
    readonly property string nameError: {
        if (!root.argument || !root.controller || !root.owner || nameInput.text === root.argument.name)
            return "";
        return root.controller.isArgumentNameAlreadyUsed(root.owner, nameInput.text)
                ? qsTr("This name is already used") : "";
    }

    signal deleteRequested()
    signal renameRequested(string name)
    signal valueTypeRequested(int valueType)
    signal descriptionEdited(string text)

    overlayElement: root.argument
    overlayTag: "argument"
    implicitWidth: 300
    implicitHeight: column.implicitHeight

    function _commitName() {
        if (root.immutable || !root.controller || !root.owner || !root.argument)
            return;
        const text = nameInput.text;
        if (text === root.argument.name)
            return;
        if (root.nameError !== "") {
            nameInput.text = root.argument.name;
            return;
        }
        // After the field's own signal: deleting the argument destroys this item.
        if (text === "") {
            Qt.callLater(() => root.deleteRequested());
            return;
        }
        const name = root.controller.generateValidArgumentName(root.owner, text, root.argument.name);
        Qt.callLater(() => root.renameRequested(name));
    }

    // The argument just created takes the keyboard focus on its name.
    Component.onCompleted: {
        if (root.controller && root.controller.newItemIncomingInList) {
            nameInput.forceActiveFocus();
            root.controller.newItemIncomingInList = false;
        }
    }

    Connections {
        target: root.argument
        ignoreUnknownSignals: true
        function onForceDescriptionTextAreaVisible() {
            description.openEditor();
        }
    }

    Column {
        id: column
        x: root.addStripWidth
        width: root.width - x
        spacing: 4

        Row {
            spacing: 8

            SImpl.ComboboxSmallDarkEnum {
                id: valueTypeCombo
                objectName: "valueTypeCombo"
                width: 110
                anchors.verticalCenter: parent.verticalCenter
                enabled: !root.immutable
                model: SystemDocumentHandler.serviceArgumentTypes
                initialValue: root.argument ? root.argument.valueType : -1
                onActivated: index => {
                    const valueType = valueTypeCombo.valueAt(index);
                    if (root.argument && valueType !== root.argument.valueType)
                        root.valueTypeRequested(valueType);
                }
            }

            S.TextfieldJetSmallDarkWithError {
                id: nameInput
                objectName: "nameField"
                width: Math.max(Math.min(column.width - valueTypeCombo.width - 8, 220), 60)
                readOnly: root.immutable
                text: root.argument ? root.argument.name : ""
                acceptInput: root.nameError === ""
                errorMessage.text: root.nameError
                onEditingFinished: root._commitName()
            }
        }

        DescriptionItem {
            id: description
            objectName: "descriptionItem"
            width: column.width
            // Only while there is a description or while it is edited: the actions offer it
            // otherwise.
            visible: description.editorShown
            readOnly: root.immutable
            description: root.argument && root.argument.description !== undefined ? root.argument.description : ""
            onEditingFinished: text => {
                const value = description.isEmpty ? "" : text;
                if (!root.immutable && root.argument && value !== root.argument.description)
                    root.descriptionEdited(value);
            }
        }
    }
}
