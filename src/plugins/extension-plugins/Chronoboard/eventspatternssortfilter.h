#ifndef EVENTSPATTERNSSORTFILTER_H
#define EVENTSPATTERNSSORTFILTER_H

#include <ZqQuick/base/zqsortfilterproxymodel.h>

#include "chronoboard_export.h"

/**
 * @brief The events and patterns of the events panel in ascending order id; the
 * reference events of patterns are left out. An entry that is not a timeline item
 * keeps its source order.
 *
 * GUI thread.
 */
class CHRONOBOARD_EXPORT EventsPatternsSortFilter : public ZqSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit EventsPatternsSortFilter(QObject* parent = nullptr);
    ~EventsPatternsSortFilter() override;

protected:
    bool filterAccepts(QObject* item, int sourceRow) const override;
    bool isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const override;

private:
    Q_DISABLE_COPY_MOVE(EventsPatternsSortFilter)
};

#endif // EVENTSPATTERNSSORTFILTER_H
