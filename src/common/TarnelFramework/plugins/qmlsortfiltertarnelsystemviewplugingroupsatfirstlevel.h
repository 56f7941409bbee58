/*
 * Declares a sorted and filtered view of plug-in groups that QML can bind to, with one writable
 * switch. The switch goes through its setter, which refreshes the rows and then notifies, while
 * filterAccepts() reads the stored value directly.
 */
#ifndef QMLSORTFILTERTARNELSYSTEMVIEWPLUGINGROUPSATFIRSTLEVEL_H
#define QMLSORTFILTERTARNELSYSTEMVIEWPLUGINGROUPSATFIRSTLEVEL_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The first-level toolbar groups in ascending identifier (QML
 * "SortFilterTarnelSystemViewPluginGroupsAtFirstLevel"), the group 0 included
 * unless `excludeFirstGroup` is true.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel : public ZqSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bool excludeFirstGroup READ excludeFirstGroup WRITE setexcludeFirstGroup NOTIFY excludeFirstGroupChanged)

public:
    explicit QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel(QObject* parent = nullptr);
    ~QmlSortFilterTarnelSystemViewPluginGroupsAtFirstLevel() override;

    bool excludeFirstGroup() const { return _excludeFirstGroup; }
    void setexcludeFirstGroup(bool value);

Q_SIGNALS:
    void excludeFirstGroupChanged();

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const override;

private:
    // Starts false, so the first group is listed until someone sets the property. Change it
    // through the setter, or the rows and bindings are not refreshed.
    bool _excludeFirstGroup = false;
};

#endif // QMLSORTFILTERTARNELSYSTEMVIEWPLUGINGROUPSATFIRSTLEVEL_H
