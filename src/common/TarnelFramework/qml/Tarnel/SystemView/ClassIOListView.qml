import QtQuick
import Tarnel.SystemView 1.0

// One side of a class instance: the labels and connection points of its class IOs,
// then of its agent IOs, then the points of its implicit IOs. Inputs are aligned
// left, outputs right. A label takes the full width on rows where the other side
// has no label, else only its own half.
Item {
    id: root

    property QtObject instance: null
    property real zoom: 1.0
    property var classIOsModel: null
    property var agentIOsModel: null
    property var implicitIOsModel: null
    property bool alignLeft: true
    property int numberOfLabelsOnTheOtherSide: 0
    property bool showLabels: true
    // Where the points are drawn: another item can hold them above the instance's children.
    property Item dotsColumnParent: null

    readonly property int _classIOsCount: root.classIOsModel ? root.classIOsModel.count : 0
    readonly property bool _agentIsRunning: !!(root.instance && root.instance.agentIsRunning)

    height: dotsColumn.height

    // A label of the list; fullWidth on rows where the other side has no label.
    component ListLabel: ClassIOLabel {
        property bool fullWidth: true
        property bool listAlignLeft: true
        property real listWidth: 0

        x: (fullWidth || listAlignLeft) ? 0 : listWidth / 2
        width: fullWidth ? listWidth : listWidth / 2
        height: SystemViewTheme.ioItemHeight
        alignLeft: listAlignLeft
        anchoredToLeft: fullWidth || listAlignLeft
        anchoredToRight: fullWidth || !listAlignLeft
    }

    component ListPoint: MutableIOConnectionPoint {
        x: -width / 2
        height: SystemViewTheme.ioItemHeight
    }

    Column {
        id: labelsColumn

        objectName: "labelsColumn"
        width: root.width
        visible: root.showLabels

        Repeater {
            model: root.classIOsModel

            ListLabel {
                io: model.qtObject
                fullWidth: (index >= root.numberOfLabelsOnTheOtherSide)
                listAlignLeft: root.alignLeft
                listWidth: labelsColumn.width
                agentIsRunning: root._agentIsRunning
            }
        }

        Repeater {
            model: root.agentIOsModel

            // Rows line up across the class and agent sections.
            ListLabel {
                io: model.qtObject
                fullWidth: (index >= root.numberOfLabelsOnTheOtherSide - root._classIOsCount)
                listAlignLeft: root.alignLeft
                listWidth: labelsColumn.width
                agentIsRunning: root._agentIsRunning
            }
        }
    }

    // The points are the column's own children: a point that moves with its section
    // signals its own position, which is all that link geometry follows.
    Column {
        id: dotsColumn

        objectName: "dotsColumn"
        parent: root.dotsColumnParent ? root.dotsColumnParent : root
        x: (root.alignLeft || !parent) ? 0 : parent.width

        Repeater {
            model: root.classIOsModel

            ListPoint {
                instance: root.instance
                io: model.qtObject
                zoom: root.zoom
            }
        }

        Repeater {
            model: root.agentIOsModel

            ListPoint {
                instance: root.instance
                io: model.qtObject
                zoom: root.zoom
            }
        }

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
