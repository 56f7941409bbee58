import QtQuick
import QtQuick.Controls as C
import QtQuick.Templates as T
import Qt.labs.qmlmodels
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel 1.0
import Tarnel.UI.Sketch 1.0

// The content of a collapsed toolbar group: a titled list of its plug-ins and
// sub-groups, opened beside the group's button. Its owner opens and closes it from
// isHovered and dragInProgress; while one of its items is dragged it only turns
// transparent, since hiding it would end the drag.
T.Popup {
    id: root

    property bool onlyItemsUsableInPatterns: false
    property QtObject group: null
    property Item ghostOverlay: C.Overlay.overlay
    property real ghostZoom: 1

    readonly property bool isHovered: contentHover.hovered || _hoveredSubGroupItems > 0 || _hoverGrace
    readonly property bool dragInProgress: _draggedItems > 0

    // Counters fed by the items and the sub-groups.
    property int _hoveredSubGroupItems: 0
    property int _draggedItems: 0
    // Set for a moment after a sub-group item stops being hovered, so that moving
    // from its popup back into this one does not close the chain.
    property bool _hoverGrace: false
    property int _widthRevision: 0

    readonly property real _contentX: 6 // 5 of spacing and 1 of overlap with the button
    readonly property real _contentWidth: {
        root._widthRevision;
        let width = Math.max(180, 2 * title.x + title.implicitWidth);
        for (let i = 0; i < entries.children.length; ++i) {
            const entry = entries.children[i];
            if (entry !== entriesRepeater && entry.implicitWidth !== undefined)
                width = Math.max(width, entry.implicitWidth);
        }
        return Math.ceil(width);
    }

    signal createInstanceFromPluginAt(QtObject plugin, real x, real y)

    function _itemDragChanged(dragged) {
        root._draggedItems = Math.max(0, root._draggedItems + (dragged ? 1 : -1));
    }

    function _subGroupHoverChanged(hovered) {
        // The grace starts before the count drops, so that the popup never counts as
        // left in between.
        if (!hovered) {
            root._hoverGrace = true;
            graceTimer.restart();
        }
        root._hoveredSubGroupItems = Math.max(0, root._hoveredSubGroupItems + (hovered ? 1 : -1));
    }

    margins: 2
    padding: 0
    modal: false
    dim: false
    focus: false
    closePolicy: T.Popup.NoAutoClose
    background: null
    opacity: dragInProgress ? 0 : 1

    implicitWidth: _contentX + _contentWidth
    implicitHeight: entries.implicitHeight

    onVisibleChanged: {
        if (visible)
            root._widthRevision++;
    }

    Timer {
        id: graceTimer

        interval: 30
        onTriggered: root._hoverGrace = false
    }

    contentItem: Item {
        objectName: "toolBarPopupContent"

        implicitWidth: root._contentX + root._contentWidth
        implicitHeight: entries.implicitHeight

        HoverHandler {
            id: contentHover
        }

        ShadowedRectangle {
            x: root._contentX
            width: root._contentWidth
            height: parent.height
            topLeftRadius: 3
            topRightRadius: 3
            bottomRightRadius: 3
            bottomLeftRadius: 3
            color: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
            shadowX: 0
            shadowY: 1
            shadowBlur: 4
            shadowSpread: 2
            antialiasing: UISettings.antialiasing
        }

        Column {
            id: entries

            x: root._contentX
            width: root._contentWidth

            Item {
                width: parent.width
                height: 30

                Text {
                    id: title
                    objectName: "toolBarPopupTitle"

                    x: 12
                    y: 7
                    width: parent.width - 2 * x
                    horizontalAlignment: Text.AlignHCenter
                    text: (root.group !== null) ? root.group.name : ""
                    elide: Text.ElideRight
                    color: TarnelUISketchTheme.white
                    font.family: "Asap Condensed"
                    font.pixelSize: 14
                    font.bold: true

                }
            }

            Repeater {
                id: entriesRepeater

                model: SortFilterTarnelSystemViewPluginsAndGroupsInGroup {
                    id: entriesOfGroup

                    sourceModel: PluginManager.systemViewPluginsAndGroups
                    group: root.group
                    usableInPatternsOnly: root.onlyItemsUsableInPatterns
                }

                delegate: DelegateChooser {
                    role: "objectName"

                    DelegateChoice {
                        roleValue: "SystemViewPlugin"

                        ToolBarPopupSimpleItem {
                            required property int index
                            required property QtObject qtObject

                            width: root._contentWidth
                            plugin: qtObject
                            isLast: index === entriesOfGroup.count - 1
                            ghostParent: root.ghostOverlay
                            ghostZoom: root.ghostZoom

                            onClicked: root.createInstanceFromPluginAt(plugin, NaN, NaN)
                            onGhostDroppedAt: (x, y) => root.createInstanceFromPluginAt(plugin, x, y)
                            onDragInProgressChanged: root._itemDragChanged(dragInProgress)
                            Component.onDestruction: {
                                if (dragInProgress)
                                    root._itemDragChanged(false);
                            }
                        }
                    }

                    DelegateChoice {
                        roleValue: "SystemViewPluginsGroup"

                        // A sub-group item holds a popup, which holds sub-group items:
                        // the file is loaded by URL since a component cannot contain itself.
                        Loader {
                            id: subGroupLoader

                            required property int index
                            required property QtObject qtObject

                            property bool _countedHovered: false
                            property bool _countedDragged: false

                            function _updateCounters() {
                                const hovered = (item !== null) && item.hovered;
                                if (hovered !== _countedHovered) {
                                    _countedHovered = hovered;
                                    root._subGroupHoverChanged(hovered);
                                }
                                const dragged = (item !== null) && item.dragInProgress;
                                if (dragged !== _countedDragged) {
                                    _countedDragged = dragged;
                                    root._itemDragChanged(dragged);
                                }
                            }

                            width: root._contentWidth
                            height: 30
                            asynchronous: true
                            source: "qrc:/qml/Tarnel/SystemView/Toolbar/ToolBarPopupSubGroupItem.qml"

                            onLoaded: {
                                item.onlyItemsUsableInPatterns = Qt.binding(() => root.onlyItemsUsableInPatterns);
                                item.group = Qt.binding(() => subGroupLoader.qtObject);
                                item.ghostOverlay = Qt.binding(() => root.ghostOverlay);
                                item.ghostZoom = Qt.binding(() => root.ghostZoom);
                                item.isLast = Qt.binding(() => subGroupLoader.index === entriesOfGroup.count - 1);
                            }

                            Connections {
                                target: subGroupLoader.item

                                function onHoveredChanged() {
                                    subGroupLoader._updateCounters();
                                }
                                function onDragInProgressChanged() {
                                    subGroupLoader._updateCounters();
                                }
                                function onCreateInstanceFromPluginAt(plugin, x, y) {
                                    root.createInstanceFromPluginAt(plugin, x, y);
                                }
                            }

                            Component.onDestruction: {
                                if (_countedHovered)
                                    root._subGroupHoverChanged(false);
                                if (_countedDragged)
                                    root._itemDragChanged(false);
                            }
                        }
                    }
                }
            }
        }
    }
}
