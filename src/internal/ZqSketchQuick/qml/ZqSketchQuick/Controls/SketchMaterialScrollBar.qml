import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Scroll bar whose track and handle looks are vector rectangles.
BaseSketchScrollBar {
    id: control

    property RectangleData defaultBackground: null
    property RectangleData activeBackground: defaultBackground
    property RectangleData pressedBackground: defaultBackground
    property RectangleData disabledBackground: defaultBackground
    property RectangleData defaultHandle: null
    property RectangleData activeHandle: defaultHandle
    property RectangleData pressedHandle: defaultHandle
    property RectangleData disabledHandle: defaultHandle
    readonly property RectangleData currentBackground: control[lookName("Background", name => !!control[name])]
    readonly property RectangleData currentHandle: control[lookName("Handle", name => !!control[name])]

    property real backgroundRadius: currentBackground ? currentBackground.radius : 0
    property real backgroundTopLeftRadius: currentBackground ? currentBackground.topLeftRadius : 0
    property real backgroundTopRightRadius: currentBackground ? currentBackground.topRightRadius : 0
    property real backgroundBottomRightRadius: currentBackground ? currentBackground.bottomRightRadius : 0
    property real backgroundBottomLeftRadius: currentBackground ? currentBackground.bottomLeftRadius : 0
    property real handleRadius: currentHandle ? currentHandle.radius : 0
    property real handleTopLeftRadius: currentHandle ? currentHandle.topLeftRadius : 0
    property real handleTopRightRadius: currentHandle ? currentHandle.topRightRadius : 0
    property real handleBottomRightRadius: currentHandle ? currentHandle.bottomRightRadius : 0
    property real handleBottomLeftRadius: currentHandle ? currentHandle.bottomLeftRadius : 0

    hasDefaultLook: !!defaultBackground || !!defaultHandle
    policy: hasDefaultLook ? T.ScrollBar.AlwaysOn : T.ScrollBar.AsNeeded

    leftInset: currentBackground ? currentBackground.leftPadding : 0
    rightInset: currentBackground ? currentBackground.rightPadding : 0
    topInset: currentBackground ? currentBackground.topPadding : 0
    bottomInset: currentBackground ? currentBackground.bottomPadding : 0
    leftPadding: currentHandle ? currentHandle.leftPadding : 0
    rightPadding: currentHandle ? currentHandle.rightPadding : 0
    topPadding: currentHandle ? currentHandle.topPadding : 0
    bottomPadding: currentHandle ? currentHandle.bottomPadding : 0

    background: Item {
        implicitWidth: 10
        implicitHeight: 10
        opacity: control.partsOpacity
        visible: opacity > 0

        SketchRectangle {
            anchors.fill: parent
            visible: !!control.currentBackground
            layerStyle: control.currentBackground
            topLeftRadius: control.backgroundTopLeftRadius
            topRightRadius: control.backgroundTopRightRadius
            bottomRightRadius: control.backgroundBottomRightRadius
            bottomLeftRadius: control.backgroundBottomLeftRadius
        }
    }

    contentItem: Item {
        implicitWidth: 10
        implicitHeight: 10
        opacity: control.partsOpacity
        visible: opacity > 0

        SketchRectangle {
            anchors.fill: parent
            visible: !!control.currentHandle
            layerStyle: control.currentHandle
            topLeftRadius: control.handleTopLeftRadius
            topRightRadius: control.handleTopRightRadius
            bottomRightRadius: control.handleBottomRightRadius
            bottomLeftRadius: control.handleBottomLeftRadius
        }
    }
}
