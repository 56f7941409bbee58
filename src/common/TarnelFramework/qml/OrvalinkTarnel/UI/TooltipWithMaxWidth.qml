import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0
import ZqQuick.Controls 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0

// Tooltip for long texts: wraps at maxWidth, scrolls past maxHeight, and can copy its text.
T.Popup {
    id: root

    property double maxWidth: 0
    property double maxHeight: 500
    property string text: ""
    property color backgroundColor: TarnelTheme.orvcolorBackground
    property color textColor: TarnelTheme.listTextNormal
    // Text.PlainText for texts from outside (a peer's log line): never read as markup.
    property int textFormat: Text.AutoText

    function copy() {
        TarnelUtils.copyTextToClipboard(text);
        copyFeedback.start();
    }

    closePolicy: T.Popup.NoAutoClose
    padding: 0
    margins: 0
    opacity: opened ? 1 : 0
    implicitWidth: scrollView.width
    implicitHeight: scrollView.height

    Behavior on opacity { NumberAnimation { duration: 300 } }

    background: ZqRectangle {
        width: scrollView.width
        height: scrollView.height
        antialiasing: UISettings.antialiasing
        color: root.backgroundColor
        fuzzyColor: Qt.rgba(0, 0, 0, 0.25)
        fuzzyRadius: 4
    }

    contentItem: Item {
        ZqScrollView {
            id: scrollView

            width: label.width
            height: Math.min(root.maxHeight, label.height)
            contentWidth: label.width
            contentHeight: label.height
            scrollBarHorizontalPolicy: T.ScrollBar.AlwaysOff
            scrollBarVerticalPolicy: label.height >= root.maxHeight ? T.ScrollBar.AsNeeded : T.ScrollBar.AlwaysOff

            Text {
                id: label
                objectName: "tooltipLabel"
                width: Math.min(root.maxWidth, implicitWidth)
                padding: 10
                wrapMode: Text.Wrap
                text: root.text
                textFormat: root.textFormat
                color: root.textColor
                font: Qt.font({ family: "Asap", pixelSize: 11, styleName: "Medium", weight: Font.Medium })
            }
        }

        CopyFeedback {
            id: copyFeedback
            anchors.centerIn: scrollView
        }
    }
}
