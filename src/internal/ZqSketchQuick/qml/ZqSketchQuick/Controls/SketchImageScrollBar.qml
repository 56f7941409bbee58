import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Scroll bar whose track and handle looks are nine-slice bitmaps.
BaseSketchScrollBar {
    id: control

    property ImageData defaultBackground: null
    property ImageData activeBackground: defaultBackground
    property ImageData pressedBackground: defaultBackground
    property ImageData disabledBackground: defaultBackground
    property ImageData defaultHandle: null
    property ImageData activeHandle: defaultHandle
    property ImageData pressedHandle: defaultHandle
    property ImageData disabledHandle: defaultHandle
    readonly property ImageData currentBackground: control[lookName("Background", name => !!control[name])]
    readonly property ImageData currentHandle: control[lookName("Handle", name => !!control[name])]

    property int backgroundBorderTop: Math.round(trackImage.implicitHeight / 3)
    property int backgroundBorderBottom: backgroundBorderTop
    property int backgroundBorderLeft: Math.round(trackImage.implicitWidth / 3)
    property int backgroundBorderRight: backgroundBorderLeft
    property int backgroundHorizontalTileMode: BorderImage.Stretch
    property int backgroundVerticalTileMode: BorderImage.Stretch
    property int handleBorderTop: Math.round(handleImage.implicitHeight / 3)
    property int handleBorderBottom: handleBorderTop
    property int handleBorderLeft: Math.round(handleImage.implicitWidth / 3)
    property int handleBorderRight: handleBorderLeft
    property int handleHorizontalTileMode: BorderImage.Stretch
    property int handleVerticalTileMode: BorderImage.Stretch

    hasDefaultLook: (!!defaultBackground && defaultBackground.source.toString() !== "")
                    || (!!defaultHandle && defaultHandle.source.toString() !== "")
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

        SketchBorderImage {
            id: trackImage
            anchors.fill: parent
            source: control.currentBackground ? control.currentBackground.source : ""
            opacity: control.currentBackground ? control.currentBackground.opacity : 1.0
            border.top: control.backgroundBorderTop
            border.bottom: control.backgroundBorderBottom
            border.left: control.backgroundBorderLeft
            border.right: control.backgroundBorderRight
            horizontalTileMode: control.backgroundHorizontalTileMode
            verticalTileMode: control.backgroundVerticalTileMode
        }
    }

    contentItem: Item {
        implicitWidth: 10
        implicitHeight: 10
        opacity: control.partsOpacity
        visible: opacity > 0

        SketchBorderImage {
            id: handleImage
            anchors.fill: parent
            source: control.currentHandle ? control.currentHandle.source : ""
            opacity: control.currentHandle ? control.currentHandle.opacity : 1.0
            border.top: control.handleBorderTop
            border.bottom: control.handleBorderBottom
            border.left: control.handleBorderLeft
            border.right: control.handleBorderRight
            horizontalTileMode: control.handleHorizontalTileMode
            verticalTileMode: control.handleVerticalTileMode
        }
    }
}
