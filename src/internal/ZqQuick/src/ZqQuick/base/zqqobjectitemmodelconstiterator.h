#ifndef ZQQOBJECTITEMMODELCONSTITERATOR_H
#define ZQQOBJECTITEMMODELCONSTITERATOR_H

#include <QAbstractItemModel>
#include <QModelIndex>

#include <iterator>

#include <ZqQuick/base/abstractzqitemmodeliterator.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Constant form of ZqQObjectItemModelIterator: walks a constant model and yields pointers to constant items (null at the end).
 *
 * See AbstractZqItemModelIterator for positions, invalidation and the
 * assertions that catch misuse.
 */
class ZQQUICK_EXPORT ZqQObjectItemModelConstIterator : public AbstractZqItemModelIterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using difference_type = int;
    using value_type = const QObject*;
    using pointer = const QObject*;
    using reference = const QObject*;
    using ReverseIterator = std::reverse_iterator<ZqQObjectItemModelConstIterator>;

    ZqQObjectItemModelConstIterator(const ZqQObjectItemModelConstIterator& other) = default;
    ZqQObjectItemModelConstIterator& operator=(const ZqQObjectItemModelConstIterator& other) = default;

    const QObject* operator*() const;
    const QObject* operator->() const;
    /// Dereferences a copy advanced by @p n; this iterator does not move.
    const QObject* operator[](int n) const;

    ZqQObjectItemModelConstIterator& operator++();
    ZqQObjectItemModelConstIterator& operator--();
    ZqQObjectItemModelConstIterator operator++(int);
    ZqQObjectItemModelConstIterator operator--(int);
    ZqQObjectItemModelConstIterator& operator+=(int n);
    ZqQObjectItemModelConstIterator& operator-=(int n);
    ZqQObjectItemModelConstIterator operator+(int n) const;
    ZqQObjectItemModelConstIterator operator-(int n) const;
    /// Distance in rows; both iterators must walk the same model level.
    int operator-(const ZqQObjectItemModelConstIterator& other) const;

    /// First root row of @p model (not null); the end position when it has no rows.
    static ZqQObjectItemModelConstIterator begin(const QAbstractItemModel* model);
    /// End position of the root rows of @p model (not null).
    static ZqQObjectItemModelConstIterator end(const QAbstractItemModel* model);
    static ReverseIterator rbegin(const QAbstractItemModel* model);
    static ReverseIterator rend(const QAbstractItemModel* model);

private:
    ZqQObjectItemModelConstIterator(const QModelIndex& index, bool atEnd);
};

#endif // ZQQOBJECTITEMMODELCONSTITERATOR_H
