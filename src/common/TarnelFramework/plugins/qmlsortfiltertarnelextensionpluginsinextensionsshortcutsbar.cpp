/*
 * Keeps the module plug-ins that have a shortcut and sorts them by the shortcut index each one
 * reports. Both overrides work on the object behind a source row and hold no state of their own;
 * the base proxy does the row mapping.
 */
#include "qmlsortfiltertarnelextensionpluginsinextensionsshortcutsbar.h"

#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>

QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar::QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar(
    QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
}


QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar::~QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar() =
    default;


bool QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    auto* plugin = qobject_cast<AbstractTarnelModulePlugin*>(item);
    return plugin != nullptr && plugin->hasShortcut();
}


bool QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar::isLessThan(QObject* left, int leftRow,
                                                                            QObject* right, int rightRow) const
{
    auto* leftPlugin = qobject_cast<AbstractTarnelModulePlugin*>(left);
    auto* rightPlugin = qobject_cast<AbstractTarnelModulePlugin*>(right);
    // Indexes 1 and 4 give true, and 4 and 4 give false both ways, so neither comes first. The
    // source rows decide only when a cast fails.
    if (leftPlugin != nullptr && rightPlugin != nullptr)
        return leftPlugin->shortcutIndex() < rightPlugin->shortcutIndex();
    return leftRow < rightRow;
}
