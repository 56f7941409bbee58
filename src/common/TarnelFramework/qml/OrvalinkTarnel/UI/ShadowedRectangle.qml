import QtQuick
import OrvalinkTarnel.UI 1.0

// Rectangle with per-corner radii and a soft drop shadow; its children go into the content
// rectangle, which fills the item.
Item {
    id: root

    default property alias contentData: contentRectangle.data

    property real topLeftRadius: 0
    property real topRightRadius: 0
    property real bottomRightRadius: 0
    property real bottomLeftRadius: 0
    property alias clip: contentRectangle.clip
    property color color: "white"
    property alias border: borderHolder.border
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

    readonly property bool _uniformRadii: topLeftRadius === topRightRadius && topLeftRadius === bottomRightRadius
                                          && topLeftRadius === bottomLeftRadius

    // Holds the border settings, which either the plain rectangle or the painted outline draws.
    Rectangle {
        id: borderHolder
        visible: false
        border.width: 0
    }

    // Plain rectangle while the four radii agree; per-corner outlines are painted.
    Rectangle {
        id: contentRectangle
        anchors.fill: parent
        antialiasing: UISettings.antialiasing
        radius: root._uniformRadii ? root.topLeftRadius : 0
        color: root._uniformRadii ? root.color : "transparent"
        border.color: borderHolder.border.color
        border.width: root._uniformRadii ? borderHolder.border.width : 0

        Canvas {
            id: cornerCanvas
            anchors.fill: parent
            z: -1
            visible: !root._uniformRadii
            antialiasing: contentRectangle.antialiasing

            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                const w = width, h = height;
                const limit = Math.min(w, h) / 2;
                const tl = Math.min(root.topLeftRadius, limit), tr = Math.min(root.topRightRadius, limit);
                const br = Math.min(root.bottomRightRadius, limit), bl = Math.min(root.bottomLeftRadius, limit);
                ctx.beginPath();
                ctx.moveTo(tl, 0);
                ctx.lineTo(w - tr, 0);
                ctx.arcTo(w, 0, w, tr, tr);
                ctx.lineTo(w, h - br);
                ctx.arcTo(w, h, w - br, h, br);
                ctx.lineTo(bl, h);
                ctx.arcTo(0, h, 0, h - bl, bl);
                ctx.lineTo(0, tl);
                ctx.arcTo(0, 0, tl, 0, tl);
                ctx.closePath();
                ctx.fillStyle = root.color;
                ctx.fill();
                if (borderHolder.border.width > 0) {
                    ctx.lineWidth = borderHolder.border.width;
                    ctx.strokeStyle = borderHolder.border.color;
                    ctx.stroke();
                }
            }

            Connections {
                target: root
                function onColorChanged() { cornerCanvas.requestPaint(); }
                function onTopLeftRadiusChanged() { cornerCanvas.requestPaint(); }
                function onTopRightRadiusChanged() { cornerCanvas.requestPaint(); }
                function onBottomRightRadiusChanged() { cornerCanvas.requestPaint(); }
                function onBottomLeftRadiusChanged() { cornerCanvas.requestPaint(); }
            }
            Connections {
                target: borderHolder.border
                function onColorChanged() { cornerCanvas.requestPaint(); }
                function onWidthChanged() { cornerCanvas.requestPaint(); }
            }
        }
    }
}
