import QtQuick 2.15
import Tarnel.UI.Sketch 1.0
import Tarnel.Library 1.0

// The current plug-in's left item.
Rectangle {
    id: root

    property LibraryEditor libraryEditor: null

    color: TarnelUISketchTheme.grey7

    Loader {
        id: loader
        objectName: "leftSideLoader"
        anchors.fill: parent
        asynchronous: true
        source: (root.libraryEditor && root.libraryEditor.currentPlugin) ? root.libraryEditor.currentPlugin.leftSideItemUrl : ""

        onLoaded: {
            if (item.libraryEditor === undefined)
                console.warn("Root item is not a LibraryRootItem")
            else
                item.libraryEditor = Qt.binding(function() { return root.libraryEditor })
        }
    }
}
