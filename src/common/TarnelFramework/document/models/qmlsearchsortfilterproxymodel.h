#ifndef QMLSEARCHSORTFILTERPROXYMODEL_H
#define QMLSEARCHSORTFILTERPROXYMODEL_H

#include <TarnelFramework/document/models/baseqmlsearchsortfilterproxymodel.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief QML search proxy that also sorts: objects ordered by their text
 * (_getString), case-insensitively, ascending.
 */
class TARNELFRAMEWORK_EXPORT QmlSearchSortFilterProxyModel : public BaseQmlSearchSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QmlSearchSortFilterProxyModel(QObject* parent = nullptr);
    ~QmlSearchSortFilterProxyModel() override;

protected:
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;
};

#endif // QMLSEARCHSORTFILTERPROXYMODEL_H
