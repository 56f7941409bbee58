import QtQuick 2.15

// A nine-slice image filling the item less four insets; its borders default
// to a third of the image.
Item {
    id: root

    property real bottomInset: 0
    property real leftInset: 0
    property real rightInset: 0
    property real topInset: 0

    // The inner implicit size rather than sourceSize, which ignores the device pixel ratio.
    implicitWidth: Math.max(0, image.implicitWidth - (leftInset + rightInset))
    implicitHeight: Math.max(0, image.implicitHeight - (topInset + bottomInset))

    property alias border: image.border
    property alias source: image.source
    property alias asynchronous: image.asynchronous
    property alias cache: image.cache
    property alias mirror: image.mirror
    property alias smooth: image.smooth
    property alias sourceSize: image.sourceSize
    property alias horizontalTileMode: image.horizontalTileMode
    property alias verticalTileMode: image.verticalTileMode

    // Accept the style overrides meant for shapes; they change nothing here.
    property color borderColor: "transparent"
    property real borderWidth: 0
    property int borderPosition: 0
    property int borderLineCap: Qt.FlatCap
    property int borderLineJoin: Qt.SvgMiterJoin
    property string borderDashPattern: ""
    property color fillColor: "black"

    BorderImage {
        id: image
        anchors.fill: parent
        anchors.leftMargin: root.leftInset
        anchors.rightMargin: root.rightInset
        anchors.topMargin: root.topInset
        anchors.bottomMargin: root.bottomInset
        border.top: Math.max(0, Math.round(image.implicitHeight / 3))
        border.bottom: Math.max(0, Math.round(image.implicitHeight / 3))
        border.left: Math.max(0, Math.round(image.implicitWidth / 3))
        border.right: Math.max(0, Math.round(image.implicitWidth / 3))
    }
}
