/*
 * Turns the running agents of a class instance into a list of plain uuid strings that can be read
 * from another thread. Setting an instance or a signal from its records leads to a full rebuild,
 * which also renews the signal connections. The mutex guards only the finished list; the pointer
 * and the connections belong to the GUI thread.
 */
#include "effectagenttargets_p.h"

#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/network/peer.h>

namespace TarnelInternal {

EffectAgentTargets::EffectAgentTargets(QObject* parent)
    : QObject(parent)
{
}

EffectAgentTargets::~EffectAgentTargets() = default;

void EffectAgentTargets::setInstance(SystemViewClassInstance* instance)
{
    if (_instance == instance)
        return;
    // Otherwise changes in the former instance's list would go on triggering rebuilds here.
    QObject::disconnect(_countConnection);
    _countConnection = {};
    _instance = instance;
    if (instance != nullptr) {
        _countConnection = connect(&instance->runningAgentsInfoAsReference(), &AbstractZqCustomItemListModel::countChanged,
                                   this, &EffectAgentTargets::_refresh);
    }
    _refresh();
}

// The caller gets its own list value, so a later refresh does not alter it during iteration.
QList<EffectAgentTarget> EffectAgentTargets::targets() const
{
    const QMutexLocker lock(&_mutex);
    return _targets;
}

void EffectAgentTargets::_refresh()
{
    // Each refresh connects afresh, so the old connections must go first, or every change would
    // multiply the calls.
    for (const QMetaObject::Connection& connection : std::as_const(_recordConnections))
        QObject::disconnect(connection);
    _recordConnections.clear();

    QList<EffectAgentTarget> targets;
    if (!_instance.isNull()) {
        for (RunningAgentInfo* record : _instance->runningAgentsInfoAsReference()) {
            if (record == nullptr)
                continue;
            _recordConnections.append(connect(record, &RunningAgentInfo::peerChanged, this, &EffectAgentTargets::_refresh));
            _recordConnections.append(
                connect(record, &RunningAgentInfo::agentUuidChanged, this, &EffectAgentTargets::_refresh));
            EffectAgentTarget target;
            target.agentUuid = record->agentUuid();
            // An agent without a peer still gets an entry, with hasPeer false; peerChanged
            // triggers a new refresh once it gains one.
            if (Peer* peer = record->peer()) {
                _recordConnections.append(connect(peer, &Peer::uuidChanged, this, &EffectAgentTargets::_refresh));
                target.hasPeer = true;
                target.peerUuid = peer->uuid();
            }
            targets.append(target);
        }
    }

    // Locked only for the assignment, so readers do not wait while the records are walked.
    const QMutexLocker lock(&_mutex);
    _targets = targets;
}

} // namespace TarnelInternal
