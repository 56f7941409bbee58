#include "iopeffect.h"

#include <QDebug>
#include <QJsonObject>

#include <orvalink.h>

#include <TarnelFramework/chronoboard/effectagenttargets_p.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/network/trackedpointer_p.h>

const QString IOPEffect::JSON_KEY_IO = QStringLiteral("io");
const QString IOPEffect::JSON_KEY_IO_VALUE_TYPE = QStringLiteral("ioValueType");
const QString IOPEffect::JSON_KEY_VALUE = QStringLiteral("value");
const QString IOPEffect::JSON_KEY_LEGACY_IOP = QStringLiteral("iop");
const QString IOPEffect::JSON_KEY_LEGACY_IOP_VALUE_TYPE = QStringLiteral("iopValueType");

IOPEffect::IOPEffect(const QString& agentName, const QString& ioName, const QVariant& value, QObject* parent)
    : Effect(parent)
    , _agentName(agentName)
    , _ioName(ioName)
    , _value(value)
    , _targets(new TarnelInternal::EffectAgentTargets(this))
{
    settype(EffectType::IOP);
    connect(this, &IOPEffect::instanceChanged, this, &IOPEffect::_updateShortLabel);
    connect(this, &IOPEffect::ioChanged, this, &IOPEffect::_updateShortLabel);
    connect(this, &IOPEffect::valueChanged, this, &IOPEffect::_updateShortLabel);
    _updateShortLabel();
    _refreshApplyData();
}

IOPEffect::IOPEffect(SystemViewClassInstance* instance, SystemViewBaseIO* io, const QVariant& value, QObject* parent)
    : IOPEffect(instance != nullptr ? instance->name() : QString(), io != nullptr ? io->name() : QString(), value,
                parent)
{
    setinstance(instance);
    setio(io);
}

IOPEffect::~IOPEffect() = default;

void IOPEffect::setinstance(SystemViewClassInstance* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _instance, value, &IOPEffect::_oninstanceDestroyed))
        return;
    if (_instance != nullptr)
        connect(_instance, &SystemViewBaseInstance::nameChanged, this, &IOPEffect::_updateShortLabel,
                Qt::UniqueConnection);
    _targets->setInstance(_instance);
    _refreshApplyData();
    Q_EMIT instanceChanged();
}

void IOPEffect::setagentName(const QString& value)
{
    if (_agentName == value)
        return;
    _agentName = value;
    Q_EMIT agentNameChanged();
}

void IOPEffect::setio(SystemViewBaseIO* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _io, value, &IOPEffect::_onioDestroyed))
        return;
    if (_io != nullptr) {
        connect(_io, &SystemViewBaseIO::nameChanged, this, &IOPEffect::_updateShortLabel, Qt::UniqueConnection);
        connect(_io, &SystemViewBaseIO::nameChanged, this, &IOPEffect::_refreshApplyData, Qt::UniqueConnection);
        connect(_io, &SystemViewBaseIO::valueTypeChanged, this, &IOPEffect::_updateShortLabel, Qt::UniqueConnection);
    }
    _refreshApplyData();
    Q_EMIT ioChanged();
}

void IOPEffect::setioName(const QString& value)
{
    if (_ioName == value)
        return;
    _ioName = value;
    Q_EMIT ioNameChanged();
}

void IOPEffect::setioValueType(const QString& value)
{
    if (_ioValueType == value)
        return;
    _ioValueType = value;
    Q_EMIT ioValueTypeChanged();
}

void IOPEffect::setvalue(const QVariant& value)
{
    if (_value == value)
        return;
    _value = value;
    _refreshApplyData();
    Q_EMIT valueChanged();
}

void IOPEffect::_oninstanceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _instance = nullptr;
    _targets->setInstance(nullptr);
    _refreshApplyData();
    Q_EMIT instanceChanged();
}

void IOPEffect::_onioDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _io = nullptr;
    _refreshApplyData();
    Q_EMIT ioChanged();
}

QString IOPEffect::valueText(const QVariant& value)
{
    return value.isValid() ? value.toString() : QString();
}

void IOPEffect::_updateShortLabel()
{
    const bool valid = (_instance != nullptr && _io != nullptr);
    setisValid(valid);
    if (!valid) {
        setshortLabel(INVALID_SHORT_LABEL());
        return;
    }
    QString label = _instance->name() + QLatin1Char('.') + _io->name();
    switch (_io->valueType()) {
    case IOValueType::STRING:
        label += QStringLiteral(" = « ") + valueText(_value) + QStringLiteral(" »");
        break;
    case IOValueType::IMPULSION:
        break;
    default:
        label += QStringLiteral(" = ") + valueText(_value);
        break;
    }
    setshortLabel(label);
}

void IOPEffect::_refreshApplyData()
{
    const QMutexLocker lock(&_applyMutex);
    _applyComplete = (_instance != nullptr && _io != nullptr);
    _applyIOName = (_io != nullptr) ? _io->name() : QString();
    _applyValueText = valueText(_value);
}

void IOPEffect::apply()
{
    QString ioName;
    QString valueText;
    {
        const QMutexLocker lock(&_applyMutex);
        if (!_applyComplete)
            return;
        ioName = _applyIOName;
        valueText = _applyValueText;
    }

    const QByteArray ioNameUtf8 = ioName.toUtf8();
    const QByteArray valueUtf8 = valueText.toUtf8();
    const QList<TarnelInternal::EffectAgentTarget> targets = _targets->targets();
    for (const TarnelInternal::EffectAgentTarget& target : targets) {
        if (!target.hasPeer) {
            qCritical() << "Cannot apply IOPEffect to an instance with a NULL peer. Skipping.";
            continue;
        }
        zmsg_t* message = zmsg_new();
        zmsg_addstr(message, "SET_INPUT");
        zmsg_addstr(message, ioNameUtf8.constData());
        zmsg_addstr(message, valueUtf8.constData());
        zmsg_addstr(message, target.agentUuid.toUtf8().constData());
        if (orv_channel_whisper_zmsg(target.peerUuid.toUtf8().constData(), &message) == -1)
            qCritical() << "Fail to send message" << "SET_INPUT" << "with" << 4 << "frames to peer" << target.peerUuid;
        zmsg_destroy(&message);
    }
}

QJsonValue IOPEffect::valueToJson(const QVariant& value, IOValueType::Value valueType, bool resolved)
{
    if (!resolved)
        return QJsonValue(QJsonValue::Null);
    switch (valueType) {
    case IOValueType::INTEGER:
        return QJsonValue(value.toLongLong());
    case IOValueType::DOUBLE:
        return QJsonValue(value.toDouble());
    case IOValueType::STRING:
        return QJsonValue(value.toString());
    case IOValueType::BOOL:
        return QJsonValue(value.toBool());
    case IOValueType::DATA:
        return QJsonValue(QString::fromLatin1(QByteArray::fromHex(value.toString().toUtf8()).toBase64()));
    default:
        return QJsonValue(QJsonValue::Null);
    }
}

QVariant IOPEffect::valueFromJson(const QJsonValue& json, const QString& valueTypeKey)
{
    switch (json.type()) {
    case QJsonValue::String:
        if (valueTypeKey == IOValueType::instance().enumToKey(IOValueType::DATA))
            return QString::fromLatin1(QByteArray::fromBase64(json.toString().toLatin1()).toHex());
        return json.toString();
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double:
        return json.toDouble();
    default:
        return QVariant();
    }
}

QJsonObject IOPEffect::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_TYPE, EffectType::instance().enumToKey(EffectType::IOP));
    json.insert(JSON_KEY_ORDER, order());
    json.insert(JSON_KEY_AGENT, _instance != nullptr ? _instance->name() : _agentName);
    json.insert(JSON_KEY_IO, _io != nullptr ? _io->name() : _ioName);
    json.insert(JSON_KEY_IO_VALUE_TYPE,
                _io != nullptr ? IOValueType::instance().enumToKey(_io->valueType()) : _ioValueType);
    json.insert(JSON_KEY_VALUE, valueToJson(_value, _io != nullptr ? _io->valueType() : IOValueType::UNKNOWN,
                                            _io != nullptr));
    return json;
}

Effect* IOPEffect::loadFrom(const QJsonObject& json, QObject* parent)
{
    QString ioName = json.value(JSON_KEY_LEGACY_IOP).toString();
    if (json.contains(JSON_KEY_IO))
        ioName = json.value(JSON_KEY_IO).toString();
    QString valueType = json.value(JSON_KEY_LEGACY_IOP_VALUE_TYPE).toString();
    if (json.contains(JSON_KEY_IO_VALUE_TYPE))
        valueType = json.value(JSON_KEY_IO_VALUE_TYPE).toString();

    auto* effect = new IOPEffect(json.value(JSON_KEY_AGENT).toString(), ioName,
                                 valueFromJson(json.value(JSON_KEY_VALUE), valueType), parent);
    effect->setioValueType(valueType);
    effect->setorder(json.value(JSON_KEY_ORDER).toInteger(0));
    return effect;
}
