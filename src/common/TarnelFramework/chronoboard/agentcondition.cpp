/*
 * Tells whether an agent instance has, or has not, a running agent. The GUI thread follows the
 * instance's list of running agents and copies the outcome into atomic flags; verify() reads those
 * flags alone, so it never touches the instance. A condition built from names stays invalid until
 * setinstance() gives it the agent, and the name is kept so that it can still be looked up and
 * exported.
 */
#include "agentcondition.h"

#include <QJsonValue>

#include <TarnelFramework/document/network/trackedpointer_p.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>

const QString AgentCondition::JSON_KEY_SHALL_BE_STARTED = QStringLiteral("shallBeStarted");

AgentCondition::AgentCondition(const QString& agentName, bool shallBeStarted, QObject* parent)
    : Condition(parent)
    , _agentName(agentName)
    , _shallBeStarted(shallBeStarted)
    , _verifyShallBeStarted(shallBeStarted)
{
    settype(ConditionType::AGENT);
    connect(this, &AgentCondition::instanceChanged, this, &AgentCondition::_updateShortLabel);
    connect(this, &AgentCondition::shallBeStartedChanged, this, &AgentCondition::_updateShortLabel);
    _updateShortLabel();
}

AgentCondition::AgentCondition(SystemViewClassInstance* instance, bool shallBeStarted, QObject* parent)
    : AgentCondition(instance != nullptr ? instance->name() : QString(), shallBeStarted, parent)
{
    // The delegated constructor has already connected instanceChanged, so this call also refreshes
    // the label and the validity.
    setinstance(instance);
}

AgentCondition::~AgentCondition() = default;

void AgentCondition::setinstance(SystemViewClassInstance* value)
{
    // False means that nothing changed, and the connections and flags below stay as they are.
    if (!TarnelInternal::setTrackedPointer(this, _instance, value, &AgentCondition::_oninstanceDestroyed))
        return;
    // A rename changes the label too. The unique connection prevents a double one when an instance
    // is set again after another.
    if (_instance != nullptr)
        connect(_instance, &SystemViewBaseInstance::nameChanged, this, &AgentCondition::_updateShortLabel,
                Qt::UniqueConnection);
    _followRunningAgents();
    Q_EMIT instanceChanged();
}

// Only the stored name changes; the instance is not looked up again here.
void AgentCondition::setagentName(const QString& value)
{
    if (_agentName == value)
        return;
    _agentName = value;
    Q_EMIT agentNameChanged();
}

void AgentCondition::setshallBeStarted(bool value)
{
    if (_shallBeStarted == value)
        return;
    _shallBeStarted = value;
    _verifyShallBeStarted = value;
    Q_EMIT shallBeStartedChanged();
}

void AgentCondition::_oninstanceDestroyed(QObject* object)
{
    // The object is already being destroyed, so the pointer is dropped before anything below could
    // read through it.
    Q_UNUSED(object)
    _instance = nullptr;
    _followRunningAgents();
    Q_EMIT instanceChanged();
}

void AgentCondition::_followRunningAgents()
{
    // Without this, the list of the previous instance would go on triggering refreshes.
    QObject::disconnect(_runningConnection);
    _runningConnection = {};
    if (_instance != nullptr) {
        _runningConnection = connect(&_instance->runningAgentsInfoAsReference(),
                                     &AbstractZqCustomItemListModel::countChanged, this,
                                     &AgentCondition::_refreshRunning);
    }
    // countChanged reports later changes only, so the present state is read once now.
    _refreshRunning();
}

void AgentCondition::_refreshRunning()
{
    // The flag that says "no instance" is cleared first and set last, so that a
    // reader never pairs an instance with the running state of another one.
    if (_instance == nullptr) {
        _verifyHasInstance = false;
        _verifyHasRunningAgent = false;
        return;
    }
    _verifyHasRunningAgent = !_instance->runningAgentsInfoAsReference().isEmpty();
    _verifyHasInstance = true;
}

void AgentCondition::_updateShortLabel()
{
    const bool valid = (_instance != nullptr);
    setisValid(valid);
    setshortLabel(valid ? tr("%1 => %2").arg(_instance->name(), _shallBeStarted ? tr("ON") : tr("OFF"))
                        : INVALID_SHORT_LABEL());
}

bool AgentCondition::verify() const
{
    // Without an instance the answer is false for both settings. With one and no running agent,
    // shallBeStarted false gives true and shallBeStarted true gives false.
    if (!_verifyHasInstance)
        return false;
    const bool running = _verifyHasRunningAgent;
    return _verifyShallBeStarted ? running : !running;
}

QJsonObject AgentCondition::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_TYPE, ConditionType::instance().enumToKey(ConditionType::AGENT));
    json.insert(JSON_KEY_ORDER, order());
    // The live name wins over the stored one: with agentName "A" and an instance since renamed
    // "B", "B" is written.
    json.insert(JSON_KEY_AGENT, _instance != nullptr ? _instance->name() : _agentName);
    json.insert(JSON_KEY_SHALL_BE_STARTED, _shallBeStarted);
    return json;
}

Condition* AgentCondition::loadFrom(const QJsonObject& json, QObject* parent)
{
    auto* condition = new AgentCondition(json.value(JSON_KEY_AGENT).toString(),
                                         json.value(JSON_KEY_SHALL_BE_STARTED).toBool(false), parent);
    condition->setorder(json.value(JSON_KEY_ORDER).toInteger(0));
    return condition;
}
