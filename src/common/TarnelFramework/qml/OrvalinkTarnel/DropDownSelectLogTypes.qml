import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel
import OrvalinkTarnel.UI
import Tarnel.UI.Sketch

// Level filter of a log view: a button that tells how many levels are shown and opens
// a list of check boxes, one per level, under an "All types" box.
Item {
    id: root

    // AbstractZqEnumListModel of the levels that can be chosen.
    property var possibleTypes: null
    // Values of the levels shown.
    property var selectedTypes: []

    readonly property bool allTypesSelected: {
        if (!possibleTypes || possibleTypes.count === 0)
            return false;
        for (let i = 0; i < possibleTypes.count; ++i) {
            if (!isSelected(possibleTypes.getValue(i)))
                return false;
        }
        return true;
    }
    readonly property int selectedCount: selectedTypes ? selectedTypes.length : 0
    readonly property string buttonText: allTypesSelected
                                         ? qsTr("- All types selected -")
                                         : (selectedCount > 1 ? qsTr("- %1 types selected -").arg(selectedCount)
                                                              : qsTr("- %1 type selected -").arg(selectedCount))
    readonly property alias popup: popup

    signal selectAll()
    signal unselectAll()
    signal selectType(int type)
    signal unselectType(int type)

    function typeToColor(type) {
        return TarnelTheme.logTrace;
    }

    function isSelected(type) {
        return selectedTypes ? (selectedTypes.indexOf(type) >= 0) : false;
    }

    width: 200
    height: 25

    onVisibleChanged: {
        if (!visible)
            popup.close();
    }

    Rectangle {
        id: button
        objectName: "dropDownButton"
        anchors.fill: parent
        radius: 3
        color: buttonMouseArea.pressed ? TarnelTheme.listPressed
                                       : (buttonMouseArea.containsMouse ? TarnelTheme.listOver : TarnelTheme.orvcolorBackground)
        border.width: popup.opened ? 1 : 0
        border.color: TarnelTheme.orvcolorOrange1

        Text {
            id: buttonLabel
            objectName: "dropDownText"
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 24
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: TarnelTheme.listTextNormal
            font: Qt.font({ family: "Asap", pixelSize: 13, styleName: "Medium", weight: Font.Medium })
            text: root.buttonText
        }

        Text {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            color: TarnelTheme.listTextNormal
            font.pixelSize: 10
            text: popup.opened ? "\u25B2" : "\u25BC"
        }

        MouseArea {
            id: buttonMouseArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                if (popup.opened)
                    popup.close();
                else
                    popup.open();
            }
        }
    }

    T.Popup {
        id: popup
        objectName: "dropDownPopup"
        y: root.height
        width: root.width
        padding: 4
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent

        background: Rectangle {
            color: TarnelTheme.orvcolorBackground
            radius: 3
            border.width: 1
            border.color: TarnelTheme.listOver
        }

        contentItem: Column {
            CheckboxDark {
                id: allTypesCheckbox
                objectName: "allTypesCheckbox"
                width: parent.width
                text: qsTr("All types")
                checked: root.allTypesSelected
                onClicked: {
                    if (root.allTypesSelected)
                        root.unselectAll();
                    else
                        root.selectAll();
                }
            }

            Repeater {
                model: root.possibleTypes

                CheckboxDark {
                    objectName: "typeCheckbox_" + model.name
                    width: parent ? parent.width : 0
                    text: model.name
                    checked: root.isSelected(model.value)
                    defaultText.color: root.typeToColor(model.value)
                    checkedDefaultText.color: root.typeToColor(model.value)
                    onClicked: {
                        if (root.isSelected(model.value))
                            root.unselectType(model.value);
                        else
                            root.selectType(model.value);
                    }
                }
            }
        }
    }
}
