import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0

// Drawn around a hovered or selected tool: its title and the row of its actions on its
// top side, which is also the grip that moves it, and, while it is selected and not
// locked, the handles of the directions in which it may be resized.
ZqOverlayItem {
    id: root

    readonly property QtObject instance: (root.target && root.target.instance) ? root.target.instance : null

    readonly property bool _canBeResized: !!root.instance && root.instance.canBeResized === true
    readonly property bool _horizontal: root._canBeResized && !!root.target
                                        && root.target.allowsHorizontalResizing === true
    readonly property bool _vertical: root._canBeResized && !!root.target && root.target.allowsVerticalResizing === true
    readonly property bool _corner: root._canBeResized && !!root.target && root.target.allowsCornerResizing === true
    readonly property bool _handlesShown: !!root.target && root.target.selected === true && !!root.instance
                                          && root.instance.locked !== true
    readonly property bool _topHandleShown: root._handlesShown && root._vertical
    readonly property real _topWidth: Math.max(0, root.width - root.leftInset - root.rightInset)

    readonly property string _fullTitle: !root.instance ? ""
        : ((root.instance.canDisplayName === true && !!root.instance.name)
           ? qsTr("%1 - %2").arg(root.instance.toolName).arg(root.instance.name)
           : (root.instance.toolName || ""))
    readonly property real _titleLeftMargin: 10
    readonly property real _titleRightMargin: 6
    readonly property real _titleAvailableWidth: Math.max(0, root._topWidth - root._titleLeftMargin
                                                             - root._titleRightMargin - actionRow.width)
    // Empty when eliding leaves three characters or fewer.
    readonly property string _title: (titleMetrics.elidedText !== root._fullTitle
                                      && titleMetrics.elidedText.length <= 3) ? "" : titleMetrics.elidedText

    reparent: false
    tag: "tool"
    topInset: 15
    bottomInset: (root._vertical || root._corner) ? 15 : 0
    leftInset: (root._horizontal || root._corner) ? 15 : 0
    rightInset: (root._horizontal || root._corner) ? 15 : 0
    customFlag: gripHover.hovered || actionRow.containsMouse

    TextMetrics {
        id: titleMetrics

        font: title.font
        text: root._fullTitle
        elide: Text.ElideRight
        elideWidth: root._titleAvailableWidth
    }

    InstanceOverlayHandles {
        id: handles

        objectName: "handles"
        anchors.fill: parent
        topInset: root.topInset
        bottomInset: root.bottomInset
        leftInset: root.leftInset
        rightInset: root.rightInset
        shown: root._handlesShown
        horizontal: root._horizontal
        vertical: root._vertical
        corner: root._corner
        topHandleShown: root._topHandleShown
        keepsAspectRatio: !!root.instance && root.instance.cornerResizingPreservesAspectRatio === true
        topGlyphShown: ((root._topWidth - 10) / 2 > actionRow.width)
                       && (root._title === "" || (root._topWidth - 10) / 2 > root._titleLeftMargin + titleMetrics.advanceWidth)
    }

    // The top side: presses reach the tool as inner presses and go on to its frame below,
    // which moves it (or resizes it from the top handle).
    DetectInnerPressArea {
        id: grip

        objectName: "grip"
        x: root.leftInset
        y: root._topHandleShown ? 0 : -5
        width: root._topWidth
        height: root.topInset - grip.y

        onInnerPressAccepted: function(modifiers) {
            if (root.target && (typeof root.target.overlayInnerPress === "function"))
                root.target.overlayInnerPress(modifiers);
        }

        MouseArea {
            objectName: "gripCursorArea"
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: root._topHandleShown ? Qt.SizeVerCursor : Qt.SizeAllCursor
        }

        HoverHandler {
            id: gripHover
        }
    }

    Text {
        id: title

        objectName: "title"
        x: root.leftInset + root._titleLeftMargin
        y: root.topInset - 20
        width: root._titleAvailableWidth
        height: 20
        verticalAlignment: Text.AlignVCenter
        text: root._title
        color: SystemViewTheme.palette.overlayIconColor
        style: SystemViewTheme.isDark ? Text.Normal : Text.Outline
        styleColor: "white"
        font.family: "Asap"
        font.bold: true
        font.pixelSize: 14
    }

    InstanceOverlayActionRow {
        id: actionRow

        objectName: "actionRow"
        x: root.width - root.rightInset - actionRow.width
        y: root.topInset - actionRow.height
        target: root.target
        availableWidth: root._topWidth
        hasLockButton: true
        paletteActiveFocusOnPress: !root.target || root.target.paletteButtonActiveFocusOnPress !== false
    }
}
