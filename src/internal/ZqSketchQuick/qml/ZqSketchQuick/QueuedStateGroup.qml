import QtQuick 2.15

// A state group whose state follows targetState on the next turn of the event
// loop: several changes within one turn apply only the last one, once.
StateGroup {
    id: root

    property string targetState
    property Timer timer: Timer {
        interval: 0
        onTriggered: root.state = root.targetState
    }

    onTargetStateChanged: timer.restart()
}
