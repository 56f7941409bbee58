#ifndef ABSTRACTZQITEMMODELITERATOR_H
#define ABSTRACTZQITEMMODELITERATOR_H

#include <QModelIndex>

#include <ZqQuick/zqquick_export.h>

class QObject;

/**
 * @brief Common base of the random-access iterators over the root rows of a
 * QAbstractItemModel (ZqAbstractItemModelIterator, ZqQObjectItemModelIterator,
 * ZqQObjectItemModelConstIterator).
 *
 * The end position is the index of the last row with the end flag set (there
 * is no index past the last row); an empty model gives an invalid index at the
 * end position for both begin and end. Iterators capture the row count and
 * indexes of the model: changing its rows invalidates them. Misuse (stepping
 * past the ends, comparing iterators of different models) is caught by
 * assertions. GUI thread only.
 */
class ZQQUICK_EXPORT AbstractZqItemModelIterator
{
public:
    AbstractZqItemModelIterator(const AbstractZqItemModelIterator& other) = default;
    AbstractZqItemModelIterator& operator=(const AbstractZqItemModelIterator& other) = default;

    /// Same row, column, internal id, model and end flag.
    bool operator==(const AbstractZqItemModelIterator& other) const;
    bool operator!=(const AbstractZqItemModelIterator& other) const;
    /// Ordering compares corrected rows (the end position counts as one past
    /// the last row); both iterators must walk the same model level.
    bool operator<(const AbstractZqItemModelIterator& other) const;
    bool operator<=(const AbstractZqItemModelIterator& other) const;
    bool operator>(const AbstractZqItemModelIterator& other) const;
    bool operator>=(const AbstractZqItemModelIterator& other) const;

protected:
    AbstractZqItemModelIterator(const QModelIndex& index, bool atEnd);

    void _addToIndex(int n);
    bool _isComparable(const AbstractZqItemModelIterator& other) const;
    /// The item of the current row, or null at the end.
    QObject* _value() const;
    /// The row, plus one at the end position.
    int correctedRow() const;
    /// correctedRow() of this minus that of @p other; asserts comparability.
    int _distance(const AbstractZqItemModelIterator& other) const;

    QModelIndex _index;
    bool _atEnd;
    int _rowCount;
};

#endif // ABSTRACTZQITEMMODELITERATOR_H
