import QtQuick
import Tarnel.SystemView.Shortcut 1.0

// A shortcut of the tests: a coloured panel under its button.
BaseShortcut {
    objectName: "secondShortcut"
    icon: "\ue800"
    buttonTooltipText: "Second"

    Rectangle {
        objectName: "panel"
        width: 120
        height: 80
        color: "#336699"
    }
}
