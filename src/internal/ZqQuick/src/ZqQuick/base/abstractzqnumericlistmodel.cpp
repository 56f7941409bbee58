/*
 * Derives size and emptiness from count(), which asks the concrete model's rowCount() on every
 * call, so no separate number can go stale here.
 */
#include "abstractzqnumericlistmodel.h"

#include <QJSEngine>

AbstractZqNumericListModel::AbstractZqNumericListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

qsizetype AbstractZqNumericListModel::count() const
{
    return rowCount(QModelIndex());
}

qsizetype AbstractZqNumericListModel::size() const
{
    return count();
}

bool AbstractZqNumericListModel::isEmpty() const
{
    return count() == 0;
}
