import QtQuick 2.15
import ZqSketchQuick 1.0

// One look of one text: a cascading text style with its text and paddings.
SketchTextStyle {
    property string text
    property real leftPadding: 0
    property real rightPadding: 0
    property real topPadding: 0
    property real bottomPadding: 0
}
