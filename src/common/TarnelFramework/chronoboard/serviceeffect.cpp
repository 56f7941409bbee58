/*
 * Prepares a service call on one thread and sends it from another. Each change to the instance,
 * the service or an argument leads to _refreshApplyData, which rebuilds a plain copy of names,
 * types and values under a mutex. The apply method reads only that copy, never the live objects. A
 * separate list of edition arguments can be filled and altered without affecting the call, and the
 * JSON methods store the effect by names and rebuild it without resolving them.
 */
#include "serviceeffect.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <orvalink.h>

#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/network/trackedpointer_p.h>

// Both exportToJson and loadFrom use these keys, so changing a text makes effects saved earlier
// load without that part.
const QString ServiceEffect::JSON_KEY_SERVICE = QStringLiteral("service");
const QString ServiceEffect::JSON_KEY_ARGUMENTS = QStringLiteral("arguments");

// Only names are known at this point: instance and service are null, so the effect is marked
// invalid and apply() returns without calling until both objects are set.
ServiceEffect::ServiceEffect(const QString& agentName, const QString& serviceName,
                             const QList<ServiceEffectArgument*>& arguments, QObject* parent)
    : Effect(parent)
    , _agentName(agentName)
    , _serviceName(serviceName)
{
    settype(EffectType::SERVICE);
    // Appended before countChanged is connected; the explicit refresh at the end of the
    // constructor takes these arguments in.
    _arguments.append(arguments);
    connect(this, &ServiceEffect::instanceChanged, this, &ServiceEffect::_updateShortLabel);
    connect(this, &ServiceEffect::systemViewServiceChanged, this, &ServiceEffect::_updateShortLabel);
    connect(&_arguments, &AbstractZqCustomItemListModel::countChanged, this, &ServiceEffect::_refreshApplyData);
    _updateShortLabel();
    _refreshApplyData();
}

// Delegates with names read from the objects, then sets the objects themselves; each setter
// refreshes the call data and the label again.
ServiceEffect::ServiceEffect(SystemViewClassInstance* instance, SystemViewService* systemViewService,
                             const QList<ServiceEffectArgument*>& arguments, QObject* parent)
    : ServiceEffect(instance != nullptr ? instance->name() : QString(),
                    (systemViewService != nullptr && systemViewService->service() != nullptr)
                        ? systemViewService->service()->name()
                        : QString(),
                    arguments, parent)
{
    setinstance(instance);
    setsystemViewService(systemViewService);
}

ServiceEffect::~ServiceEffect()
{
    // The connections go first, because emptying the list would otherwise run _refreshApplyData on
    // a half-destroyed effect and walk over arguments being deleted.
    disconnect(&_arguments, nullptr, this, nullptr);
    for (const QMetaObject::Connection& connection : std::as_const(_applyConnections))
        QObject::disconnect(connection);
    _applyConnections.clear();
    _arguments.deleteAllItems();
    _editionArguments.deleteAllItems();
}

void ServiceEffect::setinstance(SystemViewClassInstance* value)
{
    // A false result means there is nothing to update, so neither the refresh nor the signal runs.
    if (!TarnelInternal::setTrackedPointer(this, _instance, value, &ServiceEffect::_oninstanceDestroyed))
        return;
    // Refreshed before the signal, so a listener that triggers apply() already gets the new
    // instance's name.
    _refreshApplyData();
    Q_EMIT instanceChanged();
}

// Changes the stored name only. The call and the label take the agent's name from the instance,
// not from here.
void ServiceEffect::setagentName(const QString& value)
{
    if (_agentName == value)
        return;
    _agentName = value;
    Q_EMIT agentNameChanged();
}

void ServiceEffect::setsystemViewService(SystemViewService* value)
{
    if (!TarnelInternal::setTrackedPointer(this, _systemViewService, value,
                                           &ServiceEffect::_onsystemViewServiceDestroyed))
        return;
    _refreshApplyData();
    Q_EMIT systemViewServiceChanged();
}

void ServiceEffect::setserviceName(const QString& value)
{
    if (_serviceName == value)
        return;
    _serviceName = value;
    Q_EMIT serviceNameChanged();
}

void ServiceEffect::_oninstanceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _instance = nullptr;
    // Runs after the pointer is cleared, since the refresh would otherwise read the name of an
    // object being destroyed. From then on apply() does nothing.
    _refreshApplyData();
    Q_EMIT instanceChanged();
}

void ServiceEffect::_onsystemViewServiceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _systemViewService = nullptr;
    _refreshApplyData();
    Q_EMIT systemViewServiceChanged();
}

// Two steps can be missing, the view service or the library service behind it; either gives an
// empty name.
QString ServiceEffect::_libraryServiceName() const
{
    if (_systemViewService == nullptr || _systemViewService->service() == nullptr)
        return QString();
    return _systemViewService->service()->name();
}

void ServiceEffect::_updateShortLabel()
{
    const bool valid = (_instance != nullptr && _systemViewService != nullptr);
    setisValid(valid);
    // For an instance "motor" and a service "stop" the untranslated label is "call motor.stop".
    // Passing both names in one arg call keeps a "%2" inside the agent name from being replaced.
    setshortLabel(valid ? tr("call %1.%2").arg(_instance->name(), _libraryServiceName()) : INVALID_SHORT_LABEL());
}

void ServiceEffect::_onWatchedObjectChanged()
{
    // One slot for both: refreshing makes the connections anew, which would drop the
    // label's slot from the emission under way.
    _refreshApplyData();
    _updateShortLabel();
}

void ServiceEffect::_refreshApplyData()
{
    // Everything that apply() sends is watched here; the connections are made anew,
    // since the objects behind them change.
    for (const QMetaObject::Connection& connection : std::as_const(_applyConnections))
        QObject::disconnect(connection);
    _applyConnections.clear();

    if (_instance != nullptr) {
        _applyConnections.append(
            connect(_instance, &SystemViewBaseInstance::nameChanged, this, &ServiceEffect::_onWatchedObjectChanged));
    }
    if (_systemViewService != nullptr) {
        // The view service can be given another library service, whose name and connection then
        // have to be taken afresh.
        _applyConnections.append(connect(_systemViewService, &SystemViewService::serviceChanged, this,
                                         &ServiceEffect::_onWatchedObjectChanged));
        if (Service* service = _systemViewService->service()) {
            _applyConnections.append(
                connect(service, &ServiceCommon::nameChanged, this, &ServiceEffect::_onWatchedObjectChanged));
        }
    }

    QList<ApplyArgument> applyArguments;
    for (ServiceEffectArgument* argument : _arguments) {
        if (argument == nullptr)
            continue;
        // Watched even when the argument has no description yet, so that it joins the call as soon
        // as argumentChanged reports one.
        _applyConnections.append(
            connect(argument, &ServiceEffectArgument::valueChanged, this, &ServiceEffect::_refreshApplyData));
        _applyConnections.append(
            connect(argument, &ServiceEffectArgument::argumentChanged, this, &ServiceEffect::_refreshApplyData));
        if (ServiceArgument* description = argument->argument()) {
            _applyConnections.append(
                connect(description, &ServiceArgument::valueTypeChanged, this, &ServiceEffect::_refreshApplyData));
            // Pairs the described type with the value, since apply() picks the argument form by
            // type and must not look at the description itself.
            applyArguments.append({description->valueType(), argument->value()});
        }
    }

    // Taken only for the final assignments; the list was built beforehand, so apply() never waits
    // for the loops above. The four fields change together, which prevents a call with the new
    // agent but the old arguments.
    const QMutexLocker lock(&_applyMutex);
    _applyComplete = (_instance != nullptr && _systemViewService != nullptr);
    _applyAgentName = (_instance != nullptr) ? _instance->name() : QString();
    _applyServiceName = _libraryServiceName();
    _applyArguments = applyArguments;
}

// Works in three steps: copy the prepared data, convert it into the library's argument list, then
// call and free the list. Arguments are added in the order of the effect's list.
void ServiceEffect::apply()
{
    QString agentName;
    QString serviceName;
    QList<ApplyArgument> arguments;
    {
        // Held just for copying, so converting and sending do not block a refresh on the other
        // thread.
        const QMutexLocker lock(&_applyMutex);
        if (!_applyComplete)
            return;
        agentName = _applyAgentName;
        serviceName = _applyServiceName;
        arguments = _applyArguments;
    }

    orv_service_arg_t* list = nullptr;
    for (const ApplyArgument& argument : std::as_const(arguments)) {
        switch (argument.valueType) {
        case IOValueType::INTEGER:
            // A value that cannot be converted becomes 0 here rather than stopping the call; only
            // DATA values can abandon it.
            orv_service_args_add_int(&list, argument.value.toInt());
            break;
        case IOValueType::DOUBLE:
            orv_service_args_add_double(&list, argument.value.toDouble());
            break;
        case IOValueType::STRING:
            orv_service_args_add_string(&list, argument.value.toString().toUtf8().constData());
            break;
        case IOValueType::BOOL:
            orv_service_args_add_bool(&list, argument.value.toBool());
            break;
        case IOValueType::DATA: {
            QString text = argument.value.toString();
            if (text == QLatin1String("0"))
                text = QStringLiteral("00");
            // Two hexadecimal digits make one byte: "0A1F" passes as two bytes, "0" has become
            // "00" and passes as one zero byte, while "ABC" has three digits and ends the call.
            if (text.isEmpty() || text.size() % 2 != 0) {
                qWarning() << "Conversion from string to bytes failed. Service not send.";
                // Frees the arguments already added before this one, which the early return would
                // otherwise leak.
                orv_service_args_destroy(&list);
                return;
            }
            const QByteArray bytes = QByteArray::fromHex(text.toUtf8());
            // Catches text of even length without any hexadecimal digit, such as "zz": fromHex
            // skips invalid characters and returns no bytes.
            if (bytes.isEmpty()) {
                qWarning() << "Data is empty. Service not send.";
                orv_service_args_destroy(&list);
                return;
            }
            orv_service_args_add_data(&list, bytes.constData(), size_t(bytes.size()));
            break;
        }
        default:
            // The argument is skipped with a warning, and the call goes ahead with the others.
            qWarning() << "Service cannot has an Impulsion as argument" << Q_FUNC_INFO;
            break;
        }
    }

    // With no arguments a null is passed in place of the address of an empty list.
    orv_service_call(agentName.toUtf8().constData(), serviceName.toUtf8().constData(),
                     list != nullptr ? &list : nullptr, nullptr);
    orv_service_args_destroy(&list);
}

void ServiceEffect::populateEditionArguments(SystemViewService* systemViewService)
{
    // Emptied before the check, so a null service also clears what an earlier choice left behind.
    // The arguments used by apply() stay as they are.
    _editionArguments.deleteAllItems();
    if (systemViewService == nullptr || systemViewService->service() == nullptr)
        return;
    QList<ServiceEffectArgument*> copies;
    for (ServiceArgument* argument : systemViewService->service()->argumentsAsReference()) {
        if (argument != nullptr)
            copies.append(new ServiceEffectArgument(argument));
    }
    // Added in one go after the loop, so the model receives the complete set instead of growing
    // item by item.
    _editionArguments.append(copies);
}

void ServiceEffect::copyArgumentsForEdition()
{
    _editionArguments.deleteAllItems();
    QList<ServiceEffectArgument*> copies;
    for (ServiceEffectArgument* argument : _arguments) {
        if (argument == nullptr || argument->argument() == nullptr)
            continue;
        // A new object that shares only the description, so editing its value leaves the original,
        // and thereby the prepared call, unchanged.
        auto* copy = new ServiceEffectArgument(argument->argument());
        copy->setvalue(argument->value());
        copies.append(copy);
    }
    _editionArguments.append(copies);
}

// Agent and service names come from the live objects, and each key is left out while its object is
// null. Arguments without description are exported too, unlike in the call.
QJsonObject ServiceEffect::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_TYPE, EffectType::instance().enumToKey(EffectType::SERVICE));
    json.insert(JSON_KEY_ORDER, order());
    if (_instance != nullptr)
        json.insert(JSON_KEY_AGENT, _instance->name());
    if (_systemViewService != nullptr)
        json.insert(JSON_KEY_SERVICE, _libraryServiceName());
    QJsonArray arguments;
    for (const ServiceEffectArgument* argument : _arguments) {
        if (argument != nullptr)
            arguments.append(argument->exportToJson());
    }
    json.insert(JSON_KEY_ARGUMENTS, arguments);
    return json;
}

// Absent names load as empty strings and an absent argument array as no arguments. The result
// needs setinstance and setsystemViewService before it can call anything.
Effect* ServiceEffect::loadFrom(const QJsonObject& json, QObject* parent)
{
    QList<ServiceEffectArgument*> arguments;
    const QJsonArray array = json.value(JSON_KEY_ARGUMENTS).toArray();
    for (const QJsonValue& element : array)
        arguments.append(ServiceEffectArgument::loadFrom(element.toObject()));

    auto* effect = new ServiceEffect(json.value(JSON_KEY_AGENT).toString(), json.value(JSON_KEY_SERVICE).toString(),
                                     arguments, parent);
    // Tells a missing order from an unreadable one: no key gives -1, a key whose value is not an
    // integer gives 0, and 3 stays 3.
    effect->setorder(json.contains(JSON_KEY_ORDER) ? json.value(JSON_KEY_ORDER).toInteger(0) : -1);
    return effect;
}
