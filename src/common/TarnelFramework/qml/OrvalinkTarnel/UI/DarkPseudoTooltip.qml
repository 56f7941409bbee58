import QtQuick
import OrvalinkTarnel.UI 1.0

// Tooltip-looking label placed on the canvas. On a zoomed canvas it grows with the zoom, up to
// twice its size, but never shrinks below its normal size.
ShadowedRectangle {
    id: root

    property alias font: label.font
    property alias text: label.text
    property alias leftPadding: label.leftPadding
    property alias rightPadding: label.rightPadding
    property real zoom: 1

    width: label.implicitWidth
    implicitWidth: label.implicitWidth
    implicitHeight: 28
    color: TarnelTheme.orvcolorDisconnected
    topLeftRadius: 3
    topRightRadius: 3
    bottomLeftRadius: 3
    bottomRightRadius: 3
    shadowBlur: 4
    transformOrigin: Item.TopLeft
    scale: Math.max(1, Math.min(zoom, 2))

    Text {
        id: label
        height: parent.height
        leftPadding: 10
        rightPadding: 10
        verticalAlignment: Text.AlignVCenter
        color: TarnelTheme.orvcolorSelected
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
    }
}
