#include "qmlsortfilterqstringlistmodel.h"

#include <QJSEngine>

#include "searchpatternrules_p.h"

QmlSortFilterQStringListModel::QmlSortFilterQStringListModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);

    connect(this, &QAbstractItemModel::rowsInserted, this, &QmlSortFilterQStringListModel::_updateCount);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &QmlSortFilterQStringListModel::_updateCount);
    connect(this, &QAbstractItemModel::modelReset, this, &QmlSortFilterQStringListModel::_updateCount);
    connect(this, &QAbstractItemModel::layoutChanged, this, &QmlSortFilterQStringListModel::_updateCount);
    connect(this, &QAbstractItemModel::dataChanged, this, &QmlSortFilterQStringListModel::_updateCount);

    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

QmlSortFilterQStringListModel::~QmlSortFilterQStringListModel()
{
    // The base still announces its row removals while it is torn down.
    disconnect(this, nullptr, this, nullptr);
}

void QmlSortFilterQStringListModel::setsearchPattern(const QString& pattern)
{
    Internal::setSearchSetting(_searchPattern, pattern, [this] {
        _updateSearchPatternRules(false);
        Q_EMIT searchPatternChanged();
    });
}

void QmlSortFilterQStringListModel::setsplitInTokens(bool split)
{
    Internal::setSearchSetting(_splitInTokens, split, [this] {
        _updateSearchPatternRules(true);
        Q_EMIT splitInTokensChanged();
    });
}

void QmlSortFilterQStringListModel::setSourceModel(QAbstractItemModel* model)
{
    QAbstractItemModel* previous = sourceModel();
    if (model == previous)
        return;
    if (previous != nullptr)
        disconnect(previous, &QObject::destroyed, this, &QmlSortFilterQStringListModel::_onSourceModelDestroyed);

    // The base resets while it switches sources: one announcement, made below, is enough.
    _changingSource = true;
    QSortFilterProxyModel::setSourceModel(model);
    _changingSource = false;
    // Connected after the base, so that the base has dropped a destroyed source when we count.
    if (model != nullptr)
        connect(model, &QObject::destroyed, this, &QmlSortFilterQStringListModel::_onSourceModelDestroyed);
    _count = rowCount();
    Q_EMIT countChanged();
}

bool QmlSortFilterQStringListModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (_rules.isEmpty())
        return true;
    const QAbstractItemModel* source = sourceModel();
    if (source == nullptr)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    const QString text = ZqStringUtils::instance().unaccent(source->data(index, Qt::DisplayRole).toString());
    return Internal::matchAllRules(_rules, text);
}

bool QmlSortFilterQStringListModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return left.row() < right.row();
}

void QmlSortFilterQStringListModel::_updateCount()
{
    if (_changingSource)
        return;
    const qsizetype rows = rowCount();
    if (rows == _count)
        return;
    _count = rows;
    Q_EMIT countChanged();
}

void QmlSortFilterQStringListModel::_onSourceModelDestroyed()
{
    // The base drops its source on its own; only the count is ours to follow.
    _updateCount();
}

void QmlSortFilterQStringListModel::_updateSearchPatternRules(bool force)
{
    if (!Internal::rebuildSearchRules(_searchPattern, _splitInTokens, force, _processedPattern, _rules,
                                      &Internal::splitSearchPatternOnWhiteSpace))
        return;
    invalidateFilter();
    _updateCount();
}
