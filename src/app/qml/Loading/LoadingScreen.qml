import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0

// Fills the window while its content loads: the dotted background lined up with the
// header, the spinning logo, the two word marks, the version and the "powered by"
// image; the update button at the top while an update is waiting.
Rectangle {
    id: root

    readonly property int headerHeight: 46
    readonly property real dotSpacing: SystemViewTheme.backgroundGridPointSpacing
    // The dots line up with the bottom of the header.
    readonly property real dotsTopMargin: {
        var margin = root.headerHeight - root.dotSpacing;
        while (margin > 0)
            margin -= root.dotSpacing;
        return margin;
    }
    // "4.1.0-233" reads "4.1".
    readonly property string shortVersion: Qt.application.version.replace(/^(\d+)\.(\d+)(.*)/, "$1.$2")

    property alias versionText: versionText
    property alias updateButton: updateButton
    property alias loaderImage: loaderImage

    color: TarnelTheme.orvcolorBackground

    // Presses do not reach what lies below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    PointGrid {
        objectName: "loadingScreenDots"
        anchors.fill: parent
        anchors.topMargin: root.dotsTopMargin
        color: SystemViewTheme.palette ? SystemViewTheme.palette.backgroundPointsColor : TarnelTheme.grey6
        pointSize: SystemViewTheme.backgroundGridPointSize
        spacing: root.dotSpacing
    }

    Image {
        id: loaderImage
        objectName: "loadingScreenLogo"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: wordMarks.top
        anchors.bottomMargin: 40
        width: 108
        height: 108
        sourceSize: Qt.size(108, 108)
        source: "qrc:/resources/images/loader/orange-fin.svg"

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 2200
            loops: Animation.Infinite
            running: root.visible
        }
    }

    Row {
        id: wordMarks
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: 10
        spacing: 26

        Image {
            objectName: "frameworkWordMark"
            width: 358
            height: 54
            sourceSize: Qt.size(358, 54)
            source: "qrc:/resources/images/loader/orvalink-wordmark.svg"
        }

        Image {
            objectName: "productWordMark"
            width: 238
            height: 54
            sourceSize: Qt.size(238, 54)
            source: "qrc:/resources/images/loader/tarnel-wordmark.svg"
        }
    }

    Text {
        id: versionText
        objectName: "loadingScreenVersion"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: wordMarks.bottom
        anchors.topMargin: 18
        text: qsTr("Version %1").arg(root.shortVersion)
        color: TarnelTheme.grey3
        font.family: "Asap"
        font.pixelSize: 16
    }

    Image {
        objectName: "poweredImage"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 69
        width: 205
        height: 20
        source: "qrc:/resources/images/loader/powered.png"
    }

    ButtonUpdateTarnel {
        id: updateButton
        objectName: "loadingScreenUpdateButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 10
        visible: TarnelUpdater.hasUpdates
        onClicked: TarnelUpdater.openUpdateAvailablePopup()
    }
}
