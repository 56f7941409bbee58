import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0

// The drop target of a whole system view. It tells whether something dragged over it
// cannot be taken (containsInvalidDrag), hands data from outside (files, library
// entries, instances of the toolbar) to the program, and reports an IO dropped on the
// empty canvas through ioDroppedAt.
ZqDropArea {
    id: root

    readonly property alias containsInvalidDrag: root._containsInvalidDrag
    property bool canReceiveIO: true
    property bool canReceiveInstances: true

    property bool _containsInvalidDrag: false

    signal ioDroppedAt(SystemViewBaseInstance instance, SystemViewIO io, int x, int y)

    // The first invalid drag decides.
    function _isInvalidDrag(drag) {
        if (!drag)
            return false;
        if (drag.hasMimeData)
            return !Tarnel.canHandleMimeDataOfDropAreaDrag(drag);
        const keys = drag.keys;
        const carriesInstance = (keys.indexOf("BASIC_INSTANCE") !== -1) || (keys.indexOf("AGENT_INSTANCE") !== -1);
        const carriesIO = keys.indexOf("IO") !== -1;
        if (!carriesInstance && !carriesIO)
            return true;
        if (carriesInstance && !root.canReceiveInstances)
            return true;
        return carriesIO && !root.canReceiveIO;
    }

    function _updateContainsInvalidDrag() {
        let invalid = false;
        const drags = root.drags;
        for (let index = 0; !invalid && (index < drags.count); ++index)
            invalid = root._isInvalidDrag(drags.get(index));
        root._containsInvalidDrag = invalid;
    }

    // Data that nothing here can take: the native event is refused, so that no more
    // moves of that drag arrive. Refused natively, the drag would never be told to leave
    // this area either: it is not listed, or it would stay listed (and invalid) for good.
    function _ignoreUnhandledMimeData(event) {
        if (!event.hasMimeData || Tarnel.canHandleMimeDataOfDropAreaEvent(event))
            return false;
        event.accepted = false;
        event.ignoreRawEvent();
        return true;
    }

    onCanReceiveIOChanged: root._updateContainsInvalidDrag()
    onCanReceiveInstancesChanged: root._updateContainsInvalidDrag()

    Connections {
        target: root.drags

        function onCountChanged() {
            root._updateContainsInvalidDrag();
        }
    }

    onEntered: function(drag) {
        root._ignoreUnhandledMimeData(drag);
    }

    onPositionChanged: function(drag) {
        root._ignoreUnhandledMimeData(drag);
    }

    onDropped: function(drop) {
        if (drop.proposedAction === Qt.IgnoreAction)
            return;
        if (drop.hasMimeData && Tarnel.canHandleMimeDataOfDropAreaEvent(drop)) {
            Tarnel.handleMimeDataOfDropAreaEvent(drop, root, root.toString());
            drop.acceptProposedAction();
            return;
        }
        const source = drop.source;
        if (root.canReceiveIO && drop.hasKey("IO") && source && source.instance && source.io) {
            root.ioDroppedAt(source.instance, source.io, drop.x, drop.y);
            drop.acceptProposedAction();
            return;
        }
        drop.accept(Qt.IgnoreAction);
    }
}
