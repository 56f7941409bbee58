import QtQuick
import Tarnel.UI.Sketch 1.0

// Header of the class and package views: the node's name and, below it, its package.
Column {
    id: root

    property var node: null

    spacing: 2

    Text {
        objectName: "nameText"
        width: root.width
        text: root.node ? root.node.name : ""
        elide: Text.ElideRight
        color: TarnelUISketchTheme.orvGreyGrey9
        font.family: "Asap"
        font.pixelSize: 20
        font.bold: true
    }

    Text {
        objectName: "packageText"
        width: root.width
        visible: text !== ""
        text: root.node ? root.node.package : ""
        elide: Text.ElideMiddle
        color: TarnelUISketchTheme.orvGreyGrey5
        font.family: "Asap"
        font.pixelSize: 13
    }
}
