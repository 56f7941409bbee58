import QtQuick
import OrvalinkTarnel 1.0
import Tarnel 1.0
import Tarnel.SystemView 1.0

// Confirms the creation of an instance from a plug-in that creates conflicts, and
// creates it on "CONTINUE". The view is bound by the editor and kept on close.
ActionConflictsPopup {
    id: root

    property SystemView systemView: null
    property SystemViewBaseGroupInstance parentGroup: null
    property point positionInParent: Qt.point(0, 0)
    property bool centerInstance: false
    property BaseTarnelSystemViewPlugin plugin: null
    property bool usePluginData: false
    property var data: null

    function clearData() {
        root.parentGroup = null;
        root.positionInParent = Qt.point(0, 0);
        root.centerInstance = false;
        root.plugin = null;
        root.usePluginData = false;
        root.data = null;
    }

    // Nothing once the view or the group is gone (deleted while the popup was open).
    function acceptChanges() {
        if (root.plugin && root.systemView && root.parentGroup)
            SystemViewManager.forceCreateInstanceFromPluginAt(root.systemView, root.parentGroup, root.positionInParent,
                                                              root.centerInstance, root.plugin, root.usePluginData,
                                                              root.data || {});
    }
}
