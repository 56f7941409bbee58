#include "qmlsearchsortfilterproxymodel.h"

QmlSearchSortFilterProxyModel::QmlSearchSortFilterProxyModel(QObject* parent)
    : BaseQmlSearchSortFilterProxyModel(parent)
{
}

QmlSearchSortFilterProxyModel::~QmlSearchSortFilterProxyModel() = default;

bool QmlSearchSortFilterProxyModel::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    Q_UNUSED(sourceRow1)
    Q_UNUSED(sourceRow2)
    return QString::compare(_getString(item1), _getString(item2), Qt::CaseInsensitive) < 0;
}
