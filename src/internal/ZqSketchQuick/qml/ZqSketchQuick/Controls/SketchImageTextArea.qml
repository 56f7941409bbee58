import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Text area whose background looks are nine-slice bitmaps.
BaseSketchTextArea {
    id: control

    property ImageData defaultBackground: null
    property ImageData hoveredBackground: defaultBackground
    property ImageData focusedBackground: defaultBackground
    property ImageData disabledBackground: defaultBackground
    readonly property ImageData currentBackground: control[backgroundLookName(name => !!control[name])]

    property int backgroundBorderTop: Math.round(backgroundImage.implicitHeight / 3)
    property int backgroundBorderBottom: backgroundBorderTop
    property int backgroundBorderLeft: Math.round(backgroundImage.implicitWidth / 3)
    property int backgroundBorderRight: backgroundBorderLeft
    property int backgroundHorizontalTileMode: BorderImage.Stretch
    property int backgroundVerticalTileMode: BorderImage.Stretch

    background: SketchBorderImage {
        id: backgroundImage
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
