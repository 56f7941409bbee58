/*
 * Starts or stops the agents of an instance when the timeline applies the effect. The GUI thread
 * edits the effect and mirrors what apply() needs into atomic flags and a target list, as apply()
 * may run on the player's thread. Starting goes back to the GUI thread, while stopping sends one
 * message per target straight from the calling thread. As long as no instance is set, apply() does
 * nothing.
 */
#include "agentonoffeffect.h"

#include <QDebug>
#include <QJsonValue>
#include <QThread>

#include <czmq.h>

#include <orvalink.h>

#include <TarnelFramework/chronoboard/effectagenttargets_p.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/network/trackedpointer_p.h>

const QString AgentOnOffEffect::JSON_KEY_ON = QStringLiteral("on");

AgentOnOffEffect::AgentOnOffEffect(const QString& agentName, bool on, QObject* parent)
    : Effect(parent)
    , _agentName(agentName)
    , _on(on)
    , _applyOn(on)
    , _targets(new TarnelInternal::EffectAgentTargets(this))
{
    settype(EffectType::AGENTONOFF);
    connect(this, &AgentOnOffEffect::instanceChanged, this, &AgentOnOffEffect::_updateShortLabel);
    connect(this, &AgentOnOffEffect::onChanged, this, &AgentOnOffEffect::_updateShortLabel);
    _updateShortLabel();
}

AgentOnOffEffect::AgentOnOffEffect(SystemViewClassInstance* instance, bool on, QObject* parent)
    : AgentOnOffEffect(instance != nullptr ? instance->name() : QString(), on, parent)
{
    // Runs after the delegated constructor has connected the signals, so the label and validity
    // follow from instanceChanged.
    setinstance(instance);
}

AgentOnOffEffect::~AgentOnOffEffect() = default;

void AgentOnOffEffect::setinstance(SystemViewClassInstance* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _instance, value, &AgentOnOffEffect::_oninstanceDestroyed))
        return;
    if (_instance != nullptr)
        connect(_instance, &SystemViewBaseInstance::nameChanged, this, &AgentOnOffEffect::_updateShortLabel,
                Qt::UniqueConnection);
    // The targets are handed over before the flag is raised, so an apply() that sees the flag
    // finds them already set.
    _targets->setInstance(_instance);
    _applyHasInstance = (_instance != nullptr);
    Q_EMIT instanceChanged();
}

void AgentOnOffEffect::setagentName(const QString& value)
{
    if (_agentName == value)
        return;
    _agentName = value;
    Q_EMIT agentNameChanged();
}

void AgentOnOffEffect::seton(bool value)
{
    if (_on == value)
        return;
    _on = value;
    // The atomic copy must change along with _on, since apply() reads only the copy.
    _applyOn = value;
    Q_EMIT onChanged();
}

void AgentOnOffEffect::_oninstanceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _instance = nullptr;
    // The target list has to let go of the instance as well, or stopping would still address its
    // peers.
    _targets->setInstance(nullptr);
    _applyHasInstance = false;
    Q_EMIT instanceChanged();
}

void AgentOnOffEffect::_updateShortLabel()
{
    const bool valid = (_instance != nullptr);
    setisValid(valid);
    setshortLabel(valid ? tr("%1 -> %2").arg(_instance->name(), _on ? tr("ON") : tr("OFF")) : INVALID_SHORT_LABEL());
}

QJsonObject AgentOnOffEffect::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_TYPE, EffectType::instance().enumToKey(type()));
    json.insert(JSON_KEY_ORDER, order());
    // A resolved effect writes the instance's present name, an unresolved one the name it was
    // loaded with, so saving before the agent is found loses nothing.
    json.insert(JSON_KEY_AGENT, _instance != nullptr ? _instance->name() : _agentName);
    json.insert(JSON_KEY_ON, _on);
    return json;
}

Effect* AgentOnOffEffect::loadFrom(const QJsonObject& json, QObject* parent)
{
    // A missing "on" reads as false, which makes a stopping effect; a missing order reads as 0.
    auto* effect = new AgentOnOffEffect(json.value(JSON_KEY_AGENT).toString(), json.value(JSON_KEY_ON).toBool(false),
                                        parent);
    effect->setorder(json.value(JSON_KEY_ORDER).toInteger(0));
    return effect;
}

void AgentOnOffEffect::_startAgents()
{
    // Checked again because a queued call can arrive after the instance was destroyed or unset.
    if (_instance != nullptr)
        _instance->startAllEncounteredAgentInfos();
}

void AgentOnOffEffect::apply()
{
    if (!_applyHasInstance)
        return;

    if (_applyOn) {
        // Starting reads the instance's encountered agents, which belong to the GUI
        // thread: the requests are made there, in one call.
        QMetaObject::invokeMethod(this, &AgentOnOffEffect::_startAgents, Qt::AutoConnection);
        // The call is queued when apply() runs on another thread, so the agents may not have been
        // asked to start yet on return.
        return;
    }

    // The loop works on a list of its own, taken once for this run.
    const QList<TarnelInternal::EffectAgentTarget> targets = _targets->targets();
    for (const TarnelInternal::EffectAgentTarget& target : targets) {
        // A target without a peer has no address to send to; the remaining targets are still
        // served.
        if (!target.hasPeer) {
            qCritical() << "Cannot apply AgentOnOffEffect to an instance with a NULL peer. Skipping.";
            continue;
        }
        zmsg_t* message = zmsg_new();
        zmsg_addstr(message, "STOP_PEER");
        if (orv_channel_whisper_zmsg(target.peerUuid.toUtf8().constData(), &message) == -1)
            qCritical() << "Fail to send message STOP_PEER to peer" << target.peerUuid;
        // Frees the message if the send left it behind; zmsg_destroy() does nothing when the
        // pointer is already null.
        zmsg_destroy(&message);
    }
}
