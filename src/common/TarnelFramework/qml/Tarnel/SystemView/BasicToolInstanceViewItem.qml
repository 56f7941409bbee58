import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// What the view of every tool has in common: its colours and border, and the actions
// overlay it asks for while selected or hovered. Plug-ins derive their views from it
// (usually through ToolInstanceViewItem, which draws the standard frame).
BaseToolInstanceViewRootItem {
    id: root

    default property alias contents: inner.data

    property color color: SystemViewTheme.palette.toolDefaultFillColor
    property bool borderVisible: root.hovered || root.selected
    // At least one screen pixel once zoomed out.
    property int borderWidth: (root.zoom > 0.5) ? (root.selected ? 3 : 2) : Math.ceil(1 / Math.max(root.zoom, 1e-6))
    property color borderColor: root.selected ? SystemViewTheme.palette.toolSelectedBorderColor
                                              : (root.hovered ? SystemViewTheme.palette.toolHoveredBorderColor
                                                              : SystemViewTheme.palette.toolDefaultBorderColor)
    property real cornerRadius: 8
    property real cornerWidth: 11

    // The pointer is on the overlay shown for this tool.
    readonly property bool _overlayHasPointer: root.ZqOverlayItem.itemCustomFlag

    ZqOverlayItem.enabled: !!root.instance
    ZqOverlayItem.visible: root.selected || root.realHovered || root._overlayHasPointer
    ZqOverlayItem.group: root.selected ? "actions_and_resize" : "actions"
    ZqOverlayItem.tag: root.locked ? "locked_tool" : "tool"
    ZqOverlayItem.opacity: root.dragged ? 0 : 1

    showDraggableHeader: (root.ZqOverlayItem.item !== null) && (!root.selected || !root.allowsVerticalResizing)
    forceHovered: root._overlayHasPointer

    Item {
        id: inner

        anchors.fill: parent
    }
}
