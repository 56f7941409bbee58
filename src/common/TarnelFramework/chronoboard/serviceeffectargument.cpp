/*
 * Keeps the value of one service argument in step with the type of its description. Setting a
 * description, or a later change of its type, runs _typeChanged(), which replaces the value
 * through setvalue(). Because of this, code that wants its own value must call setargument() first
 * and setvalue() after it; the same holds for an argument read by loadFrom(), whose value is lost
 * once a description is set.
 */
#include "serviceeffectargument.h"

#include <QJSEngine>
#include <QJsonValue>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/network/trackedpointer_p.h>

const QString ServiceEffectArgument::JSON_KEY_NAME = QStringLiteral("name");
const QString ServiceEffectArgument::JSON_KEY_VALUE = QStringLiteral("value");

ServiceEffectArgument::ServiceEffectArgument(const QString& argumentName, QObject* parent)
    : QObject(parent)
    , _argumentName(argumentName)
{
    // Without this the QML engine could take over an instance that has no parent and delete it by
    // garbage collection.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ServiceEffectArgument::ServiceEffectArgument(ServiceArgument* argument, QObject* parent)
    : ServiceEffectArgument(argument != nullptr ? argument->name() : QString(), parent)
{
    // _argument is still null here, so a null argument returns at the first comparison and the
    // value stays invalid.
    setargument(argument);
}

ServiceEffectArgument::~ServiceEffectArgument() = default;

void ServiceEffectArgument::setargument(ServiceArgument* value)
{
    if (_argument == value)
        return;
    // Must come before the pointer is replaced: a former description left connected would reset
    // the value whenever its own type changed.
    if (_argument != nullptr)
        disconnect(_argument, &ServiceArgument::valueTypeChanged, this, &ServiceEffectArgument::_typeChanged);
    if (!TarnelInternal::setTrackedPointer(this, _argument, value, &ServiceEffectArgument::_onargumentDestroyed))
        return;
    if (_argument != nullptr) {
        connect(_argument, &ServiceArgument::valueTypeChanged, this, &ServiceEffectArgument::_typeChanged);
        // Runs before argumentChanged, so receivers of that signal already find the default of the
        // new type. With a null description the value is kept.
        _typeChanged();
    }
    Q_EMIT argumentChanged();
}

void ServiceEffectArgument::setargumentName(const QString& value)
{
    if (_argumentName == value)
        return;
    _argumentName = value;
    Q_EMIT argumentNameChanged();
}

void ServiceEffectArgument::setvalue(const QVariant& value)
{
    // A strict comparison, so that the int 0 and the double 0 are different values.
    if (_value.metaType() == value.metaType() && _value == value)
        return;
    _value = value;
    Q_EMIT valueChanged();
}

// Only the pointer is cleared: the value stays, and exportToJson() falls back to the stored name.
void ServiceEffectArgument::_onargumentDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _argument = nullptr;
    Q_EMIT argumentChanged();
}

void ServiceEffectArgument::_typeChanged()
{
    // Clearing first leaves types without a default with no value. It also means valueChanged is
    // emitted twice when a default replaces a valid value: once for the invalid value, once for
    // the default.
    setvalue(QVariant());
    if (_argument == nullptr)
        return;
    switch (_argument->valueType()) {
    case IOValueType::INTEGER:
    case IOValueType::DOUBLE:
        // A DOUBLE starts as an int too, so a later setvalue(0.0) counts as a change.
        setvalue(QVariant(int(0)));
        break;
    case IOValueType::STRING:
        setvalue(QVariant(QString()));
        break;
    case IOValueType::BOOL:
        setvalue(QVariant(false));
        break;
    case IOValueType::DATA:
        setvalue(QVariant(QStringLiteral("00")));
        break;
    default:
        break;
    }
}

QJsonObject ServiceEffectArgument::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_NAME, _argument != nullptr ? _argument->name() : _argumentName);
    // The type is not kept: the int 5 is written as "5" and loadFrom() reads it back as a string.
    json.insert(JSON_KEY_VALUE, _value.toString());
    return json;
}

ServiceEffectArgument* ServiceEffectArgument::loadFrom(const QJsonObject& json, QObject* parent)
{
    auto* argument = new ServiceEffectArgument(json.value(JSON_KEY_NAME).toString(), parent);
    const QJsonValue value = json.value(JSON_KEY_VALUE);
    switch (value.type()) {
    case QJsonValue::String:
        argument->setvalue(value.toString());
        break;
    case QJsonValue::Bool:
        argument->setvalue(value.toBool());
        break;
    case QJsonValue::Double:
        argument->setvalue(value.toDouble());
        break;
    // Null, arrays, objects and a missing key leave the value invalid.
    default:
        break;
    }
    return argument;
}
