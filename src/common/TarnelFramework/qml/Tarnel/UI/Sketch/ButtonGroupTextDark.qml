import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0
import QtQuick.Templates 2.15 as T

// Design segmented group "ButtonGroupTextDark": two exclusive toggles.
Item {
    id: root

    property alias buttonGroup: buttonGroup
    property alias leftToggle: leftToggle
    property alias rightToggle: rightToggle

    implicitWidth: 125
    implicitHeight: 26

    T.ButtonGroup {
        id: buttonGroup
        exclusive: true
        buttons: Array.prototype.filter.call(root.children, child => child instanceof T.AbstractButton)
    }

    Rectangle {
        id: track
        anchors.fill: parent
        radius: 4
        color: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
    }

    ToggleButtonGroupDark {
        id: leftToggle
        objectName: "leftToggle"
        checked: true
        x: 2
        y: 2
        width: 60
        height: 22
    }

    ToggleButtonGroupDark {
        id: rightToggle
        objectName: "rightToggle"
        x: root.width - width - 2
        y: 2
        width: 60
        height: 22
    }
}
