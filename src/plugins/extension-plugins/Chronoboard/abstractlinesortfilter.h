#ifndef ABSTRACTLINESORTFILTER_H
#define ABSTRACTLINESORTFILTER_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include "chronoboard_export.h"

/**
 * @brief The event lines and pattern lines of a timeline (reference-event lines are
 * shown inside their pattern's line), in ascending order id of their items; lines
 * without a usable order id keep their source order.
 *
 * Created from QML, which owns it (JavaScript ownership). GUI thread.
 */
class CHRONOBOARD_EXPORT AbstractLineSortFilter : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit AbstractLineSortFilter(QObject* parent = nullptr);
    ~AbstractLineSortFilter() override;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;

private:
    Q_DISABLE_COPY_MOVE(AbstractLineSortFilter)
};

#endif // ABSTRACTLINESORTFILTER_H
