/*
 * Selects the plug-in groups that report themselves as first level and orders them by uuid. One
 * flag, shared by the setter and the filter, can also drop the first group; changing it makes the
 * proxy filter again.
 */
#include "qmlsortfiltertarnelsystemviewplugingroupsatfirstlevel.h"

#include <TarnelFramework/plugins/tarnelsystemviewpluginsgroup.h>

QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel::QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel(
    QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
}


QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel::~QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel() =
    default;


void QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel::setexcludeFirstGroup(bool value)
{
    // Writing the current value neither filters again nor emits the signal.
    if (_excludeFirstGroup == value)
        return;
    // Stored before the invalidation because filterAccepts() reads this member.
    _excludeFirstGroup = value;
    invalidateFilter();
    Q_EMIT excludeFirstGroupChanged();
}


bool QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    auto* group = qobject_cast<TarnelSystemViewPluginsGroup*>(item);
    // The flag matters only for the first group: other first-level groups pass whatever its value.
    return group != nullptr && group->isFirstLevel() && !(_excludeFirstGroup && group->isFirstGroup());
}


bool QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel::isLessThan(QObject* left, int leftRow, QObject* right,
                                                                      int rightRow) const
{
    auto* leftGroup = qobject_cast<TarnelSystemViewPluginsGroup*>(left);
    auto* rightGroup = qobject_cast<TarnelSystemViewPluginsGroup*>(right);
    if (leftGroup != nullptr && rightGroup != nullptr)
        return leftGroup->uuid() < rightGroup->uuid();
    return leftRow < rightRow;
}
