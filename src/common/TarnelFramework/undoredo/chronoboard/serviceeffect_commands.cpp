/*
 * Two undoable commands work on the service effects of an event: one adds an effect, the other
 * rewrites an existing one. They keep order ids, names and values between runs rather than
 * pointers into the document, so every run looks its objects up again. In the update command a
 * redo goes through _apply, which records the former state before writing, and an undo writes that
 * state back and ends in _undoArguments. Both directions start from _target, and both go from
 * agent to service to arguments, because each is found through the one before it.
 */
#include "serviceeffect_commands.h"

#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/undoredo/chronoboard/agentnames_p.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

// AddServiceEffectCommand -----------------------------------------------------------------

AddServiceEffectCommand::AddServiceEffectCommand(qint64 eventOrderId, const QString& agentName,
                                                 const QString& serviceName,
                                                 const QList<ServiceEffectArgument*>& arguments, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _agentName(agentName)
    , _serviceName(serviceName)
    , _arguments(arguments)
{
}

AddServiceEffectCommand::~AddServiceEffectCommand()
{
    // The list holds the originals handed to the constructor. The effects made by _redo have their
    // own objects, so deleting these leaves them untouched, and qDeleteAll accepts null entries.
    qDeleteAll(_arguments);
}

void AddServiceEffectCommand::_redo()
{
    // The effect takes over its arguments: it gets copies, the command keeps its own.
    QList<ServiceEffectArgument*> copies;
    // The member list shares its data with the caller's list until one of them is modified;
    // std::as_const keeps the loop from detaching it.
    for (const ServiceEffectArgument* argument : std::as_const(_arguments)) {
        // Null entries are dropped, so the effect can get fewer arguments than the command holds:
        // three entries with one null give two copies.
        if (argument == nullptr)
            continue;
        // Only the name and the value are carried over; the copy is built from the name, not from
        // a library argument.
        auto* copy = new ServiceEffectArgument(argument->argumentName());
        copy->setvalue(argument->value());
        copies.append(copy);
    }
    // The order is taken anew at every redo, so that _undo removes the effect made by the latest
    // run and not one from an earlier run.
    _order = TarnelInternal::chronoboardForChange().doAddServiceEffect(_eventOrderId, _agentName, _serviceName, copies);
}

void AddServiceEffectCommand::_undo()
{
    // When the event no longer exists there is no effect to remove, and the undo does nothing.
    if (Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId))
        event->removeEffect(_order);
}

// UpdateServiceEffectCommand ----------------------------------------------------------------

UpdateServiceEffectCommand::UpdateServiceEffectCommand(qint64 eventOrderId, qint64 effectOrder,
                                                       const QString& agentName, const QString& serviceName,
                                                       const QList<QVariant>& argumentValues, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _effectOrder(effectOrder)
    , _agentName(agentName)
    , _serviceName(serviceName)
    , _argumentValues(argumentValues)
{
}

// Nothing to free here, unlike in the add command: the members are ids, names, flags and values.
UpdateServiceEffectCommand::~UpdateServiceEffectCommand() = default;

void UpdateServiceEffectCommand::_redo()
{
    _apply(_agentName, _serviceName, _argumentValues, true);
}

// A non-null result guarantees that *view is non-null too, which is why callers test only the
// returned effect. *view is written on every path.
ServiceEffect* UpdateServiceEffectCommand::_target(SystemView** view) const
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    // The cast also gives null when the effect at that order is of another type, so such an effect
    // is left alone.
    auto* effect = (event != nullptr) ? qobject_cast<ServiceEffect*>(event->getEffect(_effectOrder)) : nullptr;
    *view = (effect != nullptr) ? TarnelInternal::chronoboardCurrentView() : nullptr;
    return (*view != nullptr) ? effect : nullptr;
}

// Names come back first, then the agent link, the service link and the arguments. A former link
// whose name no longer resolves ends the undo at that step.
void UpdateServiceEffectCommand::_undo()
{
    SystemView* view = nullptr;
    ServiceEffect* effect = _target(&view);
    if (effect == nullptr)
        return;
    effect->setagentName(_previousAgentName);
    effect->setserviceName(_previousServiceName);
    SystemViewClassInstance* agent = nullptr;
    // No link before the redo means that a link set by the redo has to be cleared, not looked up.
    if (!_previousAgentLinked) {
        effect->setinstance(nullptr);
    } else {
        agent = TarnelInternal::chronoboardAgentNamed(view, _previousAgentName);
        if (agent == nullptr)
            return;
        effect->setinstance(agent);
    }
    if (!_previousServiceLinked) {
        effect->setsystemViewService(nullptr);
    } else {
        // The service is searched on the agent found just above, so the agent has to be handled
        // first.
        SystemViewService* service = (agent != nullptr) ? agent->getSystemViewService(_previousServiceName) : nullptr;
        if (service == nullptr)
            return;
        effect->setsystemViewService(service);
    }
    // This has to come last: it reads the service link of the effect, which was restored only now.
    _undoArguments(effect);
}

void UpdateServiceEffectCommand::_undoArguments(ServiceEffect* effect)
{
    // The previous arguments come back as they were, each tied again to the library
    // argument of its name when it was tied to one.
    const SystemViewService* service = effect->systemViewService();
    Service* description = (service != nullptr) ? service->service() : nullptr;
    QList<ServiceEffectArgument*> arguments;
    // Both lists were filled in the same loop of _apply, so one index gives the name and the value
    // of the same argument.
    for (qsizetype index = 0; index < _previousArguments.size(); ++index) {
        const PreviousArgument& previous = _previousArguments.at(index);
        auto* argument = new ServiceEffectArgument(previous.name);
        // The stored name and the library name may differ: an argument stored as "a" and tied to
        // "b" is created as "a" and tied to "b" again.
        if (previous.linked && (description != nullptr))
            if (ServiceArgument* found = description->getArgument(previous.argumentName))
                argument->setargument(found);
        argument->setvalue(_previousArgumentValues.value(index));
        arguments.append(argument);
    }
    effect->argumentsAsReference().deleteAllItems();
    effect->argumentsAsReference().append(arguments);
}

// Works in two phases: record the present state when asked to, then write names, links and
// arguments. Each failed lookup returns at once and keeps what was written before it.
void UpdateServiceEffectCommand::_apply(const QString& agentName, const QString& serviceName,
                                        const QList<QVariant>& argumentValues, bool takePrevious)
{
    SystemView* view = nullptr;
    ServiceEffect* effect = _target(&view);
    if (effect == nullptr)
        return;
    if (takePrevious) {
        _previousAgentName = TarnelInternal::chronoboardNameOf(effect->instance(), effect->agentName());
        // The name of the linked service wins over the stored one, because _undo looks the service
        // up by this name.
        _previousServiceName =
            (effect->systemViewService() != nullptr) ? effect->systemViewService()->name() : effect->serviceName();
        // Without clearing, a second redo would append to the first record: two arguments would
        // become four entries.
        _previousArgumentValues.clear();
        _previousArguments.clear();
        for (const ServiceEffectArgument* argument : effect->argumentsAsReference()) {
            _previousArgumentValues.append(argument->value());
            const ServiceArgument* library = argument->argument();
            _previousArguments.append(
                {argument->argumentName(), (library != nullptr) ? library->name() : QString(), library != nullptr});
        }
        // The flags let _undo tell "was not linked" from "was linked to something that can't be
        // found now"; a name alone can't show that.
        _previousAgentLinked = (effect->instance() != nullptr);
        _previousServiceLinked = (effect->systemViewService() != nullptr);
    }
    // The names are written before any lookup, so they are stored even when the agent does not
    // resolve.
    effect->setagentName(agentName);
    effect->setserviceName(serviceName);
    SystemViewClassInstance* agent = TarnelInternal::chronoboardAgentNamed(view, agentName);
    if (agent == nullptr)
        return;
    effect->setinstance(agent);
    SystemViewService* service = agent->getSystemViewService(serviceName);
    if (service == nullptr)
        return;
    effect->setsystemViewService(service);
    Service* description = service->service();
    // A service without a description gives no argument list to build from, so the effect keeps
    // its present arguments.
    if (description == nullptr)
        return;
    QList<ServiceEffectArgument*> arguments;
    const QList<ServiceArgument*>& libraryArguments = description->argumentsAsReference().toList();
    // The library decides the number of arguments. With three library arguments and four values,
    // the fourth value is never read.
    for (qsizetype index = 0; index < libraryArguments.size(); ++index) {
        auto* argument = new ServiceEffectArgument(libraryArguments.at(index));
        // Fewer values than arguments (the service changed since): the others keep
        // their type's default value, as a new argument does.
        if (index < argumentValues.size())
            argument->setvalue(argumentValues.at(index));
        arguments.append(argument);
    }
    // The old arguments go only once the new list is complete, and after the last early return, so
    // no failed lookup leaves the effect without arguments.
    effect->argumentsAsReference().deleteAllItems();
    effect->argumentsAsReference().append(arguments);
}
