import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0
import CallWatcherManager 1.0

// One row of the Service Observer's list: a call, its time, an error about its arguments
// or one of its arguments. Incoming calls read from the left, outgoing ones from the right;
// only argument rows can be clicked (to copy their value).
Item {
    id: root

    property QtObject serviceInfoVM: null

    readonly property int type: root.serviceInfoVM ? root.serviceInfoVM.type : ServiceInfoType.INFO
    readonly property bool isIncoming: root.serviceInfoVM ? root.serviceInfoVM.isIncoming : true
    readonly property bool isArgument: root.serviceInfoVM !== null && root.type === ServiceInfoType.ARGUMENT

    readonly property font textFont: {
        switch (root.type) {
        case ServiceInfoType.INFO:
            return Qt.font({ family: "JetBrains Mono", pixelSize: 12, weight: Font.Bold, bold: true });
        case ServiceInfoType.TIMESTAMP:
            return Qt.font({ family: "JetBrains Mono", pixelSize: 10, weight: Font.Bold, bold: true, italic: true });
        default:
            return Qt.font({ family: "Asap", styleName: "Medium", weight: Font.Medium, pixelSize: 10 });
        }
    }
    readonly property color textColor: {
        switch (root.type) {
        case ServiceInfoType.INFO:
            return SystemViewTheme.palette.textColor;
        case ServiceInfoType.TIMESTAMP:
            return TarnelUISketchTheme.grey4;
        case ServiceInfoType.ARGUMENT_ERROR:
            return SystemViewTheme.ioData;
        default:
            return SystemViewTheme.isDark ? SystemViewTheme.grey2 : SystemViewTheme.grey5;
        }
    }

    // A press and release on an argument row, at (x, y) in this item.
    signal clicked(real x, real y)

    implicitHeight: 14

    Text {
        id: label

        objectName: "label"
        anchors {
            left: parent.left
            leftMargin: 20
            right: parent.right
            rightMargin: 30
            verticalCenter: parent.verticalCenter
        }
        text: root.serviceInfoVM ? root.serviceInfoVM.displayedValue : ""
        textFormat: Text.PlainText
        horizontalAlignment: root.isIncoming ? Text.AlignLeft : Text.AlignRight
        elide: root.isIncoming ? Text.ElideRight : Text.ElideLeft
        font: root.textFont
        color: root.textColor
    }

    Text {
        id: serviceGlyph

        objectName: "serviceGlyph"
        visible: root.serviceInfoVM !== null && root.type === ServiceInfoType.INFO
        anchors {
            verticalCenter: parent.verticalCenter
            left: root.isIncoming ? parent.left : undefined
            right: root.isIncoming ? undefined : parent.right
            rightMargin: 10
        }
        text: OrvtarnelFont.iconServiceTool
        font: Qt.font({ family: OrvtarnelFont.family, pixelSize: 16 })
        color: TarnelUISketchTheme.grey4
    }

    MouseArea {
        id: clickArea

        objectName: "clickArea"
        anchors.fill: parent
        enabled: root.isArgument
        cursorShape: root.isArgument ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: (mouse) => root.clicked(mouse.x, mouse.y)
    }
}
