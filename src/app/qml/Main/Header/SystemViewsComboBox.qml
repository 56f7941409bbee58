import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0
import ZqQuick.Controls 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// The selector of the system's main views: choose one, rename it in place, duplicate or
// delete it, or create a new one from the list's footer.
DarkComboBox {
    id: root

    property var initialValue: null

    signal createItem()
    signal deleteItem(var item)
    signal duplicateItem(var item)

    function _selectInitialValue() {
        currentIndex = (initialValue !== null && initialValue !== undefined) ? indexOfValue(initialValue) : -1;
    }

    // Whether @p text may become the name of @p view.
    function isAcceptableName(view, text) {
        if (text === "")
            return false;
        if (view !== null && text === view.name)
            return true;
        return !SystemDocumentHandler.isMainSystemViewNameAlreadyUsed(text);
    }

    function nameErrorText(text) {
        return (text === "") ? qsTr("Name is mandatory") : qsTr("This name is already used");
    }

    implicitHeight: 28
    textRole: "name"
    valueRole: "qtObject"
    emptyModelText: qsTr("No system view")
    maximumNumberOfDisplayedItems: 15
    popupAnimationDurationInMilliseconds: 200
    placeholderText: ""
    defaultFont: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })

    Component.onCompleted: _selectInitialValue()
    onModelChanged: _selectInitialValue()
    onInitialValueChanged: _selectInitialValue()
    onCountChanged: _selectInitialValue()

    delegate: T.ItemDelegate {
        id: row

        readonly property var view: model.qtObject
        readonly property ListView _list: ListView.view
        property bool editing: false

        function startEditing() {
            row.editing = true;
            nameField.text = row.view ? row.view.name : "";
            nameField.forceActiveFocus();
        }

        function finishEditing() {
            if (!row.editing)
                return;
            var text = nameField.text;
            if (!nameField.cancelling && row.view && root.isAcceptableName(row.view, text) && text !== row.view.name)
                SystemDocumentHandler.updateSystemViewName(row.view, text);
            row.editing = false;
        }

        objectName: "systemViewEntry"
        width: _list ? _list.width : root.width
        height: 24
        highlighted: root.highlightedIndex === index
        hoverEnabled: true
        text: model.name

        contentItem: Item {
            Text {
                id: nameText
                objectName: "systemViewName"
                anchors.left: parent.left
                anchors.leftMargin: root.leftPadding
                anchors.right: buttons.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                visible: !row.editing
                text: row.text
                elide: Text.ElideRight
                font: (row.pressed || index === root.currentIndex) ? root.pressedFont : root.defaultFont
                color: (row.pressed || index === root.currentIndex) ? root.listItemPressedTextColor : root.listItemDefaultTextColor

                ZqSharedTooltip.text: row.text
                ZqSharedTooltip.visible: nameText.truncated && row.hovered
                ZqSharedTooltip.delay: 300
            }

            DarkTextFieldErrorHandler {
                id: nameField
                objectName: "systemViewNameField"
                anchors.left: parent.left
                anchors.right: buttons.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                height: 22
                visible: row.editing
                validator: TarnelValidators.systemViewName
                errorText: root.nameErrorText(nameField.text)

                function isValid(text) {
                    return root.isAcceptableName(row.view, text);
                }

                onEditingFinished: row.finishEditing()
                onActiveFocusChanged: {
                    if (!activeFocus)
                        row.finishEditing();
                }
            }

            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                visible: row.hovered || row.editing

                ButtonIconDark {
                    objectName: "editSystemViewButton"
                    width: 20
                    height: 20
                    visible: !row.editing
                    text: OrvtarnelFont.iconEdit
                    onClicked: row.startEditing()
                }

                ButtonIconDark {
                    objectName: "duplicateSystemViewButton"
                    width: 20
                    height: 20
                    visible: !row.editing
                    text: OrvtarnelFont.iconDuplicate
                    onClicked: {
                        var view = row.view;
                        Qt.callLater(function() { root.duplicateItem(view); });
                    }
                }

                ButtonIconDark {
                    objectName: "deleteSystemViewButton"
                    width: 20
                    height: 20
                    visible: root.count > 1
                    text: OrvtarnelFont.iconDelete
                    onClicked: {
                        var view = row.view;
                        Qt.callLater(function() { root.deleteItem(view); });
                    }
                }
            }
        }

        background: Rectangle {
            visible: row.pressed || row.highlighted || row.hovered
            color: row.pressed ? root.listItemPressedBackgroundColor : root.listItemHighlightedBackgroundColor
        }
    }

    popup: T.Popup {
        id: popup

        property bool _transitionRunning: false

        y: root.height
        width: root.width
        padding: 0
        height: visible ? contentItem.implicitHeight : 0

        enter: Transition {
            SequentialAnimation {
                ScriptAction { script: popup._transitionRunning = true }
                ParallelAnimation {
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.popupAnimationDurationInMilliseconds }
                    NumberAnimation {
                        property: "height"; from: 0; to: popup.contentItem.implicitHeight
                        duration: root.popupAnimationDurationInMilliseconds
                    }
                }
                ScriptAction { script: popup._transitionRunning = false }
            }
        }
        exit: Transition {
            SequentialAnimation {
                ScriptAction { script: popup._transitionRunning = true }
                ParallelAnimation {
                    NumberAnimation { property: "opacity"; to: 0; duration: root.popupAnimationDurationInMilliseconds }
                    NumberAnimation { property: "height"; to: 0; duration: root.popupAnimationDurationInMilliseconds }
                }
                ScriptAction { script: popup._transitionRunning = false }
            }
        }

        background: ShadowedRectangle {
            color: root.listBackgroundColor
            shadowBlur: 2
            shadowY: 1
            bottomLeftRadius: 3
            bottomRightRadius: 3
        }

        contentItem: Column {
            clip: popup._transitionRunning

            Item {
                id: listArea
                width: parent.width
                height: (list.count === 0) ? 24 : list.height

                Text {
                    objectName: "emptyModelText"
                    anchors.fill: parent
                    leftPadding: root.leftPadding
                    visible: list.count === 0
                    text: root.emptyModelText
                    font: root.defaultFont
                    color: root.listItemDefaultTextColor
                    verticalAlignment: Text.AlignVCenter
                }

                ListView {
                    id: list

                    objectName: "popupList"
                    width: parent.width
                    height: Math.min(contentHeight, root.maximumNumberOfDisplayedItems * 24)
                    clip: true
                    model: popup.visible ? root.delegateModel : null
                    interactive: height < contentHeight
                    currentIndex: root.highlightedIndex
                    highlightMoveDuration: 0
                    T.ScrollBar.vertical: ZqScrollBar {}
                }
            }

            Item {
                id: footer
                objectName: "systemViewsFooter"
                width: parent.width
                height: 36

                Rectangle {
                    anchors.top: parent.top
                    width: parent.width
                    height: 1
                    color: TarnelTheme.listBackground
                }

                ButtonTextOrange {
                    objectName: "createSystemViewButton"
                    anchors.centerIn: parent
                    text: qsTr("Create new")
                    onClicked: {
                        root.createItem();
                        Qt.callLater(function() {
                            list.positionViewAtEnd();
                            if (list.count > 0)
                                root.forceHighlightedIndex(list.count - 1);
                        });
                    }
                }
            }
        }
    }
}
