#ifndef QMLSORTFILTERTARNELEXTENSIONPLUGINSINEXTENSIONSMENU_H
#define QMLSORTFILTERTARNELEXTENSIONPLUGINSINEXTENSIONSMENU_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The extensions of the extensions menu (QML "SortFilterExtensionPluginsInExtensionsMenu"):
 * those with `isInModulesMenu`, by label without regard to case.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterTarnelExtensionPluginsInExtensionsMenu : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QmlSortFilterTarnelExtensionPluginsInExtensionsMenu(QObject* parent = nullptr);
    ~QmlSortFilterTarnelExtensionPluginsInExtensionsMenu() override;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const override;
};

#endif // QMLSORTFILTERTARNELEXTENSIONPLUGINSINEXTENSIONSMENU_H
