#ifndef QMLSORTFILTERTARNELSYSTEMVIEWPLUGINSANDGROUPSINGROUP_H
#define QMLSORTFILTERTARNELSYSTEMVIEWPLUGINSANDGROUPSINGROUP_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/plugins/tarnelsystemviewpluginsgroup.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The content of one toolbar group (QML "SortFilterTarnelSystemViewPluginsAndGroupsInGroup"):
 * the system-view plug-ins of `group` and its sub-groups, mixed by their position
 * in the group (a sub-group before a plug-in of the same index; plug-ins of one
 * index by name, without regard to case). Shows nothing without a group.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup : public ZqSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bool usableInPatternsOnly READ usableInPatternsOnly WRITE setusableInPatternsOnly NOTIFY usableInPatternsOnlyChanged)
    Q_PROPERTY(bool inToolbarOnly READ inToolbarOnly WRITE setinToolbarOnly NOTIFY inToolbarOnlyChanged)
    Q_PROPERTY(bool allowGroups READ allowGroups WRITE setallowGroups NOTIFY allowGroupsChanged)
    Q_PROPERTY(bool allowPlugins READ allowPlugins WRITE setallowPlugins NOTIFY allowPluginsChanged)
    Q_PROPERTY(TarnelSystemViewPluginsGroup* group READ group WRITE setgroup NOTIFY groupChanged)

public:
    explicit QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup(QObject* parent = nullptr);
    ~QmlSortFilterTarnelSystemViewPluginsAndGroupsInGroup() override;

    bool usableInPatternsOnly() const { return _usableInPatternsOnly; }
    void setusableInPatternsOnly(bool value);

    bool inToolbarOnly() const { return _inToolbarOnly; }
    void setinToolbarOnly(bool value);

    bool allowGroups() const { return _allowGroups; }
    void setallowGroups(bool value);

    bool allowPlugins() const { return _allowPlugins; }
    void setallowPlugins(bool value);

    TarnelSystemViewPluginsGroup* group() const { return _group; }
    void setgroup(TarnelSystemViewPluginsGroup* value);

Q_SIGNALS:
    void usableInPatternsOnlyChanged();
    void inToolbarOnlyChanged();
    void allowGroupsChanged();
    void allowPluginsChanged();
    void groupChanged();

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const override;

private Q_SLOTS:
    void _onGroupDestroyed();

private:
    template<typename Signal>
    void _setFlag(bool& member, bool value, Signal signal);

    bool _usableInPatternsOnly = false;
    bool _inToolbarOnly = true;
    bool _allowGroups = true;
    bool _allowPlugins = true;
    TarnelSystemViewPluginsGroup* _group = nullptr;
};

#endif // QMLSORTFILTERTARNELSYSTEMVIEWPLUGINSANDGROUPSINGROUP_H
