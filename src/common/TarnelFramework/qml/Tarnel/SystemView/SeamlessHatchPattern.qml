import QtQuick

// Diagonal stripes that scroll endlessly while running: a tiled image one tile wider
// than the item slides left by up to one tile, so that each step looks like the last.
// Instances show it while their simulation runs.
Item {
    id: root

    property bool running: false
    property alias source: image.source
    property alias sourceSize: image.sourceSize
    property alias animationDuration: animation.duration
    property alias animationTo: animation.to

    property real _counter: 0
    readonly property real _tileWidth: Math.max(1, image.sourceSize.width)
    readonly property alias _image: image

    implicitWidth: 60
    implicitHeight: 60
    visible: root.running
    clip: root.running

    onRunningChanged: {
        if (!root.running)
            root._counter = 0;
    }

    NumberAnimation {
        id: animation

        target: root
        property: "_counter"
        from: 0
        to: 60
        duration: 2000
        loops: Animation.Infinite
        running: root.running
    }

    Image {
        id: image

        x: ((root._counter % root._tileWidth) + root._tileWidth) % root._tileWidth - root._tileWidth
        width: root.width + root._tileWidth
        height: root.height
        asynchronous: true
        fillMode: Image.Tile
        horizontalAlignment: Image.AlignLeft
        verticalAlignment: Image.AlignTop
        sourceSize: Qt.size(60, 60)
    }
}
