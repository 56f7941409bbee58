import QtQuick
import QtQuick.Controls as C
import Qt.labs.qmlmodels
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel 1.0
import Tarnel.UI.Sketch 1.0

// The strip on the left edge of the editor from which instances are added: "New class
// instance" first, then the toolbar groups of the system-view plug-ins. A click asks
// for an instance without position (NaN coordinates); a drop gives the position in
// the ghost overlay.
Item {
    id: root

    property bool onlyItemsUsableInPatterns: false
    property Item ghostOverlay: C.Overlay.overlay
    property real ghostZoom: 1
    property real availableHeight: -1

    // The plug-in and group counts only make the manager's answers evaluate again.
    readonly property int _numberOfItems:
        1 + PluginManager.getNumberOfFirstLevelElementsInToolbar(PluginManager.systemViewPlugins.count)
    readonly property int _numberOfGroups:
        PluginManager.getNumberOfFirstLevelGroupsInToolbar(PluginManager.systemViewPlugins.count)
    readonly property real requiredHeight: _numberOfItems * TarnelTheme.toolbarDefaultItemHeight
                                           + (_numberOfGroups - 1) * column.spacing
    readonly property bool useSmallItems: availableHeight > 0 && requiredHeight > availableHeight
    readonly property real itemHeight: useSmallItems ? TarnelTheme.toolbarSmallItemHeight
                                                     : TarnelTheme.toolbarDefaultItemHeight

    signal createClassInstanceAt(real x, real y)
    signal createInstanceFromPluginAt(BaseTarnelSystemViewPlugin plugin, real x, real y)

    width: 54
    height: column.height

    ShadowedRectangle {
        anchors.fill: parent
        topRightRadius: 3
        bottomRightRadius: 3
        color: TarnelUISketchTheme.grey9
        shadowX: 0
        shadowY: 1
        shadowBlur: 4
        shadowSpread: 2
        antialiasing: UISettings.antialiasing
    }

    Column {
        id: column

        width: root.width
        spacing: 5

        ToolBarSimpleGroup {
            objectName: "toolBarFirstGroup"

            group: PluginManager.getFirstToolbarGroup(PluginManager.systemViewPluginGroups.count)
            itemHeight: root.itemHeight
            onlyItemsUsableInPatterns: root.onlyItemsUsableInPatterns
            ghostOverlay: root.ghostOverlay
            ghostZoom: root.ghostZoom

            onCreateInstanceFromPluginAt: (plugin, x, y) => root.createInstanceFromPluginAt(plugin, x, y)

            ToolBarSimpleGroupItem {
                objectName: "toolBarNewClassInstance"

                height: root.itemHeight
                isFirst: true
                label: qsTr("New class instance")
                icon: "image://orvtoolsfont/iconCreate"
                ghostIcon: ""
                ghostLabel: qsTr("New instance")
                ghostParent: root.ghostOverlay
                ghostZoom: root.ghostZoom

                onClicked: root.createClassInstanceAt(NaN, NaN)
                onGhostDroppedAt: (x, y) => root.createClassInstanceAt(x, y)
            }
        }

        Repeater {
            model: SortFilterTarnelSystemViewPluginGroupsAtFirstLevel {
                sourceModel: PluginManager.systemViewPluginGroups
                excludeFirstGroup: true
            }

            delegate: DelegateChooser {
                role: "collapsable"

                DelegateChoice {
                    roleValue: false

                    ToolBarSimpleGroup {
                        required property QtObject qtObject

                        group: qtObject
                        itemHeight: root.itemHeight
                        onlyItemsUsableInPatterns: root.onlyItemsUsableInPatterns
                        ghostOverlay: root.ghostOverlay
                        ghostZoom: root.ghostZoom

                        onCreateInstanceFromPluginAt: (plugin, x, y) => root.createInstanceFromPluginAt(plugin, x, y)
                    }
                }

                DelegateChoice {
                    roleValue: true

                    ToolBarCollapsableGroup {
                        required property QtObject qtObject

                        group: qtObject
                        height: root.itemHeight
                        onlyItemsUsableInPatterns: root.onlyItemsUsableInPatterns
                        ghostOverlay: root.ghostOverlay
                        ghostZoom: root.ghostZoom

                        onCreateInstanceFromPluginAt: (plugin, x, y) => root.createInstanceFromPluginAt(plugin, x, y)
                    }
                }
            }
        }
    }
}
