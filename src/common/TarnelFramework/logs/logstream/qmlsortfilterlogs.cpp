/*
 * Filters log rows by a set of selected levels and by the search pattern, keeping the source's
 * order. A list of possible levels fills the selection, which the select and unselect methods then
 * edit. Each real edit passes through _selectionChanged(), which announces it and has the rows
 * filtered again by filterAccepts().
 */
#include "qmlsortfilterlogs.h"

#include <QJSEngine>

#include <TarnelFramework/logs/abstractlog.h>

QmlSortFilterLogs::QmlSortFilterLogs(QObject* parent)
    : BaseSearchSortFilterProxyModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
    setsplitInTokens(true);
    // Rows keep the order of the source: no sorting at all, which also spares
    // the comparisons of a busy stream.
    sort(-1);
}


QmlSortFilterLogs::~QmlSortFilterLogs()
{
    if (_possibleTypes != nullptr)
        disconnect(_possibleTypes, nullptr, this, nullptr);
}


void QmlSortFilterLogs::setpossibleTypes(AbstractZqEnumListModel* value)
{
    if (_possibleTypes == value)
        return;
    if (_possibleTypes != nullptr)
        disconnect(_possibleTypes, &QObject::destroyed, this, &QmlSortFilterLogs::_onPossibleTypesDestroyed);
    _possibleTypes = value;
    if (_possibleTypes != nullptr)
        connect(_possibleTypes, &QObject::destroyed, this, &QmlSortFilterLogs::_onPossibleTypesDestroyed);
    // Emitted before the selection is refilled, so a direct listener still reads the old
    // selectedTypes here.
    Q_EMIT possibleTypesChanged();
    _onPossibleTypesChanged();
}


void QmlSortFilterLogs::selectType(int type)
{
    // Keeping a level from being added twice matters to unselectType(), which removes a single
    // entry.
    if (_selectedTypes.contains(type))
        return;
    _selectedTypes.append(type);
    _selectionChanged();
}


void QmlSortFilterLogs::unselectType(int type)
{
    if (!_selectedTypes.removeOne(type))
        return;
    _selectionChanged();
}


void QmlSortFilterLogs::selectAllTypes()
{
    if (_possibleTypes == nullptr)
        return;
    _selectedTypes = _possibleTypes->toEnumValuesList();
    _selectionChanged();
}


void QmlSortFilterLogs::unselectAllTypes()
{
    if (_selectedTypes.isEmpty())
        return;
    _selectedTypes.clear();
    _selectionChanged();
}


bool QmlSortFilterLogs::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    const auto* log = qobject_cast<AbstractLog*>(item);
    // An empty selection hides every row, whatever the pattern. Levels are compared as the numbers
    // from typeAsInt(), so they must be the values that the possible types list.
    if ((log == nullptr) || !_selectedTypes.contains(log->typeAsInt()))
        return false;
    return !hasSearchPattern() || _matchSearchPattern(log->content(), true);
}


void QmlSortFilterLogs::_onPossibleTypesChanged()
{
    if (_possibleTypes != nullptr) {
        _selectedTypes = _possibleTypes->toEnumValuesList();
        _selectionChanged();
    } else if (!_selectedTypes.isEmpty()) {
        _selectedTypes.clear();
        _selectionChanged();
    }
}


void QmlSortFilterLogs::_onPossibleTypesDestroyed()
{
    // The model is gone (its destroyed signal comes after its own destructor):
    // never read it again.
    _possibleTypes = nullptr;
    Q_EMIT possibleTypesChanged();
    _onPossibleTypesChanged();
}


void QmlSortFilterLogs::_selectionChanged()
{
    Q_EMIT selectedTypesChanged();
    // The selection must already be updated here, because filterAccepts() reads it as the rows are
    // tested again.
    invalidateFilter();
}
