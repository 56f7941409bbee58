import QtQuick 2.15
import Tarnel.Library 1.0
import "LeftPanel"

// Title and plug-in selector above the current plug-in's left item.
Item {
    id: root

    property LibraryEditor libraryEditor: null

    Header {
        id: header
        objectName: "leftPanelHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        libraryEditor: root.libraryEditor
    }

    Body {
        objectName: "leftPanelBody"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        libraryEditor: root.libraryEditor
    }
}
