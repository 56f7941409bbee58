#ifndef ZQQOBJECTITEMMODELITERATOR_H
#define ZQQOBJECTITEMMODELITERATOR_H

#include <QAbstractItemModel>
#include <QModelIndex>

#include <iterator>

#include <ZqQuick/base/abstractzqitemmodeliterator.h>
#include <ZqQuick/zqquick_export.h>

/**
 * @brief Random-access iterator over the root rows of a model that yields each row's item (null at the end); the item comes from ZqItemModelInterface::get() when the model implements it, else from the "QtObject" role.
 *
 * See AbstractZqItemModelIterator for positions, invalidation and the
 * assertions that catch misuse.
 */
class ZQQUICK_EXPORT ZqQObjectItemModelIterator : public AbstractZqItemModelIterator
{
public:
    using iterator_category = std::random_access_iterator_tag;
    using difference_type = int;
    using value_type = QObject*;
    using pointer = QObject*;
    using reference = QObject*;
    using ReverseIterator = std::reverse_iterator<ZqQObjectItemModelIterator>;

    ZqQObjectItemModelIterator(const ZqQObjectItemModelIterator& other) = default;
    ZqQObjectItemModelIterator& operator=(const ZqQObjectItemModelIterator& other) = default;

    QObject* operator*() const;
    QObject* operator->() const;
    /// Dereferences a copy advanced by @p n; this iterator does not move.
    QObject* operator[](int n) const;

    ZqQObjectItemModelIterator& operator++();
    ZqQObjectItemModelIterator& operator--();
    ZqQObjectItemModelIterator operator++(int);
    ZqQObjectItemModelIterator operator--(int);
    ZqQObjectItemModelIterator& operator+=(int n);
    ZqQObjectItemModelIterator& operator-=(int n);
    ZqQObjectItemModelIterator operator+(int n) const;
    ZqQObjectItemModelIterator operator-(int n) const;
    /// Distance in rows; both iterators must walk the same model level.
    int operator-(const ZqQObjectItemModelIterator& other) const;

    /// First root row of @p model (not null); the end position when it has no rows.
    static ZqQObjectItemModelIterator begin(QAbstractItemModel* model);
    /// End position of the root rows of @p model (not null).
    static ZqQObjectItemModelIterator end(QAbstractItemModel* model);
    static ReverseIterator rbegin(QAbstractItemModel* model);
    static ReverseIterator rend(QAbstractItemModel* model);

private:
    ZqQObjectItemModelIterator(const QModelIndex& index, bool atEnd);
};

#endif // ZQQOBJECTITEMMODELITERATOR_H
