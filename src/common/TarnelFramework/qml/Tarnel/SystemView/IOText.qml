import QtQuick
import Tarnel.SystemView 1.0

// The name of an IO; IOs that the running agent lacks take the missing colour.
Text {
    id: root

    property QtObject io: null
    property bool isMissing: false
    property color defaultTextColor: SystemViewTheme.palette.ioTextColor
    property color missingTextColor: SystemViewTheme.palette.missingIoTextColor

    height: 16
    verticalAlignment: Text.AlignVCenter
    text: root.io ? root.io.name : ""
    color: root.isMissing ? root.missingTextColor : root.defaultTextColor
    font: Qt.font({ family: "Asap Condensed", pixelSize: 14 })
}
