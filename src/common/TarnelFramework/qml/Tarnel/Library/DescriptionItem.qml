import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as SImpl
import OrvalinkTarnel.UI 1.0

// Description of a library element: a "DESCRIPTION" header and, below it, a
// scrollable rich-text area shown while there is a description or while it is edited.
Item {
    id: root

    property string description: ""
    property alias isEmpty: textArea.isEmpty
    property alias readOnly: textArea.readOnly
    // Whether the area is shown: there is a description, or it is edited. It does not
    // depend on the item's own visibility, so that an owner can show the item only then.
    readonly property bool editorShown: root.description !== "" || textArea.hasActiveFocus || root._opening

    // Set by the header between its click and the focus of the text area, which
    // only a visible area can take.
    property bool _opening: false

    signal editingFinished(string text)

    // Shows the area, even for an empty description, and gives it the keyboard focus.
    function openEditor() {
        root._opening = true
        textArea.textAreaItem.forceActiveFocus()
        root._opening = false
    }

    implicitWidth: 300
    implicitHeight: header.height + (flick.visible ? flick.height + 8 : 0)

    S.ButtonHeaderSmall {
        id: header
        objectName: "header"
        anchors.left: parent.left
        anchors.top: parent.top
        text: qsTr("DESCRIPTION")
        enabled: !flick.visible
        onClicked: root.openEditor()
    }

    Flickable {
        id: flick
        objectName: "scrollArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.topMargin: 8
        height: Math.min(contentHeight, 300)
        contentHeight: textArea.implicitHeight
        clip: true
        visible: root.editorShown

        SImpl.TextareaRichtextNoscroll {
            id: textArea
            objectName: "textArea"
            width: flick.width
            text: root.description
            toolboxYOffset: -flick.contentY
            onEditingFinished: root.editingFinished(textArea.text)
        }
    }
}
