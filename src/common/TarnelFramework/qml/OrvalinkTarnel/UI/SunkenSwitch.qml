import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0

// Switch whose knob slides in a sunken track; the indicator keeps a 40:24 ratio within the
// available space.
T.Switch {
    id: root

    property color uncheckedDefaultBackgroundColor: "#4E5156"
    property color uncheckedDefaultAlternativeBackgroundColor: checkedDefaultBackgroundColor
    property color uncheckedDisabledBackgroundColor: "#373940"
    property color checkedDefaultBackgroundColor: "#F7B942"
    property color checkedDefaultAlternativeBackgroundColor: "#717376"
    property color checkedDisabledBackgroundColor: uncheckedDisabledBackgroundColor

    property color uncheckedDefaultIndicatorColor: "#C7C7C8"
    property color uncheckedDefaultIndicatorGradientTopColor: uncheckedDefaultIndicatorColor
    property color uncheckedDefaultIndicatorGradientBottomColor: uncheckedPressedIndicatorColor
    property color uncheckedPressedIndicatorColor: "#9F9F9F"
    property color uncheckedPressedIndicatorGradientTopColor: uncheckedDefaultIndicatorGradientTopColor
    property color uncheckedPressedIndicatorGradientBottomColor: uncheckedDefaultIndicatorGradientBottomColor
    property color uncheckedDisabledIndicatorColor: "#4E5156"
    property color uncheckedDisabledIndicatorGradientTopColor: uncheckedDisabledIndicatorColor
    property color uncheckedDisabledIndicatorGradientBottomColor: "#373940"
    property color checkedDefaultIndicatorColor: "#FFFFFF"
    property color checkedDefaultIndicatorGradientTopColor: checkedDefaultIndicatorColor
    property color checkedDefaultIndicatorGradientBottomColor: checkedPressedIndicatorColor
    property color checkedPressedIndicatorColor: "#D8D8D8"
    property color checkedPressedIndicatorGradientTopColor: checkedDefaultIndicatorGradientTopColor
    property color checkedPressedIndicatorGradientBottomColor: checkedDefaultIndicatorGradientBottomColor
    property color checkedDisabledIndicatorColor: uncheckedDisabledIndicatorColor
    property color checkedDisabledIndicatorGradientTopColor: uncheckedDefaultIndicatorColor
    property color checkedDisabledIndicatorGradientBottomColor: uncheckedDefaultIndicatorGradientBottomColor

    property color defaultTextColor
    property color pressedTextColor: defaultTextColor
    property color disabledTextColor: defaultTextColor

    property int elide: Text.ElideRight
    property int wrapMode: Text.NoWrap
    property int textHorizontalAlignment: Text.AlignLeft
    property int textVerticalAlignment: Text.AlignVCenter

    // Knob colours of the current state: checked or not, then disabled, pressed or default.
    readonly property var _knob: {
        if (checked) {
            if (!enabled)
                return [checkedDisabledIndicatorGradientTopColor, checkedDisabledIndicatorGradientBottomColor,
                        checkedDisabledIndicatorColor];
            if (down)
                return [checkedPressedIndicatorGradientTopColor, checkedPressedIndicatorGradientBottomColor,
                        checkedPressedIndicatorColor];
            return [checkedDefaultIndicatorGradientTopColor, checkedDefaultIndicatorGradientBottomColor,
                    checkedDefaultIndicatorColor];
        }
        if (!enabled)
            return [uncheckedDisabledIndicatorGradientTopColor, uncheckedDisabledIndicatorGradientBottomColor,
                    uncheckedDisabledIndicatorColor];
        if (down)
            return [uncheckedPressedIndicatorGradientTopColor, uncheckedPressedIndicatorGradientBottomColor,
                    uncheckedPressedIndicatorColor];
        return [uncheckedDefaultIndicatorGradientTopColor, uncheckedDefaultIndicatorGradientBottomColor,
                uncheckedDefaultIndicatorColor];
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 0
    spacing: 6

    indicator: Item {
        id: indicatorItem

        readonly property real h: height
        readonly property real sideInset: Math.round(h * 3 / 24)
        readonly property real verticalInset: Math.round(h * 5 / 24)
        readonly property real gradientBorder: Math.max(2, Math.round(h * 2 / 24))

        implicitWidth: 40
        implicitHeight: 24
        height: root.availableWidth >= Math.round(root.availableHeight * 40 / 24) ? root.availableHeight
                                                                                   : root.availableWidth * 24 / 40
        width: Math.round(height * 40 / 24)
        x: root.mirrored ? root.width - width - root.rightPadding : root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2

        Item {
            id: track

            readonly property real trackRadius: height / 2
            readonly property color _leftColor: !root.enabled ? root.checkedDisabledBackgroundColor
                                              : (root.checked ? root.checkedDefaultBackgroundColor
                                                              : root.uncheckedDefaultAlternativeBackgroundColor)
            readonly property color _rightColor: !root.enabled ? root.uncheckedDisabledBackgroundColor
                                               : (root.checked ? root.checkedDefaultAlternativeBackgroundColor
                                                               : root.uncheckedDefaultBackgroundColor)

            anchors.fill: parent
            anchors.topMargin: indicatorItem.verticalInset
            anchors.bottomMargin: indicatorItem.verticalInset
            anchors.leftMargin: indicatorItem.sideInset + trackRadius
            anchors.rightMargin: indicatorItem.sideInset + trackRadius

            // Two parts meeting under the knob, each inset by 0.8 px to hide antialiasing seams.
            Rectangle {
                id: leftPart
                x: -track.trackRadius + 0.8
                height: track.height
                radius: track.trackRadius
                width: track.trackRadius - 0.8 + root.visualPosition * track.width + track.trackRadius
                color: root.mirrored ? track._rightColor : track._leftColor
                Behavior on width {
                    enabled: !root.down
                    SmoothedAnimation { velocity: 200 }
                }
            }

            Rectangle {
                x: leftPart.x + leftPart.width - track.trackRadius
                height: track.height
                radius: track.trackRadius
                width: track.width + 2 * track.trackRadius - 1.6 - (x - leftPart.x)
                z: -1
                color: root.mirrored ? track._leftColor : track._rightColor
            }

            Image {
                anchors.fill: parent
                anchors.leftMargin: -track.trackRadius
                anchors.rightMargin: -track.trackRadius
                fillMode: Image.Stretch
                source: root.checked && root.enabled ? "qrc:/resources/images/switch/SwitchShadowChecked.png"
                                                     : "qrc:/resources/images/switch/SwitchShadowUnchecked.png"
            }

            // Soft shadow under the knob, offset and grown when checked.
            ZqRectangle {
                id: knobShadow
                objectName: "knobShadow"

                readonly property real _blur: root.checked ? 2 : 1
                readonly property real _x: root.checked ? 1 : 0
                readonly property real _y: 1
                readonly property real _spread: root.checked ? 1 : 0

                x: knob.x + _blur + _x - _spread
                y: knob.y + _blur + _y - _spread
                width: knob.width - 2 * (_blur - _spread)
                height: knob.height - 2 * (_blur - _spread)
                radius: Math.max(width, height) / 2
                color: root.checked ? "#A31C1D26" : "#3D000000"
                fuzzyRadius: 2 * _blur
                fuzzyColor: color
            }

            // Shaded from the state's gradient top colour down to its bottom colour.
            ZqSmoothShadingRectangle {
                id: knob
                objectName: "knobBody"

                property color _topColor: root._knob[0]
                Behavior on _topColor { ColorAnimation { duration: 50 } }

                width: Math.round(track.height * 1.25)
                height: width
                radius: width / 2
                x: Math.max(-track.trackRadius, Math.min(root.visualPosition * track.width,
                                                         track.width + track.trackRadius)) - width / 2
                y: (track.height - height) / 2
                topLeftColor: _topColor
                topRightColor: _topColor
                bottomLeftColor: root._knob[1]
                bottomRightColor: root._knob[1]
                fuzzyColor: "#1F000000"
                fuzzyRadius: root.checked ? 0 : 1

                Behavior on x {
                    enabled: !root.down
                    SmoothedAnimation { velocity: 200 }
                }

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: indicatorItem.gradientBorder
                    radius: width / 2
                    color: root._knob[2]
                }
            }
        }
    }

    contentItem: Text {
        leftPadding: !root.mirrored ? root.indicator.width + root.spacing : 0
        rightPadding: root.mirrored ? root.indicator.width + root.spacing : 0
        text: root.text
        font: root.font
        elide: root.elide
        wrapMode: root.wrapMode
        horizontalAlignment: root.textHorizontalAlignment
        verticalAlignment: root.textVerticalAlignment
        color: !root.enabled ? root.disabledTextColor : (root.down ? root.pressedTextColor : root.defaultTextColor)
    }
}
