/*
 * Keeps the services shown on a class instance in step with its class through undo commands that
 * store service names and JSON instead of service pointers. Each run asks the base class for the
 * instance again and does nothing when it is missing or of another type. Redo of the add and
 * rename commands first exports an agent service whose name collides, and undo rebuilds that
 * service from the saved export. The flag and the JSON are therefore valid only between a redo and
 * the undo that follows it. The remove command needs no such state.
 */
#include "classinstance_service_commands.h"

#include <QDebug>
#include <QJsonArray>

#include <cassert>

#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/servicecommon.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>

namespace {

// Called inside the member initialiser lists, so the asserts run before the base constructor
// receives the pointer. An assert in the constructor body would come too late for that.
SystemViewBaseInstance* s_classinstanceservice_checked(SystemViewClassInstance* instance)
{
    assert(instance != nullptr && "instance");
    assert(instance->systemView() != nullptr && "systemView");
    return instance;
}


/// The class instance behind @p instance, or null after a warning.
SystemViewClassInstance* s_classinstanceservice_asClassInstance(SystemViewBaseInstance* instance)
{
    // A null instance passes through without a message here; only an instance of the wrong type is
    // logged.
    if (instance == nullptr)
        return nullptr;
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    if (classInstance == nullptr)
        qWarning().noquote() << "Instance" << instance->uuid() << "is not a class instance";
    return classInstance;
}


/// The export of the service shown by @p entry; empty without service.
QJsonObject s_classinstanceservice_export(const SystemViewService* entry)
{
    // An entry without a service exports as an empty object, which the restore helper later turns
    // into a service that has the name but no arguments.
    return (entry->service() != nullptr) ? entry->service()->exportToJsonObject() : QJsonObject();
}


/**
 * @brief Re-creates the agent service @p name with the arguments of @p json:
 * a class-service entry of that name becomes it, or it is added to the instance.
 */
void s_classinstanceservice_restoreAgentService(SystemViewClassInstance* instance, const QString& name,
                                                const QJsonObject& json)
{
    auto* service = new Service(name);
    // Arguments are loaded only when the key holds an array. An empty or partial export is no
    // error and leaves the new service without arguments.
    const QJsonValue arguments = json.value(ServiceCommon::JSON_KEY_ARGUMENTS);
    if (arguments.isArray())
        service->loadArgumentsFromJson(arguments.toArray(), nullptr, QString());
    // A class-service entry of that name takes precedence and is switched to the new service in
    // place; adding is the fallback. When adding is refused, the service still belongs to this
    // function and has to be deleted here.
    if (SystemViewService* entry = instance->getSystemViewClassService(name))
        entry->changeService(service, true);
    else if (!instance->addAgentService(service))
        delete service;
}

} // namespace


// Service added ----------------------------------------------------------------------------

ClassInstanceServiceAddedCommand::ClassInstanceServiceAddedCommand(SystemViewClassInstance* instance,
                                                                   const QString& serviceName, QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceservice_checked(instance), parent)
    , _serviceName(serviceName)
{
}


ClassInstanceServiceAddedCommand::~ClassInstanceServiceAddedCommand() = default;


void ClassInstanceServiceAddedCommand::_undo()
{
    SystemViewClassInstance* classInstance = s_classinstanceservice_asClassInstance(getInstance());
    if (classInstance == nullptr)
        return;
    if (!_agentServiceReplaced)
    {
        // Redo found no agent service of this name, so the entry was added purely for the class
        // and can be dropped.
        classInstance->removeClassService(_serviceName);
        return;
    }
    s_classinstanceservice_restoreAgentService(classInstance, _serviceName, _agentServiceJson);
    _agentServiceReplaced = false;
    _agentServiceJson = QJsonObject();
}


void ClassInstanceServiceAddedCommand::_redo()
{
    SystemViewClassInstance* classInstance = s_classinstanceservice_asClassInstance(getInstance());
    if (classInstance == nullptr)
        return;
    // The agent service has to be looked up and exported before addClassService(), because that
    // call turns it into the class service and its own arguments could no longer be read. Each
    // redo takes a fresh export, so changes made to the agent service since an earlier undo are
    // kept.
    const SystemViewService* agentService = classInstance->getSystemViewAgentService(_serviceName);
    _agentServiceReplaced = (agentService != nullptr);
    _agentServiceJson = _agentServiceReplaced ? s_classinstanceservice_export(agentService) : QJsonObject();
    classInstance->addClassService(_serviceName);
}


// Service removed --------------------------------------------------------------------------

ClassInstanceServiceRemovedCommand::ClassInstanceServiceRemovedCommand(SystemViewClassInstance* instance,
                                                                       Service* classService, QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceservice_checked(instance), parent)
{
    assert(classService != nullptr && "service");
    // Only the name is kept, since the Service object may not outlive the library command that
    // removes it from the class.
    _serviceName = classService->name();
}


ClassInstanceServiceRemovedCommand::~ClassInstanceServiceRemovedCommand() = default;


void ClassInstanceServiceRemovedCommand::_undo()
{
    // Undo of a macro runs its commands in reverse, so the library command has already put the
    // service back into the class at this point.
    if (SystemViewClassInstance* classInstance = s_classinstanceservice_asClassInstance(getInstance()))
        classInstance->addClassService(_serviceName);
}


void ClassInstanceServiceRemovedCommand::_redo()
{
    if (SystemViewClassInstance* classInstance = s_classinstanceservice_asClassInstance(getInstance()))
        classInstance->removeClassService(_serviceName);
}


// Service renamed --------------------------------------------------------------------------

ClassInstanceUpdateServiceNameCommand::ClassInstanceUpdateServiceNameCommand(SystemViewClassInstance* instance,
                                                                             Service* classService,
                                                                             const QString& newName,
                                                                             QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceservice_checked(instance), parent)
    , _newName(newName)
{
    assert(classService != nullptr && "service");
    _oldName = classService->name();
    // Renaming "start" to "start" would change nothing, so the command marks itself obsolete and
    // an undo stack can discard it.
    setObsolete(_oldName == _newName);
}


ClassInstanceUpdateServiceNameCommand::~ClassInstanceUpdateServiceNameCommand() = default;


void ClassInstanceUpdateServiceNameCommand::_undo()
{
    if (!_agentServiceReplaced)
        return;
    SystemViewClassInstance* classInstance = s_classinstanceservice_asClassInstance(getInstance());
    if (classInstance == nullptr)
        return;
    // An agent service that already has the new name is left alone, which avoids a duplicate. The
    // saved state is cleared either way, and the next redo fills it again.
    if (classInstance->getSystemViewAgentService(_newName) == nullptr)
        s_classinstanceservice_restoreAgentService(classInstance, _newName, _agentServiceJson);
    _agentServiceReplaced = false;
    _agentServiceJson = QJsonObject();
}


void ClassInstanceUpdateServiceNameCommand::_redo()
{
    SystemViewClassInstance* classInstance = s_classinstanceservice_asClassInstance(getInstance());
    if (classInstance == nullptr)
        return;
    SystemViewService* agentService = classInstance->getSystemViewAgentService(_newName);
    _agentServiceReplaced = (agentService != nullptr);
    _agentServiceJson = _agentServiceReplaced ? s_classinstanceservice_export(agentService) : QJsonObject();
    // The export above must come first, as the entry may no longer be readable once it is removed.
    // The rename itself is not done here; this only frees the new name on the instance.
    if (agentService != nullptr)
        classInstance->removeSystemViewService(agentService);
}
