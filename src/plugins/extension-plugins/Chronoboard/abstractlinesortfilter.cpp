/*
 * Lets event and pattern lines through and puts them in order by comparing two lines at a time,
 * with the source rows as the fallback.
 */
#include "abstractlinesortfilter.h"

#include <QJSEngine>

#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/patternline.h>

AbstractLineSortFilter::AbstractLineSortFilter(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
}

AbstractLineSortFilter::~AbstractLineSortFilter() = default;

bool AbstractLineSortFilter::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    return (qobject_cast<EventLine*>(item) != nullptr) || (qobject_cast<PatternLine*>(item) != nullptr);
}

bool AbstractLineSortFilter::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    auto* line1 = qobject_cast<AbstractLine*>(item1);
    auto* line2 = qobject_cast<AbstractLine*>(item2);
    if ((line1 == nullptr) || (line2 == nullptr))
        return sourceRow1 < sourceRow2;
    const qint64 orderId1 = line1->orderId();
    const qint64 orderId2 = line2->orderId();
    // One negative id is enough to fall back to source rows: id 5 in row 0 stays before id -1 in
    // row 1, although -1 is smaller.
    if ((orderId1 < 0) || (orderId2 < 0))
        return sourceRow1 < sourceRow2;
    return orderId1 < orderId2;
}
