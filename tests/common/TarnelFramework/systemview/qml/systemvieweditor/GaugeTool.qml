import QtQuick
import Tarnel.SystemView 1.0

// The gauge of the editor tests: the standard frame and the list of its inputs.
ToolInstanceViewItem {
    id: root

    implicitWidth: 120
    implicitHeight: 60

    ToolIOListView {
        objectName: "inputs"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        instance: root.instance
        zoom: root.zoom
        model: root.instance && root.instance.controller ? root.instance.controller.inputs : null
        alignLeft: true
        numberOfLabelsOnTheOtherSide: (root.instance && root.instance.controller)
                                      ? root.instance.controller.outputs.count : 0
    }

    ToolIOListView {
        objectName: "outputs"
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        instance: root.instance
        zoom: root.zoom
        model: root.instance && root.instance.controller ? root.instance.controller.outputs : null
        alignLeft: false
        numberOfLabelsOnTheOtherSide: (root.instance && root.instance.controller)
                                      ? root.instance.controller.inputs.count : 0
    }
}
