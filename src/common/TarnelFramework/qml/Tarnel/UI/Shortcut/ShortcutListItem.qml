import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.UI.Sketch.impl 1.0 as Impl

// An entry of the shortcuts panel: an instance's icon in its colour and a name; a tap
// reports a click.
Item {
    id: root

    property string text: ""
    property alias iconColor: shortcutIcon.currentColor
    property alias icon: shortcutIcon.currentIcon
    property bool hasBackground: true

    readonly property bool _hovered: hoverHandler.hovered
    readonly property bool _pressed: tapHandler.pressed

    signal clicked()

    implicitWidth: 200
    implicitHeight: 30

    Rectangle {
        id: feedback
        objectName: "feedback"
        anchors.fill: parent
        color: root._hovered ? S.TarnelUISketchTheme.orvGreyGrey9 : S.TarnelUISketchTheme.orvGreyGrey7
        opacity: root._pressed ? 0.5 : (root._hovered ? 0.25 : 0)
    }

    Impl.UIConflictsColorIcon {
        id: shortcutIcon
        objectName: "icon"
        x: 8
        width: 20
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        defaultBackground.visible: root.hasBackground
        defaultText.textStyle.font.pixelSize: root.hasBackground ? 12 : 16
        defaultText.textStyle.color: root.hasBackground ? S.TarnelUISketchTheme.orvGreyGrey7Dark1Bkg
                                                        : S.TarnelUISketchTheme.orvColorWhite
    }

    Text {
        id: label
        objectName: "label"
        anchors.left: shortcutIcon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        elide: Text.ElideRight
        color: S.TarnelUISketchTheme.orvColorWhite
        font: Qt.font({ family: "Asap Condensed", pixelSize: 16, styleName: "Bold", weight: Font.Bold })
    }

    HoverHandler {
        id: hoverHandler
        cursorShape: Qt.PointingHandCursor
    }

    TapHandler {
        id: tapHandler
        onTapped: root.clicked()
    }
}
