#include "qmlsortfilter.h"

QmlSortFilter::QmlSortFilter(QObject* parent)
    : QmlSearchSortFilterProxyModel(parent)
{
}

QmlSortFilter::~QmlSortFilter() = default;

void QmlSortFilter::setproperty(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed == _property)
        return;
    _property = trimmed;
    invalidate();
    Q_EMIT propertyChanged();
}

bool QmlSortFilter::filterAccepts(QObject* item, int sourceRow) const
{
    if (_property.isEmpty())
        return false;
    return QmlSearchSortFilterProxyModel::filterAccepts(item, sourceRow);
}

bool QmlSortFilter::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    if (_property.isEmpty())
        return sourceRow1 < sourceRow2;
    return QmlSearchSortFilterProxyModel::isLessThan(item1, sourceRow1, item2, sourceRow2);
}

QString QmlSortFilter::_getString(QObject* object) const
{
    if ((object == nullptr) || _property.isEmpty())
        return QString();
    return object->property(_property.toUtf8().constData()).toString();
}
