import QtQuick
import QtQuick.Templates as T

// Thin round handle. On desktop systems it shows whenever the content does
// not fit; with onlyShowWhenActive (Android, iOS) only while the user
// scrolls. It fades out 450 ms after it stops being needed.
T.ScrollBar {
    id: control

    property bool onlyShowWhenActive: Qt.platform.os === "android" || Qt.platform.os === "ios"

    property color defaultBarColor: "grey"
    property color hoveredBarColor: "black"
    property color pressedBarColor: defaultBarColor

    // Shortest handle in pixels; by default the bar's thickness.
    property int minimumScrollbarLength: (orientation === Qt.Horizontal) ? height : width

    readonly property real _length: (orientation === Qt.Horizontal) ? width : height

    policy: T.ScrollBar.AsNeeded
    hoverEnabled: true
    visible: policy !== T.ScrollBar.AlwaysOff
    minimumSize: (_length > 0) ? minimumScrollbarLength / _length : 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    contentItem: Rectangle {
        id: handle

        implicitWidth: 8
        implicitHeight: 8
        radius: width / 2
        color: control.pressed ? control.pressedBarColor
             : control.hovered ? control.hoveredBarColor
             : control.defaultBarColor
        opacity: 0

        states: State {
            name: "active"
            when: control.policy === T.ScrollBar.AlwaysOn
                  || (control.size > 0 && control.size < 1 && (control.active || !control.onlyShowWhenActive))
            PropertyChanges {
                target: handle
                opacity: 0.6
            }
        }

        transitions: Transition {
            from: "active"
            SequentialAnimation {
                PauseAnimation { duration: 450 }
                NumberAnimation {
                    target: handle
                    property: "opacity"
                    duration: 200
                    to: 0
                }
            }
        }
    }
}
