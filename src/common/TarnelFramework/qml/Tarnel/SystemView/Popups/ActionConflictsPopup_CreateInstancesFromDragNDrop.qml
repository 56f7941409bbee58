import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// Confirms a drop of instances that creates conflicts, and creates them on "CONTINUE".
ActionConflictsPopup {
    id: root

    property SystemViewBaseGroupInstance parentGroup: null
    property point positionInParent: Qt.point(0, 0)
    property var instancesData: null

    function clearData() {
        root.parentGroup = null;
        root.positionInParent = Qt.point(0, 0);
        root.instancesData = null;
    }

    // Nothing once the group is gone (deleted while the popup was open).
    function acceptChanges() {
        if (root.parentGroup)
            SystemViewManager.forceCreateInstancesFromDragNDrop(root.parentGroup, root.positionInParent,
                                                                root.instancesData || []);
    }
}
