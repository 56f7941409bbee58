#include "sortfilterservice.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>

SortFilterService::SortFilterService(QObject* parent)
    : BaseSearchSortFilterProxyModel(parent)
{
}

SortFilterService::~SortFilterService() = default;

bool SortFilterService::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    if (!hasSearchPattern())
        return true;
    QString name;
    return _instanceServiceName(item, &name) && _matchSearchPattern(name, true);
}

bool SortFilterService::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    QString name1;
    QString name2;
    if (!_rowServiceName(item1, sourceRow1, &name1) || !_rowServiceName(item2, sourceRow2, &name2))
        return sourceRow1 < sourceRow2;
    return QString::compare(name1, name2, Qt::CaseInsensitive) < 0;
}

bool SortFilterService::_rowServiceName(const QObject* item, int sourceRow, QString* name) const
{
    const quint64 sort = _allRowsSortNumber();
    if (sort == 0)
    {
        if (_namesSort != 0)
        {
            _namesSort = 0;
            _rowNames = QList<QString>();
            _rowIsService = QList<qint8>();
        }
        return _instanceServiceName(item, name);
    }
    if (sort != _namesSort)
    {
        _namesSort = sort;
        const int rows = (sourceModel() != nullptr) ? sourceModel()->rowCount() : 0;
        _rowNames = QList<QString>(rows);
        _rowIsService = QList<qint8>(rows, -1);
    }
    if ((sourceRow < 0) || (sourceRow >= _rowIsService.size()))
        return _instanceServiceName(item, name);
    qint8& known = _rowIsService[sourceRow];
    if (known < 0)
        known = _instanceServiceName(item, &_rowNames[sourceRow]) ? 1 : 0;
    *name = _rowNames.at(sourceRow);
    return known == 1;
}

bool SortFilterService::_instanceServiceName(const QObject* item, QString* name) const
{
    // Found through the meta-object: the services of a view are listed by the
    // system-view model, which this proxy only reads.
    if (item == nullptr)
        return false;
    const QMetaObject* itemClass = item->metaObject();
    if (itemClass != _itemClass)
    {
        _itemClass = itemClass;
        _itemClassIsService = item->inherits("SystemViewService");
        _nameProperty = itemClass->indexOfProperty("instanceServiceName");
    }
    if (!_itemClassIsService)
        return false;
    *name = (_nameProperty >= 0) ? itemClass->property(_nameProperty).read(item).toString() : QString();
    return true;
}
