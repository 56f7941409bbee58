import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel.UI 1.0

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

    // The body fills the popup; the tail lies outside it, on `tailEdge`, starting `tailOffset`
    // from the start of that edge.
    background: Item {
        Canvas {
            id: bubble

            readonly property real margin: root.tailLength + 1
            x: -margin
            y: -margin
            width: parent.width + 2 * margin
            height: parent.height + 2 * margin
            antialiasing: false

            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                const m = margin, w = width - 2 * m, h = height - 2 * m;
                const r = Math.min(TarnelTheme.radius, w / 2, h / 2);
                const L = root.tailLength, B = root.tailBase;
                const horizontalOffset = Math.max(r, Math.min(root.tailOffset, w - r - B));
                const verticalOffset = Math.max(r, Math.min(root.tailOffset, h - r - B));
                ctx.translate(m + 0.5, m + 0.5);
                ctx.beginPath();
                ctx.moveTo(r, 0);
                if (root.tailEdge === Qt.TopEdge) {
                    ctx.lineTo(horizontalOffset, 0);
                    ctx.lineTo(horizontalOffset + B / 2, -L);
                    ctx.lineTo(horizontalOffset + B, 0);
                }
                ctx.lineTo(w - r, 0);
                ctx.arcTo(w, 0, w, r, r);
                if (root.tailEdge === Qt.RightEdge) {
                    ctx.lineTo(w, verticalOffset);
                    ctx.lineTo(w + L, verticalOffset + B / 2);
                    ctx.lineTo(w, verticalOffset + B);
                }
                ctx.lineTo(w, h - r);
                ctx.arcTo(w, h, w - r, h, r);
                if (root.tailEdge === Qt.BottomEdge) {
                    ctx.lineTo(horizontalOffset + B, h);
                    ctx.lineTo(horizontalOffset + B / 2, h + L);
                    ctx.lineTo(horizontalOffset, h);
                }
                ctx.lineTo(r, h);
                ctx.arcTo(0, h, 0, h - r, r);
                if (root.tailEdge === Qt.LeftEdge) {
                    ctx.lineTo(0, verticalOffset + B);
                    ctx.lineTo(-L, verticalOffset + B / 2);
                    ctx.lineTo(0, verticalOffset);
                }
                ctx.lineTo(0, r);
                ctx.arcTo(0, 0, r, 0, r);
                ctx.closePath();
                ctx.fillStyle = root.backgroundColor;
                ctx.fill();
                ctx.lineWidth = 1;
                ctx.strokeStyle = root.borderColor;
                ctx.stroke();
            }

            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            Connections {
                target: root
                function onTailEdgeChanged() { bubble.requestPaint(); }
                function onTailOffsetChanged() { bubble.requestPaint(); }
                function onBackgroundColorChanged() { bubble.requestPaint(); }
                function onBorderColorChanged() { bubble.requestPaint(); }
            }
        }
    }
}
