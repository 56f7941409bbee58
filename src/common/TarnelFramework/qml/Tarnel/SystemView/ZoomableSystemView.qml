import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.SystemView.Actions 1.0
import Tarnel.SystemView.Overlays 1.0
import Tarnel.UI.Sketch 1.0
import "Popups" as Popups

// The whole canvas of one system view: the background grid, the workspace with the
// view's links and instances, the overlays of the instances, the rubber band, the
// actions bar and the palettes of the instances. Each view keeps its origin and zoom
// in its own interaction context; drops and creation requests go to the system view
// manager.
SystemViewDropArea {
    id: root

    property SystemView systemView: null
    property alias systemViewContext: actionsBar.context
    property alias systemViewActionsBarY: actionsBar.anchors.topMargin
    property alias usePointBackground: background.drawPoints
    readonly property alias workspace: workspace
    readonly property alias zoom: workspace.zoom
    property alias fitAreaLeftMargin: workspace.fitAreaLeftMargin
    property alias fitAreaTopMargin: workspace.fitAreaTopMargin
    property alias fitAreaRightMargin: workspace.fitAreaRightMargin
    property alias fitAreaBottomMargin: workspace.fitAreaBottomMargin
    property bool saveAndRestoreNavigation: true
    readonly property bool dragNDropHoveringSystemViewRoot: root._internalDragNDropHoveringSystemViewRoot
        || ((root._parentHoveredByExternalDragNDrop !== null)
            && (root._parentHoveredByExternalDragNDrop === root._systemViewRoot))

    readonly property bool _isPatternView: !!root.systemView && root.systemView.isPatternView
    readonly property QtObject _systemViewRoot: root.systemView ? root.systemView.rootInstance : null
    readonly property real _keyNavigationFactor: 1 / 8
    readonly property real _zoomOpacity1: 1
    readonly property real _zoomOpacity0: 0.2
    readonly property real _selectedLinkZ: 0.1
    readonly property real _defaultHighestZ: 0.0
    property real _highestZ: root._defaultHighestZ
    readonly property real _deltaZ: SystemViewManager.deltaZ
    property bool _internalDragNDropHoveringSystemViewRoot: false
    property SystemViewBaseGroupInstance _parentHoveredByExternalDragNDrop: null
    property int _parentGroupFilter: -1
    readonly property int _numberOfRunningAgents: root.systemView ? root.systemView.runningAgentsCount : 0
    readonly property bool _singleInstanceSelected: !!root.systemViewContext
                                                    && root.systemViewContext.singleInstanceSelected
    readonly property int _rootInstancesCount: (root._systemViewRoot && root._systemViewRoot.instances)
                                               ? root._systemViewRoot.instances.count : 0
    // The context whose navigation and scene are bound to this view.
    property QtObject _boundContext: null
    // Below the overview zoom the instances are drawn by the overview, and only those it hands
    // over get an item. The zoom is read from the visible area, which the filters follow: a
    // zoom set at once (a view shown again at its saved navigation) never meets the area of
    // the zoom before it, which would make an item for every instance of that area.
    readonly property real _visibleAreaZoom: (workspace.visibleArea.width > 0)
                                             ? workspace.width / workspace.visibleArea.width : workspace.zoom
    readonly property bool _detailed: root._visibleAreaZoom >= SystemViewTheme.overviewMaximumZoom
    // What the filters of the items follow: the same switch, towards the items only once the
    // update that changed the area is over. Taken in it, the switch could meet the filters' area
    // of the zoom before (a fitted view's, all of it) and make an item for every instance there,
    // freed at once. Back to the overview it is taken at once, before the area grows.
    readonly property bool _filtersDetailed: root._detailed && root._detailedAfterUpdate
    property bool _detailedAfterUpdate: false
    Binding on _detailedAfterUpdate {
        value: root._detailed
        delayed: true
    }
    // The instance selected alone keeps its item, with its resize handles and actions.
    readonly property SystemViewBaseInstance _singleSelectedInstance:
        (root._singleInstanceSelected && root.systemViewContext.instances.count === 1)
        ? root.systemViewContext.instances.get(0) : null
    property SystemViewBaseInstance _detailedSelection: null
    // The largest side of the overview's texture.
    readonly property int _overviewTextureLimit: 8192
    // What an internal drag is over while the overview draws it: it gets its item, whose drop
    // areas take the drag from then on.
    property SystemViewBaseInstance _internalDropTarget: null
    // The group an instance would be dropped into while the overview draws it: the overview's
    // decoration shows it, without an item.
    property SystemViewBaseInstance _overviewDropTarget: null

    usePointerOptimizations: true
    subDropAreasCanAcceptDragEvents: false
    // Every instance of a pattern view lies inside its pattern root.
    canReceiveIO: !root._isPatternView
    canReceiveInstances: root.canReceiveIO

    function translate(dx, dy) {
        workspace.translate(dx, dy);
    }

    function zoomIn() {
        workspace.zoomIn();
    }

    function zoomOut() {
        workspace.zoomOut();
    }

    function resetZoom() {
        workspace.resetZoom();
    }

    function mapToPlane(x, y) {
        return workspace.mapToPlane(x, y);
    }

    function fitAllInView(percentage = 1) {
        if (root._rootInstancesCount > 0)
            workspace.fitToArea(root.systemView.boundingBox(), percentage);
        else
            workspace.resetZoom();
    }

    function parentGroupAt(x, y, filter) {
        return root.systemView ? SystemViewManager.parentGroupAt(root.systemView, root, x, y, filter) : null;
    }

    // Z order of the instances of the root, as inside groups.
    function checkHighestZ(value) {
        if (!isNaN(value) && value > root._highestZ)
            root._highestZ = value;
    }

    function getNextHighestZ() {
        if (root._rootInstancesCount > 1)
            root._highestZ += root._deltaZ;
        else
            root._highestZ = root._defaultHighestZ;
        return root._highestZ;
    }

    function _initInstanceZ(instance) {
        if (!instance)
            return;
        if (isNaN(instance.z))
            SystemViewManager.initInstanceZ(instance, root.getNextHighestZ());
        else
            root.checkHighestZ(instance.z);
    }

    function _raiseInstance(item, mandatory) {
        const instance = item.instance;
        if (!instance || !item.canBeRaised)
            return;
        const raise = mandatory ? !ZqQmlUtils.isTopChild(instancesLayer, item)
                                : SystemViewManager.isOverlappedBySiblings(instance);
        if (raise)
            SystemViewManager.raiseInstance(instance, root.getNextHighestZ());
    }

    // The same for an instance of the overview, which has no item: on top when no sibling lies higher.
    function _raiseDrawnInstance(instance, mandatory) {
        const raise = mandatory ? (isNaN(instance.z) || instance.z < root._highestZ)
                                : SystemViewManager.isOverlappedBySiblings(instance);
        if (raise)
            SystemViewManager.raiseInstance(instance, root.getNextHighestZ());
    }

    function _updateDetailedSelection() {
        const instance = root._singleSelectedInstance;
        if (root._detailedSelection === instance)
            return;
        if (root._detailedSelection)
            SystemViewDetailRequests.setRequested(root._detailedSelection, SystemViewDetailRequests.SELECTION, false);
        root._detailedSelection = instance;
        if (instance)
            SystemViewDetailRequests.setRequested(instance, SystemViewDetailRequests.SELECTION, true);
    }

    on_SingleSelectedInstanceChanged: root._updateDetailedSelection()

    // Navigation: the context keeps the view's origin and zoom, and learns the item and
    // area the view shows.
    function initContext() {
        root._releaseBoundContext();
        const context = root.systemViewContext;
        if (!context) {
            workspace.targetOriginX = 0;
            workspace.targetOriginY = 0;
            workspace.targetZoom = 1;
            return;
        }
        if (root.saveAndRestoreNavigation) {
            workspace.targetOriginX = context.targetOriginX;
            workspace.targetOriginY = context.targetOriginY;
            workspace.targetZoom = context.targetZoom;
            context.targetOriginX = Qt.binding(function() { return workspace.targetOriginX; });
            context.targetOriginY = Qt.binding(function() { return workspace.targetOriginY; });
            context.targetZoom = Qt.binding(function() { return workspace.targetZoom; });
        }
        context.sceneItem = Qt.binding(function() { return workspace.contentItem; });
        context.sceneViewport = Qt.binding(function() { return workspace.visibleArea; });
        root._boundContext = context;
    }

    // A context of a view shown no more keeps the values it had, not those of the next view.
    function _releaseBoundContext() {
        const context = root._boundContext;
        root._boundContext = null;
        if (!context)
            return;
        context.targetOriginX = context.targetOriginX;
        context.targetOriginY = context.targetOriginY;
        context.targetZoom = context.targetZoom;
        context.sceneItem = context.sceneItem;
        context.sceneViewport = context.sceneViewport;
    }

    // Creation entry points: (x, y) in this item; NaN lets the manager choose the place.
    function _planePoint(x, y) {
        if (isNaN(x) || isNaN(y))
            return Qt.point(NaN, NaN);
        return workspace.mapToPlane(x, y);
    }

    function createInstanceFromClassAt(x, y, classObject, color, icon, name, isAgent) {
        if (!classObject || !root.systemView)
            return false;
        const point = root._planePoint(x, y);
        return SystemViewManager.createInstanceFromClassAt(root.systemView, workspace.contentItem, point.x, point.y,
                                                           classObject, color, icon, name, isAgent);
    }

    function createClassAndInstanceAt(x, y, classType, classFullyQualifiedName, color, icon, name, isAgent) {
        if (!classFullyQualifiedName || !root.systemView)
            return false;
        const point = root._planePoint(x, y);
        return SystemViewManager.createClassAndInstanceAt(root.systemView, workspace.contentItem, point.x, point.y,
                                                          classType, classFullyQualifiedName, color, icon, name,
                                                          isAgent);
    }

    function createInstanceFromClassUuid(x, y, classUuid, name) {
        if (!classUuid || !root.systemView)
            return false;
        const point = root._planePoint(x, y);
        return SystemViewManager.createInstanceFromClassUuidAt(root.systemView, workspace.contentItem, point.x,
                                                               point.y, classUuid, name);
    }

    function createInstanceFromPluginAt(x, y, plugin) {
        if (!plugin || !root.systemView)
            return false;
        const point = root._planePoint(x, y);
        return SystemViewManager.createInstanceFromPluginAt(root.systemView, workspace.contentItem, point.x, point.y,
                                                            plugin);
    }

    function createInstanceFromToolUuid(x, y, toolUuid, data) {
        if (!toolUuid || !root.systemView)
            return false;
        const point = root._planePoint(x, y);
        return SystemViewManager.createInstanceFromToolUuidAt(root.systemView, workspace.contentItem, point.x,
                                                              point.y, toolUuid, data ? data : {});
    }

    function createInstancesFromDragNDrop(x, y, instancesData) {
        if (!root.systemView)
            return false;
        const point = root._planePoint(x, y);
        return SystemViewManager.createInstancesFromDragNDrop(root.systemView, workspace.contentItem, point.x,
                                                              point.y, instancesData);
    }

    function createInstancesFromUrls(x, y, urls) {
        if (!root.systemView)
            return false;
        const point = root._planePoint(x, y);
        return SystemViewManager.createInstancesFromUrls(root.systemView, workspace.contentItem, point.x, point.y,
                                                         urls);
    }

    // Drops: which group shows that it would receive what is dragged.
    function _setParentHoveredByExternalDragNDrop(group) {
        const previous = root._parentHoveredByExternalDragNDrop;
        if (previous === group)
            return;
        if (previous) {
            previous.hoveredByExternalDragNDrop = false;
            SystemViewDetailRequests.setRequested(previous, SystemViewDetailRequests.DROP_TARGET, false);
        }
        root._parentHoveredByExternalDragNDrop = group;
        if (group) {
            group.hoveredByExternalDragNDrop = true;
            // Its item shows that it would receive the drop.
            if (group !== root._systemViewRoot)
                SystemViewDetailRequests.setRequested(group, SystemViewDetailRequests.DROP_TARGET, true);
        }
    }

    function _updateParentHoveredByExternalDragNDrop(drag) {
        if (root._parentGroupFilter === -1)
            root._parentGroupFilter = Tarnel.parentGroupFilterForDropAreaEvent(drag);
        root._setParentHoveredByExternalDragNDrop(root.parentGroupAt(drag.x, drag.y, root._parentGroupFilter));
    }

    function _endDragNDrop() {
        root._parentGroupFilter = -1;
        root._internalDragNDropHoveringSystemViewRoot = false;
        root._setParentHoveredByExternalDragNDrop(null);
    }

    function _setInternalDropTarget(instance) {
        const previous = root._internalDropTarget;
        if (previous === instance)
            return;
        if (previous)
            SystemViewDetailRequests.setRequested(previous, SystemViewDetailRequests.DROP_TARGET, false);
        root._internalDropTarget = instance;
        if (instance)
            SystemViewDetailRequests.setRequested(instance, SystemViewDetailRequests.DROP_TARGET, true);
    }

    // An IO is dropped on an instance's connection points, an instance into a group.
    function _updateInternalDropTarget(drag) {
        if (root._detailed || !root.systemView) {
            root._setInternalDropTarget(null);
            return;
        }
        const keys = drag.keys;
        if (keys.indexOf("IO") !== -1 || keys.indexOf("TRIGGER") !== -1) {
            const point = overview.mapFromItem(root, drag.x, drag.y);
            // The instance handed over keeps its item while the drag stays near it (on its points).
            if (!overview.isNear(root._internalDropTarget, point.x, point.y))
                root._setInternalDropTarget(overview.instanceAt(point.x, point.y));
        } else if ((keys.indexOf("BASIC_INSTANCE") !== -1) || (keys.indexOf("AGENT_INSTANCE") !== -1)) {
            const group = root.parentGroupAt(drag.x, drag.y, SystemViewParentGroupFilter.DEFAULT);
            const target = (group && group !== root._systemViewRoot) ? group : null;
            // A group the overview draws shows the drop there; one inside an item gets its own.
            const drawnByOverview = !!target && overview.drawnRectangleOf(target).width > 0;
            root._overviewDropTarget = drawnByOverview ? target : null;
            root._setInternalDropTarget(drawnByOverview ? null : target);
        }
    }

    onSystemViewContextChanged: root.initContext()
    onSaveAndRestoreNavigationChanged: root.initContext()
    Component.onCompleted: root.initContext()
    Component.onDestruction: {
        root._releaseBoundContext();
        root._setParentHoveredByExternalDragNDrop(null);
        if (root._detailedSelection)
            SystemViewDetailRequests.setRequested(root._detailedSelection, SystemViewDetailRequests.SELECTION, false);
        root._setInternalDropTarget(null);
    }

    onEntered: function(drag) {
        if (drag.hasMimeData) {
            if (Tarnel.canHandleMimeDataOfDropAreaEvent(drag)) {
                root._parentGroupFilter = Tarnel.parentGroupFilterForDropAreaEvent(drag);
                root._updateParentHoveredByExternalDragNDrop(drag);
            }
            return;
        }
        const keys = drag.keys;
        // Triggers and IOs dragged out of a splitter get no feedback of the root.
        if ((keys.indexOf("BASIC_INSTANCE") !== -1) || (keys.indexOf("AGENT_INSTANCE") !== -1)
                || ((keys.indexOf("IO") !== -1) && (keys.indexOf("SPLITTER") === -1)))
            root._internalDragNDropHoveringSystemViewRoot = true;
        root._updateInternalDropTarget(drag);
    }

    onPositionChanged: function(drag) {
        if (drag.hasMimeData) {
            if (Tarnel.canHandleMimeDataOfDropAreaEvent(drag))
                root._updateParentHoveredByExternalDragNDrop(drag);
            return;
        }
        root._updateInternalDropTarget(drag);
    }

    onExited: function(drag) {
        root._endDragNDrop();
        root._overviewDropTarget = null;
    }

    onDropped: function(drop) {
        root._endDragNDrop();
        root._setInternalDropTarget(null);
        root._overviewDropTarget = null;
    }

    // The drag that made an instance hand over to its item is over or dropped.
    onDragInProgressChanged: {
        if (!root.dragInProgress) {
            root._setInternalDropTarget(null);
            root._overviewDropTarget = null;
        }
    }

    onIoDroppedAt: function(instance, io, x, y) {
        if (isNaN(x) || isNaN(y))
            return;
        const point = workspace.mapToPlane(x, y);
        SystemViewManager.createToolFromIORelativeToItem(workspace.contentItem, instance, io, point.x, point.y);
    }

    Connections {
        target: root.systemViewContext

        function onLeft() {
            workspace.translate(root.width * root._keyNavigationFactor, 0);
        }

        function onRight() {
            workspace.translate(-root.width * root._keyNavigationFactor, 0);
        }

        function onUp() {
            workspace.translate(0, root.height * root._keyNavigationFactor);
        }

        function onDown() {
            workspace.translate(0, -root.height * root._keyNavigationFactor);
        }

        function onZoomIn() {
            workspace.zoomIn();
        }

        function onZoomOut() {
            workspace.zoomOut();
        }

        function onResetZoom() {
            workspace.resetZoom();
        }

        function onFitAllInView(percentage) {
            root.fitAllInView(percentage);
        }

        function onFitToArea(area, percentage) {
            workspace.fitToArea(area, percentage);
        }

        function onEnsureAreaIsVisible(scale, area) {
            workspace.ensureAreaIsVisible(scale, area);
        }
    }

    // 1. The canvas and what is drawn over it; the actions bar blurs it.
    Item {
        id: contentAndOverlays

        objectName: "contentAndOverlays"
        anchors.fill: parent

        // The window's colour under the bar, which the bar's glass shows through.
        Rectangle {
            objectName: "actionsBarBackground"
            x: actionsBar.x
            y: actionsBar.y
            width: actionsBar.width
            height: actionsBar.height
            visible: actionsBar.visible
            antialiasing: false
            color: SystemViewTheme.palette.windowColor
        }

        SeamlessBackground {
            id: background

            objectName: "background"
            anchors.fill: parent
            offsetX: workspace.originX
            offsetY: workspace.originY
            zoom: workspace.zoom
            opacity: (workspace.zoom >= root._zoomOpacity1) ? 1
                : ((workspace.zoom <= root._zoomOpacity0) ? 0
                   : (workspace.zoom - root._zoomOpacity0) / (root._zoomOpacity1 - root._zoomOpacity0))
            visible: background.opacity > 0
        }

        ShadowedRectangle {
            objectName: "runningAgentsCounter"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 200
            height: 50
            visible: ApplicationUtils.isDebug && !root._isPatternView
            shadowVisible: false
            topLeftRadius: 3
            readonly property color _baseColor: SystemViewTheme.isDark ? SystemViewTheme.grey8 : SystemViewTheme.grey1

            color: Qt.rgba(_baseColor.r, _baseColor.g, _baseColor.b, 0.5)

            Text {
                objectName: "runningAgentsText"
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: TarnelTheme.orange2
                font.family: "Asap"
                font.pixelSize: 14
                font.bold: true
                text: (root._numberOfRunningAgents === 0) ? qsTr("No running agent")
                    : ((root._numberOfRunningAgents === 1) ? qsTr("1 running agent")
                       : qsTr("%1 running agents").arg(root._numberOfRunningAgents))
            }
        }

        Workspace {
            id: workspace

            objectName: "workspace"
            anchors.fill: parent
            minimumZoom: 0.05
            maximumZoom: 1000000

            // Through the root instance: from QML the manager's overloads for a view and for an
            // instance cannot be told apart, and a view would reach the instance one as null.
            onBackgroundSingleTapped: function(modifiers) {
                if (root._systemViewRoot)
                    SystemViewManager.unselectAll(root._systemViewRoot);
            }

            onBackgroundDoubleTapped: function(modifiers) {
                SystemViewManager.fitAllInView();
                Analytics.trackEvent(Analytics.systemViewCategory, "Double tap - Fit all in view");
            }

            // Below the overview zoom: every instance and link without an item of its own.
            SystemViewOverview {
                id: overview

                objectName: "overview"
                visible: !root._detailed
                // Drawn once into a texture at the zoom it was made for, then shown moved and scaled:
                // pans, zooms and the items over it leave the drawing as it is. Texels are taken
                // as they are, so that the lines of one pixel stay sharp and in their colour.
                layer.enabled: overview.visible && (overview.builtZoom > 0) && (overview.width > 0)
                layer.smooth: false
                layer.textureSize: Qt.size(Math.min(root._overviewTextureLimit,
                                                    Math.ceil(overview.width * overview.builtZoom)),
                                           Math.min(root._overviewTextureLimit,
                                                    Math.ceil(overview.height * overview.builtZoom)))
                groupInstance: root._systemViewRoot
                visibleArea: workspace.visibleArea
                zoom: workspace.zoom
                contentMinimumZoom: SystemViewTheme.contentMinimumZoom
                showLinks: SystemViewManager.showLinks
                palette: SystemViewTheme.palette

                onChildPressed: (instance) => root._raiseDrawnInstance(instance, false)
                onChildDragStarted: (instance) => root._raiseDrawnInstance(instance, true)
            }

            Item {
                id: backLinksLayer

                objectName: "backLinks"

                SortFilterLinksInsideViewport {
                    id: backLinksFilter

                    detailed: root._filtersDetailed
                    sourceModel: (SystemViewManager.showLinks && root._systemViewRoot)
                                 ? root._systemViewRoot.backLinks : null
                    localVisibleArea: instancesFilter.localRoundedVisibleArea
                    localInstance: root._systemViewRoot
                }

                Repeater {
                    model: backLinksFilter

                    delegate: LinkItem {
                        id: backLink

                        link: model.qtObject
                        coordinateSystemInstance: root._systemViewRoot
                        coordinateSystemItem: backLinksLayer
                        z: (backLink.highlighted || backLink.selected) ? root._selectedLinkZ : 0
                    }
                }
            }

            Item {
                id: instancesLayer

                objectName: "instances"

                SortFilterInstancesInsideViewport {
                    id: instancesFilter

                    detailed: root._filtersDetailed
                    sourceModel: root._systemViewRoot ? root._systemViewRoot.instances : null
                    parentVisibleArea: workspace.visibleArea
                    localInstance: root._systemViewRoot
                }

                Repeater {
                    model: instancesFilter

                    delegate: ResizableInstanceContainerItem {
                        id: instanceContainer

                        instance: model.qtObject
                        source: instanceContainer.instance
                                ? SystemViewManager.getInstanceViewUrl(instanceContainer.instance) : ""
                        zoom: workspace.zoom
                        parentVisibleArea: instancesFilter.localRawVisibleArea

                        onRaise: (mandatory) => root._raiseInstance(instanceContainer, mandatory)

                        Connections {
                            target: instanceContainer.instance

                            function onZChanged() {
                                root.checkHighestZ(instanceContainer.instance.z);
                            }
                        }

                        Component.onCompleted: root._initInstanceZ(instanceContainer.instance)
                    }
                }
            }

            Item {
                id: frontLinksLayer

                objectName: "frontLinks"

                SortFilterLinksInsideViewport {
                    id: frontLinksFilter

                    detailed: root._filtersDetailed
                    sourceModel: (SystemViewManager.showLinks && root._systemViewRoot)
                                 ? root._systemViewRoot.frontLinks : null
                    localVisibleArea: instancesFilter.localRoundedVisibleArea
                    localInstance: root._systemViewRoot
                }

                Repeater {
                    model: frontLinksFilter

                    delegate: FrontLinkItem {
                        id: frontLink

                        link: model.qtObject
                        coordinateSystemInstance: root._systemViewRoot
                        coordinateSystemItem: frontLinksLayer
                        z: (frontLink.highlighted || frontLink.selected) ? root._selectedLinkZ : 0
                    }
                }
            }
        }

        // Below the overview zoom, where the pointer is, whatever lies under it: the overviews hand
        // the instance under it to its item, and keep the one they handed while it stays near.
        HoverHandler {
            id: overviewPointer

            enabled: !root._detailed

            onPointChanged: {
                const scenePosition = overviewPointer.point.scenePosition;
                overview.notePointer(scenePosition.x, scenePosition.y, overviewPointer.hovered);
            }
            onHoveredChanged: {
                if (!overviewPointer.hovered)
                    overview.notePointer(0, 0, false);
            }
        }

        // Overlays that attach to the instance item publishing their group and tag.
        ClassInstanceActionsOverlay {
            objectName: "hoveredClassOverlay"
            group: "actions"
            tag: "class"
        }

        ClassInstanceActionsOverlay {
            objectName: "selectedClassOverlay"
            group: "actions_and_resize"
            tag: root._singleInstanceSelected ? "class" : ""
        }

        ToolInstanceActionsOverlay {
            objectName: "hoveredToolOverlay"
            group: "actions"
            tag: "tool"
        }

        ToolInstanceActionsOverlay {
            objectName: "selectedToolOverlay"
            group: "actions_and_resize"
            tag: root._singleInstanceSelected ? "tool" : ""
        }

        ToolInstanceLockedStateOverlay {
            objectName: "hoveredLockedToolOverlay"
            group: "actions"
            tag: "locked_tool"
        }

        ToolInstanceLockedStateOverlay {
            objectName: "selectedLockedToolOverlay"
            group: "actions_and_resize"
            tag: "locked_tool"
        }

        DragNDropTargetOverlay {
            objectName: "dragNDropTargetOverlay"
        }

        // The decoration of a group the overview draws, as the overlay above shows it over an item.
        Rectangle {
            id: overviewDropTargetDecoration

            objectName: "overviewDropTargetDecoration"
            // Follows the workspace's transform.
            readonly property rect area: (root._overviewDropTarget && workspace.zoom > 0 && !isNaN(workspace.originX)
                                          && !isNaN(workspace.originY))
                                         ? overview.mapToItem(contentAndOverlays,
                                                              overview.drawnRectangleOf(root._overviewDropTarget))
                                         : Qt.rect(0, 0, 0, 0)

            x: overviewDropTargetDecoration.area.x
            y: overviewDropTargetDecoration.area.y
            width: overviewDropTargetDecoration.area.width
            height: overviewDropTargetDecoration.area.height
            visible: !!root._overviewDropTarget && overviewDropTargetDecoration.area.width > 0
            color: "transparent"
            radius: 3
            antialiasing: UISettings.antialiasing
            border.width: 4
            border.color: TarnelUISketchTheme.orvColorOrangeOrv
        }

        CreateLinkOverlay {
            objectName: "createLinkOverlay"
            z: 1
            dropArea: root
        }

        // Above the workspace: its drag handler would get no event below it.
        RubberBandSelection {
            objectName: "rubberBand"
            anchors.fill: parent

            onStartSelection: {
                if (root._systemViewRoot)
                    SystemViewManager.startRubberBandSelection(root._systemViewRoot);
            }

            onUpdateSelection: function(area) {
                if (!root._systemViewRoot)
                    return;
                const content = workspace.contentItem;
                const mapped = content.mapFromItem(root, area.x, area.y, area.width, area.height);
                SystemViewManager.updateRubberBandSelection(root._systemViewRoot, content, mapped);
            }

            onEndSelection: {
                if (root._systemViewRoot)
                    SystemViewManager.finishRubberBandSelection(root._systemViewRoot);
            }
        }
    }

    // 2. The actions on the selection.
    SystemViewActionsBar {
        id: actionsBar

        objectName: "actionsBar"
        anchors.top: parent.top
        anchors.topMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        systemView: root.systemView
        background: contentAndOverlays
    }

    // 3. One palette popup per instance whose palette is open in the context.
    Instantiator {
        objectName: "palettes"
        model: root.systemViewContext ? root.systemViewContext.palettes : null

        delegate: Popups.InstancePalette {
            parent: root
            instance: model.qtObject
            source: model.qtObject ? SystemViewManager.getInstancePaletteUrl(model.qtObject) : ""
        }

        onObjectAdded: function(index, popup) {
            const instance = popup.instance;
            if (instance) {
                const corner = instance.mapToSystem(instance.width, 0);
                const point = workspace.mapFromPlane(corner.x, corner.y);
                const inView = root.mapFromItem(workspace, point.x, point.y);
                popup.x = inView.x + 20;
                popup.y = inView.y;
            }
            popup.open();
        }

        onObjectRemoved: function(index, popup) {
            popup.close();
        }
    }
}
