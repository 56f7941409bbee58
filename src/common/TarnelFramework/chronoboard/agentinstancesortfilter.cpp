/*
 * Filters a list of class instances down to the agents and gives them a stable order by name, so
 * the choices do not jump between two sorts.
 */
#include "agentinstancesortfilter.h"

#include <QJSEngine>

#include <TarnelFramework/document/views/systemviewclassinstance.h>

AgentInstanceSortFilter::AgentInstanceSortFilter(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AgentInstanceSortFilter::~AgentInstanceSortFilter() = default;

bool AgentInstanceSortFilter::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    auto* instance = qobject_cast<SystemViewClassInstance*>(item);
    // The cast gives null for a null item or another type, and such rows are dropped.
    return instance != nullptr && instance->isAgent();
}

bool AgentInstanceSortFilter::isLessThan(QObject* item1, int sourceRow1, QObject* item2, int sourceRow2) const
{
    auto* instance1 = qobject_cast<SystemViewClassInstance*>(item1);
    auto* instance2 = qobject_cast<SystemViewClassInstance*>(item2);
    if (instance1 == nullptr || instance2 == nullptr)
        return sourceRow1 < sourceRow2;
    const int order = QString::compare(instance1->name(), instance2->name(), Qt::CaseSensitive);
    if (order != 0)
        return order < 0;
    // Equal names fall back on the source row: for rows 2 and 5 the first is less and the reverse
    // is not, which keeps the order strict.
    return sourceRow1 < sourceRow2;
}
