import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// Base of the kit's scroll bars: states, the rule that picks the track and
// handle looks (shared by the Image, Material and Symbol variants), and the
// opacity of both parts: 1 while the bar shows, then after 450 ms a fade to
// 0 over 200 ms.
T.ScrollBar {
    id: control

    property int minimumHandleLength: orientation === Qt.Horizontal ? height : width
    // Whether the variant has a default track or handle look.
    property bool hasDefaultLook: false

    readonly property bool alwaysOn: policy === T.ScrollBar.AlwaysOn
    readonly property bool showScrollbar: alwaysOn || (active && size < 1.0)
    readonly property bool defaultState: enabled && !pressed && !active
    readonly property bool activeState: enabled && !pressed && active
    readonly property bool pressedState: enabled && pressed
    readonly property bool disabledState: !enabled
    // Opacity of the track and the handle.
    readonly property real partsOpacity: fader.value

    // The look of @p part ("Background" or "Handle") to show, @p isPresent
    // telling which looks exist.
    function lookName(part, isPresent) {
        if (pressedState && isPresent("pressed" + part))
            return "pressed" + part
        // A bar designed with only an active look shows it whenever it shows.
        if (isPresent("active" + part) && (active || (!alwaysOn && defaultState && !hasDefaultLook)))
            return "active" + part
        if (disabledState && isPresent("disabled" + part))
            return "disabled" + part
        return "default" + part
    }

    policy: T.ScrollBar.AlwaysOn
    orientation: width <= height ? Qt.Vertical : Qt.Horizontal
    visible: policy !== T.ScrollBar.AlwaysOff
    minimumSize: {
        const length = orientation === Qt.Horizontal ? width : height
        return length > 0 ? minimumHandleLength / length : 0
    }
    hoverEnabled: true

    QtObject {
        id: fader
        property real value: 0
    }

    states: State {
        name: "shown"
        when: control.showScrollbar
        PropertyChanges { target: fader; value: 1 }
    }
    transitions: Transition {
        from: "shown"
        to: ""
        SequentialAnimation {
            PauseAnimation { duration: 450 }
            NumberAnimation { target: fader; property: "value"; duration: 200 }
        }
    }
}
