import QtQuick 2.15

// One look of one piece drawn as a nine-slice bitmap. Insets are added to
// the paddings.
QtObject {
    property url source
    property real bottomInset: 0
    property real leftInset: 0
    property real rightInset: 0
    property real topInset: 0
    property real leftPadding: 0
    property real rightPadding: 0
    property real topPadding: 0
    property real bottomPadding: 0
    property real opacity: 1.0
}
