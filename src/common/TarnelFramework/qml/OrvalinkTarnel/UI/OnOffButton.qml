import QtQuick
import ZqQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0

// Power button; it fades out when not `opacityActivated` and is usable only while shown.
ZqTextButton {
    id: root

    property bool useOffStateVisual: false
    property bool opacityActivated: true

    implicitWidth: 20
    implicitHeight: 20
    text: OrvtarnelFont.iconPower
    font: OrvtarnelFont.font
    defaultTextColor: TarnelTheme.orvcolorSelected
    pressedTextColor: TarnelTheme.orvcolorSelected
    hoveredTextColor: TarnelTheme.orvcolorSelected
    focusedTextColor: TarnelTheme.orvcolorSelected
    disabledTextColor: TarnelTheme.orvcolorSelected

    defaultBackgroundColor: useOffStateVisual ? "transparent" : TarnelTheme.listBackground
    hoveredBackgroundColor: _withAlpha(TarnelTheme.orvcolorBackground, useOffStateVisual ? 0.25 : 0.9)
    pressedBackgroundColor: useOffStateVisual ? _withAlpha(TarnelTheme.orvcolorBackground, 0.5)
                                              : TarnelTheme.orvcolorBackground
    disabledBackgroundColor: defaultBackgroundColor

    function _withAlpha(colour, alpha) {
        return Qt.rgba(colour.r, colour.g, colour.b, alpha);
    }

    opacity: opacityActivated ? 1 : 0
    visible: opacity > 0
    enabled: visible

    Behavior on opacity { NumberAnimation { duration: TarnelTheme.motion.duration.slow } }
}
