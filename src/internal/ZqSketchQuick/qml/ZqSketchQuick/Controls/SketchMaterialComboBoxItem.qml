import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// Combo-box item whose background looks are vector rectangles.
BaseSketchComboBoxItem {
    id: control

    property RectangleData defaultBackground: null
    property RectangleData activeBackground: defaultBackground
    property RectangleData pressedBackground: defaultBackground
    property RectangleData selectedDefaultBackground: defaultBackground
    property RectangleData selectedActiveBackground: activeBackground
    property RectangleData selectedPressedBackground: pressedBackground
    readonly property RectangleData currentBackground: control[backgroundLookName(name => !!control[name])]

    property real backgroundRadius: currentBackground ? currentBackground.radius : 0
    property real backgroundTopLeftRadius: currentBackground ? currentBackground.topLeftRadius : 0
    property real backgroundTopRightRadius: currentBackground ? currentBackground.topRightRadius : 0
    property real backgroundBottomRightRadius: currentBackground ? currentBackground.bottomRightRadius : 0
    property real backgroundBottomLeftRadius: currentBackground ? currentBackground.bottomLeftRadius : 0

    leftInset: currentBackground ? currentBackground.leftPadding : 0
    rightInset: currentBackground ? currentBackground.rightPadding : 0
    topInset: currentBackground ? currentBackground.topPadding : 0
    bottomInset: currentBackground ? currentBackground.bottomPadding : 0

    background: SketchRectangle {
        implicitWidth: 100
        implicitHeight: 40
        visible: !!control.currentBackground
        layerStyle: control.currentBackground
        topLeftRadius: control.backgroundTopLeftRadius
        topRightRadius: control.backgroundTopRightRadius
        bottomRightRadius: control.backgroundBottomRightRadius
        bottomLeftRadius: control.backgroundBottomLeftRadius
    }
}
