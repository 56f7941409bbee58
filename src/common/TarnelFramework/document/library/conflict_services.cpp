// Service and service argument conflicts.

#include "conflict.h"

#include <QJsonValue>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict_p.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

namespace {

// The name an agent-side JSON object carries, empty when it has none.
QString s_conflictServicesJsonName(const QJsonObject& json, const QString& key)
{
    const QJsonValue name = json.value(key);
    return name.isString() ? name.toString() : QString();
}

// The explanation of the differences between the arguments at one position.
QString s_conflictServicesPositionText(Service* originalService, ServiceArgument* originalArgument,
                                       ServiceArgument* divergentArgument)
{
    IOValueType& valueTypes = IOValueType::instance();
    return ServiceConflict::tr("Service %1 -- Argument expected: %2 (%3) -- Argument found: %4 (%5)")
        .arg(originalService->name(), originalArgument->name(), valueTypes.enumToString(originalArgument->valueType()),
             divergentArgument->name(), valueTypes.enumToString(divergentArgument->valueType()));
}

} // namespace


ServiceConflict::ServiceConflict(Service* originalService, Service* divergentService,
                                 const QJsonObject& divergentJson, QObject* parent)
    : Conflict(parent)
{
    _setoriginalService(originalService);
    _setdivergentService(divergentService);
    assert((_originalService || _divergentService) && "_originalService || _divergentService");
    if (_divergentService != nullptr)
        setdivergentJson(divergentJson);
    setsection(tr("Services"));
    if (_originalService != nullptr)
        setexplanation(tr("Service %1 does not exist in the agent").arg(_originalService->name()));
    else
        setexplanation(tr("Service %1 does not exist in the class").arg(_divergentService->name()));
}


ServiceConflict::~ServiceConflict()
{
    Service* divergent = _divergentService;
    _setoriginalService(nullptr);
    _setdivergentService(nullptr);
    if (ownsDivergentService)
        delete divergent;
}


void ServiceConflict::setdivergentJson(const QJsonObject& value)
{
    if (_divergentJson == value)
        return;
    _divergentJson = value;
    Q_EMIT divergentJsonChanged();
}


void ServiceConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    if (_originalService != nullptr) {
        handler.deleteService(systemClass, _originalService);
        return;
    }
    if (!s_conflictServicesJsonName(_divergentJson, ServiceCommon::JSON_KEY_NAME).isEmpty())
        handler.createServiceFromJson(systemClass, _divergentJson);
}


void ServiceConflict::_setoriginalService(Service* service)
{
    ConflictInternal::trackPointer(this, _originalService, service, &ServiceConflict::_onoriginalServiceDestroyed,
                                   &ServiceConflict::originalServiceChanged);
}


void ServiceConflict::_setdivergentService(Service* service)
{
    ConflictInternal::trackPointer(this, _divergentService, service, &ServiceConflict::_ondivergentServiceDestroyed,
                                   &ServiceConflict::divergentServiceChanged);
}


void ServiceConflict::_onoriginalServiceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _originalService, &ServiceConflict::originalServiceChanged);
}


void ServiceConflict::_ondivergentServiceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _divergentService, &ServiceConflict::divergentServiceChanged);
}


// Service arguments -------------------------------------------------------------

ServiceArgumentConflict::ServiceArgumentConflict(Service* originalService, ServiceArgument* originalArgument,
                                                 Service* divergentService, ServiceArgument* divergentArgument,
                                                 const QJsonObject& divergentJson, QObject* parent)
    : ServiceConflict(originalService, divergentService, divergentJson, parent)
{
    _setoriginalArgument(originalArgument);
    _setdivergentArgument(divergentArgument);
    assert((_originalArgument || _divergentArgument) && "_originalArgument || _divergentArgument");
    const QString serviceName = (originalService != nullptr) ? originalService->name() : QString();
    IOValueType& valueTypes = IOValueType::instance();
    if (_originalArgument != nullptr)
        setexplanation(tr("Service %1 is missing an argument : %2 (%3)")
                           .arg(serviceName, _originalArgument->name(),
                                valueTypes.enumToString(_originalArgument->valueType())));
    else
        setexplanation(tr("Service %1 has an extra argument : %2 (%3)")
                           .arg(serviceName, _divergentArgument->name(),
                                valueTypes.enumToString(_divergentArgument->valueType())));
}


ServiceArgumentConflict::~ServiceArgumentConflict()
{
    ServiceArgument* divergent = _divergentArgument;
    _setoriginalArgument(nullptr);
    _setdivergentArgument(nullptr);
    delete divergent;
}


void ServiceArgumentConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    if (originalService() == nullptr) {
        ConflictInternal::warnNothingApplied("ServiceArgumentConflict::apply", "the service");
        return;
    }
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    if (_originalArgument != nullptr) {
        handler.deleteServiceArgument(systemClass, originalService(), _originalArgument);
        return;
    }
    const QJsonObject& json = divergentJson();
    if (json.contains(ServiceArgument::JSON_KEY_NAME) && json.contains(ServiceArgument::JSON_KEY_TYPE)
        && !s_conflictServicesJsonName(json, ServiceArgument::JSON_KEY_NAME).isEmpty())
        handler.createServiceArgumentFromJson(systemClass, originalService(), json);
}


void ServiceArgumentConflict::_setoriginalArgument(ServiceArgument* argument)
{
    ConflictInternal::trackPointer(this, _originalArgument, argument,
                                   &ServiceArgumentConflict::_onoriginalArgumentDestroyed,
                                   &ServiceArgumentConflict::originalArgumentChanged);
}


void ServiceArgumentConflict::_setdivergentArgument(ServiceArgument* argument)
{
    ConflictInternal::trackPointer(this, _divergentArgument, argument,
                                   &ServiceArgumentConflict::_ondivergentArgumentDestroyed,
                                   &ServiceArgumentConflict::divergentArgumentChanged);
}


void ServiceArgumentConflict::_onoriginalArgumentDestroyed(QObject* object)
{
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _originalArgument, &ServiceArgumentConflict::originalArgumentChanged);
}


void ServiceArgumentConflict::_ondivergentArgumentDestroyed(QObject* object)
{
    Q_UNUSED(object)
    ConflictInternal::forgetPointer(this, _divergentArgument, &ServiceArgumentConflict::divergentArgumentChanged);
}


ServiceArgumentNameConflict::ServiceArgumentNameConflict(Service* originalService, ServiceArgument* originalArgument,
                                                         Service* divergentService,
                                                         ServiceArgument* divergentArgument, QObject* parent)
    : ServiceArgumentConflict(originalService, originalArgument, divergentService, divergentArgument, QJsonObject(),
                              parent)
{
    assert((originalService && originalArgument && divergentArgument)
           && "_originalService && _originalArgument && _divergentArgument");
    setexplanation(s_conflictServicesPositionText(originalService, originalArgument, divergentArgument));
    setparameter(tr("Name"));
}


ServiceArgumentNameConflict::~ServiceArgumentNameConflict() = default;


void ServiceArgumentNameConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    if ((originalService() == nullptr) || (originalArgument() == nullptr) || (divergentArgument() == nullptr)) {
        ConflictInternal::warnNothingApplied("ServiceArgumentNameConflict::apply", "the argument");
        return;
    }
    SystemDocumentHandler::instance().updateServiceArgumentName(systemClass, originalService(), originalArgument(),
                                                                divergentArgument()->name());
}


QUrl ServiceArgumentNameConflict::getBlockUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ParameterBlock.qml"));
}


ServiceArgumentValueTypeConflict::ServiceArgumentValueTypeConflict(Service* originalService,
                                                                   ServiceArgument* originalArgument,
                                                                   Service* divergentService,
                                                                   ServiceArgument* divergentArgument,
                                                                   QObject* parent)
    : ServiceArgumentConflict(originalService, originalArgument, divergentService, divergentArgument, QJsonObject(),
                              parent)
{
    assert((originalService && originalArgument && divergentArgument)
           && "_originalService && _originalArgument && _divergentArgument");
    setexplanation(s_conflictServicesPositionText(originalService, originalArgument, divergentArgument));
    setparameter(tr("Type"));
}


ServiceArgumentValueTypeConflict::~ServiceArgumentValueTypeConflict() = default;


void ServiceArgumentValueTypeConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    if ((originalService() == nullptr) || (originalArgument() == nullptr) || (divergentArgument() == nullptr)) {
        ConflictInternal::warnNothingApplied("ServiceArgumentValueTypeConflict::apply", "the argument");
        return;
    }
    SystemDocumentHandler::instance().updateServiceArgumentValueType(systemClass, originalService(),
                                                                     originalArgument(),
                                                                     divergentArgument()->valueType());
}


QUrl ServiceArgumentValueTypeConflict::getBlockUrl() const
{
    return QUrl(QStringLiteral("qrc:/qml/Conflicts/Blocks/ParameterBlock.qml"));
}
