#include "systemviewservice.h"

#include <QJSEngine>

#include <cassert>
#include <functional>
#include <utility>

#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewfollowers_p.h>

const QString SystemViewService::SEPARATOR = QStringLiteral(".");

/// The view services showing one library service (see SystemViewFollowers).
class SystemViewServiceFollowers
    : public SystemViewFollowers<SystemViewService, &SystemViewService::_followerIndex>
{
public:
    explicit SystemViewServiceFollowers(Service* service)
        : SystemViewFollowers(service)
    {
        connect(service, &QObject::destroyed, this,
                [this]() { tell(std::mem_fn(&SystemViewService::_onServiceDestroyed)); });
        connect(service, &Service::nameChanged, this,
                [this]() { tell(std::mem_fn(&SystemViewService::_updateInstanceServiceName)); });
        connect(&service->argumentsAsReference(), &AbstractZqCustomItemListModel::countChanged, this,
                [this]() { tell(std::mem_fn(&SystemViewService::argumentsCountChanged)); });
    }

    static SystemViewServiceFollowers* of(Service* service, bool create)
    {
        return SystemViewFollowers::of<SystemViewServiceFollowers>(service, create);
    }
};


SystemViewService::SystemViewService(SystemViewClassInstance* classInstance, Service* service, bool ownsService,
                                     QObject* parent)
    : QObject(parent)
    , _ownsService(ownsService)
{
    assert(classInstance != nullptr && "classInstance");
    assert(service != nullptr && "service");
    // The engine never deletes an object that has a parent (the instance, for every service it shows).
    if (parent == nullptr)
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // The instance's service name follows the instance and the service: it is
    // brought up to date before each of them is announced. Nothing is announced here: nothing can be
    // connected to a service still being made, and a view makes tens of thousands of them at load.
    _attachclassInstance(classInstance);
    _attachservice(service);
    _refreshInstanceServiceName();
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
        SystemViewServiceFollowers::of(_service, false)->remove(this);
        if (_ownsService)
            delete _service;
    }
    _attachservice(service);
    _updateInstanceServiceName();
    Q_EMIT serviceChanged();
    Q_EMIT nameChanged();
    Q_EMIT argumentsCountChanged();
}


void SystemViewService::_attachservice(Service* service)
{
    _service = service;
    if (_service != nullptr)
        SystemViewServiceFollowers::of(_service, true)->add(this);
}


void SystemViewService::_setclassInstance(SystemViewClassInstance* classInstance)
{
    if (_classInstance == classInstance)
        return;
    if (_watchesClassInstance) {
        disconnect(_classInstance, &QObject::destroyed, this, &SystemViewService::_onClassInstanceDestroyed);
        disconnect(_classInstance, &SystemViewBaseInstance::nameChanged, this,
                   &SystemViewService::_updateInstanceServiceName);
    }
    _attachclassInstance(classInstance);
    _updateInstanceServiceName();
    Q_EMIT classInstanceChanged();
}


void SystemViewService::_attachclassInstance(SystemViewClassInstance* classInstance)
{
    _classInstance = classInstance;
    // An instance showing its own services (their parent) tells them of its renames itself, and deletes them
    // before it goes: no connections then, a large view has tens of thousands of services.
    _watchesClassInstance = (_classInstance != nullptr) && (_classInstance != parent());
    if (_watchesClassInstance) {
        connect(_classInstance, &QObject::destroyed, this, &SystemViewService::_onClassInstanceDestroyed);
        connect(_classInstance, &SystemViewBaseInstance::nameChanged, this,
                &SystemViewService::_updateInstanceServiceName);
    }
}


const QString& SystemViewService::instanceServiceName() const
{
    if (!_instanceServiceNameJoined) {
        _instanceServiceName = _instanceName + SEPARATOR + _serviceName;
        _instanceServiceNameJoined = true;
    }
    return _instanceServiceName;
}


void SystemViewService::_updateInstanceServiceName()
{
    if (_refreshInstanceServiceName())
        Q_EMIT instanceServiceNameChanged();
    Q_EMIT nameChanged();
}


bool SystemViewService::_refreshInstanceServiceName()
{
    if ((_classInstance != nullptr) && (_service != nullptr)) {
        QString instanceName = _classInstance->name();
        QString serviceName = _service->name();
        // The name was never set while it is still empty: a joined name holds at least the separator. Each
        // call follows a change of one of the two names (a rename, another service), so the joined name
        // changed exactly when one of them did.
        const bool hadName = !_instanceServiceNameJoined || !_instanceServiceName.isEmpty();
        if (!hadName || (instanceName != _instanceName) || (serviceName != _serviceName)) {
            _instanceName = std::move(instanceName);
            _serviceName = std::move(serviceName);
            _instanceServiceName.clear();
            _instanceServiceNameJoined = false;
            return true;
        }
    }
    return false;
}


void SystemViewService::_onClassInstanceDestroyed()
{
    _classInstance = nullptr;
    _watchesClassInstance = false;
    _updateInstanceServiceName();
    Q_EMIT classInstanceChanged();
}


void SystemViewService::_onServiceDestroyed()
{
    // The followers go with the service.
    _service = nullptr;
    _followerIndex = -1;
    _updateInstanceServiceName();
    Q_EMIT serviceChanged();
    Q_EMIT nameChanged();
    Q_EMIT argumentsCountChanged();
}
