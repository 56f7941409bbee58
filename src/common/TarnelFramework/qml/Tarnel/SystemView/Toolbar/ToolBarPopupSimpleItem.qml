import QtQuick
import QtQuick.Controls as C
import QtQuick.Controls.impl
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import ZqQuick 1.0

// One plug-in in a toolbar popup: icon, name and warning mark on a row; a click or a
// drag asks for an instance, as from the toolbar itself.
Item {
    id: root

    property QtObject plugin: null
    property string label: (plugin !== null) ? plugin.name : ""
    property url icon: (plugin !== null) ? plugin.toolbarIcon : ""
    property string warning: (plugin !== null) ? plugin.toolbarWarning : ""
    property Item ghostParent: C.Overlay.overlay
    property real ghostZoom: 1
    property string ghostLabel: label
    property url ghostIcon: icon
    property alias ghostIconWidth: dragArea.ghostIconWidth
    property alias ghostIconHeight: dragArea.ghostIconHeight
    property bool isLast: false

    readonly property bool hovered: dragArea.hovered
    readonly property bool dragInProgress: dragArea.dragInProgress

    signal clicked()
    signal ghostDroppedAt(real x, real y)

    height: 30
    implicitWidth: Math.max(100, labelText.x + labelText.implicitWidth + labelText.rightMargin)

    ZqRectangle {
        id: background
        objectName: "toolBarItemBackground"

        anchors.fill: parent
        antialiasing: false
        bottomRightRadius: root.isLast ? 3 : 0
        color: dragArea.pressed ? TarnelUISketchTheme.grey10
                                : (root.hovered ? TarnelUISketchTheme.grey8 : TarnelUISketchTheme.grey7)
    }

    // Not cached, and loaded again each time the item shows: a move to another
    // screen or a change of resolution then renders it anew.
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

        readonly property real rightMargin: 12 + (warningMark.visible ? warningMark.width : 0)

        x: iconImage.x + iconImage.width + 14
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - x - rightMargin)
        text: root.label
        elide: Text.ElideRight
        color: TarnelUISketchTheme.white
        font.family: "Asap Condensed"
        font.pixelSize: 14
        font.bold: true
    }

    ToolBarItemDragArea {
        id: dragArea

        anchors.fill: parent
        plugin: root.plugin
        ghostParent: root.ghostParent
        ghostZoom: root.ghostZoom
        ghostLabel: root.ghostLabel
        ghostIcon: root.ghostIcon

        onClicked: root.clicked()
        onGhostDroppedAt: (x, y) => root.ghostDroppedAt(x, y)
    }

    // Inside a popup, the controls tooltip shows above the popup.
    Item {
        id: warningMark
        objectName: "toolBarItemWarning"

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        visible: root.warning !== ""

        ZqControlsTooltip.text: root.warning
        ZqControlsTooltip.visible: warningHover.hovered
        ZqControlsTooltip.delay: 300

        Image {
            anchors.centerIn: parent
            width: 16
            height: 16
            sourceSize: Qt.size(16, 16)
            source: "qrc:/resources/svg/icon/warning.svg"
        }

        HoverHandler {
            id: warningHover
        }
    }
}
