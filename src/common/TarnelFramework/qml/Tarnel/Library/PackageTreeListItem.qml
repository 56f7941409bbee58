import QtQuick 2.15
import ZqQuick 1.0
import Tarnel.UI.Sketch 1.0 as S
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel 1.0

// One row of a library package tree: indentation marks, expander, icon and name,
// the hover actions of the plug-in and, on the root row, the add button. Keys
// and taps go to the tree's controller; depth 0 marks the root row, which is
// never selected.
Item {
    id: root

    property ListView listViewToAutoScroll: ListView.view
    property TarnelLibraryPackageTreeController controller: null
    property TarnelLibraryPackageTreeItem packageTreeItem: null
    property var packageOrElement: null
    property bool isPackage: root.packageOrElement ? root.packageOrElement.isPackage : false
    property bool isRootPackage: false
    property int depth: 0
    property bool showIcon: true
    property int icon: SystemDocumentIcon.ICON_CLASS
    property string name: ""
    property bool selected: false
    property bool highlightForDrag: false
    property alias overlayActionsSpace: actionsSpace
    property bool enableOverlay: false
    property string overlayTag: ""
    property bool isExpandable: false
    property bool isExpanded: false
    property font elementFont: Qt.font({ family: "Asap Condensed", pixelSize: 16, weight: Font.Bold })
    property bool useDefaultDropArea: true

    readonly property bool hovered: hoverHandler.hovered
    readonly property bool pressed: tapHandler.pressed

    signal createRootPackageOrElement()

    implicitWidth: 290
    implicitHeight: 30

    Keys.onUpPressed: event => {
        if (root.controller && root.packageTreeItem)
            root.controller.selectPreviousPackageTreeItem(root.packageTreeItem, (event.modifiers & Qt.ShiftModifier) !== 0)
    }
    Keys.onDownPressed: event => {
        if (root.controller && root.packageTreeItem)
            root.controller.selectNextPackageTreeItem(root.packageTreeItem, (event.modifiers & Qt.ShiftModifier) !== 0)
    }
    Keys.onRightPressed: {
        if (root.controller)
            root.controller.expandSelectedTreeItem()
    }
    Keys.onLeftPressed: {
        if (root.controller)
            root.controller.collapseSelectedTreeItem()
    }
    Keys.onDeletePressed: {
        if (root.controller)
            root.controller.deleteSelectedPackageTreeItem()
    }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace && root.controller) {
            root.controller.deleteSelectedPackageTreeItem()
            event.accepted = true
        }
    }

    Rectangle {
        id: background
        objectName: "background"
        anchors.fill: parent
        color: root.highlightForDrag ? TarnelTheme.orange2
             : root.selected ? TarnelTheme.white
             : root.pressed ? TarnelTheme.orvcolorOver
             : root.hovered ? TarnelTheme.orvcolorOver
             : TarnelTheme.listBackground
        opacity: root.highlightForDrag ? 0.6
               : root.selected ? 1
               : root.pressed ? 0.5
               : root.hovered ? 0.25 : 1
    }

    HoverHandler {
        id: hoverHandler
        enabled: root.depth > 0 && !DragNDropUtils.dragInProgress
    }

    TapHandler {
        id: tapHandler
        enabled: root.depth > 0
        onTapped: (eventPoint, button) => {
            if (!root.controller || !root.packageTreeItem)
                return
            const modifiers = tapHandler.point.modifiers
            if (modifiers & Qt.ControlModifier) {
                root.controller.multipleControlSelectPackageTreeItem(root.packageTreeItem)
            } else if (modifiers & Qt.ShiftModifier) {
                root.controller.multipleShiftSelectPackageTreeItem(root.packageTreeItem)
            } else {
                root.forceActiveFocus()
                root.controller.selectPackageTreeItem(root.packageTreeItem)
            }
        }
    }

    Row {
        id: indentation
        objectName: "indentation"
        anchors.left: parent.left
        height: parent.height

        Repeater {
            model: root.depth
            delegate: Item {
                width: index === 0 ? 12 : 16
                height: indentation.height

                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: root.selected ? TarnelTheme.grey3 : TarnelTheme.grey6
                }
            }
        }
    }

    RadioExpanderLeftPanel {
        id: expander
        objectName: "expander"
        anchors.left: indentation.right
        anchors.leftMargin: root.depth > 0 ? 4 : 0
        anchors.verticalCenter: parent.verticalCenter
        visible: root.isExpandable
        checked: root.isExpanded
        textColor: root.selected && !root.highlightForDrag ? TarnelTheme.grey7 : TarnelTheme.white
        onToggled: {
            if (!root.controller || !root.packageTreeItem || !root.packageTreeItem.isExpandable)
                return
            if (checked)
                root.controller.expandPackageTreeItem(root.packageTreeItem)
            else
                root.controller.collapsePackageTreeItem(root.packageTreeItem)
        }
    }

    Text {
        id: iconText
        objectName: "icon"
        anchors.left: expander.visible ? expander.right : indentation.right
        anchors.leftMargin: expander.visible ? 0 : 28
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showIcon && !root.isRootPackage && root.depth > 0
        font: OrvsystemFont.font
        text: OrvsystemFont.iconEnumValueToText(root.icon)
        color: root.icon === SystemDocumentIcon.ICON_ORV ? TarnelTheme.orange2 : nameText.color
    }

    Text {
        id: nameText
        objectName: "name"
        anchors.left: iconText.visible ? iconText.right : (expander.visible ? expander.right : indentation.right)
        anchors.leftMargin: 4
        anchors.right: root.depth === 0 ? addButton.left : actionsSpace.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: root.name
        font: root.depth === 0 ? Qt.font({ family: "Asap Condensed", pixelSize: 19, weight: Font.Bold })
            : root.isPackage ? Qt.font({ family: "Asap Condensed", pixelSize: 17 })
            : root.elementFont
        color: root.selected && !root.highlightForDrag ? TarnelTheme.grey7 : TarnelTheme.white
    }

    Item {
        id: actionsSpace
        objectName: "overlayActionsSpace"

        readonly property var packageOrElement: root.packageOrElement
        readonly property bool isSelected: root.selected

        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: actionsSpace.ZqOverlayItem.item ? actionsSpace.ZqOverlayItem.item.implicitWidth : 0
        height: parent.height

        ZqOverlayItem.group: "hover"
        ZqOverlayItem.tag: root.overlayTag
        ZqOverlayItem.enabled: root.enableOverlay && !DragNDropUtils.dragInProgress
        ZqOverlayItem.visible: root.hovered || actionsSpace.ZqOverlayItem.itemCustomFlag
    }

    S.ButtonIconDark {
        id: addButton
        objectName: "addButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: root.depth === 0
        width: visible ? implicitWidth : 0
        text: OrvtarnelFont.iconCreate
        onClicked: root.createRootPackageOrElement()
    }

    Rectangle {
        objectName: "selectionSeparator"
        anchors.right: parent.right
        width: 1
        height: parent.height
        visible: root.depth === 0 && root.selected
        color: TarnelTheme.grey6
    }

    PackageTreeDropArea {
        objectName: "dropArea"
        anchors.fill: parent
        enabled: root.useDefaultDropArea
        listViewToAutoScroll: root.listViewToAutoScroll
        controller: root.controller
        packageTreeItem: root.packageTreeItem
    }
}
