import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// Scroll view sized by its content; the kit's scroll bars are attached by its users.
T.ScrollView {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    hoverEnabled: true
}
