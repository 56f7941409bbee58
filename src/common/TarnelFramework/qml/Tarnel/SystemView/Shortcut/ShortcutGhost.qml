import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// The picture dragged when an instance is created from a shortcut: an instance's body
// with an icon and a name.
Item {
    id: root

    property alias icon: iconLabel.text
    property alias text: label.text

    implicitWidth: 250
    implicitHeight: 100

    ZqRectangle {
        objectName: "body"
        anchors.fill: parent
        radius: 5
        color: SystemViewTheme.instanceColorFor(false, SystemDocumentColor.GREY,
                                                SystemDocumentColorUsage.INSTANCE_DEFAULT_FILL,
                                                SystemViewTheme.palette)
        fuzzyRadius: 4
        fuzzyColor: "#4D1C1D26"
        border.width: 0
    }

    Text {
        id: iconLabel
        objectName: "icon"
        x: 14
        y: 10
        width: 16
        height: 16
        font.family: OrvsystemFont.family
        font.pixelSize: 16
        color: label.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Text {
        id: label
        objectName: "label"
        anchors {
            left: iconLabel.right
            leftMargin: 6
            right: parent.right
            rightMargin: 6
            verticalCenter: iconLabel.verticalCenter
        }
        elide: Text.ElideRight
        color: SystemViewTheme.palette.textColor
        font: Qt.font({ family: "Asap Condensed", pixelSize: 20, styleName: "SemiBold", weight: Font.DemiBold })
    }
}
