import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S

// The kit's dark slider with room for half its largest handle on each side, so that the
// whole handle stays under the pointer at both ends.
S.SliderDark {
    leftInset: 5
    rightInset: 5
    leftPadding: 5
    rightPadding: 5
    topInset: 5
    bottomInset: 5
}
