import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import ZqQuick 1.0
import Tarnel.UI.Sketch 1.0 as S
import OrvalinkTarnel.UI 1.0

// Hover actions of a library row: open, a menu of the plug-in's actions, and add.
// The target row's space exposes `isSelected`, which switches to the light buttons.
ZqOverlayItem {
    id: root

    property bool showAddButton: true
    property list<Controls.Action> menuContentData

    readonly property bool _light: root.target !== null && root.target.isSelected === true

    signal openClicked()
    signal addClicked()

    reparent: true
    implicitWidth: buttons.implicitWidth
    implicitHeight: 24
    customFlag: menu.opened

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 24

        Item {
            width: 24
            height: 24

            S.ButtonIconDark {
                objectName: "openButton"
                anchors.fill: parent
                visible: !root._light
                text: OrvtarnelFont.iconOpenWindow
                onClicked: root.openClicked()
            }
            S.ButtonIcon {
                objectName: "openButtonLight"
                anchors.fill: parent
                visible: root._light
                text: OrvtarnelFont.iconOpenWindow
                onClicked: root.openClicked()
            }
        }

        Item {
            width: 24
            height: 24

            S.ButtonIconDark {
                objectName: "menuButton"
                anchors.fill: parent
                visible: !root._light
                text: OrvtarnelFont.iconMenu
                onClicked: menu.opened ? menu.close() : menu.open()
            }
            S.ButtonIcon {
                objectName: "menuButtonLight"
                anchors.fill: parent
                visible: root._light
                text: OrvtarnelFont.iconMenu
                onClicked: menu.opened ? menu.close() : menu.open()
            }

            S.MenuDark {
                id: menu
                objectName: "menu"
                y: parent.height
                contentData: root.menuContentData
            }
        }

        Item {
            objectName: "addButtonSpace"
            width: 24
            height: 24
            visible: root.showAddButton

            S.ButtonIconDark {
                objectName: "addButton"
                anchors.fill: parent
                visible: !root._light
                text: OrvtarnelFont.iconCreate
                onClicked: root.addClicked()
            }
            S.ButtonIcon {
                objectName: "addButtonLight"
                anchors.fill: parent
                visible: root._light
                text: OrvtarnelFont.iconCreate
                onClicked: root.addClicked()
            }
        }
    }
}
