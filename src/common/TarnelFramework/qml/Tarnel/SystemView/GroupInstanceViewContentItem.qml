import QtQuick
import ZqQuick 1.0
import Tarnel.SystemView 1.0

// The content of a group on the canvas, in the group's content coordinates: the links
// drawn below its children, the frames of the children that meet the visible area,
// and the links drawn above them. Links are hidden once the children are shown too
// large to be seen whole.
BaseInstanceViewContentRootItem {
    id: root

    readonly property real _contentScale: root.instance ? root.instance.contentScale : 1
    readonly property real _childZoom: root.zoom * root._contentScale
    readonly property real _selectedLinkZ: 0.1
    property real _highestZ: 0.0
    readonly property real _zStep: SystemViewManager.deltaZ
    readonly property bool _hideLevel: root._childZoom >= SystemViewTheme.groupInstanceMaximumZoom
    readonly property int _childCount: (root.instance && root.instance.instances) ? root.instance.instances.count : 0
    // Below the overview zoom the children are drawn by the overview, and only those it hands
    // over get an item.
    readonly property bool _detailed: root._childZoom >= SystemViewTheme.overviewMaximumZoom

    // The z above every child, or 0 for a group of one child.
    function _nextHighestZ() {
        if (root._childCount > 1)
            return root._highestZ + root._zStep;
        root._highestZ = 0.0;
        return root._highestZ;
    }

    function _noteChildZ(z) {
        if (!isNaN(z))
            root._highestZ = Math.max(root._highestZ, z);
    }

    function _initChildZ(instance) {
        if (!instance)
            return;
        if (isNaN(instance.z))
            SystemViewManager.initInstanceZ(instance, root._nextHighestZ());
        root._noteChildZ(instance.z);
    }

    function _raiseDrawnChild(instance, mandatory) {
        const raise = mandatory ? (isNaN(instance.z) || instance.z < root._highestZ)
                                : SystemViewManager.isOverlappedBySiblings(instance);
        if (raise)
            SystemViewManager.raiseInstance(instance, root._nextHighestZ());
    }

    function _raiseChild(item, mandatory) {
        const instance = item.instance;
        if (!instance || !instance.canBeRaised)
            return;
        const raise = mandatory ? !ZqQmlUtils.isTopChild(instancesLayer, item)
                                : SystemViewManager.isOverlappedBySiblings(instance);
        if (raise)
            SystemViewManager.raiseInstance(instance, root._nextHighestZ());
    }

    // A layer of links of the group, filtered by the visible area.
    component LinksLayer: Item {
        id: layer

        property alias linksModel: linksFilter.sourceModel
        property alias delegate: linksRepeater.delegate
        property alias visibleArea: linksFilter.localVisibleArea
        property alias groupInstance: linksFilter.localInstance
        property alias detailed: linksFilter.detailed

        SortFilterLinksInsideViewport {
            id: linksFilter
        }

        Repeater {
            id: linksRepeater

            model: linksFilter
        }
    }

    Item {
        id: content

        objectName: "content"
        anchors.fill: parent
        transformOrigin: Item.TopLeft
        scale: root._contentScale

        SystemViewOverview {
            objectName: "overview"
            visible: !root._detailed && !root._hideLevel
            groupInstance: root.instance
            visibleArea: instancesFilter.localRawVisibleArea
            zoom: root._childZoom
            contentMinimumZoom: SystemViewTheme.contentMinimumZoom
            showLinks: SystemViewManager.showLinks
            palette: SystemViewTheme.palette

            onChildPressed: (instance) => root._raiseDrawnChild(instance, false)
            onChildDragStarted: (instance) => root._raiseDrawnChild(instance, true)
        }

        LinksLayer {
            id: backLinksLayer

            objectName: "backLinks"
            visible: !root._hideLevel
            detailed: root._detailed
            visibleArea: instancesFilter.localRoundedVisibleArea
            groupInstance: root.instance
            linksModel: (SystemViewManager.showLinks && root.instance) ? root.instance.backLinks : null
            delegate: LinkItem {
                id: linkItem

                link: model.qtObject
                coordinateSystemInstance: root.instance
                coordinateSystemItem: content
                z: (linkItem.highlighted || linkItem.selected) ? root._selectedLinkZ : 0
            }
        }

        Item {
            id: instancesLayer

            objectName: "instances"

            SortFilterInstancesInsideViewport {
                id: instancesFilter

                detailed: root._detailed
                sourceModel: root.instance ? root.instance.instances : null
                parentVisibleArea: root.parentVisibleArea
                localInstance: root.instance
            }

            Repeater {
                model: instancesFilter

                delegate: ResizableInstanceContainerItem {
                    id: child

                    instance: model.qtObject
                    source: child.instance ? SystemViewManager.getInstanceViewUrl(child.instance) : ""
                    zoom: root._childZoom
                    parentVisibleArea: instancesFilter.localRawVisibleArea

                    onRaise: (mandatory) => root._raiseChild(child, mandatory)

                    Connections {
                        target: child.instance

                        function onZChanged() {
                            root._noteChildZ(child.instance.z);
                        }
                    }

                    Component.onCompleted: root._initChildZ(child.instance)
                }
            }
        }

        LinksLayer {
            id: frontLinksLayer

            objectName: "frontLinks"
            visible: !root._hideLevel
            detailed: root._detailed
            visibleArea: instancesFilter.localRoundedVisibleArea
            groupInstance: root.instance
            linksModel: (SystemViewManager.showLinks && root.instance) ? root.instance.frontLinks : null
            delegate: FrontLinkItem {
                id: linkItem

                link: model.qtObject
                coordinateSystemInstance: root.instance
                coordinateSystemItem: content
                z: (linkItem.highlighted || linkItem.selected) ? root._selectedLinkZ : 0
            }
        }
    }
}
