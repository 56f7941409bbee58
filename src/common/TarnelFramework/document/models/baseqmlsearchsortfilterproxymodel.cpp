/*
 * Search filter meant for QML: without a pattern each item passes, otherwise the item's string is
 * matched against it.
 */
#include "baseqmlsearchsortfilterproxymodel.h"

#include <QJSEngine>

BaseQmlSearchSortFilterProxyModel::BaseQmlSearchSortFilterProxyModel(QObject* parent)
    : BaseSearchSortFilterProxyModel(parent)
{
    // The JavaScript engine may collect the object once no script refers to it, provided it has no
    // parent.
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
    _splitInTokens = false;
}

BaseQmlSearchSortFilterProxyModel::~BaseQmlSearchSortFilterProxyModel() = default;

void BaseQmlSearchSortFilterProxyModel::reset()
{
    if (!hasSearchPattern())
    {
        // There is no pattern to clear, so the filter is re-evaluated explicitly.
        invalidateFilter();
        return;
    }
    setsearchPattern(QString());
}

bool BaseQmlSearchSortFilterProxyModel::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    if (!hasSearchPattern())
        return true;
    return _matchSearchPattern(_getString(item), true);
}
