#ifndef QMLSORTFILTERTARNELEXTENSIONPLUGINSINEXTENSIONSSHORTCUTSBAR_H
#define QMLSORTFILTERTARNELEXTENSIONPLUGINSINEXTENSIONSSHORTCUTSBAR_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The extensions of the extensions shortcuts bar (QML
 * "SortFilterExtensionPluginsInExtensionsShortcutsBar"): those with a shortcut,
 * in ascending `shortcutIndex`.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar(QObject* parent = nullptr);
    ~QmlSortFilterTarnelExtensionPluginsInExtensionsShortcutsBar() override;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const override;
};

#endif // QMLSORTFILTERTARNELEXTENSIONPLUGINSINEXTENSIONSSHORTCUTSBAR_H
