import QtQuick
import ZqQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0

// Text field of the inspectors and dialogs. Escape drops the focus with `cancelling` set, so
// that callers can ignore the edit.
ZqTextField {
    id: root

    property font defaultTextFont: TarnelTheme.defaultTextFont
    property font focusedTextFont: defaultTextFont
    property font disabledTextFont: defaultTextFont
    property bool cancelling: false

    implicitWidth: 150
    implicitHeight: 24
    padding: 4
    leftPadding: 4
    placeholderTextFont: TarnelTheme.placeholderTextFont
    placeholderTextColor: TarnelTheme.orvcolorDisconnected
    font: !enabled ? disabledTextFont : (activeFocus ? focusedTextFont : defaultTextFont)

    Keys.onEscapePressed: {
        cancelling = true;
        focus = false;
    }

    onActiveFocusChanged: {
        if (activeFocus) {
            cancelling = false;
            if (enabled)
                selectAll();
        } else if (enabled) {
            deselect();
        }
    }
}
