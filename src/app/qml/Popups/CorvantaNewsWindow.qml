import QtQuick
import QtQuick.Templates as T
import Tarnel.UI.Sketch 1.0 as S
import OrvalinkTarnel.UI 1.0

// Shows a news page (rich text, typically a news reader's `html`). Links are
// opened with the desktop's handler, web links only: a page never makes the
// program open local files or other schemes.
T.Dialog {
    id: root

    property string text: ""
    property alias textItem: newsText

    // Whether activating @p link opens it: "http" and "https" links only.
    function isOpenableLink(link) {
        const url = String(link)
        return /^https?:\/\//i.test(url)
    }

    // Opens @p link with the desktop's handler when it is a web link; returns whether it did.
    function openLink(link) {
        if (!root.isOpenableLink(link))
            return false
        return Qt.openUrlExternally(link)
    }

    implicitWidth: 800
    implicitHeight: 600
    modal: true
    focus: true
    padding: 24
    closePolicy: T.Popup.CloseOnEscape
    anchors.centerIn: T.Overlay.overlay

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(TarnelTheme.grey9.r, TarnelTheme.grey9.g, TarnelTheme.grey9.b, 0.4)
    }

    background: ShadowedRectangle {
        color: TarnelTheme.grey7
        topLeftRadius: TarnelTheme.radius
        topRightRadius: TarnelTheme.radius
        bottomLeftRadius: TarnelTheme.radius
        bottomRightRadius: TarnelTheme.radius
        shadowY: 2
        shadowBlur: 8
    }

    contentItem: Item {
        Text {
            id: newsText
            objectName: "newsText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: okButton.top
            anchors.bottomMargin: 16
            visible: root.text !== ""
            text: root.text
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            clip: true
            color: TarnelTheme.white
            linkColor: TarnelTheme.orange1
            font: TarnelTheme.regularTextFont
            onLinkActivated: (link) => root.openLink(link)

            HoverHandler {
                cursorShape: newsText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }

        Text {
            objectName: "noNewsText"
            anchors.centerIn: parent
            visible: root.text === ""
            text: qsTr("Sorry, no news available for the moment")
            color: TarnelTheme.white
            font: TarnelTheme.header2Font
        }

        S.ButtonTextOrange {
            id: okButton
            objectName: "okButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: 70
            height: 26
            text: qsTr("OK")
            onClicked: root.accept()
        }
    }
}
