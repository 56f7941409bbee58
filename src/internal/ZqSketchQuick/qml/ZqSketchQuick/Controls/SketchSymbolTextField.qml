import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Text field whose background looks are design symbols, stacked and shown one
// at a time; the default look shows when no other does.
BaseSketchTextField {
    id: control

    property alias override_defaultBackground: defaultBackground.contentItem
    property alias override_hoveredBackground: hoveredBackground.contentItem
    property alias override_focusedBackground: focusedBackground.contentItem
    property alias override_errorBackground: errorBackground.contentItem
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
            id: errorBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "errorBackground"
        }
        SketchSymbolInstance {
            id: disabledBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "disabledBackground"
        }
    }
}
