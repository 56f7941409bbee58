import QtQuick
import Tarnel.SystemView 1.0

// The name of an IO beside its connection point, elided away from the point's edge.
Item {
    id: root

    property QtObject io: null
    property bool isMissing: false
    property color defaultTextColor: SystemViewTheme.palette.ioTextColor
    property color missingTextColor: SystemViewTheme.palette.missingIoTextColor
    property bool alignLeft: true
    property bool anchoredToLeft: true
    property bool anchoredToRight: true

    implicitHeight: 22

    IOText {
        id: text

        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            leftMargin: root.anchoredToLeft ? 14 : 2
            rightMargin: root.anchoredToRight ? 14 : 2
        }
        io: root.io
        isMissing: root.isMissing
        defaultTextColor: root.defaultTextColor
        missingTextColor: root.missingTextColor
        elide: root.alignLeft ? Text.ElideRight : Text.ElideLeft
        horizontalAlignment: root.alignLeft ? Text.AlignLeft : Text.AlignRight
    }
}
