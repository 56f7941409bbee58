import QtQuick
import QtQuick.Controls as C
import QtQuick.Controls.impl
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import ZqQuick 1.0

// A sub-group in a toolbar popup: a row with the group's icon, name and an arrow,
// whose own popup opens to its right while the row or that popup is hovered.
Item {
    id: root

    property bool onlyItemsUsableInPatterns: false
    property QtObject group: null
    property Item ghostOverlay: C.Overlay.overlay
    property real ghostZoom: 1
    property bool isLast: false

    readonly property string label: (group !== null) ? group.name : ""
    readonly property url icon: (group !== null) ? group.icon : ""
    readonly property bool hovered: buttonArea.containsMouse || popup.isHovered
    readonly property bool dragInProgress: popup.dragInProgress
    readonly property alias popup: popup

    readonly property bool _showsHovered: hovered && !dragInProgress

    signal createInstanceFromPluginAt(QtObject plugin, real x, real y)

    height: 30
    implicitWidth: Math.max(100, labelText.x + labelText.implicitWidth + 12 + arrow.width + 4)

    function _updatePopup() {
        if (root.hovered || root.dragInProgress)
            popup.open();
        else
            popup.close();
    }

    onHoveredChanged: _updatePopup()
    onDragInProgressChanged: {
        // A drag that ends off the row closes the chain from here.
        if (!dragInProgress && !buttonArea.containsMouse)
            popup.close();
        else
            _updatePopup();
    }

    ZqRectangle {
        id: background
        objectName: "toolBarItemBackground"

        anchors.fill: parent
        antialiasing: false
        bottomRightRadius: root.isLast ? 3 : 0
        color: root._showsHovered ? TarnelUISketchTheme.grey8 : TarnelUISketchTheme.grey7
    }

    ColorImage {
        id: iconImage
        objectName: "toolBarItemIcon"

        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        sourceSize: Qt.size(18, 18)
        fillMode: Image.PreserveAspectFit
        cache: false
        source: root.visible ? root.icon : ""
        color: TarnelUISketchTheme.white
    }

    Text {
        id: labelText
        objectName: "toolBarItemLabel"

        x: iconImage.x + iconImage.width + 14
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - x - 12 - arrow.width - 4)
        text: root.label
        elide: Text.ElideRight
        color: TarnelUISketchTheme.white
        font.family: "Asap Condensed"
        font.pixelSize: 14
        font.bold: true
    }

    Text {
        id: arrow
        objectName: "toolBarItemArrow"

        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        rotation: -90
        text: OrvtarnelFont.iconArrowDown
        color: root._showsHovered ? TarnelUISketchTheme.white : TarnelUISketchTheme.grey5
        font.family: OrvtarnelFont.family
        font.pixelSize: 12
    }

    MouseArea {
        id: buttonArea
        objectName: "toolBarSubGroupButton"

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton

        // Back on the row while still counted as hovered: open again what a drag closed.
        onContainsMouseChanged: {
            if (containsMouse)
                root._updatePopup();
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
