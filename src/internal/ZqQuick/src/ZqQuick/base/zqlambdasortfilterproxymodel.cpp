/*
 * Hands the filter and ordering decisions to two stored callables, and to the base class while a
 * callable is empty. Each setter stores its callable before it invalidates, so the pass that
 * follows already uses the new one.
 */
#include "zqlambdasortfilterproxymodel.h"

ZqLambdaSortFilterProxyModel::ZqLambdaSortFilterProxyModel(QObject* parent)
    : ZqSortFilterProxyModel(true, parent)
{
}

void ZqLambdaSortFilterProxyModel::setfilterAcceptsFunction(const FilterAcceptsFunction& function)
{
    _filterAcceptsFunction = function;
    invalidateFilter();
}

void ZqLambdaSortFilterProxyModel::setisLessThanFunction(const IsLessThanFunction& function)
{
    _isLessThanFunction = function;
    // A new comparison can move rows, so invalidateFilter() would not be enough here.
    invalidate();
}

bool ZqLambdaSortFilterProxyModel::filterAccepts(QObject* item, int sourceRow) const
{
    if (_filterAcceptsFunction)
        return _filterAcceptsFunction(item, sourceRow);
    return ZqSortFilterProxyModel::filterAccepts(item, sourceRow);
}

bool ZqLambdaSortFilterProxyModel::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    if (_isLessThanFunction)
        return _isLessThanFunction(item1, sourceRow1, item2, sourceRow2);
    return ZqSortFilterProxyModel::isLessThan(item1, sourceRow1, item2, sourceRow2);
}
