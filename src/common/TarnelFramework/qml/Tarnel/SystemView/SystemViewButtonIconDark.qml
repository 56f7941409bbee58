import QtQuick
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0

// The dark icon button of the sketch kit, in the colour of the canvas's overlay icons.
ButtonIconDark {
    defaultText.color: SystemViewTheme.palette.overlayIconColor
    disabledText.color: SystemViewTheme.palette.overlayIconColor
}
