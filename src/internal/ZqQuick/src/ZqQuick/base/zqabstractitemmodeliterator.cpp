/*
 * Puts the operators of a random-access iterator on top of the base class's position arithmetic.
 * Moving operators all end in _addToIndex(), with the sign flipped for subtraction; those that
 * must leave this iterator alone move a copy. The static functions build the two ends of a range
 * so that they compare equal when there is nothing to walk.
 */
#include "zqabstractitemmodeliterator.h"

#include <QObject>

#include <cassert>

ZqAbstractItemModelIterator::ZqAbstractItemModelIterator(const QModelIndex& index, bool atEnd)
    : AbstractZqItemModelIterator(index, atEnd)
{
}

QModelIndex ZqAbstractItemModelIterator::operator*() const
{
    // At the end _index still names the last row, so returning it would pass that row off as the
    // end.
    return _atEnd ? QModelIndex() : _index;
}

const QModelIndex* ZqAbstractItemModelIterator::operator->() const
{
    assert(!_atEnd);
    return &_index;
}

QModelIndex ZqAbstractItemModelIterator::operator[](int n) const
{
    ZqAbstractItemModelIterator copy(*this);
    // The copy may land exactly on the end: with 3 rows, begin[3] yields an invalid index.
    copy._addToIndex(n);
    return *copy;
}

ZqAbstractItemModelIterator& ZqAbstractItemModelIterator::operator++()
{
    _addToIndex(1);
    return *this;
}

ZqAbstractItemModelIterator& ZqAbstractItemModelIterator::operator--()
{
    _addToIndex(-1);
    return *this;
}

ZqAbstractItemModelIterator ZqAbstractItemModelIterator::operator++(int)
{
    ZqAbstractItemModelIterator previous(*this);
    _addToIndex(1);
    return previous;
}

ZqAbstractItemModelIterator ZqAbstractItemModelIterator::operator--(int)
{
    ZqAbstractItemModelIterator previous(*this);
    _addToIndex(-1);
    return previous;
}

ZqAbstractItemModelIterator& ZqAbstractItemModelIterator::operator+=(int n)
{
    _addToIndex(n);
    return *this;
}

ZqAbstractItemModelIterator& ZqAbstractItemModelIterator::operator-=(int n)
{
    _addToIndex(-n);
    return *this;
}

ZqAbstractItemModelIterator ZqAbstractItemModelIterator::operator+(int n) const
{
    ZqAbstractItemModelIterator copy(*this);
    copy._addToIndex(n);
    return copy;
}

ZqAbstractItemModelIterator ZqAbstractItemModelIterator::operator-(int n) const
{
    ZqAbstractItemModelIterator copy(*this);
    copy._addToIndex(-n);
    return copy;
}

int ZqAbstractItemModelIterator::operator-(const ZqAbstractItemModelIterator& other) const
{
    return _distance(other);
}

ZqAbstractItemModelIterator ZqAbstractItemModelIterator::begin(const QAbstractItemModel* model)
{
    assert(model);
    // A model without columns (a proxy without source, a concatenation
    // without lists) has no row to walk: an empty range, not a failure.
    if (model->columnCount() <= 0)
        return ZqAbstractItemModelIterator(QModelIndex(), true);
    // With columns but no rows, index(0, 0) is invalid and the base constructor turns it into the
    // end position, despite the false passed here.
    return ZqAbstractItemModelIterator(model->index(0, 0), false);
}

ZqAbstractItemModelIterator ZqAbstractItemModelIterator::end(const QAbstractItemModel* model)
{
    assert(model);
    // Has to mirror the test in begin(), or a loop over a model without columns would not see both
    // ends as equal.
    if (model->columnCount() <= 0)
        return ZqAbstractItemModelIterator(QModelIndex(), true);
    return ZqAbstractItemModelIterator(model->index(model->rowCount() - 1, 0), true);
}

ZqAbstractItemModelIterator::ReverseIterator ZqAbstractItemModelIterator::rbegin(const QAbstractItemModel* model)
{
    assert(model);
    // A reverse iterator dereferences a copy of its base moved back by one. From end() that step
    // only clears the end flag, which yields the last row.
    return ReverseIterator(end(model));
}

ZqAbstractItemModelIterator::ReverseIterator ZqAbstractItemModelIterator::rend(const QAbstractItemModel* model)
{
    assert(model);
    return ReverseIterator(begin(model));
}
