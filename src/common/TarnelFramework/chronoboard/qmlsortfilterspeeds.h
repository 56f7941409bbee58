#ifndef QMLSORTFILTERSPEEDS_H
#define QMLSORTFILTERSPEEDS_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The speeds of a list model for a speed selector ("SortFilterSpeeds"),
 * slowest first. Rows that are not speeds are left out.
 */
class TARNELFRAMEWORK_EXPORT QmlSortFilterSpeeds : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    /// Owned by JavaScript: QML creates it.
    explicit QmlSortFilterSpeeds(QObject* parent = nullptr);
    ~QmlSortFilterSpeeds() override;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* left, int leftRow, QObject* right, int rightRow) const override;
};

#endif // QMLSORTFILTERSPEEDS_H
