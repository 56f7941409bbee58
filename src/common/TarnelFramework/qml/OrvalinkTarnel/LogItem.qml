import QtQuick
import OrvalinkTarnel
import OrvalinkTarnel.UI

// One row of a log view: date, level and the text on one line.
Item {
    id: root

    // The AbstractLog shown, null for none.
    property var log: null
    property bool clickable: false
    property color typeColor: TarnelTheme.logTrace

    readonly property alias contentTruncated: contentText.truncated
    readonly property alias dateText: dateText.text

    // Raised while the hovered text is truncated (show true) and when it stops being hovered.
    signal displayOrHideTooltip(bool show, real mouseX)
    signal clicked()

    implicitHeight: 30

    Text {
        id: dateText
        objectName: "dateText"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        elide: Text.ElideRight
        color: TarnelTheme.listTextNormal
        font: TarnelTheme.dataFont
        text: (root.log && root.log.dateTime) ? root.log.dateTime.toLocaleString(Qt.locale(), "dd/MM HH:mm:ss.zzz") : ""
    }

    Text {
        id: typeText
        objectName: "typeText"
        anchors.left: dateText.right
        anchors.verticalCenter: parent.verticalCenter
        width: 70
        elide: Text.ElideRight
        color: root.typeColor
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "ExtraBold", weight: Font.ExtraBold })
        text: root.log ? root.log.typeAsString : ""
    }

    Text {
        id: contentText
        objectName: "contentText"
        anchors.left: typeText.right
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        textFormat: Text.PlainText
        color: TarnelTheme.listTextNormal
        font: TarnelTheme.labelTextFont
        text: root.log ? root.log.content.replace(/\n/g, " ") : ""

        MouseArea {
            id: contentMouseArea
            objectName: "contentMouseArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: root.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onContainsMouseChanged: root.displayOrHideTooltip(containsMouse && contentText.truncated, mouseX)
            onClicked: {
                if (root.clickable)
                    root.clicked();
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: TarnelTheme.listOver
    }
}
