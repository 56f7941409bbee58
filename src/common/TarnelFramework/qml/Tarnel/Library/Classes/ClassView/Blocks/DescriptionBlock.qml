import QtQuick
import Tarnel.UI.Sketch.impl 1.0 as I
import Tarnel.Library.Classes 1.0

// The description of the package or class, edited in the design kit's description area.
// When editing ends with a changed text, the text goes to the controller (an empty area
// gives an empty text). Shown for an empty description only when asked for: it then
// takes the keyboard focus.
BaseBlock {
    id: root

    readonly property Item textArea: area
    property string _textAtStart: ""

    implicitHeight: Math.max(area.implicitHeight, 24) + 12

    I.TextareaRichtextNoscroll {
        id: area
        objectName: "descriptionArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 6
        height: Math.max(implicitHeight, 24)
        readOnly: root.immutable
        placeholderText: qsTr("Description")
        text: root.classObject ? root.classObject.description : ""

        onHasActiveFocusChanged: {
            if (hasActiveFocus)
                root._textAtStart = area.isEmpty ? "" : area.text;
        }
        onEditingFinished: {
            if (root.immutable || !root.controller || !root.classObject)
                return;
            const text = area.isEmpty ? "" : area.text;
            if (text !== root._textAtStart)
                root.controller.updateDescription(root.classObject, text);
            root._textAtStart = text;
        }
    }

    Component.onCompleted: {
        if (!root.immutable && root.classObject && root.classObject.description === "")
            area.forceFocus();
    }
}
