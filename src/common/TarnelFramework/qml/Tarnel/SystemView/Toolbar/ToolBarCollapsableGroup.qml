import QtQuick
import QtQuick.Controls as C
import QtQuick.Templates as T
import QtQuick.Controls.impl
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel 1.0
import Tarnel.UI.Sketch 1.0
import ZqQuick 1.0

// A collapsed toolbar group: one button with the group's icon whose popup, at its
// right, lists the group's plug-ins and sub-groups while the button or the popup is
// hovered. Shown only while the group has plug-ins.
Item {
    id: root

    property bool onlyItemsUsableInPatterns: false
    property QtObject group: null
    property Item ghostOverlay: C.Overlay.overlay
    property real ghostZoom: 1
    property bool isFirst: true
    property bool isLast: true
    property url icon: (group !== null) ? group.icon : ""

    readonly property bool hovered: button.hovered || popup.isHovered
    readonly property bool dragInProgress: popup.dragInProgress
    readonly property alias popup: popup

    readonly property bool _showsHovered: hovered && !dragInProgress

    signal createInstanceFromPluginAt(QtObject plugin, real x, real y)

    function _updatePopup() {
        if (root.hovered || root.dragInProgress)
            popup.open();
        else
            popup.close();
    }

    width: 54
    height: TarnelTheme.toolbarDefaultItemHeight
    visible: pluginsOfGroup.count > 0

    onHoveredChanged: _updatePopup()
    onDragInProgressChanged: {
        // A drag that ends off the button closes the popup.
        if (!dragInProgress && !button.hovered)
            popup.close();
        else
            _updatePopup();
    }

    SortFilterTarnelSystemViewPluginsAndGroupsInGroup {
        id: pluginsOfGroup

        sourceModel: PluginManager.systemViewPlugins
        group: root.group
        usableInPatternsOnly: root.onlyItemsUsableInPatterns
    }

    T.AbstractButton {
        id: button
        objectName: "toolBarGroupButton"

        anchors.fill: parent
        hoverEnabled: true
        focusPolicy: Qt.NoFocus

        // Back on the button while still counted as hovered: open again what a drag closed.
        onHoveredChanged: {
            if (hovered)
                root._updatePopup();
        }

        background: ZqRectangle {
            objectName: "toolBarItemBackground"

            antialiasing: false
            topRightRadius: root.isFirst ? 3 : 0
            bottomRightRadius: root.isLast ? 3 : 0
            color: root._showsHovered ? TarnelUISketchTheme.grey8 : TarnelUISketchTheme.grey7
        }

        contentItem: Item {
            ColorImage {
                objectName: "toolBarItemIcon"

                anchors.centerIn: parent
                width: 22
                height: 22
                sourceSize: Qt.size(22, 22)
                fillMode: Image.PreserveAspectFit
                source: root.icon
                color: TarnelUISketchTheme.white
            }

            Text {
                objectName: "toolBarItemArrow"

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                rotation: -90
                text: OrvtarnelFont.iconArrowDown
                color: root._showsHovered ? TarnelUISketchTheme.white : TarnelUISketchTheme.grey5
                font.family: OrvtarnelFont.family
                font.pixelSize: 12
            }
        }
    }

    ToolBarPopup {
        id: popup

        x: root.width - 1
        y: (root.height - height) / 2
        onlyItemsUsableInPatterns: root.onlyItemsUsableInPatterns
        group: root.group
        ghostOverlay: root.ghostOverlay
        ghostZoom: root.ghostZoom

        onCreateInstanceFromPluginAt: (plugin, x, y) => root.createInstanceFromPluginAt(plugin, x, y)
    }
}
