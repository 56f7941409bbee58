#ifndef ZQQMLSORTFILTERPROXYMODEL_H
#define ZQQMLSORTFILTERPROXYMODEL_H

#include <QSortFilterProxyModel>
#include <QQmlParserStatus>
#include <QQmlScriptString>
#include <QVariantMap>

#include <ZqQuick/zqquick_export.h>

class QQmlContext;
class QQmlExpression;

/**
 * @brief Sort/filter proxy whose filter and ordering are QML script blocks.
 *
 * Meant to be instantiated from QML (QML name ZqSortFilterProxyModel):
 * @code
 * ZqSortFilterProxyModel {
 *     sourceModel: effects
 *     filterAcceptsFunction: model.enabled && model.name.indexOf(searchText) >= 0
 *     isLessThanFunction: model1 && model2 && (model1.order < model2.order)
 * }
 * @endcode
 * The filter sees `model` (a map role name -> value of the candidate source
 * row) and `index` (its source row); the comparison sees `model1`/`index1`
 * and `model2`/`index2`. Both run in the proxy's own QML context, so the
 * proxy's properties and the ids of the surrounding document are visible.
 *
 * Unrelated to the item-model proxy ZqSortFilterProxyModel of the C++ side:
 * this one works on role data and has no object interface.
 *
 * Scripts take effect at component completion and at each later
 * invalidation; assigning a script does not re-filter by itself. A QML
 * property read by a script (outside model/index) triggers an invalidation
 * when it changes, provided the read was reached while evaluating the
 * script with undefined role values.
 *
 * A filter script that fails accepts its row; a comparison that fails
 * answers false. GUI thread only.
 */
class ZQQUICK_EXPORT ZqQmlSortFilterProxyModel : public QSortFilterProxyModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QQmlScriptString filterAcceptsFunction READ filterAcceptsFunction WRITE setfilterAcceptsFunction NOTIFY filterAcceptsFunctionChanged)
    Q_PROPERTY(QQmlScriptString isLessThanFunction READ isLessThanFunction WRITE setisLessThanFunction NOTIFY isLessThanFunctionChanged)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)

public:
    explicit ZqQmlSortFilterProxyModel(QObject* parent = nullptr);
    ~ZqQmlSortFilterProxyModel() override;

    /// Number of rows of the proxy at the root, computed on each call.
    int count() const;

    const QQmlScriptString& filterAcceptsFunction() const;
    void setfilterAcceptsFunction(const QQmlScriptString& value);

    const QQmlScriptString& isLessThanFunction() const;
    void setisLessThanFunction(const QQmlScriptString& value);

    /// Sorts column 0 in @p order and notifies; nothing when unchanged.
    void setSortOrder(Qt::SortOrder order);

    void setSourceModel(QAbstractItemModel* sourceModel) override;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void filterAcceptsFunctionChanged();
    void isLessThanFunctionChanged();
    void countChanged();
    void sortOrderChanged();

public Q_SLOTS:
    /// Re-filters and re-sorts; does nothing before component completion.
    void invalidate();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

    /// Re-filters only; does nothing before component completion.
    void invalidateFilter();
    void _filterUpdated();

private Q_SLOTS:
    void _onCountMayHaveChanged();
    void _onSourceModelDestroyed(QObject* object);
    void _onFilterEvaluateableExpressionValueChanged();
    void _onIsLessThanEvaluateableExpressionValueChanged();

private:
    void _checkCount();
    QVariantMap _rowMap(const QModelIndex& sourceIndex) const;
    QVariantMap _blankRowMap() const;
    void _deleteTracking(QQmlExpression*& expression, QQmlContext*& context);

    QQmlScriptString _filterAcceptsFunction;
    QQmlScriptString _isLessThanFunction;
    bool _componentCompleted = false;
    int _cachedCount = 0;
    QQmlContext* _filterTrackingContext = nullptr;
    QQmlExpression* _filterTrackingExpression = nullptr;
    QQmlContext* _lessThanTrackingContext = nullptr;
    QQmlExpression* _lessThanTrackingExpression = nullptr;
};

#endif // ZQQMLSORTFILTERPROXYMODEL_H
