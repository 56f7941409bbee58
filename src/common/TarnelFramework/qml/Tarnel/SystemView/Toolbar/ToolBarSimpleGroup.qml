import QtQuick
import QtQuick.Controls as C
import Qt.labs.qmlmodels
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel 1.0

// An open toolbar group: the items given to it, then one item per plug-in of the
// group and one collapsed group per sub-group, in their order in the group. Takes no
// height when it has nothing to show.
Column {
    id: root

    default property alias insertedItems: insertedColumn.data

    property bool onlyItemsUsableInPatterns: false
    property QtObject group: null
    property Item ghostOverlay: C.Overlay.overlay
    property real ghostZoom: 1
    property real itemHeight: TarnelTheme.toolbarDefaultItemHeight

    signal createInstanceFromPluginAt(QtObject plugin, real x, real y)

    width: 54
    spacing: 0

    Column {
        id: insertedColumn

        width: root.width
    }

    Repeater {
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

                ToolBarSimpleGroupItem {
                    required property int index
                    required property QtObject qtObject

                    height: root.itemHeight
                    plugin: qtObject
                    isFirst: index === 0 && insertedColumn.children.length === 0
                    isLast: index === entriesOfGroup.count - 1
                    ghostParent: root.ghostOverlay
                    ghostZoom: root.ghostZoom

                    onClicked: root.createInstanceFromPluginAt(plugin, NaN, NaN)
                    onGhostDroppedAt: (x, y) => root.createInstanceFromPluginAt(plugin, x, y)
                }
            }

            DelegateChoice {
                roleValue: "SystemViewPluginsGroup"

                ToolBarCollapsableGroup {
                    required property int index
                    required property QtObject qtObject

                    height: root.itemHeight
                    group: qtObject
                    isFirst: index === 0 && insertedColumn.children.length === 0
                    isLast: index === entriesOfGroup.count - 1
                    onlyItemsUsableInPatterns: root.onlyItemsUsableInPatterns
                    ghostOverlay: root.ghostOverlay
                    ghostZoom: root.ghostZoom

                    onCreateInstanceFromPluginAt: (plugin, x, y) => root.createInstanceFromPluginAt(plugin, x, y)
                }
            }
        }
    }
}
