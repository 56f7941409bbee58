import QtQuick 2.15
import Tarnel.Library 1.0

// The centre item of the current plug-in of the QML kind, loaded once start() has
// let the window show itself.
Item {
    id: root

    property LibraryEditor libraryEditor: null
    property alias status: loader.status

    function start() {
        startTimer.start()
    }

    Timer {
        id: startTimer
        interval: 50
        onTriggered: {
            loader.source = Qt.binding(function() {
                const plugin = root.libraryEditor ? root.libraryEditor.currentPlugin : null
                return (plugin && plugin.centerItemUrl) ? plugin.centerItemUrl : ""
            })
        }
    }

    Loader {
        id: loader
        objectName: "centerLoader"
        anchors.fill: parent
        asynchronous: true
        opacity: (status === Loader.Ready) ? 1 : 0
        visible: opacity > 0

        onLoaded: {
            if (item.libraryEditor === undefined)
                console.warn("Root item is not a LibraryRootItem")
            else
                item.libraryEditor = Qt.binding(function() { return root.libraryEditor })
        }
    }
}
