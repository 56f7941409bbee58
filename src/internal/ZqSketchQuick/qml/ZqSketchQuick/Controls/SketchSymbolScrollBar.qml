import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Scroll bar whose track and handle looks are design symbols, stacked and
// shown one at a time; the default look stands in for a missing one.
BaseSketchScrollBar {
    id: control

    property alias override_defaultBackground: defaultBackground.contentItem
    property alias override_activeBackground: activeBackground.contentItem
    property alias override_pressedBackground: pressedBackground.contentItem
    property alias override_disabledBackground: disabledBackground.contentItem
    property alias override_defaultHandle: defaultHandle.contentItem
    property alias override_activeHandle: activeHandle.contentItem
    property alias override_pressedHandle: pressedHandle.contentItem
    property alias override_disabledHandle: disabledHandle.contentItem
    readonly property string currentBackgroundName: lookName("Background", name => !!control["override_" + name])
    readonly property string currentHandleName: lookName("Handle", name => !!control["override_" + name])

    hasDefaultLook: !!override_defaultBackground || !!override_defaultHandle
    policy: hasDefaultLook ? T.ScrollBar.AlwaysOn : T.ScrollBar.AsNeeded

    background: Item {
        implicitWidth: 10
        implicitHeight: 10
        opacity: control.partsOpacity
        visible: opacity > 0

        SketchSymbolInstance {
            id: defaultBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "defaultBackground"
        }
        SketchSymbolInstance {
            id: activeBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "activeBackground"
        }
        SketchSymbolInstance {
            id: pressedBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "pressedBackground"
        }
        SketchSymbolInstance {
            id: disabledBackground
            anchors.fill: parent
            visible: control.currentBackgroundName === "disabledBackground"
        }
    }

    contentItem: Item {
        implicitWidth: 10
        implicitHeight: 10
        opacity: control.partsOpacity
        visible: opacity > 0

        SketchSymbolInstance {
            id: defaultHandle
            anchors.fill: parent
            visible: control.currentHandleName === "defaultHandle"
        }
        SketchSymbolInstance {
            id: activeHandle
            anchors.fill: parent
            visible: control.currentHandleName === "activeHandle"
        }
        SketchSymbolInstance {
            id: pressedHandle
            anchors.fill: parent
            visible: control.currentHandleName === "pressedHandle"
        }
        SketchSymbolInstance {
            id: disabledHandle
            anchors.fill: parent
            visible: control.currentHandleName === "disabledHandle"
        }
    }
}
