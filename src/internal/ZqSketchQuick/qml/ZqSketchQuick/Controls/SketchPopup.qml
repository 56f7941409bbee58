import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// Popup that takes the focus and fades in and out.
T.Popup {
    id: control

    property int animationDurationInMilliseconds: 200

    focus: true
    opacity: 0

    enter: Transition {
        NumberAnimation { property: "opacity"; to: 1; duration: control.animationDurationInMilliseconds }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: control.animationDurationInMilliseconds }
    }
}
