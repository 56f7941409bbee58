import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0 as S

// The title of a section of the report, underlined.
SketchText {
    id: root

    text: qsTr("Section")
    textStyle: S.TarnelUISketchTheme.sectionTitleReleased

    Rectangle {
        objectName: "underline"
        anchors.top: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: S.TarnelUISketchTheme.orvGreyGrey4
    }
}
