import QtQuick
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S

// Base of the palettes of group-tool instances: the tool's name as title and, under the
// header, the plug-in's content filling the palette.
GroupToolInstancePaletteRootItem {
    id: root

    // The plug-in's content.
    default property alias contentData: contentArea.data
    readonly property int headerHeight: 44

    property alias titleText: titleText
    readonly property alias contentArea: contentArea

    Text {
        id: titleText

        objectName: "title"
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 24
        text: root.instance ? root.instance.toolName : ""
        color: S.TarnelUISketchTheme.white
        elide: Text.ElideRight
        font.family: "Asap Condensed"
        font.pixelSize: 18
        font.bold: true
    }

    Item {
        id: contentArea

        objectName: "contentArea"
        anchors.fill: parent
        anchors.topMargin: root.headerHeight
    }
}
