/*
 * Walks the root rows of an item model through column 0 and hands out each row's item as a pointer
 * to const. Movement in either direction ends in the base class's _addToIndex() with a signed
 * step, and reading ends in _value(), so the operators here mainly choose the step and the return
 * type. Ranges start at the static begin() and end(), because the constructor is private, and the
 * reverse pair wraps those two.
 */
#include "zqqobjectitemmodelconstiterator.h"

#include <QObject>

#include <cassert>

ZqQObjectItemModelConstIterator::ZqQObjectItemModelConstIterator(const QModelIndex& index, bool atEnd)
    : AbstractZqItemModelIterator(index, atEnd)
{
}

const QObject* ZqQObjectItemModelConstIterator::operator*() const
{
    return _value();
}

const QObject* ZqQObjectItemModelConstIterator::operator->() const
{
    return _value();
}

const QObject* ZqQObjectItemModelConstIterator::operator[](int n) const
{
    ZqQObjectItemModelConstIterator copy(*this);
    copy._addToIndex(n);
    return *copy;
}

ZqQObjectItemModelConstIterator& ZqQObjectItemModelConstIterator::operator++()
{
    _addToIndex(1);
    return *this;
}

ZqQObjectItemModelConstIterator& ZqQObjectItemModelConstIterator::operator--()
{
    _addToIndex(-1);
    return *this;
}

// The copy is taken before the step, since _addToIndex() changes this object; the caller gets the
// old position.
ZqQObjectItemModelConstIterator ZqQObjectItemModelConstIterator::operator++(int)
{
    ZqQObjectItemModelConstIterator previous(*this);
    _addToIndex(1);
    return previous;
}

ZqQObjectItemModelConstIterator ZqQObjectItemModelConstIterator::operator--(int)
{
    ZqQObjectItemModelConstIterator previous(*this);
    _addToIndex(-1);
    return previous;
}

ZqQObjectItemModelConstIterator& ZqQObjectItemModelConstIterator::operator+=(int n)
{
    _addToIndex(n);
    return *this;
}

ZqQObjectItemModelConstIterator& ZqQObjectItemModelConstIterator::operator-=(int n)
{
    _addToIndex(-n);
    return *this;
}

ZqQObjectItemModelConstIterator ZqQObjectItemModelConstIterator::operator+(int n) const
{
    ZqQObjectItemModelConstIterator copy(*this);
    copy._addToIndex(n);
    return copy;
}

ZqQObjectItemModelConstIterator ZqQObjectItemModelConstIterator::operator-(int n) const
{
    ZqQObjectItemModelConstIterator copy(*this);
    copy._addToIndex(-n);
    return copy;
}

int ZqQObjectItemModelConstIterator::operator-(const ZqQObjectItemModelConstIterator& other) const
{
    return _distance(other);
}

ZqQObjectItemModelConstIterator ZqQObjectItemModelConstIterator::begin(const QAbstractItemModel* model)
{
    assert(model);
    // A model without columns (a proxy without source, a concatenation
    // without lists) has no row to walk: an empty range, not a failure.
    if (model->columnCount() <= 0)
        return ZqQObjectItemModelConstIterator(QModelIndex(), true);
    return ZqQObjectItemModelConstIterator(model->index(0, 0), false);
}

// The end is the last row plus the atEnd flag, not a row of its own: with 4 rows it holds the
// index of row 3, and the flag tells it from an iterator standing on row 3.
ZqQObjectItemModelConstIterator ZqQObjectItemModelConstIterator::end(const QAbstractItemModel* model)
{
    assert(model);
    if (model->columnCount() <= 0)
        return ZqQObjectItemModelConstIterator(QModelIndex(), true);
    return ZqQObjectItemModelConstIterator(model->index(model->rowCount() - 1, 0), true);
}

ZqQObjectItemModelConstIterator::ReverseIterator ZqQObjectItemModelConstIterator::rbegin(const QAbstractItemModel* model)
{
    assert(model);
    // std::reverse_iterator reads the element before the one it wraps, so wrapping the end makes
    // the first read yield the last row.
    return ReverseIterator(end(model));
}

ZqQObjectItemModelConstIterator::ReverseIterator ZqQObjectItemModelConstIterator::rend(const QAbstractItemModel* model)
{
    assert(model);
    return ReverseIterator(begin(model));
}
