/*
 * Filters and sorts the rows of a source model by evaluating QML script strings against maps of
 * role values. Each script is evaluated in two ways: a long-lived tracking expression runs once on
 * blank rows to learn which outside properties the script reads, and short-lived expressions,
 * built per row or per comparison, give the real answers. A change of a tracked property
 * invalidates the proxy, but not before componentComplete() has run. Code paths that may alter the
 * number of rows end in _checkCount(), which compares it with a cached count.
 */
#include "zqqmlsortfilterproxymodel.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>

#include <ZqQuick/zqquickgeneral.h>

ZqQmlSortFilterProxyModel::ZqQmlSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // These signals may accompany a different number of rows; a surplus one costs a rowCount()
    // call but emits nothing.
    connect(this, &QAbstractItemModel::rowsInserted, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);
    connect(this, &QAbstractItemModel::dataChanged, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);

    // The proxy always sorts on column 0: without an explicit sort Qt would
    // never call lessThan and the comparison script would be ignored.
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

ZqQmlSortFilterProxyModel::~ZqQmlSortFilterProxyModel()
{
    disconnect(this, &QAbstractItemModel::rowsInserted, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::rowsRemoved, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::modelReset, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::layoutChanged, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);
    disconnect(this, &QAbstractItemModel::dataChanged, this, &ZqQmlSortFilterProxyModel::_onCountMayHaveChanged);

    _deleteTracking(_filterTrackingExpression, _filterTrackingContext);
    _deleteTracking(_lessThanTrackingExpression, _lessThanTrackingContext);
}

int ZqQmlSortFilterProxyModel::count() const
{
    return rowCount();
}

const QQmlScriptString& ZqQmlSortFilterProxyModel::filterAcceptsFunction() const
{
    return _filterAcceptsFunction;
}

void ZqQmlSortFilterProxyModel::setfilterAcceptsFunction(const QQmlScriptString& value)
{
    if (_filterAcceptsFunction == value)
        return;

    // Dropped before the script is replaced, so that a property read by the old script alone no
    // longer triggers filtering.
    _deleteTracking(_filterTrackingExpression, _filterTrackingContext);
    _filterAcceptsFunction = value;

    // Tracking needs the QML context the proxy was declared in.
    if (!_filterAcceptsFunction.isEmpty() && qmlContext(this) != nullptr) {
        // Evaluating once with undefined role values records which QML
        // properties the script reads (a search text, a check box...), so
        // that their changes re-filter the rows.
        const QVariantMap blank = _blankRowMap();
        _filterTrackingContext = new QQmlContext(qmlContext(this));
        _filterTrackingContext->setContextProperty(QStringLiteral("model"), blank);
        _filterTrackingContext->setContextProperty(QStringLiteral("index"), -1);

        _filterTrackingExpression = new QQmlExpression(_filterAcceptsFunction, _filterTrackingContext, nullptr, this);
        connect(_filterTrackingExpression, &QQmlExpression::valueChanged,
                this, &ZqQmlSortFilterProxyModel::_onFilterEvaluateableExpressionValueChanged);
        // Must precede evaluate(): property reads are recorded during an evaluation that runs with
        // notification on. The result itself is not used.
        _filterTrackingExpression->setNotifyOnValueChanged(true);
        _filterTrackingExpression->evaluate();

        // Expected when the script dereferences role values.
        if (_filterTrackingExpression->hasError())
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warnings:" << _filterTrackingExpression->error();
    }

    Q_EMIT filterAcceptsFunctionChanged();
}

const QQmlScriptString& ZqQmlSortFilterProxyModel::isLessThanFunction() const
{
    return _isLessThanFunction;
}

void ZqQmlSortFilterProxyModel::setisLessThanFunction(const QQmlScriptString& value)
{
    if (_isLessThanFunction == value)
        return;

    _deleteTracking(_lessThanTrackingExpression, _lessThanTrackingContext);
    _isLessThanFunction = value;

    if (!_isLessThanFunction.isEmpty() && qmlContext(this) != nullptr) {
        // Same scheme as for the filter, with two blank rows. With roles known or not, the maps
        // are still objects, so a script like model1 && model2 && (model1.order < model2.order)
        // runs through to undefined < undefined without an error.
        const QVariantMap blank = _blankRowMap();
        _lessThanTrackingContext = new QQmlContext(qmlContext(this));
        _lessThanTrackingContext->setContextProperty(QStringLiteral("model1"), blank);
        _lessThanTrackingContext->setContextProperty(QStringLiteral("index1"), -1);
        _lessThanTrackingContext->setContextProperty(QStringLiteral("model2"), blank);
        _lessThanTrackingContext->setContextProperty(QStringLiteral("index2"), -1);

        _lessThanTrackingExpression = new QQmlExpression(_isLessThanFunction, _lessThanTrackingContext, nullptr, this);
        connect(_lessThanTrackingExpression, &QQmlExpression::valueChanged,
                this, &ZqQmlSortFilterProxyModel::_onIsLessThanEvaluateableExpressionValueChanged);
        _lessThanTrackingExpression->setNotifyOnValueChanged(true);
        _lessThanTrackingExpression->evaluate();

        if (_lessThanTrackingExpression->hasError())
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warnings:" << _lessThanTrackingExpression->error();
    }

    Q_EMIT isLessThanFunctionChanged();
}

void ZqQmlSortFilterProxyModel::setSortOrder(Qt::SortOrder order)
{
    if (order == sortOrder())
        return;

    // The constructor already sorted column 0 in ascending order, so assigning that order first
    // returns above without a signal.
    sort(0, order);
    Q_EMIT sortOrderChanged();
}

void ZqQmlSortFilterProxyModel::setSourceModel(QAbstractItemModel* model)
{
    QAbstractItemModel* previous = sourceModel();
    if (model == previous)
        return;

    if (previous != nullptr)
        disconnect(previous, &QObject::destroyed, this, &ZqQmlSortFilterProxyModel::_onSourceModelDestroyed);

    // The reset performed by the base already ran the count check.
    QSortFilterProxyModel::setSourceModel(model);

    // Connected after the base call, so handlers the base attached to the same signal run first
    // and the count is read once they are done.
    if (model != nullptr)
        connect(model, &QObject::destroyed, this, &ZqQmlSortFilterProxyModel::_onSourceModelDestroyed);

    // Bindings on count must re-read it after a model switch even when the
    // number of rows happens to be the same.
    Q_EMIT countChanged();
}

void ZqQmlSortFilterProxyModel::classBegin()
{
}

void ZqQmlSortFilterProxyModel::componentComplete()
{
    // Set before invalidating, so that a tracked property changed by a handler during this pass is
    // no longer ignored.
    _componentCompleted = true;
    QSortFilterProxyModel::invalidate();
    _checkCount();
}

void ZqQmlSortFilterProxyModel::invalidate()
{
    // Calls dropped here are made up for by componentComplete(), which invalidates
    // unconditionally.
    if (!_componentCompleted)
        return;

    // Qualified because this method hides the base one; the plain name would call itself without
    // end.
    QSortFilterProxyModel::invalidate();
    _checkCount();
}

void ZqQmlSortFilterProxyModel::invalidateFilter()
{
    if (!_componentCompleted)
        return;

    QSortFilterProxyModel::invalidateFilter();
    _checkCount();
}

// Re-reads the count and does not filter by itself, so the filtering has to have happened before
// the call.
void ZqQmlSortFilterProxyModel::_filterUpdated()
{
    _checkCount();
}

bool ZqQmlSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    QAbstractItemModel* model = sourceModel();
    if (model == nullptr || _filterAcceptsFunction.isEmpty())
        return true;

    // Role values are taken from column 0; a source that has no such cell yields an invalid index
    // and the row is kept.
    const QModelIndex sourceIndex = model->index(sourceRow, 0, sourceParent);
    if (!sourceIndex.isValid())
        return true;

    // A script string only comes from a QML document, whose objects always
    // have a context; without one there is nothing to evaluate against.
    QQmlContext* parentContext = qmlContext(this);
    if (parentContext == nullptr)
        return true;

    // Built anew for each row, and declared before the expression so that it is destroyed after
    // it.
    QQmlContext context(parentContext);
    context.setContextProperty(QStringLiteral("model"), _rowMap(sourceIndex));
    context.setContextProperty(QStringLiteral("index"), sourceRow);

    QQmlExpression expression(_filterAcceptsFunction, &context);
    const QVariant result = expression.evaluate();
    if (expression.hasError()) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "error:" << expression.error();
        return true;
    }
    // QVariant's rules decide here, not JavaScript's: an undefined result hides the row, and so do
    // the strings "0" and "false", which a script would treat as true.
    return result.toBool();
}

bool ZqQmlSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    QAbstractItemModel* model = sourceModel();
    QQmlContext* parentContext = qmlContext(this);
    if (model == nullptr || _isLessThanFunction.isEmpty() || parentContext == nullptr)
        return QSortFilterProxyModel::lessThan(left, right);

    // Both maps are filled completely for each comparison: with 6 roles that is 12 data() calls,
    // whichever roles the script reads.
    QVariantMap leftMap;
    QVariantMap rightMap;
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        const QString name = QString::fromUtf8(it.value());
        leftMap.insert(name, model->data(left, it.key()));
        rightMap.insert(name, model->data(right, it.key()));
    }

    QQmlContext context(parentContext);
    context.setContextProperty(QStringLiteral("model1"), leftMap);
    context.setContextProperty(QStringLiteral("index1"), left.row());
    context.setContextProperty(QStringLiteral("model2"), rightMap);
    context.setContextProperty(QStringLiteral("index2"), right.row());

    QQmlExpression expression(_isLessThanFunction, &context);
    const QVariant result = expression.evaluate();
    if (expression.hasError()) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "error:" << expression.error();
        // A script that fails both ways round answers false twice, which ranks the two rows as
        // equal.
        return false;
    }
    return result.toBool();
}

void ZqQmlSortFilterProxyModel::_onCountMayHaveChanged()
{
    _checkCount();
}

// The model is already being torn down when this runs, so the pointer is left alone and just the
// count is read again.
void ZqQmlSortFilterProxyModel::_onSourceModelDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _checkCount();
}

void ZqQmlSortFilterProxyModel::_onFilterEvaluateableExpressionValueChanged()
{
    // Bindings are evaluated while the document is being built; filtering
    // then would run with half-assigned properties.
    if (!_componentCompleted)
        return;

    QSortFilterProxyModel::invalidateFilter();
    _checkCount();
}

void ZqQmlSortFilterProxyModel::_onIsLessThanEvaluateableExpressionValueChanged()
{
    if (!_componentCompleted)
        return;

    // A new comparison result can reorder rows, hence the full invalidation where the filter
    // handler needs invalidateFilter() alone.
    QSortFilterProxyModel::invalidate();
    _checkCount();
}

void ZqQmlSortFilterProxyModel::_checkCount()
{
    const int newCount = rowCount();
    if (newCount != _cachedCount) {
        // Cached before the signal, so a handler that causes another check compares with the new
        // count. A drop from 5 rows to 3 is announced once, even if rowsRemoved and an
        // invalidation both end up here.
        _cachedCount = newCount;
        Q_EMIT countChanged();
    }
}

// Expects a source model to be set, which filterAcceptsRow() has checked. Reads the values afresh,
// so the script sees the row as it is now.
QVariantMap ZqQmlSortFilterProxyModel::_rowMap(const QModelIndex& sourceIndex) const
{
    QVariantMap map;
    QAbstractItemModel* model = sourceModel();
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromUtf8(it.value()), model->data(sourceIndex, it.key()));
    return map;
}

// Gives each role name an undefined value. Without a source model the map is empty, and the script
// then reads role names as undefined just the same.
QVariantMap ZqQmlSortFilterProxyModel::_blankRowMap() const
{
    QVariantMap map;
    if (sourceModel() == nullptr)
        return map;

    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromUtf8(it.value()), QVariant());
    return map;
}

// The context has no QObject parent, so it must be freed here, after the expression that refers to
// it. The pointers are taken by reference and reset to null, so a further call from a setter or
// the destructor finds nothing to delete.
void ZqQmlSortFilterProxyModel::_deleteTracking(QQmlExpression*& expression, QQmlContext*& context)
{
    if (expression != nullptr) {
        disconnect(expression, nullptr, this, nullptr);
        delete expression;
        expression = nullptr;
    }
    delete context;
    context = nullptr;
}
