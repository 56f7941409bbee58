/*
 * Narrows a source model to the plug-in objects that opt into the modules menu and orders them by
 * menu label. The base proxy supplies the rows and their objects, and the two overrides decide
 * membership and order from the plug-in's own values, so the class keeps no state.
 */
#include "qmlsortfiltertarnelextensionpluginsinextensionsmenu.h"

#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>

QmlSortFilterTarnelExtensionPluginsInExtensionsMenu::QmlSortFilterTarnelExtensionPluginsInExtensionsMenu(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
}


QmlSortFilterTarnelExtensionPluginsInExtensionsMenu::~QmlSortFilterTarnelExtensionPluginsInExtensionsMenu() = default;


bool QmlSortFilterTarnelExtensionPluginsInExtensionsMenu::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    auto* plugin = qobject_cast<AbstractTarnelModulePlugin*>(item);
    // The cast gives null for a null item or another type, so such rows are dropped before the
    // plug-in is queried.
    return plugin != nullptr && plugin->isInModulesMenu();
}


bool QmlSortFilterTarnelExtensionPluginsInExtensionsMenu::isLessThan(QObject* left, int leftRow, QObject* right,
                                                                    int rightRow) const
{
    auto* leftPlugin = qobject_cast<AbstractTarnelModulePlugin*>(left);
    auto* rightPlugin = qobject_cast<AbstractTarnelModulePlugin*>(right);
    if (leftPlugin != nullptr && rightPlugin != nullptr)
        return QString::compare(leftPlugin->modulesMenuLabel(), rightPlugin->modulesMenuLabel(), Qt::CaseInsensitive)
               < 0;
    return leftRow < rightRow;
}
