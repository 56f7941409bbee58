import QtQuick
import OrvalinkTarnel.UI 1.0
import ZqQuick 1.0

// Disc with a soft drop shadow; its children go into the content disc, which fills the item.
Item {
    id: root

    default property alias contentData: contentCircle.data

    property real radius: 0
    property alias clip: contentCircle.clip
    property color color: "white"
    property alias border: contentCircle.border
    readonly property Item shadow: shadowCircle
    property bool shadowVisible: true
    property color shadowColor: "#80000000"
    property real shadowX: 0
    property real shadowY: 0
    property int shadowBlur: 4
    property int shadowSpread: 0

    // Same geometry as the shadow of ShadowedRectangle, as a disc.
    readonly property real shadowTopMargin: (shadowBlur - 1) + shadowY - shadowSpread
    readonly property real shadowBottomMargin: (shadowBlur - 1) - shadowY - shadowSpread
    readonly property real shadowLeftMargin: (shadowBlur - 1) + shadowX - shadowSpread
    readonly property real shadowRightMargin: (shadowBlur - 1) - shadowX - shadowSpread
    readonly property real shadowFuzzyRadius: Math.max(0, 2 * shadowBlur - 1)
    readonly property bool shadowFilled: shadowTopMargin < 0 || shadowBottomMargin < 0
                                         || shadowLeftMargin < 0 || shadowRightMargin < 0
    readonly property bool shadowDrawn: shadowVisible && (shadowFuzzyRadius > 0 || shadowFilled)

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius

    // Behind the content: a disc, with the margins of ShadowedRectangle's shadow.
    ZqRectangle {
        id: shadowCircle
        objectName: "shadow"
        anchors.fill: parent
        anchors.topMargin: root.shadowTopMargin
        anchors.bottomMargin: root.shadowBottomMargin
        anchors.leftMargin: root.shadowLeftMargin
        anchors.rightMargin: root.shadowRightMargin
        visible: root.shadowDrawn
        antialiasing: UISettings.antialiasing
        radius: Math.max(width, height) / 2
        color: root.shadowFilled ? root.shadowColor : "transparent"
        fuzzyRadius: root.shadowFuzzyRadius
        fuzzyColor: root.shadowColor
    }

    ZqRectangle {
        id: contentCircle
        objectName: "content"
        anchors.fill: parent
        antialiasing: UISettings.antialiasing
        radius: root.radius
        color: root.color
        border.width: 0
    }
}
