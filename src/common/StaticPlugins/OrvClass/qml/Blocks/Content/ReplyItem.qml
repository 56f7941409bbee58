import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.Library 1.0
import Tarnel.Library.Classes 1.0
import Tarnel.Class.OrvClass 1.0

// One reply of a service: its icon and name, its description and its arguments, with
// overlays of its own, which step aside for those of its arguments.
BlockPart {
    id: root

    property var reply: null
    property var service: null
    property var classObject: null
    property Classes controller: null
    readonly property bool descriptionShown: description.editorShown

    readonly property Item nameField: nameInput
    readonly property string nameError: {
        if (!root.reply || !root.controller || !root.service || nameInput.text === root.reply.name)
            return "";
        return root.controller.isReplyNameAlreadyUsed(root.service, nameInput.text)
                ? qsTr("This name is already used") : "";
    }

    overlayElement: root.reply
    overlayTag: "reply"
    // One event later, as the block's own overlays follow the pointer.
    Binding on innerOverlayShown {
        value: {
            root._partsVersion;
            for (let i = 0; i < replyArguments.count; ++i) {
                const item = replyArguments.itemAt(i);
                if (item && item.overlayActive)
                    return true;
            }
            return false;
        }
        delayed: true
    }
    property int _partsVersion: 0
    implicitWidth: 300
    implicitHeight: column.implicitHeight

    function _commitName() {
        const controller = root.controller;
        const classObject = root.classObject;
        const service = root.service;
        const reply = root.reply;
        if (root.immutable || !controller || !classObject || !service || !reply)
            return;
        const text = nameInput.text;
        if (text === reply.name)
            return;
        if (root.nameError !== "") {
            nameInput.text = reply.name;
            return;
        }
        // After the field's own signal: deleting the reply destroys this item.
        if (text === "") {
            Qt.callLater(() => controller.deleteReply(classObject, service, reply));
            return;
        }
        const name = controller.generateValidReplyName(service, text, reply.name);
        Qt.callLater(() => controller.updateReplyName(classObject, service, reply, name));
    }

    // The reply just created takes the keyboard focus on its name.
    Component.onCompleted: {
        if (root.controller && root.controller.newItemIncomingInList) {
            nameInput.forceActiveFocus();
            root.controller.newItemIncomingInList = false;
        }
    }

    Connections {
        target: root.reply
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

            Text {
                objectName: "replyIcon"
                anchors.verticalCenter: parent.verticalCenter
                text: OrvtarnelFont.iconReply
                color: TarnelTheme.grey3
                font.family: OrvtarnelFont.family
                font.pixelSize: 14
            }

            S.TextfieldJetSmallDarkWithError {
                id: nameInput
                objectName: "nameField"
                width: Math.max(Math.min(column.width - 30, 220), 60)
                readOnly: root.immutable
                text: root.reply ? root.reply.name : ""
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
            description: root.reply ? root.reply.description : ""
            onEditingFinished: text => {
                const value = description.isEmpty ? "" : text;
                if (!root.immutable && root.classObject && root.service && root.reply
                        && value !== root.reply.description)
                    OrvClassManager.updateReplyDescription(root.classObject, root.service, root.reply, value);
            }
        }

        Column {
            x: 16
            width: column.width - x
            spacing: 4

            Repeater {
                id: replyArguments
                model: root.reply ? root.reply.arguments : null
                onItemAdded: root._partsVersion++
                onItemRemoved: root._partsVersion++
                delegate: ReplyArgumentItem {
                    required property var model
                    objectName: "replyArgument"
                    width: parent ? parent.width : 0
                    argument: model.qtObject
                    owner: root.reply
                    service: root.service
                    classObject: root.classObject
                    controller: root.controller
                    immutable: root.immutable
                    coveringSpaces: root.coveringSpaces.concat([root.hoverOverlaySpace, root.focusOverlaySpace])
                }
            }
        }
    }
}
