import QtQuick
import QtQuick.Window
import QtQuick.Controls as C
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI 1.0
import "Popups"
import "Toolbar" as Toolbar

// The editing surface of one system view: the canvas, the toolbar on its left edge, a
// drop area over the window's header, the paste and drag feedbacks, the shortcuts of
// the canvas and the popups that the view's context and the drag-and-drop manager ask
// for. Nothing here edits the document: every request goes to the system view manager.
Item {
    id: root

    // Height reserved at the top for the window's header.
    property real topPadding: 0
    property alias systemView: canvas.systemView
    readonly property alias workspace: canvas.workspace
    property alias saveAndRestoreNavigation: canvas.saveAndRestoreNavigation
    property alias usePointBackground: canvas.usePointBackground
    // Left fit margin beyond the toolbar, so that the toolbar never covers a fitted area.
    property real fitAreaLeftMargin: 4
    property alias fitAreaRightMargin: canvas.fitAreaRightMargin
    property alias fitAreaTopMargin: canvas.fitAreaTopMargin
    property alias fitAreaBottomMargin: canvas.fitAreaBottomMargin

    readonly property alias canvas: canvas
    readonly property alias toolbar: toolbar
    readonly property alias headerDropArea: headerDropArea
    readonly property alias pasteFeedback: pasteFeedback
    readonly property alias dragNDropFeedback: dragNDropFeedback
    readonly property alias createClassInstancePopup: createClassInstancePopup
    readonly property alias conflictsPopupUpdateInstanceIsAgent: conflictsPopupUpdateInstanceIsAgent
    readonly property alias conflictsPopupCreateInstanceFromPluginAt: conflictsPopupCreateInstanceFromPluginAt
    readonly property alias conflictsPopupAddSubtreeFromJsonAt: conflictsPopupAddSubtreeFromJsonAt
    readonly property alias conflictsPopupCreateInstancesFromDragNDrop: conflictsPopupCreateInstancesFromDragNDrop
    readonly property alias informativePopup: informativePopup
    readonly property alias errorPopup: errorPopup
    readonly property alias detailedErrorPopup: detailedErrorPopup
    readonly property alias confirmCommandLinesPopup: confirmCommandLinesPopup

    readonly property bool _isPatternView: !!root.systemView && root.systemView.isPatternView
    readonly property bool _containsDrag: headerDropArea.containsDrag || canvas.dragNDropHoveringSystemViewRoot
    readonly property bool _containsInvalidDrag: headerDropArea.containsInvalidDrag || canvas.containsInvalidDrag
    readonly property Item _activeFocusItem: root.Window.activeFocusItem
    // Controls and text items keep their arrow keys.
    readonly property bool _canUseArrowKeys: (root._activeFocusItem !== null)
                                             && !("focusReason" in root._activeFocusItem)
                                             && !("cursorPosition" in root._activeFocusItem)
    readonly property real _libraryButtonHeight: 38
    readonly property point _pasteFeedbackOffset: Qt.point(3, 5)

    function fitAllInView(percentage = 1) {
        canvas.fitAllInView(percentage);
    }

    function zoomIn() {
        canvas.zoomIn();
    }

    function zoomOut() {
        canvas.zoomOut();
    }

    function resetZoom() {
        canvas.resetZoom();
    }

    // A token names the drop area that handed its data to the drag-and-drop manager: only
    // this editor's canvas and header drop area count.
    function isValidDragNDropManagerToken(token) {
        return (token === canvas.toString()) || (token === headerDropArea.toString());
    }

    function _trackEvent(action) {
        Analytics.trackEvent(Analytics.systemViewCategory, action);
    }

    function _showInformativeMessage(title, explanation) {
        informativePopup.text = title;
        informativePopup.informativeText = explanation;
        informativePopup.open();
    }

    // The explanation of the first flag set, in the order of the list; "Unknown reason" else.
    function _explanationOf(flags, explanations) {
        for (let index = 0; index < explanations.length; ++index) {
            if (flags & explanations[index][0])
                return explanations[index][1];
        }
        return qsTr("Unknown reason");
    }

    function _canNotAddExplanation(flags, plural) {
        return root._explanationOf(flags, [
            [CanNotAddSystemViewInstance.OutsidePatternRoot,
             qsTr("All parts of a pattern must be inside the pattern's root")],
            [CanNotAddSystemViewInstance.CreateCircularClassReference,
             plural ? qsTr("Instances can not be added because it would create a circular reference between classes")
                    : qsTr("Instance can not be added because it would create a circular reference between classes")]
        ]);
    }

    function _mapFromScene(x, y) {
        return canvas.mapFromItem(null, x, y);
    }

    function _createClassInstanceAt(x, y) {
        const group = canvas.parentGroupAt(x, y, SystemViewParentGroupFilter.DEFAULT);
        if (group)
            createClassInstancePopup.openWithArgs(x, y, group);
    }

    function _createInstanceFromPluginAt(plugin, x, y) {
        if (!plugin)
            return;
        canvas.createInstanceFromPluginAt(x, y, plugin);
        root._trackEvent(plugin.name !== "" ? plugin.name : "Unknown");
    }

    function _agentsToUntoggle(agent) {
        return agent ? [agent] : [];
    }

    function _commandLinesText(commandLines) {
        return commandLines.join("\n");
    }

    function _hostNameOf(encounteredAgentsOnHost) {
        if (!encounteredAgentsOnHost)
            return "";
        if (encounteredAgentsOnHost.host && encounteredAgentsOnHost.host.hostName !== "")
            return encounteredAgentsOnHost.host.hostName;
        return encounteredAgentsOnHost.hostname;
    }

    MouseTracker {
        id: mouseTracker
        objectName: "systemViewEditorMouseTracker"
        anchors.fill: parent
    }

    Item {
        id: body
        objectName: "systemViewEditorBody"

        anchors {
            fill: parent
            topMargin: root.topPadding
        }

        ZoomableSystemView {
            id: canvas
            objectName: "systemViewEditorCanvas"

            anchors.fill: parent
            fitAreaLeftMargin: toolbar.visible ? toolbar.width + root.fitAreaLeftMargin : root.fitAreaLeftMargin
            fitAreaTopMargin: 4
            fitAreaRightMargin: 4
            fitAreaBottomMargin: root.topPadding
        }

        Toolbar.ToolBar {
            id: toolbar
            objectName: "systemViewEditorToolbar"

            x: 0
            y: Math.max(root._libraryButtonHeight, Math.round((body.height - toolbar.height) / 2))
            availableHeight: body.height - root._libraryButtonHeight
            onlyItemsUsableInPatterns: root._isPatternView
            ghostOverlay: ghostOverlay

            onCreateClassInstanceAt: (x, y) => root._createClassInstanceAt(x, y)
            onCreateInstanceFromPluginAt: (plugin, x, y) => root._createInstanceFromPluginAt(plugin, x, y)
        }

        // Parent of the ghosts of the items dragged out of the toolbar.
        Item {
            id: ghostOverlay
            objectName: "systemViewEditorGhostOverlay"
            anchors.fill: parent
        }
    }

    // Drops made over the window's header reach the editor through this area.
    SystemViewDropArea {
        id: headerDropArea
        objectName: "systemViewEditorHeaderDropArea"

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: root.topPadding
        visible: height > 0
        canContainsSubDropAreas: false
    }

    PasteFeedback {
        id: pasteFeedback
        objectName: "systemViewEditorPasteFeedback"

        parent: root
        x: root.mapFromItem(null, mouseTracker.scenePosition).x + root._pasteFeedbackOffset.x
        y: root.mapFromItem(null, mouseTracker.scenePosition).y + root._pasteFeedbackOffset.y
        z: 1
        enabled: false
        visible: mouseTracker.containsMouse && SystemViewManager.canPasteInstances
        counter: SystemViewManager.numberOfInstancesToPaste
    }

    // Disabled: an enabled item would keep the flickable items of modal popups from
    // receiving wheel and trackpad events.
    DragNDropFeedback {
        id: dragNDropFeedback
        objectName: "systemViewEditorDragNDropFeedback"

        parent: T.Overlay.overlay ? T.Overlay.overlay : root
        anchors {
            fill: parent
            topMargin: root.topPadding
        }
        enabled: false
        containsValidDrag: root._containsDrag && !root._containsInvalidDrag
    }

    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: {
            if (SystemViewManager.canPasteInstances)
                SystemViewManager.clearPaste();
        }
    }

    Shortcut {
        sequences: [StandardKey.Delete, "Backspace"]
        context: Qt.WindowShortcut
        onActivated: {
            if (root.systemView)
                SystemViewManager.deleteSelection(root.systemView);
        }
    }

    Shortcut {
        sequence: "left"
        context: Qt.WindowShortcut
        enabled: root._canUseArrowKeys
        onActivated: {
            if (root.systemView)
                SystemViewManager.left(root.systemView);
        }
    }

    Shortcut {
        sequence: "right"
        context: Qt.WindowShortcut
        enabled: root._canUseArrowKeys
        onActivated: {
            if (root.systemView)
                SystemViewManager.right(root.systemView);
        }
    }

    Shortcut {
        sequence: "up"
        context: Qt.WindowShortcut
        enabled: root._canUseArrowKeys
        onActivated: {
            if (root.systemView)
                SystemViewManager.up(root.systemView);
        }
    }

    Shortcut {
        sequence: "down"
        context: Qt.WindowShortcut
        enabled: root._canUseArrowKeys
        onActivated: {
            if (root.systemView)
                SystemViewManager.down(root.systemView);
        }
    }

    Connections {
        target: Tarnel.dragNDropManager

        function onMimeDataNotHandled(message, token) {
            if (!root.isValidDragNDropManagerToken(token))
                return;
            errorPopup.close();
            errorPopup.text = qsTr("Dropped data is invalid and cannot be loaded");
            errorPopup.informativeText = message;
            errorPopup.open();
        }

        function onCreateClassInstance(x, y, classUuid, name, token) {
            if (!root.isValidDragNDropManagerToken(token))
                return;
            const point = root._mapFromScene(x, y);
            if (canvas.createInstanceFromClassUuid(point.x, point.y, classUuid, name))
                root._trackEvent("Class instance (library)");
        }

        function onCreateToolInstance(x, y, toolUuid, data, token) {
            if (!root.isValidDragNDropManagerToken(token))
                return;
            const point = root._mapFromScene(x, y);
            if (!canvas.createInstanceFromToolUuid(point.x, point.y, toolUuid, data))
                return;
            const plugin = PluginManager.getSystemViewPlugin(toolUuid);
            if (plugin)
                root._trackEvent(plugin.name !== "" ? plugin.name : "Unknown");
        }

        function onCreateInstances(x, y, instancesData, token) {
            if (!root.isValidDragNDropManagerToken(token))
                return;
            const point = root._mapFromScene(x, y);
            if (canvas.createInstancesFromDragNDrop(point.x, point.y, instancesData))
                root._trackEvent("Multiple instances (drag-n-drop)");
        }

        function onCreateInstancesFromUrls(x, y, urls, token) {
            if (!root.isValidDragNDropManagerToken(token))
                return;
            const point = root._mapFromScene(x, y);
            if (canvas.createInstancesFromUrls(point.x, point.y, urls))
                root._trackEvent("Multiple instances (urls)");
        }
    }

    Connections {
        target: canvas.systemViewContext
        ignoreUnknownSignals: true

        function onCanNotAddInstance(flags) {
            root._showInformativeMessage(qsTr("Cannot add instance"), root._canNotAddExplanation(flags, false));
        }

        function onCanNotAddInstances(flags) {
            root._showInformativeMessage(qsTr("Cannot add instances"), root._canNotAddExplanation(flags, true));
        }

        function onCanNotDeleteInstance(flags) {
            root._showInformativeMessage(qsTr("Cannot delete instance"), root._explanationOf(flags, [
                [CanNotDeleteSystemViewInstance.IsRoot,
                 qsTr("It is the root instance of the system view, it can not be deleted.")],
                [CanNotDeleteSystemViewInstance.IsPatternRoot,
                 qsTr("It is the root instance of a pattern, it can not be deleted.")],
                [CanNotDeleteSystemViewInstance.IsRunningAgent,
                 qsTr("It is a running agent\nYou must first stop it or disconnect Tarnel to delete it")],
                [CanNotDeleteSystemViewInstance.ContainsRunningAgents,
                 qsTr("It contains running agent(s)\nYou must first stop running agent(s) or disconnect Tarnel to delete it")]
            ]));
        }

        function onCanNotDeleteSelection() {
            root._showInformativeMessage(qsTr("Cannot delete current selection"),
                qsTr("It contains running agent(s)\nYou must first stop running agent(s) or disconnect Tarnel to delete it"));
        }

        function onCanNotCutSelection() {
            root._showInformativeMessage(qsTr("Cannot cut current selection"),
                qsTr("It contains running agent(s)\nYou must first stop running agent(s) or disconnect Tarnel to delete it"));
        }

        function onCanNotConvertInstanceIntoContainer(flags) {
            root._showInformativeMessage(qsTr("Cannot convert instance to container"), root._explanationOf(flags, [
                [CanNotConvertSystemViewInstanceIntoContainer.IsRoot,
                 qsTr("The root of the system view can not be converted into a container")],
                [CanNotConvertSystemViewInstanceIntoContainer.IsPatternRoot,
                 qsTr("The root of a pattern can not be converted into a container")],
                [CanNotConvertSystemViewInstanceIntoContainer.IsNotAClassInstance,
                 qsTr("Instance is not a class instance")],
                [CanNotConvertSystemViewInstanceIntoContainer.IsAgent,
                 qsTr("It is an agent\nYou must first set its isAgent flag to false")],
                [CanNotConvertSystemViewInstanceIntoContainer.ContainsRunningAgents,
                 qsTr("It contains running agent(s)\nYou must first stop running agent(s) or disconnect Tarnel")]
            ]));
        }

        function onCanNotUpdateInstanceIsAgent(instance, message) {
            root._showInformativeMessage(qsTr("Cannot toggle class instance as agent"), message);
        }

        function onConflictsInCreateInstanceFromPluginAt(parentGroup, positionInParent, centerInstance, plugin,
                                                         usePluginData, data, agentToUntoggle) {
            const popup = conflictsPopupCreateInstanceFromPluginAt;
            popup.parentGroup = parentGroup;
            popup.positionInParent = positionInParent;
            popup.centerInstance = centerInstance;
            popup.plugin = plugin;
            popup.usePluginData = usePluginData;
            popup.data = data;
            popup.agentInstancesToUntoggle = root._agentsToUntoggle(agentToUntoggle);
            popup.open();
        }

        function onConflictsInCreateInstancesFromDragNDrop(parentGroup, positionInParent, instancesData,
                                                           agentToUntoggle) {
            const popup = conflictsPopupCreateInstancesFromDragNDrop;
            popup.parentGroup = parentGroup;
            popup.positionInParent = positionInParent;
            popup.instancesData = instancesData;
            popup.agentInstancesToUntoggle = root._agentsToUntoggle(agentToUntoggle);
            popup.open();
        }

        function onConflictsInUpdateInstanceIsAgent(instanceToMarkAsAgent, willBeRenamed, willBeUntoggled) {
            const popup = conflictsPopupUpdateInstanceIsAgent;
            popup.instanceToMarkAsAgent = instanceToMarkAsAgent;
            popup.agentInstancesToUntoggle = willBeUntoggled;
            popup.instancesToRename = willBeRenamed;
            popup.open();
        }

        function onConflictsInAddSubTreeFromJsonAt(parentGroup, positionInParent, jsonSubTreeToPaste,
                                                   willBeUntoggled, willBeRenamed) {
            const popup = conflictsPopupAddSubtreeFromJsonAt;
            popup.parentGroup = parentGroup;
            popup.positionInParent = positionInParent;
            popup.jsonSubTree = jsonSubTreeToPaste;
            popup.agentInstancesToUntoggle = willBeUntoggled;
            popup.instancesToRename = willBeRenamed;
            popup.open();
        }

        function onOpenDetailedErrorPopup(title, error, errorDetails) {
            detailedErrorPopup.close();
            detailedErrorPopup.text = (error !== "") ? qsTr("%1\n\n%2").arg(title).arg(error) : title;
            detailedErrorPopup.detailedText = errorDetails;
            detailedErrorPopup.open();
        }

        function onConfirmCommandLinesOnHost(instance, encounteredAgentsOnHost, commandLines) {
            confirmCommandLinesPopup.ask(instance, encounteredAgentsOnHost, commandLines);
        }
    }

    CreateClassInstancePopup {
        id: createClassInstancePopup
        objectName: "createClassInstancePopup"

        anchors.centerIn: parent
        systemView: root.systemView

        onCreateInstance: (x, y, classObject, color, icon, name, isAgent) => {
            canvas.createInstanceFromClassAt(x, y, classObject, color, icon, name, isAgent);
            root._trackEvent("Class instance");
        }
        onCreateClassAndInstance: (x, y, classType, classFullyQualifiedName, color, icon, name, isAgent) => {
            canvas.createClassAndInstanceAt(x, y, classType, classFullyQualifiedName, color, icon, name, isAgent);
            root._trackEvent("New class and instance");
        }
    }

    ActionConflictsPopup_UpdateInstanceIsAgent {
        id: conflictsPopupUpdateInstanceIsAgent
        objectName: "conflictsPopupUpdateInstanceIsAgent"
        anchors.centerIn: parent
    }

    ActionConflictsPopup_CreateInstanceFromPluginAt {
        id: conflictsPopupCreateInstanceFromPluginAt
        objectName: "conflictsPopupCreateInstanceFromPluginAt"
        anchors.centerIn: parent
        systemView: root.systemView
    }

    ActionConflictsPopup_AddSubtreeFromJsonAt {
        id: conflictsPopupAddSubtreeFromJsonAt
        objectName: "conflictsPopupAddSubtreeFromJsonAt"
        anchors.centerIn: parent
    }

    ActionConflictsPopup_CreateInstancesFromDragNDrop {
        id: conflictsPopupCreateInstancesFromDragNDrop
        objectName: "conflictsPopupCreateInstancesFromDragNDrop"
        anchors.centerIn: parent
    }

    PopupInformativeMessage_Ok {
        id: informativePopup
        objectName: "systemViewEditorInformativePopup"
        anchors.centerIn: parent
        width: Math.min(800, implicitWidth)
    }

    PopupInformativeMessage_Ok {
        id: errorPopup
        objectName: "systemViewEditorErrorPopup"
        anchors.centerIn: parent
    }

    PopupDetailedMessage_Ok {
        id: detailedErrorPopup
        objectName: "systemViewEditorDetailedErrorPopup"
        anchors.centerIn: parent
        width: 600
    }

    // Command lines that came with the opened file run on a host only once the user has
    // seen them: confirming accepts every line of that host and starts the instance again;
    // cancelling sends nothing.
    PopupInformativeMessage_Ok_Cancel {
        id: confirmCommandLinesPopup
        objectName: "confirmCommandLinesPopup"

        property SystemViewBaseInstance instance: null
        property QtObject encounteredAgentsOnHost: null
        property var commandLines: []

        function ask(instance, encounteredAgentsOnHost, commandLines) {
            confirmCommandLinesPopup.close();
            confirmCommandLinesPopup.instance = instance;
            confirmCommandLinesPopup.encounteredAgentsOnHost = encounteredAgentsOnHost;
            confirmCommandLinesPopup.commandLines = commandLines;
            confirmCommandLinesPopup.text = qsTr("Run the command lines of this file on host '%1'?")
                                            .arg(root._hostNameOf(encounteredAgentsOnHost));
            confirmCommandLinesPopup.informativeText = root._commandLinesText(commandLines);
            confirmCommandLinesPopup.open();
        }

        anchors.centerIn: parent
        width: Math.min(800, implicitWidth)
        okButtonText: qsTr("Run")

        onAccepted: {
            const instance = confirmCommandLinesPopup.instance;
            const group = confirmCommandLinesPopup.encounteredAgentsOnHost;
            if (group)
                SystemViewManager.confirmCommandLinesOnHost(group);
            if (instance)
                SystemViewManager.turnOnInstance(instance);
        }
        onClosed: {
            confirmCommandLinesPopup.instance = null;
            confirmCommandLinesPopup.encounteredAgentsOnHost = null;
            confirmCommandLinesPopup.commandLines = [];
        }
    }
}
