import QtQuick
import QtQuick.Controls as C
import QtQuick.Controls.impl
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import ZqQuick 1.0

// One item of the toolbar itself: the plug-in's icon, its name shown beside the
// toolbar while hovered, and its warning mark; a click or a drag asks for an instance.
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
    property bool isFirst: false
    property bool isLast: false

    readonly property bool hovered: dragArea.hovered
    readonly property bool dragInProgress: dragArea.dragInProgress

    signal clicked()
    signal ghostDroppedAt(real x, real y)

    width: 54
    height: TarnelTheme.toolbarDefaultItemHeight

    ZqRectangle {
        id: background
        objectName: "toolBarItemBackground"

        anchors.fill: parent
        antialiasing: false
        topRightRadius: root.isFirst ? 3 : 0
        bottomRightRadius: root.isLast ? 3 : 0
        color: dragArea.pressed ? TarnelUISketchTheme.grey10
                                : (root.hovered ? TarnelUISketchTheme.grey8 : TarnelUISketchTheme.grey7)
    }

    ColorImage {
        id: iconImage
        objectName: "toolBarItemIcon"

        anchors.centerIn: parent
        width: 22
        height: 22
        sourceSize: Qt.size(22, 22)
        fillMode: Image.PreserveAspectFit
        source: root.icon
        color: TarnelUISketchTheme.white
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

    // The name, outside the toolbar.
    Text {
        id: labelText
        objectName: "toolBarItemLabel"

        x: root.width + 14
        anchors.verticalCenter: parent.verticalCenter
        visible: opacity > 0
        opacity: root.hovered ? 1 : 0
        text: root.label
        color: TarnelUISketchTheme.white
        style: Text.Outline
        styleColor: TarnelUISketchTheme.grey9
        font.family: "Asap Condensed"
        font.pixelSize: 15
        font.bold: true

        Behavior on opacity {
            NumberAnimation {
                duration: TarnelTheme.motion.duration.fast
            }
        }
    }

    Item {
        id: warningMark
        objectName: "toolBarItemWarning"

        x: root.width - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        visible: root.warning !== ""

        ZqSharedTooltip.text: root.warning
        ZqSharedTooltip.visible: warningHover.hovered
        ZqSharedTooltip.delay: 300
        ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
        ZqSharedTooltip.horizontalAlignmentOffset: 6
        ZqSharedTooltip.verticalAlignment: Qt.AlignVCenter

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
