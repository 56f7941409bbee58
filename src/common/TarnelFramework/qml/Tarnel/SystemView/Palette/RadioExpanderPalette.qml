import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import ZqSketchQuick 1.0

// The header of an expandable section of a palette: an arrow that points down while
// the section is open, the title, and an optional second line of two texts.
SketchQuickRadioButton {
    id: root

    property bool twoLines: false
    property string text1Line2: ""
    property string text2Line2: ""

    readonly property int _indicatorSize: 16
    // The arrow: at the top padding with two lines, else centred vertically.
    readonly property real _indicatorY: root.twoLines ? root.topPadding : (root.height - root._indicatorSize) / 2

    autoExclusive: false
    implicitHeight: root.twoLines ? 50 : 40
    implicitWidth: 300
    topPadding: 8
    leftPadding: 8
    rightPadding: 8
    spacing: 4

    background: Rectangle {
        color: S.TarnelUISketchTheme.orvGreyGrey7
    }

    indicator: Item {
        x: root.leftPadding
        y: root._indicatorY
        width: root._indicatorSize
        height: root._indicatorSize

        Rectangle {
            objectName: "indicatorFeedback"
            anchors.fill: parent
            radius: 3
            border.width: root.visualFocus ? 1 : 0
            border.color: S.TarnelUISketchTheme.orvColorOrangeOrv
            color: root.hovered ? S.TarnelUISketchTheme.orvGreyGrey3InspectorHover : "transparent"
            opacity: root.pressed ? 0.5 : (root.hovered ? 0.25 : 1)
        }

        Text {
            objectName: "arrow"
            anchors.centerIn: parent
            text: OrvtarnelFont.iconArrow
            font: OrvtarnelFont.font
            color: "white"
            rotation: root.checked ? -90 : -180

            Behavior on rotation {
                NumberAnimation { duration: 100 }
            }
        }
    }

    contentItem: Item {
        Text {
            id: title
            objectName: "title"
            x: root._indicatorSize + root.spacing
            width: parent.width - x
            y: root._indicatorY - root.topPadding + (root._indicatorSize - implicitHeight) / 2
            text: root.text
            elide: Text.ElideRight
            color: "white"
            font.family: "Asap"
            font.pixelSize: 14
            font.bold: true
        }

        Text {
            id: firstOfLine2
            objectName: "text1Line2"
            x: title.x
            anchors.top: title.bottom
            anchors.topMargin: 2
            visible: root.twoLines
            text: root.text1Line2
            color: "white"
            font.family: "JetBrains Mono"
            font.pixelSize: 12
            font.bold: true
        }

        Text {
            objectName: "text2Line2"
            x: firstOfLine2.x + firstOfLine2.width + (root.text1Line2 !== "" ? 10 : 0)
            width: Math.max(0, parent.width - x)
            anchors.baseline: firstOfLine2.baseline
            visible: root.twoLines
            text: root.text2Line2
            elide: Text.ElideRight
            color: "white"
            font.family: "JetBrains Mono"
            font.pixelSize: 10
            font.bold: true
        }
    }
}
