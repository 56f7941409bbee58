import QtQuick 2.15
import ZqQuick 1.0
import ToolboxRichtext.Sketch 1.0 as ToolboxRichtextSketch

// Rectangle with per-corner radii and a soft drop shadow; its children go into the
// content rectangle, which fills the item.
Item {
    id: root

    default property alias contentData: contentRectangle.data

    property alias topLeftRadius: contentRectangle.topLeftRadius
    property alias topRightRadius: contentRectangle.topRightRadius
    property alias bottomRightRadius: contentRectangle.bottomRightRadius
    property alias bottomLeftRadius: contentRectangle.bottomLeftRadius
    property alias clip: contentRectangle.clip
    property alias color: contentRectangle.color
    property alias border: contentRectangle.border
    property alias shadowVisible: shadowRectangle.visible
    property alias shadowColor: shadowRectangle.fuzzyColor
    property int shadowX: 0
    property int shadowY: 0
    property int shadowBlur: 4
    property int shadowSpread: 0

    // Behind the content, anchored with these margins; a negative margin shows the shadow's
    // body past the item, so it is filled instead of leaving only the soft edge.
    ZqRectangle {
        id: shadowRectangle

        readonly property bool hasNegativeMargin: anchors.topMargin < 0 || anchors.bottomMargin < 0
                                                  || anchors.leftMargin < 0 || anchors.rightMargin < 0

        objectName: "shadow"
        anchors.fill: parent
        anchors.topMargin: (root.shadowBlur - 1) + root.shadowY - root.shadowSpread
        anchors.bottomMargin: (root.shadowBlur - 1) - root.shadowY - root.shadowSpread
        anchors.leftMargin: (root.shadowBlur - 1) + root.shadowX - root.shadowSpread
        anchors.rightMargin: (root.shadowBlur - 1) - root.shadowX - root.shadowSpread
        antialiasing: root.antialiasing
        topLeftRadius: Math.max(0, root.topLeftRadius + root.shadowSpread - 1)
        topRightRadius: Math.max(0, root.topRightRadius + root.shadowSpread - 1)
        bottomRightRadius: Math.max(0, root.bottomRightRadius + root.shadowSpread - 1)
        bottomLeftRadius: Math.max(0, root.bottomLeftRadius + root.shadowSpread - 1)
        fuzzyRadius: Math.max(0, 2 * root.shadowBlur - 1)
        fuzzyColor: ToolboxRichtextSketch.ToolboxRichtextSketchTheme.black50
        color: hasNegativeMargin ? fuzzyColor : "transparent"
        visible: fuzzyRadius > 0 || hasNegativeMargin
    }

    ZqRectangle {
        id: contentRectangle
        objectName: "content"
        anchors.fill: parent
        antialiasing: root.antialiasing
    }
}
