#include "mappingeffectagentsortfilter.h"

#include <QJSEngine>

#include <TarnelFramework/document/network/trackedpointer_p.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>

MappingEffectAgentSortFilter::MappingEffectAgentSortFilter(QObject* parent)
    : ZqSortFilterProxyModel(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
}

MappingEffectAgentSortFilter::~MappingEffectAgentSortFilter() = default;

void MappingEffectAgentSortFilter::setinstanceToFilter(SystemViewClassInstance* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _instanceToFilter, value,
                                           &MappingEffectAgentSortFilter::_oninstanceToFilterDestroyed))
        return;
    Q_EMIT instanceToFilterChanged();
    invalidateFilter();
}

bool MappingEffectAgentSortFilter::filterAccepts(QObject* item, int sourceRow) const
{
    Q_UNUSED(sourceRow)
    return _instanceToFilter == nullptr || item != _instanceToFilter;
}

void MappingEffectAgentSortFilter::_oninstanceToFilterDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _instanceToFilter = nullptr;
    Q_EMIT instanceToFilterChanged();
    invalidateFilter();
}
