import QtQuick
import ZqQuick 1.0
import ZqQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0

// Scrollable text area whose height the user can drag from its bottom edge.
ZqScrollableTextArea {
    id: root

    property font defaultTextFont: TarnelTheme.defaultTextFont
    property font focusedTextFont: defaultTextFont
    property font disabledTextFont: defaultTextFont
    property bool cancelling: false
    property bool resizeEnabled: true
    property int minimumResizableHeight: height
    property int maximumResizableHeight: height

    readonly property alias resizeHandle: resizeHandle

    focusedBackgroundColor: "white"
    placeholderTextFont: TarnelTheme.placeholderTextFont
    placeholderTextColor: TarnelTheme.orvcolorDisconnected
    font: !enabled ? disabledTextFont : (textArea.activeFocus ? focusedTextFont : defaultTextFont)

    function resizeBy(dy) {
        let newHeight = Math.min(height + dy, maximumResizableHeight);
        if (newHeight <= minimumResizableHeight)
            newHeight = minimumResizableHeight;
        ZqQmlUtils.setItemHeight(root, newHeight, false);
    }

    Connections {
        target: root.textArea
        function onActiveFocusChanged() {
            if (root.textArea.activeFocus)
                root.cancelling = false;
        }
    }

    // Copy, paste and cut must reach the text rather than application-wide shortcuts.
    Component.onCompleted: {
        root.textArea.Keys.shortcutOverride.connect(event => {
            if (event.matches(StandardKey.Copy) || event.matches(StandardKey.Paste)
                    || event.matches(StandardKey.Cut))
                event.accepted = true;
        });
        root.textArea.Keys.escapePressed.connect(event => {
            root.cancelling = true;
            root.textArea.focus = false;
            root.focus = false;
        });
    }

    // A direct child of the scroll view, so it stays at the bottom whatever is scrolled.
    DragSide {
        id: resizeHandle
        parent: root
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: TarnelTheme.dragHanlderThickness
        isHorizontal: false
        enabled: root.resizeEnabled
        dragEnabled: root.resizeEnabled
        onDeltaDrag: (dx, dy) => root.resizeBy(dy)
    }
}
