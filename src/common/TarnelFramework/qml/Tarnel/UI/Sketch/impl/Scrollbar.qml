import QtQuick 2.15
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch 1.0 as Kit

// The kit's scroll bar with the theme's minimum handle length: the one that scrollable
// text areas and combo-box lists hold.
Kit.Scrollbar {
    minimumHandleLength: TarnelUISketchTheme.scrollbarMinimumHandleLength
}
