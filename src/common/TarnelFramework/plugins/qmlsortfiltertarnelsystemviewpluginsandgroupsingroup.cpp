/*
 * Builds the mixed list of plug-ins and sub-groups that belong to one chosen group. The setters
 * store a criterion, invalidate the filter and then emit the change signal; filterAccepts() reads
 * those criteria for each row, and isLessThan() orders what is left. The chosen group is a raw
 * pointer that this class does not own, so its destroyed signal is watched to clear it in time.
 */
#include "qmlsortfiltertarnelsystemviewpluginsandgroupsingroup.h"

#include <TarnelFramework/plugins/basetarnelsystemviewplugin.h>

QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup(
    QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
}


QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::~QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup() = default;


// Shared body of the four flag setters: the caller passes the member by reference and the signal
// to emit as a member pointer. Defining the template here is enough because it is private and its
// callers are in this file.
template<typename Signal>
void QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::_setFlag(bool& member, bool value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    invalidateFilter();
    // The parentheses around this->*signal are required, since a call binds tighter than ->*.
    Q_EMIT(this->*signal)();
}


void QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::setusableInPatternsOnly(bool value)
{
    _setFlag(_usableInPatternsOnly, value, &QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::usableInPatternsOnlyChanged);
}


void QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::setinToolbarOnly(bool value)
{
    _setFlag(_inToolbarOnly, value, &QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::inToolbarOnlyChanged);
}


void QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::setallowGroups(bool value)
{
    _setFlag(_allowGroups, value, &QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::allowGroupsChanged);
}


void QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::setallowPlugins(bool value)
{
    _setFlag(_allowPlugins, value, &QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::allowPluginsChanged);
}


void QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::setgroup(TarnelSystemViewPluginsGroup* value)
{
    if (_group == value)
        return;
    // Without this disconnect, the later destruction of the previous group would run
    // _onGroupDestroyed() and clear the new one.
    if (_group != nullptr)
        disconnect(_group, &QObject::destroyed, this,
                   &QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::_onGroupDestroyed);
    _group = value;
    if (_group != nullptr)
        connect(_group, &QObject::destroyed, this,
                &QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::_onGroupDestroyed);
    invalidateFilter();
    Q_EMIT groupChanged();
}


void QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::_onGroupDestroyed()
{
    // Cleared before the filter runs again, so that filterAccepts() does not call uuid() on an
    // object being destroyed.
    _group = nullptr;
    invalidateFilter();
    Q_EMIT groupChanged();
}


bool QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    if (_group == nullptr)
        return false;

    // Uuid of the group that holds the item, taken from toolbarGroup() for a plug-in and
    // parentUuid() for a sub-group. With group 7 chosen, a plug-in whose toolbarGroup() is 7
    // passes and a sub-group whose parent is 3 does not.
    uint key = 0;
    if (auto* plugin = qobject_cast<BaseTarnelSystemViewPlugin*>(item))
    {
        if (!_allowPlugins || (_usableInPatternsOnly && !plugin->isUsableInPatterns())
            || (_inToolbarOnly && !plugin->isInToolbar()))
            return false;
        key = plugin->toolbarGroup();
    }
    else if (auto* group = qobject_cast<TarnelSystemViewPluginsGroup*>(item))
    {
        if (!_allowGroups)
            return false;
        key = group->parentUuid();
        // First-level groups are never shown inside a group.
        if (key == 0)
            return false;
    }
    else
    {
        return false;
    }
    // A key of 0 gets this far only from a plug-in, so a chosen group with uuid 0 can list
    // plug-ins but no groups.
    return key == _group->uuid();
}


bool QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup::isLessThan(QObject* left, int leftRow, QObject* right,
                                                                     int rightRow) const
{
    auto* leftPlugin = qobject_cast<BaseTarnelSystemViewPlugin*>(left);
    auto* rightPlugin = qobject_cast<BaseTarnelSystemViewPlugin*>(right);
    auto* leftGroup = qobject_cast<TarnelSystemViewPluginsGroup*>(left);
    auto* rightGroup = qobject_cast<TarnelSystemViewPluginsGroup*>(right);

    if (leftPlugin != nullptr && rightPlugin != nullptr)
    {
        if (leftPlugin->toolbarIndexInGroup() != rightPlugin->toolbarIndexInGroup())
            return leftPlugin->toolbarIndexInGroup() < rightPlugin->toolbarIndexInGroup();
        return QString::compare(leftPlugin->name(), rightPlugin->name(), Qt::CaseInsensitive) < 0;
    }
    if (leftGroup != nullptr && rightGroup != nullptr)
        return leftGroup->uuid() < rightGroup->uuid();
    // A sub-group comes before a plug-in of the same index.
    if (leftGroup != nullptr && rightPlugin != nullptr)
        return leftGroup->indexInParent() <= rightPlugin->toolbarIndexInGroup();
    // Strict here but <= in the mirrored case above, so both call orders agree on a tie: at index
    // 2 for both, group against plug-in gives true and plug-in against group gives false.
    if (leftPlugin != nullptr && rightGroup != nullptr)
        return leftPlugin->toolbarIndexInGroup() < rightGroup->indexInParent();
    return leftRow < rightRow;
}
