// Conflicts between a class instance's class and its running agents.

#include "systemviewclassinstance.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>


// Keeps, per agent uuid, the conflicts between the instance's class and a running agent's
// definition, and owns the Conflict objects it is given. Registering first drops the agent's
// previous conflicts, then stores the new ones and shows services that the agent has and the class
// lacks. The first registration with conflicts also connects recompute requests, which rebuild
// each agent's class from its definition, compare it and come back through registering or
// clearing. Views follow the two change signals.
void SystemViewClassInstance::registerConflicts(const QString& agentUuid, const QList<Conflict*>& conflicts)
{
    if (agentUuid.isEmpty()) {
        // Handed over all the same: nobody else would delete them.
        qDeleteAll(conflicts);
        return;
    }
    // The new list is passed as the kept one: a conflict present in both the old and the new list
    // must survive the clearing.
    _clearConflictsForAgent(agentUuid, conflicts);
    if (conflicts.isEmpty())
        return;
    _conflictsByAgent.insert(agentUuid, conflicts);
    _followConflictRequests();
    for (Conflict* conflict : conflicts) {
        auto* serviceConflict = qobject_cast<ServiceConflict*>(conflict);
        if ((serviceConflict == nullptr) || (serviceConflict->originalService() != nullptr)
            || (serviceConflict->divergentService() == nullptr))
            continue;
        Service* agentService = serviceConflict->divergentService();
        // A service already shown under that name stays, and the conflict keeps owning its
        // divergent service.
        if (getSystemViewService(agentService->name()) != nullptr)
            continue;
        // The instance adopts the agent's service from the conflict.
        serviceConflict->ownsDivergentService = false;
        auto* shown = new SystemViewService(this, agentService, true, this);
        assert(shown != nullptr && "shown");
        _madeServices().append(shown);
    }
    Q_EMIT hasConflictsChanged();
    Q_EMIT agentsCountWithConflictsChanged();
}


void SystemViewClassInstance::clearConflictsForAgent(const QString& agentUuid)
{
    _clearConflictsForAgent(agentUuid, {});
}


void SystemViewClassInstance::_clearConflictsForAgent(const QString& agentUuid, const QList<Conflict*>& kept)
{
    // With nothing stored for any agent there is no change to announce. Once something is stored,
    // the signals go out even if this agent had no conflicts.
    if (agentUuid.isEmpty() || _conflictsByAgent.isEmpty())
        return;
    const QList<Conflict*> conflicts = _conflictsByAgent.take(agentUuid);
    for (Conflict* conflict : conflicts) {
        if ((conflict != nullptr) && !kept.contains(conflict))
            delete conflict;
    }
    Q_EMIT hasConflictsChanged();
    Q_EMIT agentsCountWithConflictsChanged();
}


QList<Conflict*> SystemViewClassInstance::getConflictsForAgent(const QString& agentUuid) const
{
    assert(!agentUuid.isEmpty() && "agentUuid");
    return _conflictsByAgent.value(agentUuid);
}


QList<RunningAgentInfo*> SystemViewClassInstance::getAgentsWithConficts() const
{
    QList<RunningAgentInfo*> result;
    for (RunningAgentInfo* agentInfo : _runningAgentsInfo) {
        assert(agentInfo != nullptr && "agentInfo");
        if (_conflictsByAgent.contains(agentInfo->agentUuid()))
            result.append(agentInfo);
    }
    return result;
}


// The flag's value is never read: passing a property there lets a QML binding depend on it and be
// evaluated again when it changes.
bool SystemViewClassInstance::hasConflictsForAgent(const QString& agentUuid, const QVariant& extraQmlFlag) const
{
    Q_UNUSED(extraQmlFlag)
    if (agentUuid.isEmpty())
        return false;
    return !_conflictsByAgent.value(agentUuid).isEmpty();
}


void SystemViewClassInstance::_followConflictRequests()
{
    // A second connection would run the whole recomputation twice for each request.
    if (_followsConflictRequests)
        return;
    _followsConflictRequests = true;
    // Queued, because recomputing deletes Conflict objects that the code emitting the request may
    // still be using.
    connect(this, &SystemViewClassInstance::recomputeConflictsRequest, this,
            &SystemViewClassInstance::_recomputeConflicts, Qt::QueuedConnection);
}


void SystemViewClassInstance::_recomputeConflicts()
{
    if (_classObject == nullptr)
        return;
    if (_classObject->immutable()) {
        qWarning() << "Class" << _classObject->name()
                   << "is immutable - we should not recompute conflicts for its instances";
        return;
    }
    Library* library = SystemDocumentHandler::instance().library();
    assert(library != nullptr && "library");
    for (RunningAgentInfo* agentInfo : _runningAgentsInfo.toList()) {
        assert(agentInfo != nullptr && "agentInfo");
        // The agent's class is built aside (its detailed types stay out of the
        // library) and goes as soon as it is compared: the conflicts hold copies.
        Class* agentClass = library->createClassFromOrvalinkDefinition(agentInfo->definitionJson(), false);
        assert(agentClass != nullptr && "agentClass");
        const QList<Conflict*> conflicts = _classObject->computeConflictsWith(agentClass);
        delete agentClass;
        // These conflicts are newly computed, so registering them deletes all the agent's former
        // ones. An empty result must clear explicitly, or conflicts since resolved would remain.
        if (!conflicts.isEmpty())
            registerConflicts(agentInfo->agentUuid(), conflicts);
        else
            clearConflictsForAgent(agentInfo->agentUuid());
    }
}
