import QtQuick 2.15
import ZqSketchQuick 1.0

// Base of the kit's push and toggle buttons: sized by its parts, hoverable,
// drawing nothing itself (the generated components give its parts).
SketchQuickButton {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    hoverEnabled: true
    background: null
    contentItem: null
}
