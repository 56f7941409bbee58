import QtQuick 2.15
import ZqSketchQuick.Controls 1.0

// A control part drawn as a nine-slice bitmap: the image fills the part less
// the data's paddings and insets, its borders a third of the bitmap.
Item {
    id: root

    property ImageData partData: null
    property alias item: image

    readonly property real _leftMargin: partData ? partData.leftPadding + partData.leftInset : 0
    readonly property real _rightMargin: partData ? partData.rightPadding + partData.rightInset : 0
    readonly property real _topMargin: partData ? partData.topPadding + partData.topInset : 0
    readonly property real _bottomMargin: partData ? partData.bottomPadding + partData.bottomInset : 0

    // The implicit size rather than sourceSize, which ignores the device pixel ratio.
    implicitWidth: Math.max(0, image.implicitWidth + _leftMargin + _rightMargin)
    implicitHeight: Math.max(0, image.implicitHeight + _topMargin + _bottomMargin)

    BorderImage {
        id: image
        anchors.fill: parent
        anchors.leftMargin: root._leftMargin
        anchors.rightMargin: root._rightMargin
        anchors.topMargin: root._topMargin
        anchors.bottomMargin: root._bottomMargin
        border.left: Math.max(0, Math.round(implicitWidth / 3))
        border.right: Math.max(0, Math.round(implicitWidth / 3))
        border.top: Math.max(0, Math.round(implicitHeight / 3))
        border.bottom: Math.max(0, Math.round(implicitHeight / 3))
        horizontalTileMode: BorderImage.Stretch
        verticalTileMode: BorderImage.Stretch
        source: root.partData ? root.partData.source : ""
        opacity: root.partData ? root.partData.opacity : 1.0
    }
}
