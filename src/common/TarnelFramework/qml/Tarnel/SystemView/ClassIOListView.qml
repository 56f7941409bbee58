import QtQuick
import Tarnel.SystemView 1.0

// One side of a class instance: the labels and connection points of its class IOs,
// then of its agent IOs, then the points of its implicit IOs. Inputs are aligned
// left, outputs right. A label takes the full width on rows where the other side
// has no label, else only its own half. With visibleRowsBounded, rows get their
// items only near the band [visibleTop, visibleBottom] of the list that the canvas
// shows, so that thousands of IOs cost a few screens of items.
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
    // The band of the list the canvas shows, in the list's coordinates.
    property bool visibleRowsBounded: false
    property real visibleTop: 0
    property real visibleBottom: 0

    readonly property int _classIOsCount: root.classIOsModel ? root.classIOsModel.count : 0
    readonly property int _agentIOsCount: root.agentIOsModel ? root.agentIOsModel.count : 0
    readonly property int _implicitIOsCount: root.implicitIOsModel ? root.implicitIOsModel.count : 0
    readonly property bool _agentIsRunning: !!(root.instance && root.instance.agentIsRunning)

    height: dotsColumn.height

    // The rows of one section that get items; the section begins at row firstListRow of the list.
    component SectionRows: SystemViewIORowRange {
        property int firstListRow: 0

        rowHeight: SystemViewTheme.ioItemHeight
        bounded: root.visibleRowsBounded
        top: root.visibleTop - firstListRow * SystemViewTheme.ioItemHeight
        bottom: root.visibleBottom - firstListRow * SystemViewTheme.ioItemHeight
    }

    SectionRows {
        id: classRows

        sourceModel: root.classIOsModel
    }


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

    Item {
        id: labelsColumn

        objectName: "labelsColumn"
        width: root.width
        height: (root._classIOsCount + root._agentIOsCount) * SystemViewTheme.ioItemHeight
        visible: root.showLabels

        Repeater {
            model: classRows

            ListLabel {
                readonly property int row: classRows.firstRow + index

                y: row * SystemViewTheme.ioItemHeight
                io: model.qtObject
                fullWidth: (row >= root.numberOfLabelsOnTheOtherSide)
                listAlignLeft: root.alignLeft
                listWidth: labelsColumn.width
                agentIsRunning: root._agentIsRunning
            }
        }
    }

    // The points are the item's own children: a point that moves with its section
    // signals its own position, which is all that link geometry follows.
    Item {
        id: dotsColumn

        objectName: "dotsColumn"
        parent: root.dotsColumnParent ? root.dotsColumnParent : root
        x: (root.alignLeft || !parent) ? 0 : parent.width
        height: (root._classIOsCount + root._agentIOsCount + root._implicitIOsCount) * SystemViewTheme.ioItemHeight

        Repeater {
            model: classRows

            ListPoint {
                y: (classRows.firstRow + index) * SystemViewTheme.ioItemHeight
                instance: root.instance
                io: model.qtObject
                zoom: root.zoom
            }
        }
    }

    // The agent and implicit sections are most often empty: their rows, repeaters and
    // items are made only while one of them has IOs. Their repeaters put their items in
    // the columns above, after the class section's.
    Loader {
        objectName: "agentAndImplicitSections"
        active: root._agentIOsCount > 0 || root._implicitIOsCount > 0

        sourceComponent: Item {
            SectionRows {
                id: agentRows

                sourceModel: root.agentIOsModel
                firstListRow: root._classIOsCount
            }

            Repeater {
                parent: labelsColumn
                model: agentRows

                // Rows line up across the class and agent sections.
                ListLabel {
                    readonly property int row: root._classIOsCount + agentRows.firstRow + index

                    y: row * SystemViewTheme.ioItemHeight
                    io: model.qtObject
                    fullWidth: (row >= root.numberOfLabelsOnTheOtherSide)
                    listAlignLeft: root.alignLeft
                    listWidth: labelsColumn.width
                    agentIsRunning: root._agentIsRunning
                }
            }

            Repeater {
                parent: dotsColumn
                model: agentRows

                ListPoint {
                    y: (root._classIOsCount + agentRows.firstRow + index) * SystemViewTheme.ioItemHeight
                    instance: root.instance
                    io: model.qtObject
                    zoom: root.zoom
                }
            }

            SectionRows {
                id: implicitRows

                sourceModel: root.implicitIOsModel
                firstListRow: root._classIOsCount + root._agentIOsCount
            }

            Repeater {
                parent: dotsColumn
                model: implicitRows

                ImplicitIOConnectionPoint {
                    x: -width / 2
                    y: (root._classIOsCount + root._agentIOsCount + implicitRows.firstRow + index)
                       * SystemViewTheme.ioItemHeight
                    height: SystemViewTheme.ioItemHeight
                    instance: root.instance
                    io: model.qtObject
                }
            }
        }
    }
}
