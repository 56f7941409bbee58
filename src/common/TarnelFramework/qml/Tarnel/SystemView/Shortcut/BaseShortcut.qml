import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// Base of the item of a shortcut plug-in in the shortcuts bar: a toggle button that
// unfolds the shortcut's content below it. The bar gives it its action group, in which at
// most one shortcut is expanded, and its system view.
Item {
    id: root

    property alias icon: toggleButton.iconText
    default property alias contentData: content.data
    property string buttonTooltipText: ""
    property bool buttonEnabled: true
    property alias isExpanded: expandAction.checked
    property T.ActionGroup group: null
    property SystemView systemView: null

    implicitWidth: toggleButton.implicitWidth
    implicitHeight: 46

    T.Action {
        id: expandAction
        checkable: true
        T.ActionGroup.group: root.group
    }

    // Behind the content, so that its shadow is not clipped with it.
    ShadowedRectangle {
        objectName: "containerBackground"
        x: container.x
        y: container.y
        width: container.width
        height: container.height
        visible: container.visible
        color: TarnelUISketchTheme.orvGreyGrey7
        topLeftRadius: 0
        topRightRadius: 5
        bottomRightRadius: 5
        bottomLeftRadius: 5
        shadowX: 1
        shadowY: 1
        shadowSpread: 2
        shadowVisible: root.isExpanded
    }

    Item {
        id: container
        objectName: "container"
        x: toggleButton.x
        y: toggleButton.y + toggleButton.height
        width: content.childrenRect.width
        height: root.isExpanded ? content.childrenRect.height : 0
        clip: true
        visible: height > 0

        Behavior on height {
            NumberAnimation {
                duration: 200
                easing.type: Easing.InOutQuad
            }
        }

        Item {
            id: content
            objectName: "content"
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    ShortcutToggleButton {
        id: toggleButton
        objectName: "toggleButton"
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.buttonEnabled
        checked: root.isExpanded
        tooltipText: root.buttonTooltipText
        tooltipVisible: hovered && !root.isExpanded
        backgroundColor: TarnelUISketchTheme.orvGreyGrey9
        checkedBackgroundColor: TarnelUISketchTheme.orvGreyGrey7
        bottomLeftRadius: root.isExpanded ? 0 : radius
        bottomRightRadius: root.isExpanded ? 0 : radius

        // A click toggles the shortcut; the button then follows it again.
        onToggled: {
            root.isExpanded = checked;
            checked = Qt.binding(function() { return root.isExpanded; });
        }
    }
}
