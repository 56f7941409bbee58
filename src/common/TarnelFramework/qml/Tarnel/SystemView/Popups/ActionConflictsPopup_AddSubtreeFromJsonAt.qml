import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// Confirms a paste that creates conflicts, and pastes on "CONTINUE".
ActionConflictsPopup {
    id: root

    property SystemViewBaseGroupInstance parentGroup: null
    property point positionInParent: Qt.point(0, 0)
    // The clipboard's JSON.
    property var jsonSubTree: null

    function clearData() {
        root.parentGroup = null;
        root.positionInParent = Qt.point(0, 0);
        root.jsonSubTree = null;
    }

    function acceptChanges() {
        if (root.parentGroup)
            SystemViewManager.forceAddSubTreeFromJsonAt(root.parentGroup, root.positionInParent, root.jsonSubTree);
    }
}
