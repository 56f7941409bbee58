#ifndef EFFECTAGENTTARGETS_P_H
#define EFFECTAGENTTARGETS_P_H

#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class SystemViewClassInstance;

namespace TarnelInternal {

/// Where a message for one running agent goes.
struct EffectAgentTarget
{
    bool hasPeer = false;
    QString peerUuid;
    QString agentUuid;
};

/**
 * @brief Follows the running agents of one class instance on the GUI thread and keeps
 * a copy of their peers' and their own uuids, in the instance's order, that any
 * thread may read.
 *
 * The copy is refreshed whenever the instance changes, gains or loses a running
 * agent, or one of them changes peer or uuid, so that a reader on the player's
 * thread never touches the records the GUI thread deletes.
 */
class EffectAgentTargets : public QObject
{
    Q_OBJECT

public:
    explicit EffectAgentTargets(QObject* parent = nullptr);
    ~EffectAgentTargets() override;

    /// GUI thread. Null empties the copy.
    void setInstance(SystemViewClassInstance* instance);
    /// Any thread.
    QList<EffectAgentTarget> targets() const;

private:
    void _refresh();

    QPointer<SystemViewClassInstance> _instance;
    QMetaObject::Connection _countConnection;
    QList<QMetaObject::Connection> _recordConnections;
    mutable QMutex _mutex;
    QList<EffectAgentTarget> _targets;
};

} // namespace TarnelInternal

#endif // EFFECTAGENTTARGETS_P_H
