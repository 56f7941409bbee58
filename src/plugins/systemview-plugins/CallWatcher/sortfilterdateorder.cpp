#include "sortfilterdateorder.h"

#include "serviceinfovm.h"

SortFilterDateOrder::SortFilterDateOrder(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
}


SortFilterDateOrder::~SortFilterDateOrder() = default;


void SortFilterDateOrder::setmostRecentFirst(bool value)
{
    if (_mostRecentFirst == value)
        return;
    _mostRecentFirst = value;
    invalidate();
    Q_EMIT mostRecentFirstChanged();
}


void SortFilterDateOrder::setshowTimestamp(bool value)
{
    if (_showTimestamp == value)
        return;
    _showTimestamp = value;
    invalidate();
    Q_EMIT showTimestampChanged();
}


void SortFilterDateOrder::setshowArgs(bool value)
{
    if (_showArgs == value)
        return;
    _showArgs = value;
    invalidate();
    Q_EMIT showArgsChanged();
}


bool SortFilterDateOrder::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    const auto* row = qobject_cast<const ServiceInfoVM*>(item);
    if (row == nullptr)
        return false;
    switch (row->type()) {
    case ServiceInfoType::TIMESTAMP:
        return _showTimestamp;
    case ServiceInfoType::ARGUMENT:
        return _showArgs;
    case ServiceInfoType::INFO:
    case ServiceInfoType::ARGUMENT_ERROR:
        break;
    }
    return true;
}


bool SortFilterDateOrder::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    const auto* row1 = qobject_cast<const ServiceInfoVM*>(item1);
    const auto* row2 = qobject_cast<const ServiceInfoVM*>(item2);
    const bool differentCalls = (row1 != nullptr) && (row2 != nullptr) && (row1->serviceInfo() != row2->serviceInfo());
    if (differentCalls && _mostRecentFirst)
        return sourceRow1 > sourceRow2;
    return sourceRow1 < sourceRow2;
}
