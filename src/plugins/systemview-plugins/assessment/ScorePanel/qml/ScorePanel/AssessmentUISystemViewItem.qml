import QtQuick
import Tarnel.SystemView 1.0

// An "Assessment UI" instance: its header and, below it, the inputs of its class with
// their labels. Inputs a running agent adds on the fly are left out, as are implicit IOs.
ClassInstanceViewItem_NoTrigger_NoIO_NoChildren {
    id: root

    readonly property alias inputsListView: inputsList

    ClassIOListView {
        id: inputsList

        objectName: "inputsList"
        y: 10
        width: parent.width
        visible: !root.hideLevel
        instance: root.instance
        zoom: root.zoom
        alignLeft: true
        showLabels: root.headerVisible
        classIOsModel: root.instance ? root.instance.inputs : null
        agentIOsModel: null
        implicitIOsModel: null
        numberOfLabelsOnTheOtherSide: 0
    }
}
