import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel.UI 1.0
import ZqQuick 1.0

// Tooltip bubble with a tail on one of its edges, pointing at what it explains.
T.Popup {
    id: root

    property string text: ""
    property int textAlignment: Text.AlignLeft
    property color textColor: TarnelTheme.orvcolorSelected
    property color backgroundColor: TarnelTheme.listBackground
    property color borderColor: TarnelTheme.listBackground
    property int tailEdge: Qt.TopEdge
    property real tailLength: 4
    property real tailOffset: 15
    property real tailBase: 8

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 4
    font: Qt.font({ family: "Asap", pixelSize: 10, styleName: "Medium Italic", weight: Font.Medium, italic: true })

    contentItem: IText {
        font: root.font
        color: root.textColor
        text: root.text
        horizontalAlignment: root.textAlignment
    }

    // The body fills the popup; the tail stands out of `tailEdge`, its middle at `tailOffset`
    // along that edge.
    background: ZqRectangularBubbleShape {
        antialiasing: false
        tailEdge: root.tailEdge
        tailLength: root.tailLength
        tailOffset: root.tailOffset
        tailBase: root.tailBase
        color: root.backgroundColor
        radius: TarnelTheme.radius
        border.width: 1
        border.color: root.borderColor
    }
}
