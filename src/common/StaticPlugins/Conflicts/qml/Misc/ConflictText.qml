import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0 as S

// An agent-side value or a status: green on a light green ground while the
// difference is ticked, red on a light red ground while it is not.
SketchText {
    id: root

    property bool toggleConflict: false

    textStyle: toggleConflict ? S.TarnelUISketchTheme.conflictLibraryReference
                              : S.TarnelUISketchTheme.conflictLibraryConflict

    Rectangle {
        objectName: "conflictBackground"
        anchors.fill: parent
        anchors.margins: -2
        z: -1
        color: root.toggleConflict ? "#24AC04" : "#FF0000"
        opacity: 0.15
    }
}
