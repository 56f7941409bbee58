import QtQuick 2.15

// A plain image filling the item less four insets.
Item {
    id: root

    property real bottomInset: 0
    property real leftInset: 0
    property real rightInset: 0
    property real topInset: 0

    // The inner implicit size rather than sourceSize, which ignores the device pixel ratio.
    implicitWidth: Math.max(0, image.implicitWidth - (leftInset + rightInset))
    implicitHeight: Math.max(0, image.implicitHeight - (topInset + bottomInset))

    property alias asynchronous: image.asynchronous
    property alias cache: image.cache
    property alias fillMode: image.fillMode
    property alias horizontalAlignment: image.horizontalAlignment
    property alias mirror: image.mirror
    property alias paintedHeight: image.paintedHeight
    property alias paintedWidth: image.paintedWidth
    property alias progress: image.progress
    property alias smooth: image.smooth
    property alias source: image.source
    property alias sourceSize: image.sourceSize
    property alias status: image.status
    property alias verticalAlignment: image.verticalAlignment
    property bool autoTransform: false

    // Accept the style overrides meant for shapes; they change nothing here.
    property color borderColor: "transparent"
    property real borderWidth: 0
    property int borderPosition: 0
    property int borderLineCap: Qt.FlatCap
    property int borderLineJoin: Qt.SvgMiterJoin
    property string borderDashPattern: ""
    property color fillColor: "black"

    Image {
        id: image
        anchors.fill: parent
        anchors.leftMargin: root.leftInset
        anchors.rightMargin: root.rightInset
        anchors.topMargin: root.topInset
        anchors.bottomMargin: root.bottomInset
    }
}
