import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// Container of one instance of a design symbol: no insets, no padding.
T.Control {
    implicitWidth: leftPadding + implicitContentWidth + rightPadding
    implicitHeight: topPadding + implicitContentHeight + bottomPadding

    padding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
}
