import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0

// The bar of the main window's sub-header with one expandable item per shortcut plug-in,
// of which at most one is expanded at a time.
Item {
    id: root

    property SystemView systemView: null

    // Collapses every shortcut.
    function closeShortcut() {
        noShortcutAction.checked = true;
    }

    implicitHeight: 46
    implicitWidth: shortcutsRow.width

    T.ActionGroup {
        id: shortcutsGroup
        exclusive: true
    }

    // Checked while no shortcut is expanded.
    T.Action {
        id: noShortcutAction
        checkable: true
        checked: true
        T.ActionGroup.group: shortcutsGroup
    }

    Row {
        id: shortcutsRow
        objectName: "shortcutsRow"
        height: parent.height
        spacing: 4

        Repeater {
            model: PluginManager.systemViewShortcutPlugins

            delegate: Loader {
                id: shortcutLoader
                objectName: "shortcutLoader"
                height: shortcutsRow.height
                source: model.qmlItemUrl

                onLoaded: {
                    item.group = shortcutsGroup;
                    item.systemView = Qt.binding(function() { return root.systemView; });
                }

                Connections {
                    target: shortcutLoader.item
                    ignoreUnknownSignals: true

                    function onButtonEnabledChanged() {
                        const shortcut = shortcutLoader.item;
                        if (!shortcut.buttonEnabled && shortcut.isExpanded)
                            root.closeShortcut();
                    }
                }
            }
        }
    }
}
