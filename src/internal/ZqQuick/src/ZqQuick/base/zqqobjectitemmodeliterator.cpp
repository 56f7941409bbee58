/*
 * Gives random access to the items of a model's root rows, as pointers through which the items can
 * be changed. An iterator is made by begin() or end() from a non-const model, moves by passing a
 * signed row count to _addToIndex(), and reads its item on demand through _value(). Prefix,
 * postfix and compound operators move the object itself, while + and - with a row count return a
 * moved copy and leave the object in place.
 */
#include "zqqobjectitemmodeliterator.h"

#include <QObject>

#include <cassert>

ZqQObjectItemModelIterator::ZqQObjectItemModelIterator(const QModelIndex& index, bool atEnd)
    : AbstractZqItemModelIterator(index, atEnd)
{
}

QObject* ZqQObjectItemModelIterator::operator*() const
{
    return _value();
}

QObject* ZqQObjectItemModelIterator::operator->() const
{
    return _value();
}

QObject* ZqQObjectItemModelIterator::operator[](int n) const
{
    // Works on a copy because this method is const and _addToIndex() moves the object it is called
    // on.
    ZqQObjectItemModelIterator copy(*this);
    copy._addToIndex(n);
    return *copy;
}

ZqQObjectItemModelIterator& ZqQObjectItemModelIterator::operator++()
{
    _addToIndex(1);
    return *this;
}

ZqQObjectItemModelIterator& ZqQObjectItemModelIterator::operator--()
{
    _addToIndex(-1);
    return *this;
}

ZqQObjectItemModelIterator ZqQObjectItemModelIterator::operator++(int)
{
    ZqQObjectItemModelIterator previous(*this);
    _addToIndex(1);
    return previous;
}

ZqQObjectItemModelIterator ZqQObjectItemModelIterator::operator--(int)
{
    ZqQObjectItemModelIterator previous(*this);
    _addToIndex(-1);
    return previous;
}

ZqQObjectItemModelIterator& ZqQObjectItemModelIterator::operator+=(int n)
{
    _addToIndex(n);
    return *this;
}

ZqQObjectItemModelIterator& ZqQObjectItemModelIterator::operator-=(int n)
{
    _addToIndex(-n);
    return *this;
}

ZqQObjectItemModelIterator ZqQObjectItemModelIterator::operator+(int n) const
{
    ZqQObjectItemModelIterator copy(*this);
    copy._addToIndex(n);
    return copy;
}

ZqQObjectItemModelIterator ZqQObjectItemModelIterator::operator-(int n) const
{
    ZqQObjectItemModelIterator copy(*this);
    copy._addToIndex(-n);
    return copy;
}

int ZqQObjectItemModelIterator::operator-(const ZqQObjectItemModelIterator& other) const
{
    return _distance(other);
}

ZqQObjectItemModelIterator ZqQObjectItemModelIterator::begin(QAbstractItemModel* model)
{
    assert(model);
    // A model without columns (a proxy without source, a concatenation
    // without lists) has no row to walk: an empty range, not a failure.
    if (model->columnCount() <= 0)
        return ZqQObjectItemModelIterator(QModelIndex(), true);
    return ZqQObjectItemModelIterator(model->index(0, 0), false);
}

ZqQObjectItemModelIterator ZqQObjectItemModelIterator::end(QAbstractItemModel* model)
{
    assert(model);
    if (model->columnCount() <= 0)
        return ZqQObjectItemModelIterator(QModelIndex(), true);
    // With 3 rows this is the index of row 2 with the flag set; with none the row asked for is -1,
    // for which no valid index exists.
    return ZqQObjectItemModelIterator(model->index(model->rowCount() - 1, 0), true);
}

ZqQObjectItemModelIterator::ReverseIterator ZqQObjectItemModelIterator::rbegin(QAbstractItemModel* model)
{
    assert(model);
    return ReverseIterator(end(model));
}

ZqQObjectItemModelIterator::ReverseIterator ZqQObjectItemModelIterator::rend(QAbstractItemModel* model)
{
    assert(model);
    // Wraps the first row, the position a reverse walk reaches once it has read row 0.
    return ReverseIterator(begin(model));
}
