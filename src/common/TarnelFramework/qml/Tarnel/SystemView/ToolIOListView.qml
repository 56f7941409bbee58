import QtQuick
import Tarnel.SystemView 1.0

// One side of a tool's IOs, one row each: the label, and the connection point centred
// on the left edge (inputs) or the right edge (outputs). A label takes half the width
// on rows where the other side also has a label, else the full width.
Item {
    id: root

    property QtObject instance: null
    property real zoom: 1.0
    property alias model: repeater.model
    property bool alignLeft: true
    property int numberOfLabelsOnTheOtherSide: 0
    property color defaultTextColor: SystemViewTheme.palette.toolIoTextColor
    property color missingTextColor: SystemViewTheme.palette.missingToolIoTextColor

    implicitHeight: column.height

    Column {
        id: column

        objectName: "rowsColumn"
        width: root.width

        Repeater {
            id: repeater

            Item {
                id: row

                readonly property bool _fullWidth: (index >= root.numberOfLabelsOnTheOtherSide)

                width: column.width
                height: SystemViewTheme.ioItemHeight

                ToolIOLabel {
                    objectName: "label"
                    anchors {
                        top: parent.top
                        bottom: parent.bottom
                        left: (root.alignLeft || row._fullWidth) ? parent.left : parent.horizontalCenter
                        right: (!root.alignLeft || row._fullWidth) ? parent.right : parent.horizontalCenter
                    }
                    alignLeft: root.alignLeft
                    io: model.qtObject
                    defaultTextColor: root.defaultTextColor
                    missingTextColor: root.missingTextColor
                }

                IOConnectionPoint {
                    id: point

                    objectName: "point"
                    x: (root.alignLeft ? 0 : row.width) - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    instance: root.instance
                    io: model.qtObject
                    zoom: root.zoom
                }

                // Link geometry follows the point's own position: a row moved by a
                // reordering announces the new place of its point.
                onYChanged: point.yChanged()
            }
        }
    }
}
