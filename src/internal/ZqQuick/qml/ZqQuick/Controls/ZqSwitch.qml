import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import ZqQuick 1.0

// Switch drawn as a track in two segments that meet under a round knob: the
// share of the two colours shows the knob's position. Moves are smoothed,
// except while the switch is held down so that a drag follows the pointer.
T.Switch {
    id: control

    property color uncheckedDefaultBackgroundColor: "#717376"
    property color uncheckedDefaultAlternativeBackgroundColor: checkedDefaultBackgroundColor
    property color uncheckedDisabledBackgroundColor: "#373940"
    property color checkedDefaultBackgroundColor: "#F9BA31"
    property color checkedDefaultAlternativeBackgroundColor: uncheckedDefaultBackgroundColor
    property color checkedDisabledBackgroundColor: uncheckedDisabledBackgroundColor

    property color uncheckedDefaultIndicatorColor: "#C7C7C8"
    property color uncheckedPressedIndicatorColor: "#4E5156"
    property color uncheckedDisabledIndicatorColor: "#4E5156"
    property color checkedDefaultIndicatorColor: "#FFFFFF"
    property color checkedPressedIndicatorColor: "#9F9F9F"
    property color checkedDisabledIndicatorColor: uncheckedDisabledIndicatorColor

    // No initial value: an invalid colour until set.
    property color defaultTextColor
    property color pressedTextColor: defaultTextColor
    property color disabledTextColor: defaultTextColor

    property int elide: Text.ElideRight
    property int wrapMode: Text.NoWrap
    property int textHorizontalAlignment: Text.AlignLeft
    property int textVerticalAlignment: Text.AlignVCenter

    padding: 0
    spacing: 6

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    indicator: Item {
        id: indicatorItem

        implicitWidth: 40
        implicitHeight: 24

        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding
        height: control.availableHeight
        width: Math.round(height * 40 / 24)

        readonly property real _horizontalInset: Math.round(height * 3 / 24)
        readonly property real _verticalInset: Math.round(height * 5 / 24)
        readonly property real _trackHeight: height - 2 * _verticalInset
        readonly property real _capRadius: _trackHeight / 2
        readonly property real _trackWidth: width - 2 * _horizontalInset
        // Straight middle part of the track, over which the knob travels.
        readonly property real _straightWidth: Math.max(0, _trackWidth - 2 * _capRadius)

        // From the track's left end to the knob's centre.
        property real _leftSegmentWidth: _capRadius + control.visualPosition * _straightWidth
        Behavior on _leftSegmentWidth {
            enabled: !control.down
            SmoothedAnimation { velocity: 200 }
        }

        property real _knobCenterX: _horizontalInset + _capRadius + control.visualPosition * _straightWidth
        Behavior on _knobCenterX {
            enabled: !control.down
            SmoothedAnimation { velocity: 200 }
        }

        // The start segment is where the knob rests when unchecked: the left
        // one, the right one in a mirrored layout.
        readonly property color _startColor: !control.enabled ? control.checkedDisabledBackgroundColor
                                           : control.checked ? control.checkedDefaultBackgroundColor
                                           : control.uncheckedDefaultAlternativeBackgroundColor
        readonly property color _endColor: !control.enabled ? control.uncheckedDisabledBackgroundColor
                                         : control.checked ? control.checkedDefaultAlternativeBackgroundColor
                                         : control.uncheckedDefaultBackgroundColor

        // Each segment is rounded at its own end only.
        ZqRectangle {
            id: leftSegment
            objectName: "leftTrackSegment"
            x: indicatorItem._horizontalInset
            y: indicatorItem._verticalInset
            width: indicatorItem._leftSegmentWidth
            height: indicatorItem._trackHeight
            topLeftRadius: indicatorItem._capRadius
            bottomLeftRadius: indicatorItem._capRadius
            antialiasing: control.antialiasing
            color: control.mirrored ? indicatorItem._endColor : indicatorItem._startColor
        }

        ZqRectangle {
            id: rightSegment
            objectName: "rightTrackSegment"
            x: leftSegment.x + leftSegment.width
            y: indicatorItem._verticalInset
            width: Math.max(0, indicatorItem._trackWidth - leftSegment.width)
            height: indicatorItem._trackHeight
            topRightRadius: indicatorItem._capRadius
            bottomRightRadius: indicatorItem._capRadius
            antialiasing: control.antialiasing
            color: control.mirrored ? indicatorItem._startColor : indicatorItem._endColor
        }

        Item {
            id: knob
            objectName: "knob"

            readonly property real _side: Math.round(indicatorItem._trackHeight * 1.25)

            width: _side
            height: _side
            x: indicatorItem._knobCenterX - width / 2
            y: indicatorItem._verticalInset + (indicatorItem._trackHeight - height) / 2

            // Shadow disc, 2 pixels lower, with a soft edge.
            ZqRectangle {
                y: 2
                width: parent.width
                height: parent.height
                radius: Math.max(width, height) / 2
                antialiasing: control.antialiasing
                color: "#3D000000"
                fuzzyRadius: 2
                fuzzyColor: "#3D000000"
            }

            ZqRectangle {
                objectName: "knobDisc"
                width: parent.width
                height: parent.height
                radius: Math.max(width, height) / 2
                antialiasing: control.antialiasing
                fuzzyRadius: 1
                fuzzyColor: "#1F000000"
                color: control.checked
                       ? (!control.enabled ? control.checkedDisabledIndicatorColor
                          : control.pressed ? control.checkedPressedIndicatorColor
                          : control.checkedDefaultIndicatorColor)
                       : (!control.enabled ? control.uncheckedDisabledIndicatorColor
                          : control.pressed ? control.uncheckedPressedIndicatorColor
                          : control.uncheckedDefaultIndicatorColor)

                Behavior on color {
                    ColorAnimation { duration: 50 }
                }
            }
        }
    }

    contentItem: CheckLabel {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0

        text: control.text
        font: control.font
        elide: control.elide
        wrapMode: control.wrapMode
        horizontalAlignment: control.textHorizontalAlignment
        verticalAlignment: control.textVerticalAlignment
        color: !control.enabled ? control.disabledTextColor
             : control.down ? control.pressedTextColor
             : control.defaultTextColor
    }
}
