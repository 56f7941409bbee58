#ifndef ZQABSTRACTITEMMODELITERATOR_H
#define ZQABSTRACTITEMMODELITERATOR_H

#include <QAbstractItemModel>
#include <QModelIndex>

#include <iterator>

#include <ZqQuick/base/abstractzqitemmodeliterator.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Random-access iterator over the root rows of a model that yields each row's QModelIndex (an invalid index at the end).
 *
 * See AbstractZqItemModelIterator for positions, invalidation and the
 * assertions that catch misuse.
 */
class ZQQUICK_EXPORT ZqAbstractItemModelIterator : public AbstractZqItemModelIterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using difference_type = int;
    using value_type = QModelIndex;
    using pointer = const QModelIndex*;
    using reference = QModelIndex;
    using ReverseIterator = std::reverse_iterator<ZqAbstractItemModelIterator>;

    ZqAbstractItemModelIterator(const ZqAbstractItemModelIterator& other) = default;
    ZqAbstractItemModelIterator& operator=(const ZqAbstractItemModelIterator& other) = default;

    QModelIndex operator*() const;
    const QModelIndex* operator->() const;
    /// Dereferences a copy advanced by @p n; this iterator does not move.
    QModelIndex operator[](int n) const;

    ZqAbstractItemModelIterator& operator++();
    ZqAbstractItemModelIterator& operator--();
    ZqAbstractItemModelIterator operator++(int);
    ZqAbstractItemModelIterator operator--(int);
    ZqAbstractItemModelIterator& operator+=(int n);
    ZqAbstractItemModelIterator& operator-=(int n);
    ZqAbstractItemModelIterator operator+(int n) const;
    ZqAbstractItemModelIterator operator-(int n) const;
    /// Distance in rows; both iterators must walk the same model level.
    int operator-(const ZqAbstractItemModelIterator& other) const;

    /// First root row of @p model (not null); the end position when it has no rows.
    static ZqAbstractItemModelIterator begin(const QAbstractItemModel* model);
    /// End position of the root rows of @p model (not null).
    static ZqAbstractItemModelIterator end(const QAbstractItemModel* model);
    static ReverseIterator rbegin(const QAbstractItemModel* model);
    static ReverseIterator rend(const QAbstractItemModel* model);

private:
    ZqAbstractItemModelIterator(const QModelIndex& index, bool atEnd);
};

#endif // ZQABSTRACTITEMMODELITERATOR_H
