import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Text area whose background looks are design symbols, stacked and shown one
// at a time; the default look shows when no other does.
BaseSketchTextArea {
    id: control

    property alias override_defaultBackground: defaultBackground.contentItem
    property alias override_hoveredBackground: hoveredBackground.contentItem
    property alias override_focusedBackground: focusedBackground.contentItem
    property alias override_disabledBackground: disabledBackground.contentItem
    readonly property string currentBackgroundName: backgroundLookName(name => !!control["override_" + name])

    background: Item {
        implicitWidth: defaultBackground.implicitWidth
        implicitHeight: defaultBackground.implicitHeight

        SketchSymbolInstance {
            id: defaultBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "defaultBackground"
        }
        SketchSymbolInstance {
            id: hoveredBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "hoveredBackground"
        }
        SketchSymbolInstance {
            id: focusedBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "focusedBackground"
        }
        SketchSymbolInstance {
            id: disabledBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "disabledBackground"
        }
    }
}
