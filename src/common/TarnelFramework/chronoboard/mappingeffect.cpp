#include "mappingeffect.h"

#include <QJsonObject>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/trackedpointer_p.h>

const QString MappingEffect::JSON_KEY_INPUT = QStringLiteral("input");
const QString MappingEffect::JSON_KEY_OTHER_AGENT = QStringLiteral("otherAgent");
const QString MappingEffect::JSON_KEY_OTHER_OUTPUT = QStringLiteral("otherOutput");
const QString MappingEffect::JSON_KEY_ON = QStringLiteral("on");

MappingEffect::MappingEffect(const QString& agentName, const QString& inputName, const QString& otherAgentName,
                             const QString& otherOutputName, bool on, QObject* parent)
    : Effect(parent)
    , _agentName(agentName)
    , _inputName(inputName)
    , _otherAgentName(otherAgentName)
    , _otherOutputName(otherOutputName)
    , _on(on)
    , _applyOn(on)
{
    settype(EffectType::MAPPING);
    connect(this, &MappingEffect::createMappingRequest, this, &MappingEffect::_createMapping, Qt::AutoConnection);
    connect(this, &MappingEffect::instanceChanged, this, &MappingEffect::_updateShortLabel);
    connect(this, &MappingEffect::inputNameChanged, this, &MappingEffect::_updateShortLabel);
    connect(this, &MappingEffect::inputChanged, this, &MappingEffect::_updateShortLabel);
    connect(this, &MappingEffect::otherInstanceChanged, this, &MappingEffect::_updateShortLabel);
    connect(this, &MappingEffect::otherOutputChanged, this, &MappingEffect::_updateShortLabel);
    connect(this, &MappingEffect::onChanged, this, &MappingEffect::_updateShortLabel);
    _updateShortLabel();
}

MappingEffect::MappingEffect(SystemViewClassInstance* instance, SystemViewBaseIO* input,
                             SystemViewClassInstance* otherInstance, SystemViewBaseIO* otherOutput, bool on,
                             QObject* parent)
    : MappingEffect(instance != nullptr ? instance->name() : QString(), input != nullptr ? input->name() : QString(),
                    otherInstance != nullptr ? otherInstance->name() : QString(),
                    otherOutput != nullptr ? otherOutput->name() : QString(), on, parent)
{
    setinstance(instance);
    setinput(input);
    setotherInstance(otherInstance);
    setotherOutput(otherOutput);
}

MappingEffect::~MappingEffect() = default;

void MappingEffect::setinstance(SystemViewClassInstance* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _instance, value, &MappingEffect::_oninstanceDestroyed))
        return;
    if (_instance != nullptr)
        connect(_instance, &SystemViewBaseInstance::nameChanged, this, &MappingEffect::_updateShortLabel,
                Qt::UniqueConnection);
    _refreshApplyData();
    Q_EMIT instanceChanged();
}

void MappingEffect::setagentName(const QString& value)
{
    if (_agentName == value)
        return;
    _agentName = value;
    Q_EMIT agentNameChanged();
}

void MappingEffect::setinput(SystemViewBaseIO* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _input, value, &MappingEffect::_oninputDestroyed))
        return;
    if (_input != nullptr)
        connect(_input, &SystemViewBaseIO::nameChanged, this, &MappingEffect::_updateShortLabel, Qt::UniqueConnection);
    _refreshApplyData();
    Q_EMIT inputChanged();
}

void MappingEffect::setinputName(const QString& value)
{
    if (_inputName == value)
        return;
    _inputName = value;
    Q_EMIT inputNameChanged();
}

void MappingEffect::setotherInstance(SystemViewClassInstance* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _otherInstance, value, &MappingEffect::_onotherInstanceDestroyed))
        return;
    if (_otherInstance != nullptr)
        connect(_otherInstance, &SystemViewBaseInstance::nameChanged, this, &MappingEffect::_updateShortLabel,
                Qt::UniqueConnection);
    _refreshApplyData();
    Q_EMIT otherInstanceChanged();
}

void MappingEffect::setotherAgentName(const QString& value)
{
    if (_otherAgentName == value)
        return;
    _otherAgentName = value;
    Q_EMIT otherAgentNameChanged();
}

void MappingEffect::setotherOutput(SystemViewBaseIO* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _otherOutput, value, &MappingEffect::_onotherOutputDestroyed))
        return;
    if (_otherOutput != nullptr)
        connect(_otherOutput, &SystemViewBaseIO::nameChanged, this, &MappingEffect::_updateShortLabel,
                Qt::UniqueConnection);
    _refreshApplyData();
    Q_EMIT otherOutputChanged();
}

void MappingEffect::setotherOutputName(const QString& value)
{
    if (_otherOutputName == value)
        return;
    _otherOutputName = value;
    Q_EMIT otherOutputNameChanged();
}

void MappingEffect::seton(bool value)
{
    if (_on == value)
        return;
    _on = value;
    _applyOn = value;
    Q_EMIT onChanged();
}

void MappingEffect::_oninstanceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _instance = nullptr;
    _refreshApplyData();
    Q_EMIT instanceChanged();
}

void MappingEffect::_oninputDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _input = nullptr;
    _refreshApplyData();
    Q_EMIT inputChanged();
}

void MappingEffect::_onotherInstanceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _otherInstance = nullptr;
    _refreshApplyData();
    Q_EMIT otherInstanceChanged();
}

void MappingEffect::_onotherOutputDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _otherOutput = nullptr;
    _refreshApplyData();
    Q_EMIT otherOutputChanged();
}

void MappingEffect::_refreshApplyData()
{
    _applyComplete = (_instance != nullptr && _input != nullptr && _otherInstance != nullptr && _otherOutput != nullptr);
}

void MappingEffect::_updateShortLabel()
{
    const bool valid = (_instance != nullptr && _input != nullptr && _otherInstance != nullptr && _otherOutput != nullptr);
    setisValid(valid);
    if (!valid) {
        setshortLabel(INVALID_SHORT_LABEL());
        return;
    }
    setshortLabel(tr("%1.%2 %3 %4.%5")
                      .arg(_otherInstance->name(), _otherOutput->name(),
                           _on ? QStringLiteral("=>") : QStringLiteral("=/=>"), _instance->name(), _input->name()));
}

void MappingEffect::apply()
{
    if (_applyComplete)
        Q_EMIT createMappingRequest(_applyOn);
}

void MappingEffect::_createMapping(bool map)
{
    if (_instance == nullptr || _input == nullptr || _otherInstance == nullptr || _otherOutput == nullptr)
        return;
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = (document != nullptr) ? document->currentSystemView() : nullptr;
    if (view == nullptr)
        return;

    if (map) {
        view->createMapping(_otherInstance, _otherOutput, _instance, _input);
        return;
    }

    for (SystemViewLink* link : view->links()) {
        if (link == nullptr)
            continue;
        const bool forward = link->source() == _otherInstance && link->sourceIO() == _otherOutput
                             && link->destination() == _instance && link->destinationIO() == _input;
        const bool backward = link->source() == _instance && link->sourceIO() == _input
                              && link->destination() == _otherInstance && link->destinationIO() == _otherOutput;
        if (forward || backward) {
            view->deleteLink(link);
            return;
        }
    }
}

QJsonObject MappingEffect::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_TYPE, EffectType::instance().enumToKey(EffectType::MAPPING));
    json.insert(JSON_KEY_ORDER, order());
    json.insert(JSON_KEY_AGENT, _instance != nullptr ? _instance->name() : _agentName);
    json.insert(JSON_KEY_INPUT, _input != nullptr ? _input->name() : _inputName);
    json.insert(JSON_KEY_OTHER_AGENT, _otherInstance != nullptr ? _otherInstance->name() : _otherAgentName);
    json.insert(JSON_KEY_OTHER_OUTPUT, _otherOutput != nullptr ? _otherOutput->name() : _otherOutputName);
    json.insert(JSON_KEY_ON, _on);
    return json;
}

Effect* MappingEffect::loadFrom(const QJsonObject& json, QObject* parent)
{
    auto* effect = new MappingEffect(json.value(JSON_KEY_AGENT).toString(), json.value(JSON_KEY_INPUT).toString(),
                                     json.value(JSON_KEY_OTHER_AGENT).toString(),
                                     json.value(JSON_KEY_OTHER_OUTPUT).toString(), json.value(JSON_KEY_ON).toBool(false),
                                     parent);
    effect->setorder(json.value(JSON_KEY_ORDER).toInteger(0));
    return effect;
}
