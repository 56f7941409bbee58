import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S

// The kit's jet dark text area growing with its text from one line (24 high).
S.TextareaJetDark {
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    Component.onCompleted: {
        if (background)
            background.implicitHeight = 24
    }
}
