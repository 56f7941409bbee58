import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// The shortcut of one extension plug-in in the main window's sub-header: a button that
// opens the extension, and a content area to its right that the shortcut may expand to
// show the extension's own controls.
Item {
    id: root

    property AbstractTarnelModulePlugin tarnelExtensionPlugin: null
    property alias extensionIcon: button.iconText
    property bool isExpanded: false
    readonly property int expandAnimationDuration: 200

    property alias button: button
    default property alias contentData: contentArea.data

    implicitHeight: button.implicitHeight
    implicitWidth: isExpanded ? (contentArea.x + contentArea.implicitWidth) : button.width

    Behavior on implicitWidth {
        id: widthBehavior
        NumberAnimation {
            id: widthAnimation
            duration: root.expandAnimationDuration
            easing.type: Easing.InOutQuad
        }
    }

    ShadowedRectangle {
        objectName: "shortcutBackground"
        anchors.fill: parent
        color: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
        shadowY: 1
        shadowSpread: 2
        bottomLeftRadius: 5
        bottomRightRadius: 5
        opacity: root.isExpanded ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: root.expandAnimationDuration; easing.type: Easing.InOutQuad }
        }
    }

    ShortcutToggleButton {
        id: button
        objectName: "extensionShortcutButton"
        anchors.verticalCenter: parent.verticalCenter
        checkable: false
        topLeftRadius: root.isExpanded ? 0 : radius
        bottomLeftRadius: root.isExpanded ? 0 : radius
        backgroundColor: root.isExpanded ? TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2 : TarnelUISketchTheme.orvGreyGrey9
        checkedBackgroundColor: backgroundColor
        tooltipText: root.tarnelExtensionPlugin ? qsTr("Open %1").arg(root.tarnelExtensionPlugin.modulesMenuLabel)
                                                : qsTr("Open")
        // Hidden at each click: the window it opens may leave the hover state set.
        tooltipVisible: hovered && !_tooltipDismissed

        property bool _tooltipDismissed: false

        onHoveredChanged: {
            if (!hovered)
                _tooltipDismissed = false;
        }
        onClicked: {
            button._tooltipDismissed = true;
            if (root.tarnelExtensionPlugin)
                root.tarnelExtensionPlugin.open();
        }
    }

    Item {
        id: contentArea
        objectName: "shortcutContent"
        x: button.x + button.width
        width: Math.max(0, root.width - x)
        height: root.height
        implicitWidth: childrenRect.width
        clip: !root.isExpanded || widthAnimation.running
    }
}
