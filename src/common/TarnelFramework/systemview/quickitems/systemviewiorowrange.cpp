/*
 * Passes only the source rows that lie in a vertical band, for rows of equal height, judging by
 * row number and not by item. A change of height, top or bottom recomputes a range widened to
 * whole blocks of BLOCK_ROWS, and re-filters only if that range changed. While unbounded, every
 * row passes but the range is still kept up to date.
 */
#include "systemviewiorowrange.h"

#include <QJSEngine>

#include <algorithm>
#include <cmath>
#include <limits>

SystemViewIORowRange::SystemViewIORowRange(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
}

SystemViewIORowRange::~SystemViewIORowRange()
{
    for (const QMetaObject::Connection& connection : std::as_const(_sourceConnections))
        disconnect(connection);
}

void SystemViewIORowRange::setSourceModel(QAbstractItemModel* model)
{
    for (const QMetaObject::Connection& connection : std::as_const(_sourceConnections))
        disconnect(connection);
    _sourceConnections.clear();
    ZqSortFilterProxyModel::setSourceModel(model);
    QAbstractItemModel* source = sourceModel();
    if (source == nullptr)
        return;
    // Connected after the proxy's own handlers: the rows are re-filtered once these are mapped.
    _sourceConnections = {
        connect(source, &QAbstractItemModel::rowsInserted, this, &SystemViewIORowRange::_onSourceRowsShifted),
        connect(source, &QAbstractItemModel::rowsRemoved, this, &SystemViewIORowRange::_onSourceRowsShifted),
        connect(source, &QAbstractItemModel::rowsMoved, this, &SystemViewIORowRange::_onSourceRowsShifted),
    };
}

QHash<int, QByteArray> SystemViewIORowRange::roleNames() const
{
    static const QHash<int, QByteArray> s_ioRowRangeRoles = {
        {ItemDataRole_QtObject, QByteArray(ItemDateRoleName_QtObject)},
        {ItemDataRole_qtObject, QByteArray(ItemDateRoleName_qtObject)},
    };
    return s_ioRowRangeRoles;
}

void SystemViewIORowRange::setrowHeight(double value)
{
    if (qFuzzyCompare(_rowHeight, value))
        return;
    _rowHeight = value;
    _update();
    Q_EMIT rowHeightChanged();
}

void SystemViewIORowRange::settop(double value)
{
    if (qFuzzyCompare(_top, value))
        return;
    // Top and bottom are applied one at a time. Moving the band from 0-100 to 300-400 by setting
    // top first leaves bottom at 100 meanwhile, and with a positive row height that negative band
    // empties the range; setting bottom first avoids this.
    _top = value;
    _update();
    Q_EMIT topChanged();
}

void SystemViewIORowRange::setbottom(double value)
{
    if (qFuzzyCompare(_bottom, value))
        return;
    _bottom = value;
    _update();
    Q_EMIT bottomChanged();
}

void SystemViewIORowRange::setbounded(bool value)
{
    if (_bounded == value)
        return;
    const int first = firstRow();
    _bounded = value;
    // The result is ignored: the filter's answer depends on _bounded itself, so the rows are asked
    // again even when the range is unchanged.
    _computeRange();
    if (sourceModel() != nullptr)
        invalidateFilter();
    Q_EMIT boundedChanged();
    if (firstRow() != first)
        Q_EMIT firstRowChanged();
}

bool SystemViewIORowRange::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(item)
    return !_bounded || (sourceRow >= _first && sourceRow < _end);
}

bool SystemViewIORowRange::_computeRange()
{
    // This empty range stands when the height is positive but the band is negative or an edge is
    // not finite.
    int first = 0;
    int end = 0;
    const double band = _bottom - _top;
    if (_rowHeight > 0 && band >= 0 && std::isfinite(_top) && std::isfinite(_bottom)) {
        const double block = _rowHeight * BLOCK_ROWS;
        // Keeps (lastBlock + 1) * BLOCK_ROWS within int.
        const double limit = double(std::numeric_limits<int>::max() / BLOCK_ROWS - 1);
        const double firstBlock = std::clamp(std::floor(_top / block), 0.0, limit);
        const double lastBlock = std::clamp(std::floor(_bottom / block), -1.0, limit);
        // With blocks 160 high, top 200 and bottom 500 give blocks 1 to 3: rows from BLOCK_ROWS up
        // to but not including 4 * BLOCK_ROWS. A negative bottom gives block -1 and no rows.
        first = int(firstBlock) * BLOCK_ROWS;
        end = std::max(first, (int(lastBlock) + 1) * BLOCK_ROWS);
    } else if (_rowHeight <= 0) {
        // Rows without a height all lie at the top.
        end = std::numeric_limits<int>::max();
    }
    if (first == _first && end == _end)
        return false;
    _first = first;
    _end = end;
    return true;
}

void SystemViewIORowRange::_update()
{
    const int previousFirst = firstRow();
    if (!_computeRange())
        return;
    if (_bounded && sourceModel() != nullptr)
        invalidateFilter();
    if (firstRow() != previousFirst)
        Q_EMIT firstRowChanged();
}

void SystemViewIORowRange::_onSourceRowsShifted()
{
    // The range depends on geometry alone and stays, but rows change number: one inserted at the
    // start moves the row at _end - 1 to _end, out of the range.
    if (_bounded)
        invalidateFilter();
}
