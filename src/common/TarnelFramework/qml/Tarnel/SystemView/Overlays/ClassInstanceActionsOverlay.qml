import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0

// Drawn around a hovered or selected class instance: the row of its actions at the
// right end of its top side, the button that opens its pattern, and, while it is
// selected, the handles of the directions in which it may be resized.
ZqOverlayItem {
    id: root

    readonly property QtObject instance: (root.target && root.target.instance) ? root.target.instance : null

    readonly property bool _canBeResized: !!root.instance && root.instance.canBeResized === true
    readonly property bool _horizontal: root._canBeResized && !!root.target
                                        && root.target.allowsHorizontalResizing === true
    readonly property bool _vertical: root._canBeResized && !!root.target && root.target.allowsVerticalResizing === true
    readonly property bool _corner: root._canBeResized && !!root.target && root.target.allowsCornerResizing === true
    readonly property real _topWidth: Math.max(0, root.width - root.leftInset - root.rightInset)

    reparent: false
    tag: "class"
    topInset: (root._vertical || root._corner) ? 15 : 0
    bottomInset: (root._vertical || root._corner) ? 15 : 0
    leftInset: (root._horizontal || root._corner) ? 15 : 0
    rightInset: (root._horizontal || root._corner) ? 15 : 0
    customFlag: actionRow.containsMouse || openPatternButton.hovered

    InstanceOverlayHandles {
        id: handles

        objectName: "handles"
        anchors.fill: parent
        topInset: root.topInset
        bottomInset: root.bottomInset
        leftInset: root.leftInset
        rightInset: root.rightInset
        shown: !!root.target && root.target.selected === true
        horizontal: root._horizontal
        vertical: root._vertical
        corner: root._corner
        keepsAspectRatio: !!root.instance && root.instance.cornerResizingPreservesAspectRatio === true
        topGlyphShown: (root._topWidth - 10) / 2 > actionRow.width
    }

    InstanceOverlayActionRow {
        id: actionRow

        objectName: "actionRow"
        x: root.width - root.rightInset - actionRow.width
        y: root.topInset - actionRow.height
        target: root.target
        availableWidth: root._topWidth
    }

    // Inner presses reach the target.
    DetectInnerPressArea {
        objectName: "openPatternArea"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height - root.bottomInset - openPatternButton.height / 2
        width: openPatternButton.width
        height: openPatternButton.height
        visible: !!root.instance && root.instance.isPatternInstance === true

        onInnerPressAccepted: function(modifiers) {
            if (root.target && (typeof root.target.overlayInnerPress === "function"))
                root.target.overlayInnerPress(modifiers);
        }

        ButtonTextWhite {
            id: openPatternButton

            objectName: "openPatternButton"
            text: qsTr("Open pattern")

            onClicked: {
                if (root.instance)
                    SystemViewManager.openPattern(root.instance);
            }
        }
    }
}
