import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel.UI 1.0

// Tab of the panels; a bar along its bottom marks the checked tab.
T.TabButton {
    id: root

    property alias topLeftRadius: backgroundShape.topLeftRadius
    property alias topRightRadius: backgroundShape.topRightRadius
    property alias bottomLeftRadius: backgroundShape.bottomLeftRadius
    property alias bottomRightRadius: backgroundShape.bottomRightRadius
    property color backgroundColorPressed: TarnelTheme.orvcolorPressed
    property color backgroundColorHovered: TarnelTheme.listTextNormal
    property color backgroundColor: TarnelTheme.inspectorBackground
    property bool activeFocusOnPress: true

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
    hoverEnabled: true

    onPressed: if (activeFocusOnPress) forceActiveFocus()

    contentItem: Text {
        leftPadding: 15
        text: root.text
        font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
        color: TarnelTheme.orvcolorDisconnected
        opacity: root.enabled ? 1 : TarnelTheme.opacityDisabled
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: ShadowedRectangle {
        id: backgroundShape
        shadowVisible: false
        color: root.pressed ? root.backgroundColorPressed
                            : (root.hovered ? root.backgroundColorHovered : root.backgroundColor)

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 4
            color: TarnelTheme.orvcolorDisconnected
            opacity: root.checked ? 1 : 0
            Behavior on opacity { NumberAnimation {} }
        }
    }
}
