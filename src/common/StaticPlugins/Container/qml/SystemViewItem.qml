import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Container 1.0

// A container on the canvas: its fill (a colour of the document or an image) at its
// opacity, its border, its name at the top, and the glow of the running agents it holds.
// Zoomed out so that the header hides, a centred label shows the name instead.
GroupToolInstanceViewItem {
    id: root

    readonly property ContainerController controller: (root.instance && root.instance.controller)
                                                      ? root.instance.controller : null
    readonly property real fillOpacity: root.controller ? root.controller.fillOpacity : 0
    readonly property int fillColor: root.controller ? root.controller.fillColor : SystemDocumentColor.NONE
    readonly property int borderColor: root.controller ? root.controller.borderColor : SystemDocumentColor.NONE
    readonly property bool hasFillImage: !!(root.controller && root.controller.hasFillImage)
    readonly property bool showsImage: root.hasFillImage && (root.fillOpacity > 0)
    readonly property bool showsColor: !root.hasFillImage && (root.fillOpacity > 0)
                                       && (root.fillColor !== SystemDocumentColor.NONE)
    readonly property bool showsBorder: root.borderColor !== SystemDocumentColor.NONE
    readonly property bool containsRunningAgents: !!(root.instance && root.instance.containsRunningAgents)
    readonly property bool containsActiveSimulations: !!(root.instance && root.instance.containsActiveSimulations)
    readonly property string name: root.instance ? root.instance.name : ""
    readonly property bool unzoomedHeaderVisible: !root.hideLevel && !root.headerVisible
    readonly property real radius: root.showsColor ? 5 : 0
    // At least one screen pixel once zoomed out.
    readonly property int borderWidth: (root.zoom > 1) ? 1 : Math.ceil(1 / Math.max(root.zoom, 1e-6))

    function _instanceColor(color, usage) {
        return SystemViewTheme.instanceColorFor(root.isAtFirstLevel, color, usage, SystemViewTheme.palette);
    }

    allowsHorizontalResizing: !root.controller || root.controller.allowsHorizontalAndVerticalResizing
    allowsVerticalResizing: !root.controller || root.controller.allowsHorizontalAndVerticalResizing
    allowsCornerResizing: true
    selectionFeedbackRadius: root.radius

    // The glow of the running agents, and the selection fill of a container that shows no colour.
    ZqRectangle {
        id: shadow

        objectName: "shadow"
        anchors.fill: parent
        visible: !root.hideLevel
        radius: root.radius
        color: (root.selected && (!root.showsColor || (root.fillOpacity <= 0)))
               ? root._instanceColor(SystemDocumentColor.NONE, SystemDocumentColorUsage.INSTANCE_SELECTION_FILL)
               : "transparent"
        fuzzyColor: root._instanceColor(root.fillColor, SystemDocumentColorUsage.INSTANCE_AGENT_ON_SHADOW)
        fuzzyRadius: root.containsRunningAgents ? 12 : 0

        Behavior on fuzzyRadius {
            NumberAnimation {
                duration: TarnelTheme.motion.duration.fast
            }
        }
    }

    // The image; the previous one stays until the next is ready.
    Item {
        id: imageFill

        objectName: "imageFill"
        anchors.fill: parent
        visible: root.showsImage && !root.hideLevel
        opacity: root.fillOpacity

        property string _previousSource: ""

        Image {
            id: previousImage

            objectName: "previousImage"
            anchors.fill: parent
            visible: image.status !== Image.Ready
            source: imageFill._previousSource
            fillMode: Image.Stretch
            smooth: true
        }

        Image {
            id: image

            objectName: "image"
            anchors.fill: parent
            asynchronous: true
            source: root.hasFillImage ? root.controller.fillImage : ""
            fillMode: Image.Stretch
            smooth: true

            onStatusChanged: {
                if (image.status === Image.Ready)
                    imageFill._previousSource = image.source;
            }
        }

        // Selected: a half-transparent grey over the image.
        Rectangle {
            objectName: "imageSelection"
            anchors.fill: parent
            visible: root.selected
            color: SystemViewTheme.grey5
            opacity: 0.5
        }
    }

    // The colour.
    Rectangle {
        id: colorFill

        objectName: "colorFill"
        anchors.fill: parent
        visible: root.showsColor && !root.hideLevel
        radius: root.radius
        antialiasing: UISettings.antialiasing
        color: root.selected
               ? SystemViewTheme.alphaCompositingWithBackground(root.fillColor, root.fillOpacity,
                                                                SystemViewTheme.palette)
               : SystemViewTheme.colorWithOpacity(root.fillColor, root.fillOpacity, SystemViewTheme.palette)
    }

    // The border, hidden while the selection shows.
    Rectangle {
        id: borderOutline

        objectName: "border"
        anchors.fill: parent
        visible: root.showsBorder && !root.selected && !root.hideLevel
        radius: root.radius
        antialiasing: UISettings.antialiasing
        color: "transparent"
        border.width: root.borderWidth
        border.color: SystemViewTheme.colorWithOpacity(root.borderColor, 1.0, SystemViewTheme.palette)
    }

    // The name at the top.
    Item {
        id: header

        objectName: "header"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            margins: 8
        }
        height: nameLabel.height
        visible: root.headerVisible

        Text {
            id: nameLabel

            objectName: "nameLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: "Asap Condensed"
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: SystemViewTheme.palette.textColor
            style: root.showsImage ? Text.Outline : Text.Normal
            styleColor: SystemViewTheme.palette.windowColor
            text: root.name

            HoverHandler {
                id: nameHover
            }

            ZqSharedTooltip.text: root.name
            ZqSharedTooltip.delay: 250
            ZqSharedTooltip.visible: nameHover.hovered && nameLabel.truncated && !root.dragged
        }
    }

    // The name in the place of the header while the container is too small on screen.
    Item {
        id: unzoomedHeader

        objectName: "unzoomedHeader"
        anchors.fill: parent
        visible: root.unzoomedHeaderVisible

        readonly property real textScale: (root.isAtFirstLevel || !root.instance || !root.instance.parentGroup())
                                          ? 1 : 1 / Math.max(root.instance.parentGroup().contentScale, 1e-6)

        Rectangle {
            objectName: "unzoomedRunningFeedback"
            anchors.fill: parent
            radius: 3
            visible: root.containsRunningAgents
            color: root._instanceColor(root.fillColor,
                                       SystemDocumentColorUsage.INSTANCE_UNZOOMED_CONTAINS_ON_AGENTS_FEEDBACK)
        }

        SeamlessHatchPattern {
            objectName: "unzoomedHatch"
            anchors.fill: parent
            running: root.containsActiveSimulations && root.unzoomedHeaderVisible
            source: "qrc:/resources/svg/light-hatch-pattern.svg"
            sourceSize: Qt.size(60, 60)
            opacity: SystemViewTheme.isDark ? 0.2 : 0.7
        }

        Text {
            id: unzoomedLabel

            objectName: "unzoomedLabel"
            anchors.centerIn: parent
            width: Math.max(0, (unzoomedHeader.width - 2 * 14) / unzoomedHeader.textScale)
            scale: unzoomedHeader.textScale
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: "Asap Condensed"
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: root.containsRunningAgents ? SystemViewTheme.palette.activeTextColor
                                              : SystemViewTheme.palette.textColor
            text: root.name

            HoverHandler {
                id: unzoomedHover
            }

            ZqSharedTooltip.text: root.name
            ZqSharedTooltip.delay: 250
            ZqSharedTooltip.visible: unzoomedHover.hovered && unzoomedLabel.truncated && !root.dragged
        }
    }
}
