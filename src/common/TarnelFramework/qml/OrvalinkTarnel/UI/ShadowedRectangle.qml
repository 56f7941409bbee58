import QtQuick
import OrvalinkTarnel.UI 1.0
import ZqQuick 1.0

// Rectangle with per-corner radii and a soft drop shadow; its children go into the content
// rectangle, which fills the item.
Item {
    id: root

    default property alias contentData: contentRectangle.data

    property alias topLeftRadius: contentRectangle.topLeftRadius
    property alias topRightRadius: contentRectangle.topRightRadius
    property alias bottomRightRadius: contentRectangle.bottomRightRadius
    property alias bottomLeftRadius: contentRectangle.bottomLeftRadius
    property alias clip: contentRectangle.clip
    property color color: "white"
    property alias border: contentRectangle.border
    property bool shadowVisible: true
    property color shadowColor: "#80000000"
    property int shadowX: 0
    property int shadowY: 0
    property int shadowBlur: 4
    property int shadowSpread: 0

    // Geometry of the shadow: anchored to the item with these margins, corner radii one
    // pixel under the content's, soft edge grown from the blur. A negative margin means the
    // body shows past the item, so it is filled instead of leaving only the soft edge.
    readonly property real shadowTopMargin: (shadowBlur - 1) + shadowY - shadowSpread
    readonly property real shadowBottomMargin: (shadowBlur - 1) - shadowY - shadowSpread
    readonly property real shadowLeftMargin: (shadowBlur - 1) + shadowX - shadowSpread
    readonly property real shadowRightMargin: (shadowBlur - 1) - shadowX - shadowSpread
    readonly property real shadowFuzzyRadius: Math.max(0, 2 * shadowBlur - 1)
    readonly property bool shadowHasNegativeMargin: shadowTopMargin < 0 || shadowBottomMargin < 0
                                                    || shadowLeftMargin < 0 || shadowRightMargin < 0
    readonly property bool shadowDrawn: shadowVisible && (shadowFuzzyRadius > 0 || shadowHasNegativeMargin)
    readonly property bool shadowFilled: shadowHasNegativeMargin

    // Behind the content.
    ZqRectangle {
        id: shadowRectangle
        objectName: "shadow"
        anchors.fill: parent
        anchors.topMargin: root.shadowTopMargin
        anchors.bottomMargin: root.shadowBottomMargin
        anchors.leftMargin: root.shadowLeftMargin
        anchors.rightMargin: root.shadowRightMargin
        visible: root.shadowDrawn
        antialiasing: UISettings.antialiasing
        topLeftRadius: Math.max(0, root.topLeftRadius + root.shadowSpread - 1)
        topRightRadius: Math.max(0, root.topRightRadius + root.shadowSpread - 1)
        bottomRightRadius: Math.max(0, root.bottomRightRadius + root.shadowSpread - 1)
        bottomLeftRadius: Math.max(0, root.bottomLeftRadius + root.shadowSpread - 1)
        color: root.shadowFilled ? root.shadowColor : "transparent"
        fuzzyRadius: root.shadowFuzzyRadius
        fuzzyColor: root.shadowColor
    }

    ZqRectangle {
        id: contentRectangle
        objectName: "content"
        anchors.fill: parent
        antialiasing: UISettings.antialiasing
        color: root.color
        border.width: 0
    }
}
