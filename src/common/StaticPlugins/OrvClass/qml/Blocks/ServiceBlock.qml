import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.Library.Classes 1.0

// Block of a service of an agent class: its icon and name. The name goes to the view's
// controller; an immutable class shows it read-only.
BaseBlock {
    id: root

    readonly property var service: root.block
    readonly property string nameError: {
        if (!root.service || !root.controller || !root.classObject || nameInput.text === root.service.name)
            return "";
        return root.controller.isServiceNameAlreadyUsed(root.classObject, nameInput.text)
                ? qsTr("This name is already used") : "";
    }

    overlayTag: "service"
    nameField: nameInput
    implicitHeight: header.implicitHeight + 16

    // Runs after the field's own signal: deleting the service destroys this block.
    function _commitName() {
        const controller = root.controller;
        const classObject = root.classObject;
        const service = root.service;
        if (root.immutable || !controller || !classObject || !service)
            return;
        const text = nameInput.text;
        if (text === service.name)
            return;
        if (root.nameError !== "") {
            nameInput.text = service.name;
            return;
        }
        if (text === "") {
            Qt.callLater(() => controller.deleteService(classObject, service));
            return;
        }
        const name = controller.generateValidServiceName(classObject, text, service.name);
        Qt.callLater(() => controller.updateServiceName(classObject, service, name));
    }

    Row {
        id: header
        x: 24
        y: 8
        spacing: 8

        Text {
            objectName: "serviceIcon"
            anchors.verticalCenter: parent.verticalCenter
            text: OrvtarnelFont.iconService
            color: TarnelTheme.grey3
            font.family: OrvtarnelFont.family
            font.pixelSize: 16
        }

        S.TextfieldJetSmallDarkWithError {
            id: nameInput
            objectName: "nameField"
            // Leaves the right of the row to the actions overlay.
            width: Math.max(Math.min(root.width - header.x - 40, 240), 60)
            readOnly: root.immutable
            text: root.service ? root.service.name : ""
            acceptInput: root.nameError === ""
            errorMessage.text: root.nameError
            onEditingFinished: root._commitName()
        }
    }
}
