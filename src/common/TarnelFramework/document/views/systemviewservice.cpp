#include "systemviewservice.h"

#include <QJSEngine>

#include <cassert>

#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>

const QString SystemViewService::SEPARATOR = QStringLiteral(".");


SystemViewService::SystemViewService(SystemViewClassInstance* classInstance, Service* service, bool ownsService,
                                     QObject* parent)
    : QObject(parent)
    , _ownsService(ownsService)
{
    assert(classInstance != nullptr && "classInstance");
    assert(service != nullptr && "service");
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // The instance's service name follows the instance and the service: it is
    // brought up to date before each of them is announced.
    _setclassInstance(classInstance);
    _setservice(service);
}


SystemViewService::~SystemViewService()
{
    _setclassInstance(nullptr);
    _setservice(nullptr);
}


QString SystemViewService::name() const
{
    return (_service != nullptr) ? _service->name() : QString();
}


qsizetype SystemViewService::argumentsCount() const
{
    return (_service != nullptr) ? _service->argumentsAsReference().count() : 0;
}


QJsonObject SystemViewService::toJson() const
{
    return (_service != nullptr) ? _service->exportToJsonObject() : QJsonObject();
}


void SystemViewService::changeService(Service* service, bool ownsService)
{
    _setservice(service);
    setownsService(ownsService);
}


void SystemViewService::setownsService(bool ownsService)
{
    if (_ownsService == ownsService)
        return;
    _ownsService = ownsService;
    Q_EMIT isAgentServiceChanged();
}


void SystemViewService::_setservice(Service* service)
{
    if (_service == service)
        return;
    if (_service != nullptr) {
        disconnect(_service, nullptr, this, nullptr);
        disconnect(&_service->argumentsAsReference(), nullptr, this, nullptr);
        if (_ownsService)
            delete _service;
    }
    _service = service;
    if (_service != nullptr) {
        connect(_service, &QObject::destroyed, this, &SystemViewService::_onServiceDestroyed);
        connect(_service, &Service::nameChanged, this, &SystemViewService::_updateInstanceServiceName);
        connect(&_service->argumentsAsReference(), &AbstractZqCustomItemListModel::countChanged, this,
                &SystemViewService::argumentsCountChanged);
    }
    _updateInstanceServiceName();
    Q_EMIT serviceChanged();
    Q_EMIT nameChanged();
    Q_EMIT argumentsCountChanged();
}


void SystemViewService::_setclassInstance(SystemViewClassInstance* classInstance)
{
    if (_classInstance == classInstance)
        return;
    if (_classInstance != nullptr) {
        disconnect(_classInstance, &QObject::destroyed, this, &SystemViewService::_onClassInstanceDestroyed);
        disconnect(_classInstance, &SystemViewBaseInstance::nameChanged, this,
                   &SystemViewService::_updateInstanceServiceName);
    }
    _classInstance = classInstance;
    if (_classInstance != nullptr) {
        connect(_classInstance, &QObject::destroyed, this, &SystemViewService::_onClassInstanceDestroyed);
        connect(_classInstance, &SystemViewBaseInstance::nameChanged, this,
                &SystemViewService::_updateInstanceServiceName);
    }
    _updateInstanceServiceName();
    Q_EMIT classInstanceChanged();
}


void SystemViewService::_updateInstanceServiceName()
{
    if ((_classInstance != nullptr) && (_service != nullptr)) {
        const QString instanceServiceName =
            QStringLiteral("%1%2%3").arg(_classInstance->name(), SEPARATOR, _service->name());
        if (instanceServiceName != _instanceServiceName) {
            _instanceServiceName = instanceServiceName;
            Q_EMIT instanceServiceNameChanged();
        }
    }
    Q_EMIT nameChanged();
}


void SystemViewService::_onClassInstanceDestroyed()
{
    _classInstance = nullptr;
    _updateInstanceServiceName();
    Q_EMIT classInstanceChanged();
}


void SystemViewService::_onServiceDestroyed()
{
    _service = nullptr;
    _updateInstanceServiceName();
    Q_EMIT serviceChanged();
    Q_EMIT nameChanged();
    Q_EMIT argumentsCountChanged();
}
