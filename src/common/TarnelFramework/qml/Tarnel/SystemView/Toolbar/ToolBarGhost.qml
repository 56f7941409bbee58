import QtQuick
import QtQuick.Controls.impl
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0

// What a dragged toolbar item shows under the pointer: the outline of the instance
// that the drop will create (a tool, a splitter disc or a class box) with its picto
// and label.
Item {
    id: root

    property int type: TarnelSystemViewPluginType.CLASS
    property string label: ""
    property url icon: ""
    property real iconWidth: 20
    property real iconHeight: 20

    readonly property bool isTool: type === TarnelSystemViewPluginType.TOOL
                                   || type === TarnelSystemViewPluginType.GROUP_TOOL
    readonly property bool isSplitter: type === TarnelSystemViewPluginType.SPLITTER
    readonly property bool isClass: type === TarnelSystemViewPluginType.CLASS

    readonly property real _spacing: 7
    // A zoomed ghost renders its picto at a whole multiple of its size, then scales it back.
    readonly property int _iconRenderFactor: Math.max(1, Math.ceil(root.scale))

    width: isTool ? 125 : (isSplitter ? 42 : 250)
    height: (isTool || isSplitter) ? 42 : 80

    BracketFrame {
        id: frame
        objectName: "toolBarGhostFrame"

        anchors.fill: parent
        antialiasing: UISettings.antialiasing
        radius: root.isTool ? 8 : (root.isSplitter ? width / 2 : (root.isClass ? 5 : 8))
        horizontalSegmentsLength: root.isTool ? 3 : 0
        color: root.isSplitter ? TarnelUISketchTheme.grey6
                               : (root.isClass ? SystemViewTheme.instanceColorFor(false, SystemDocumentColor.GREY,
                                                                                  SystemDocumentColorUsage.INSTANCE_DEFAULT_FILL,
                                                                                  SystemViewTheme.palette)
                                               : SystemViewTheme.palette.toolGhostFillColor)
        fuzzyRadius: root.isClass ? 4 : 0
        fuzzyColor: root.isClass ? "#4D1C1D26" : "transparent"
        border.width: root.isTool ? 2 : 0
        border.color: root.isTool ? SystemViewTheme.palette.toolDefaultBorderColor : "transparent"
    }

    Row {
        id: content

        x: root.isClass ? 14 : (root.width - width) / 2
        y: root.isClass ? 8 : (root.height - height) / 2
        spacing: root._spacing

        ColorImage {
            id: picto
            objectName: "toolBarGhostPicto"

            anchors.verticalCenter: parent.verticalCenter
            width: root.iconWidth
            height: root.iconHeight
            visible: !root.isTool && status === Image.Ready
            source: root.icon
            sourceSize: Qt.size(root.iconWidth * root._iconRenderFactor, root.iconHeight * root._iconRenderFactor)
            fillMode: Image.Stretch
            color: labelText.color
        }

        Text {
            id: labelText
            objectName: "toolBarGhostLabel"

            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth,
                            root.width - 2 * root._spacing - (picto.visible ? picto.width + root._spacing : 0))
            visible: !root.isSplitter
            text: root.label
            color: SystemViewTheme.palette.textColor
            elide: Text.ElideRight
            font.family: "Asap Condensed"
            font.weight: Font.DemiBold
            font.pixelSize: root.isClass ? 20 : 15
        }
    }
}
