import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S

// The floating palette window of one instance: the instance's palette document in an
// instance palette container, which gives the window its size, limits and resize
// permissions. Closing the window, or destroying it, takes the instance out of the
// open palettes of its view.
TarnelDraggablePopupBase {
    id: root

    property alias source: container.source
    property alias instance: container.instance

    // An instance whose agents conflict with running agents keeps its palette open.
    readonly property bool _canBeClosed: root.instance !== null && !root.instance.hasConflictingAgents

    function _closePaletteOfInstance() {
        // An instance already taken out of its view has no open palette left.
        if (root.instance !== null && root.instance.systemView !== null)
            SystemViewManager.closePalette(root.instance)
    }

    implicitWidth: container.implicitWidth
    implicitHeight: container.implicitHeight
    minimumWidth: container.minimumWidth
    minimumHeight: container.minimumHeight
    // The container tells "no maximum" by -1.
    maximumWidth: container.maximumWidth < 0 ? 2147483647 : container.maximumWidth
    maximumHeight: container.maximumHeight < 0 ? 2147483647 : container.maximumHeight
    allowsHorizontalResizing: container.allowsHorizontalResizing
    allowsVerticalResizing: container.allowsVerticalResizing
    isModal: false

    onClosed: root._closePaletteOfInstance()
    Component.onDestruction: root._closePaletteOfInstance()

    ShadowedRectangle {
        objectName: "background"
        anchors.fill: parent
        color: S.TarnelUISketchTheme.orvGreyGrey7Dark1Bkg
        topLeftRadius: 3
        topRightRadius: 3
        bottomRightRadius: 3
        bottomLeftRadius: 3
        shadowBlur: 4
        shadowSpread: 2
    }

    InstancePaletteContainer {
        id: container
        objectName: "container"
        anchors.fill: parent

        onClose: root.close()
    }

    S.ButtonIconDark {
        objectName: "closeButton"
        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.right: parent.right
        anchors.rightMargin: 6
        visible: root._canBeClosed
        text: OrvtarnelFont.iconDelete
        onClicked: root.close()
    }
}
