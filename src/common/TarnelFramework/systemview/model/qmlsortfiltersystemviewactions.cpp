/*
 * Sorts a model of actions without hiding any row: the filter accepts everything, and the
 * comparison alone decides the order.
 */
#include "qmlsortfiltersystemviewactions.h"

#include <QJSEngine>

#include <TarnelFramework/systemview/model/systemviewaction.h>

QmlSortFilterSystemViewActions::QmlSortFilterSystemViewActions(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
    // The engine may delete the proxy once no JavaScript reference is left, unless it has a
    // QObject parent.
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
}

QmlSortFilterSystemViewActions::~QmlSortFilterSystemViewActions() = default;

bool QmlSortFilterSystemViewActions::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(item)
    Q_UNUSED(sourceRow)
    return true;
}

bool QmlSortFilterSystemViewActions::isLessThan(QObject* item1, int sourceRow1, QObject* item2,
                                                int sourceRow2) const
{
    const auto* action1 = qobject_cast<const SystemViewAction*>(item1);
    const auto* action2 = qobject_cast<const SystemViewAction*>(item2);
    if ((action1 == nullptr) || (action2 == nullptr))
        return sourceRow1 < sourceRow2;
    // Index 0 precedes 100 whatever the names; names matter only at equal indexes. "Align" and
    // "align" are equivalent, as neither is less than the other.
    if (action1->preferredIndex() != action2->preferredIndex())
        return action1->preferredIndex() < action2->preferredIndex();
    return QString::compare(action1->name(), action2->name(), Qt::CaseInsensitive) < 0;
}
