import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import QtQuick.Templates 2.15 as T

// Design segmented group "ButtonGroupTextMedium": two exclusive toggles.
Item {
    id: root

    property alias buttonGroup: buttonGroup
    property alias leftToggle: leftToggle
    property alias rightToggle: rightToggle

    implicitWidth: 2 * Math.max(leftToggle.implicitWidth, rightToggle.implicitWidth) + 2 * leftToggle.x + 1
    implicitHeight: 36

    T.ButtonGroup {
        id: buttonGroup
        exclusive: true
        buttons: Array.prototype.filter.call(root.children, child => child instanceof T.AbstractButton)
    }

    Rectangle {
        id: track
        anchors.fill: parent
        radius: 18
        color: TarnelUISketchTheme.orvGreyGrey2InspectorBkg
    }

    ToggleButtonGroupMedium {
        id: leftToggle
        objectName: "leftToggle"
        checked: true
        x: 3
        y: 3
        width: (root.width - 2 * x - 1) / 2
        height: 30
    }

    ToggleButtonGroupMedium {
        id: rightToggle
        objectName: "rightToggle"
        x: leftToggle.x + leftToggle.width + 1
        y: 3
        width: leftToggle.width
        height: 30
    }
}
