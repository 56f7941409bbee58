/*
 * Filters out null entries and reference events, then orders the rest by order id.
 */
#include "eventspatternssortfilter.h"

#include <TarnelFramework/chronoboard/abstracttimelineitem.h>
#include <TarnelFramework/chronoboard/referenceevent.h>

EventsPatternsSortFilter::EventsPatternsSortFilter(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
}

EventsPatternsSortFilter::~EventsPatternsSortFilter() = default;

bool EventsPatternsSortFilter::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    return (item != nullptr) && (qobject_cast<ReferenceEvent*>(item) == nullptr);
}

bool EventsPatternsSortFilter::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    auto* timelineItem1 = qobject_cast<AbstractTimelineItem*>(item1);
    auto* timelineItem2 = qobject_cast<AbstractTimelineItem*>(item2);
    // Order ids can be compared only between two timeline items; a pair with any other object
    // falls back to its source rows, so row 3 comes before row 5.
    if ((timelineItem1 == nullptr) || (timelineItem2 == nullptr))
        return sourceRow1 < sourceRow2;
    return timelineItem1->orderId() < timelineItem2->orderId();
}
