import QtQuick
import Tarnel.SystemView 1.0

// The box of a class instance with its IO lists: inputs on the left, outputs on the
// right, each made of the class IOs, the agent IOs and the implicit IOs.
ClassInstanceViewItem_NoTrigger_NoIO_NoChildren {
    id: root

    property bool showClassInputs: true
    property bool showClassOutputs: true
    property bool showAgentInputs: true
    property bool showAgentOutputs: true

    property alias inputsDotsColumnParent: inputsList.dotsColumnParent
    property alias outputsDotsColumnParent: outputsList.dotsColumnParent

    readonly property alias inputsListView: inputsList
    readonly property alias outputsListView: outputsList

    readonly property var _classInputs: (root.instance && root.showClassInputs) ? root.instance.inputs : null
    readonly property var _agentInputs: (root.instance && root.showAgentInputs) ? root.instance.agentInputs : null
    readonly property var _classOutputs: (root.instance && root.showClassOutputs) ? root.instance.outputs : null
    readonly property var _agentOutputs: (root.instance && root.showAgentOutputs) ? root.instance.agentOutputs : null

    // The band of the IO lists the canvas shows, in their coordinates (none outside the
    // canvas): the item lies at its instance's position in its visible area's coordinates.
    readonly property bool _ioListsBounded: !!root.instance && root.parentVisibleArea.width > 0
                                            && root.parentVisibleArea.height > 0
    readonly property real _ioListsVisibleTop: root._ioListsBounded
                                               ? root.parentVisibleArea.y - root.instance.y - root.contentItem.y
                                                 - ioLists.y : 0
    readonly property real _ioListsVisibleBottom: root._ioListsVisibleTop + root.parentVisibleArea.height

    function _count(model) {
        return model ? model.count : 0;
    }

    Item {
        id: ioLists

        objectName: "ioLists"
        anchors.fill: parent
        anchors.topMargin: 10
        visible: !root.hideLevel

        ClassIOListView {
            id: inputsList

            objectName: "inputsList"
            width: parent.width
            visibleRowsBounded: root._ioListsBounded
            visibleTop: root._ioListsVisibleTop
            visibleBottom: root._ioListsVisibleBottom
            instance: root.instance
            zoom: root.zoom
            alignLeft: true
            showLabels: root.headerVisible
            classIOsModel: root._classInputs
            agentIOsModel: root._agentInputs
            implicitIOsModel: root.instance ? root.instance.implicitInputs : null
            numberOfLabelsOnTheOtherSide: root._count(root._classOutputs) + root._count(root._agentOutputs)
        }

        ClassIOListView {
            id: outputsList

            objectName: "outputsList"
            width: parent.width
            visibleRowsBounded: root._ioListsBounded
            visibleTop: root._ioListsVisibleTop
            visibleBottom: root._ioListsVisibleBottom
            instance: root.instance
            zoom: root.zoom
            alignLeft: false
            showLabels: root.headerVisible
            classIOsModel: root._classOutputs
            agentIOsModel: root._agentOutputs
            implicitIOsModel: root.instance ? root.instance.implicitOutputs : null
            numberOfLabelsOnTheOtherSide: root._count(root._classInputs) + root._count(root._agentInputs)
        }
    }
}
