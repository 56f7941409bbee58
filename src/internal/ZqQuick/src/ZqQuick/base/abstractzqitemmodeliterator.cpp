/*
 * Keeps a position as an index plus an end flag and folds both into one number, correctedRow(),
 * for ordering and distance. Steps go through _addToIndex(), which measures against the row count
 * captured at construction. Equality compares index and flag directly, and _value() checks the
 * flag before it touches the model.
 */
#include "abstractzqitemmodeliterator.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QVariant>

#include <cassert>

#include "zqitemmodelinterface.h"

// An invalid index forces the end flag whatever the caller passed, so _value() returns before it
// could use a null model.
AbstractZqItemModelIterator::AbstractZqItemModelIterator(const QModelIndex& index, bool atEnd)
    : _index(index)
    , _atEnd(atEnd || !index.isValid())
    , _rowCount((index.model() != nullptr) ? index.model()->rowCount(index.parent()) : 0)
{
}

bool AbstractZqItemModelIterator::operator==(const AbstractZqItemModelIterator& other) const
{
    // With three rows, the last row and the end both hold row 2; the flag alone tells them apart.
    return (_index.row() == other._index.row()) && (_index.column() == other._index.column())
           && (_index.internalId() == other._index.internalId()) && (_index.model() == other._index.model())
           && (_atEnd == other._atEnd);
}

bool AbstractZqItemModelIterator::operator!=(const AbstractZqItemModelIterator& other) const
{
    return !(*this == other);
}

bool AbstractZqItemModelIterator::operator<(const AbstractZqItemModelIterator& other) const
{
    assert(_isComparable(other));
    return correctedRow() < other.correctedRow();
}

bool AbstractZqItemModelIterator::operator<=(const AbstractZqItemModelIterator& other) const
{
    assert(_isComparable(other));
    return correctedRow() <= other.correctedRow();
}

bool AbstractZqItemModelIterator::operator>(const AbstractZqItemModelIterator& other) const
{
    assert(_isComparable(other));
    return correctedRow() > other.correctedRow();
}

bool AbstractZqItemModelIterator::operator>=(const AbstractZqItemModelIterator& other) const
{
    assert(_isComparable(other));
    return correctedRow() >= other.correctedRow();
}

void AbstractZqItemModelIterator::_addToIndex(int n)
{
    // Zero must not reach the backward branch, which would clear the end flag and, on an empty
    // model, assert.
    if (n == 0)
        return;

    if (n > 0)
    {
        assert(!_atEnd);
        const int rowCount = _rowCount;
        const int newRow = _index.row() + n;
        assert(newRow <= rowCount);
        // With 5 rows, from row 3: n = 1 gives row 4; n = 2 gives 5, the end, kept as row 4 plus
        // the flag.
        if (newRow < rowCount)
        {
            _index = _index.sibling(newRow, _index.column());
        }
        else
        {
            // No index exists past the last row: the end position sits on it.
            _index = _index.sibling(rowCount - 1, _index.column());
            _atEnd = true;
        }
    }
    else
    {
        assert(_index.isValid());
        // Leaving the end spends one step on clearing the flag. With 5 rows the end holds row 4,
        // so n = -1 gives 4 - 1 + 1 = 4, the last row.
        const int newRow = _index.row() + n + (_atEnd ? 1 : 0);
        assert(newRow >= 0);
        _index = _index.sibling(newRow, _index.column());
        _atEnd = false;
    }
}

bool AbstractZqItemModelIterator::_isComparable(const AbstractZqItemModelIterator& other) const
{
    const QModelIndex parent = (_index.model() != nullptr) ? _index.parent() : QModelIndex();
    const QModelIndex otherParent = (other._index.model() != nullptr) ? other._index.parent() : QModelIndex();
    return (_index.model() == other._index.model()) && (_index.column() == other._index.column())
           && (parent == otherParent);
}

QObject* AbstractZqItemModelIterator::_value() const
{
    if (_atEnd)
        return nullptr;

    const QAbstractItemModel* model = _index.model();
    if (const auto* itemModel = dynamic_cast<const ZqItemModelInterface*>(model))
        return itemModel->get(_index.row());
    return model->data(_index, ZqItemModelInterface::QTOBJECT_ROLE).value<QObject*>();
}

int AbstractZqItemModelIterator::correctedRow() const
{
    // An empty model gives -1 + 1 = 0 for begin and end alike, so their distance is 0.
    return _index.row() + (_atEnd ? 1 : 0);
}

int AbstractZqItemModelIterator::_distance(const AbstractZqItemModelIterator& other) const
{
    assert(_isComparable(other));
    return correctedRow() - other.correctedRow();
}
