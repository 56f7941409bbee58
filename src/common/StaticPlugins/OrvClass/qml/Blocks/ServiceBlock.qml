import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.Library 1.0
import Tarnel.Library.Classes 1.0
import Tarnel.Class.OrvClass 1.0
import "Content" as Content

// Block of a service of an agent class: its icon and name, then its description, its
// arguments, the button that creates its first reply, and its replies. Names, creations
// and deletions go to the view's controller, descriptions to the class manager; an
// immutable class shows everything read-only.
BaseBlock {
    id: root

    readonly property var service: root.block
    readonly property bool descriptionShown: description.editorShown
    readonly property int replyCount: root.service ? root.service.replies.count : 0
    readonly property string nameError: {
        if (!root.service || !root.controller || !root.classObject || nameInput.text === root.service.name)
            return "";
        return root.controller.isServiceNameAlreadyUsed(root.classObject, nameInput.text)
                ? qsTr("This name is already used") : "";
    }

    overlayTag: "service"
    // One event later: the block's overlay gives way to those of its arguments and replies,
    // which must not re-enter the binding that saw the pointer through it.
    Binding on innerOverlayShown {
        value: root._partActive(serviceArguments) || root._partActive(replies)
        delayed: true
    }
    property int _partsVersion: 0
    nameField: nameInput
    implicitHeight: content.implicitHeight + 16

    // Whether an item of @p repeater shows overlays of its own.
    function _partActive(repeater) {
        root._partsVersion;
        for (let i = 0; i < repeater.count; ++i) {
            const item = repeater.itemAt(i);
            if (item && item.overlayActive)
                return true;
        }
        return false;
    }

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

    Connections {
        target: root.service
        ignoreUnknownSignals: true
        function onForceDescriptionTextAreaVisible() {
            description.openEditor();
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
                width: Math.max(Math.min(content.width - 30, 240), 60)
                readOnly: root.immutable
                text: root.service ? root.service.name : ""
                acceptInput: root.nameError === ""
                errorMessage.text: root.nameError
                onEditingFinished: root._commitName()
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
            description: root.service ? root.service.description : ""
            onEditingFinished: text => {
                const value = description.isEmpty ? "" : text;
                if (!root.immutable && root.classObject && root.service && value !== root.service.description)
                    OrvClassManager.updateServiceDescription(root.classObject, root.service, value);
            }
        }

        Column {
            objectName: "arguments"
            width: content.width
            spacing: 4

            Repeater {
                id: serviceArguments
                model: root.service ? root.service.arguments : null
                onItemAdded: root._partsVersion++
                onItemRemoved: root._partsVersion++
                delegate: Content.ServiceArgumentItem {
                    required property var model
                    objectName: "serviceArgument"
                    width: parent ? parent.width : 0
                    argument: model.qtObject
                    owner: root.service
                    classObject: root.classObject
                    controller: root.controller
                    immutable: root.immutable
                    coveringSpaces: [root.hoverOverlaySpace, root.focusOverlaySpace]
                }
            }
        }

        S.ButtonText {
            id: repliesButton
            objectName: "repliesButton"
            text: root.replyCount === 0 ? qsTr("Replies") : qsTr("Replies (%1)").arg(root.replyCount)
            enabled: !root.immutable && root.replyCount === 0
            onClicked: {
                if (!root.controller || !root.classObject || !root.service)
                    return;
                root.controller.newItemIncomingInList = true;
                root.controller.createReply(root.classObject, root.service);
            }
        }

        Column {
            objectName: "replies"
            x: 16
            width: content.width - x
            spacing: 6

            Repeater {
                id: replies
                model: root.service ? root.service.replies : null
                onItemAdded: root._partsVersion++
                onItemRemoved: root._partsVersion++
                delegate: Content.ReplyItem {
                    required property var model
                    objectName: "reply"
                    width: parent ? parent.width : 0
                    reply: model.qtObject
                    service: root.service
                    classObject: root.classObject
                    controller: root.controller
                    immutable: root.immutable
                    coveringSpaces: [root.hoverOverlaySpace, root.focusOverlaySpace]
                }
            }
        }
    }
}
