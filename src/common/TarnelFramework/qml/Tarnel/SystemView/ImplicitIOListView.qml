import QtQuick
import Tarnel.SystemView 1.0

// The implicit IOs of a group, one row each, centred on the left or right edge.
Item {
    id: root

    property QtObject instance: null
    property var implicitIOsModel: null
    property bool alignLeft: true

    height: column.height

    Column {
        id: column

        x: root.alignLeft ? 0 : root.width

        Repeater {
            model: root.implicitIOsModel

            ImplicitIOConnectionPoint {
                x: -width / 2
                height: SystemViewTheme.ioItemHeight
                instance: root.instance
                io: model.qtObject
            }
        }
    }
}
