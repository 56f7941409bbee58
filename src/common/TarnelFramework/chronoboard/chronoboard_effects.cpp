// The editing of the effects and conditions of events: the public methods that push
// one undo command each, and the do...() changes that the commands run.

#include "chronoboard.h"

#include <QDebug>

#include <TarnelFramework/chronoboard/condition.h>
#include <TarnelFramework/chronoboard/effect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/chronoboard/agentonoffeffect/updateagentonoffeffectcommand.h>
#include <TarnelFramework/undoredo/chronoboard/conditionupdate_commands.h>
#include <TarnelFramework/undoredo/chronoboard/effectcondition_commands.h>
#include <TarnelFramework/undoredo/chronoboard/iopeffect/updateiopeffectcommand.h>
#include <TarnelFramework/undoredo/chronoboard/mappingeffect/updatemappingeffectcommand.h>
#include <TarnelFramework/undoredo/chronoboard/serviceeffect_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

// The current system view, or null with a warning: effects are tied to its agents.
SystemView* s_chronoboardEffectsView()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The document is tested first, so with none open currentSystemView() is not called and the
    // result is simply null.
    SystemView* view = (handler.document() != nullptr) ? handler.currentSystemView() : nullptr;
    if (view == nullptr)
        qWarning() << "No current system view: the effect is not added";
    return view;
}

// The agent of @p view named @p name; none for an empty or unknown name.
SystemViewClassInstance* s_chronoboardEffectsAgent(SystemView* view, const QString& name)
{
    // A blank effect carries an empty agent name, which gives null here without a lookup. The view
    // itself is not tested: callers must return on a null view before they get here.
    return name.isEmpty() ? nullptr : view->getAgentByName(name);
}

// The IO of @p agent (may be null) of that sub-type and name, or null.
SystemViewBaseIO* s_chronoboardEffectsIO(SystemViewClassInstance* agent, SystemViewIOSubType::Value subType,
                                         const QString& name)
{
    // The null test lets callers pass the result of the agent lookup straight on: when the agent
    // is not found, its IO is null too.
    return (agent != nullptr) ? agent->getIO(subType, name, false) : nullptr;
}

} // namespace

// The command gets only the event's order id and blank names and value. With a blank agent name
// doAddIOPEffect() finds neither agent nor input, so the effect starts unbound until
// updateIOPEffect() names them.
void Chronoboard::createEmptyIOPEffect(Event* event)
{
    // The calls in these files pass the number of new instances first and of new effects or
    // conditions second. The test comes before the push, so a refused addition leaves no undo step
    // behind.
    if ((event != nullptr) && _fitsBounds(0, 1))
        UndoRedo::instance().push(new AddIOPEffectCommand(event->orderId(), QString(), QString(), QVariant()));
}

void Chronoboard::createEmptyAgentOnOffEffect(Event* event)
{
    if ((event != nullptr) && _fitsBounds(0, 1))
        UndoRedo::instance().push(new AddAgentOnOffEffectCommand(event->orderId(), QString(), false));
}

// A mapping has two ends, so four names start blank: the agent and its input, then the other agent
// and its output. The order is the one doAddMappingEffect() takes them in.
void Chronoboard::createEmptyMappingEffect(Event* event)
{
    if ((event != nullptr) && _fitsBounds(0, 1))
        UndoRedo::instance().push(
            new AddMappingEffectCommand(event->orderId(), QString(), QString(), QString(), QString(), false));
}

void Chronoboard::createEmptyServiceEffect(Event* event)
{
    if ((event != nullptr) && _fitsBounds(0, 1))
        UndoRedo::instance().push(new AddServiceEffectCommand(event->orderId(), QString(), QString(), {}));
}

// The command is given order ids and names instead of the pointers, since an undo or redo can run
// long after these objects were replaced. All four pointers are needed to read them, so this
// method cannot set an effect back to having no agent or service.
void Chronoboard::updateServiceEffect(Event* event, Effect* effect, SystemViewClassInstance* instance,
                                      SystemViewService* service, QList<QVariant> args)
{
    if ((event == nullptr) || (effect == nullptr) || (instance == nullptr) || (service == nullptr))
        return;
    UndoRedo::instance().push(
        new UpdateServiceEffectCommand(event->orderId(), effect->order(), instance->name(), service->name(), args));
}

// The value goes into the command as it is: neither its type nor its range is compared with the
// input here.
void Chronoboard::updateIOPEffect(Event* event, Effect* effect, SystemViewClassInstance* instance,
                                  SystemViewBaseIO* input, QVariant value)
{
    if ((event == nullptr) || (effect == nullptr) || (instance == nullptr) || (input == nullptr))
        return;
    UndoRedo::instance().push(
        new UpdateIOPEffectCommand(event->orderId(), effect->order(), instance->name(), input->name(), value));
}

void Chronoboard::updateAgentOnOffEffect(Event* event, Effect* effect, SystemViewClassInstance* instance, bool on)
{
    if ((event == nullptr) || (effect == nullptr) || (instance == nullptr))
        return;
    UndoRedo::instance().push(
        new UpdateAgentOnOffEffectCommand(event->orderId(), effect->order(), instance->name(), on));
}

// Both ends must be complete, so a half-chosen mapping pushes nothing and the effect keeps its
// former state. Whether the two agents differ is not tested.
void Chronoboard::updateMappingEffect(Event* event, Effect* effect, SystemViewClassInstance* instance,
                                      SystemViewBaseIO* input, SystemViewClassInstance* otherInstance,
                                      SystemViewBaseIO* otherOutput, bool map)
{
    if ((event == nullptr) || (effect == nullptr) || (instance == nullptr) || (input == nullptr)
        || (otherInstance == nullptr) || (otherOutput == nullptr))
        return;
    UndoRedo::instance().push(new UpdateMappingEffectCommand(event->orderId(), effect->order(), instance->name(),
                                                             input->name(), otherInstance->name(),
                                                             otherOutput->name(), map));
}

// A condition is addressed like an effect, by the event's order id and its own order within that
// event. The operator is not checked against the type of the value.
void Chronoboard::updateValueCondition(Event* event, Condition* condition, SystemViewClassInstance* instance,
                                       SystemViewBaseIO* input, Operator::Value valueOperator, QVariant value)
{
    if ((event == nullptr) || (condition == nullptr) || (instance == nullptr) || (input == nullptr))
        return;
    UndoRedo::instance().push(new UpdateValueConditionCommand(event->orderId(), condition->order(), instance->name(),
                                                              input->name(), valueOperator, value));
}

void Chronoboard::updateAgentCondition(Event* event, Condition* condition, SystemViewClassInstance* instance, bool on)
{
    if ((event == nullptr) || (condition == nullptr) || (instance == nullptr))
        return;
    UndoRedo::instance().push(
        new UpdateAgentConditionCommand(event->orderId(), condition->order(), instance->name(), on));
}

// Turns the stored names back into objects of the current system view. An agent that is found
// while its input is not still gives an effect, with that agent and a null input. The result is
// the order of the new effect, or 0 when the event or the view is missing.
qint64 Chronoboard::doAddIOPEffect(qint64 eventId, const QString& agentName, const QString& inputName,
                                   const QVariant& value)
{
    Event* event = getEvent(eventId);
    // The event is looked up first, so a missing event returns 0 without the warning about the
    // view, which would be misleading then.
    SystemView* view = (event != nullptr) ? s_chronoboardEffectsView() : nullptr;
    if (view == nullptr)
        return 0;
    SystemViewClassInstance* agent = s_chronoboardEffectsAgent(view, agentName);
    return event->addIOPEffect(agent, s_chronoboardEffectsIO(agent, SystemViewIOSubType::INPUT, inputName), value);
}

qint64 Chronoboard::doAddAgentOnOffEffect(qint64 eventId, const QString& agentName, bool on)
{
    Event* event = getEvent(eventId);
    SystemView* view = (event != nullptr) ? s_chronoboardEffectsView() : nullptr;
    if (view == nullptr)
        return 0;
    return event->addAgentOnOffEffect(s_chronoboardEffectsAgent(view, agentName), on);
}

// Takes over the argument objects: they are either deleted here or handed to the event, so the
// caller must not use or delete them after the call, even when it returns 0.
qint64 Chronoboard::doAddServiceEffect(qint64 eventId, const QString& agentName, const QString& serviceName,
                                       QList<ServiceEffectArgument*> arguments)
{
    Event* event = getEvent(eventId);
    SystemView* view = (event != nullptr) ? s_chronoboardEffectsView() : nullptr;
    if (view == nullptr) {
        // No effect will hold the arguments on this path, so they would leak without this.
        qDeleteAll(arguments);
        return 0;
    }
    SystemViewClassInstance* agent = s_chronoboardEffectsAgent(view, agentName);
    SystemViewService* service = (agent != nullptr) ? agent->getSystemViewService(serviceName) : nullptr;
    // Both the view's service and the service behind it are needed, because the argument
    // definitions are looked up on the latter.
    if ((service != nullptr) && (service->service() != nullptr)) {
        // Each argument arrives knowing its definition only by name, and is tied here to the
        // definition in the library service. This must come before the event gets the list. Null
        // entries are skipped but stay in the list.
        for (ServiceEffectArgument* argument : std::as_const(arguments))
            if (argument != nullptr)
                argument->setargument(service->service()->getArgument(argument->argumentName()));
        return event->addServiceEffect(agent, service, arguments);
    }
    // With the service unresolved the agent is dropped as well, even if it was found, unlike in
    // doAddIOPEffect(). The arguments are kept, but without being tied to a definition.
    return event->addServiceEffect(nullptr, nullptr, arguments);
}

qint64 Chronoboard::doAddMappingEffect(qint64 eventId, const QString& agentName, const QString& inputName,
                                       const QString& otherAgentName, const QString& otherOutputName, bool map)
{
    Event* event = getEvent(eventId);
    SystemView* view = (event != nullptr) ? s_chronoboardEffectsView() : nullptr;
    if (view == nullptr)
        return 0;
    SystemViewClassInstance* agent = s_chronoboardEffectsAgent(view, agentName);
    SystemViewClassInstance* otherAgent = s_chronoboardEffectsAgent(view, otherAgentName);
    // Each IO is searched for on its own agent: an input on the receiving side, an output on the
    // other. An end that is not found is passed as null and does not stop the other from being
    // set.
    return event->addMappingEffect(agent, s_chronoboardEffectsIO(agent, SystemViewIOSubType::INPUT, inputName),
                                   otherAgent,
                                   s_chronoboardEffectsIO(otherAgent, SystemViewIOSubType::OUTPUT, otherOutputName),
                                   map);
}

// The command carries no names at all. doCreateEmptyValueCondition() supplies the blank content,
// and as it has no agent to look up it works without a current system view, which the effects
// need.
void Chronoboard::createEmptyValueCondition(Event* event)
{
    if ((event != nullptr) && _fitsBounds(0, 1))
        UndoRedo::instance().push(new CreateEmptyValueConditionCommand(event->orderId()));
}

void Chronoboard::createEmptyAgentCondition(Event* event)
{
    if ((event != nullptr) && _fitsBounds(0, 1))
        UndoRedo::instance().push(new CreateEmptyAgentConditionCommand(event->orderId()));
}

void Chronoboard::deleteEffect(Event* event, Effect* effect)
{
    if ((event != nullptr) && (effect != nullptr))
        UndoRedo::instance().push(new DeleteEffectCommand(event->orderId(), effect->order()));
}

void Chronoboard::deleteCondition(Event* event, Condition* condition)
{
    if ((event != nullptr) && (condition != nullptr))
        UndoRedo::instance().push(new DeleteConditionCommand(event->orderId(), condition->order()));
}

void Chronoboard::moveEffectInList(Event* event, int from, int to)
{
    // Both orders must be those of effects of the event: a move to an order that no
    // effect has would leave a gap, and its undo would renumber a real effect.
    if ((event == nullptr) || (from == to) || (event->getEffect(from) == nullptr) || (event->getEffect(to) == nullptr))
        return;
    UndoRedo::instance().push(new MoveEffectInListCommand(event->orderId(), from, to));
}

// Builds an effect from its JSON form at the given position of the event's list. The order
// returned is what later calls use to find it, and 0 means that nothing was added.
qint64 Chronoboard::doAddEffect(qint64 eventId, const QJsonObject& json, qsizetype position)
{
    Event* event = getEvent(eventId);
    if (event == nullptr)
        return 0;
    const qint64 order = event->addEffect(json, position);
    // The agents and IOs are resolved only once the effect is in the event, so it is fetched by
    // its new order. With order 0 there is nothing to resolve.
    if (order != 0)
        updateEffectReferences(event->getEffect(order));
    return order;
}

void Chronoboard::doRemoveEffect(qint64 eventId, qint64 order)
{
    if (Event* event = getEvent(eventId))
        event->removeEffect(order);
}

// Only the order numbers change: the moved effect takes the target order and those between close
// up by one. Swapping the two arguments undoes the move exactly.
void Chronoboard::doMoveEffectInList(qint64 eventId, int from, int to)
{
    Event* event = getEvent(eventId);
    if (event == nullptr) {
        // An undo or redo may run after the event went: it changes nothing then.
        qWarning() << "Cannot move an effect of the missing event #" << eventId;
        return;
    }
    if (from == to)
        return;
    qDebug() << "Moving effect in event #" << event->orderId() << "from" << from << "to" << to;
    // The effect is looked up before any renumbering, as its order will soon belong to a neighbour
    // too. If it is missing, no order has been touched yet.
    Effect* moved = event->getEffect(from);
    if (moved == nullptr)
        return;
    const bool down = from < to;
    qDebug() << (down ? "FROM < TO (item is moving down the list)" : "FROM > TO (item is moving up the list)");
    for (Effect* effect : event->effectsAsReference()) {
        // Compared by pointer and not by order: during the loop a neighbour can already have the
        // same order as the moved effect.
        if (effect == moved)
            continue;
        const qint64 order = effect->order();
        // The range leaves out the old place and takes in the target. Moving 1 to 3 shifts orders
        // 2 and 3 down to 1 and 2; moving 4 to 2 shifts 2 and 3 up to 3 and 4. Orders outside stay
        // as they are.
        const bool inRange = down ? ((order > from) && (order <= to)) : ((order >= to) && (order < from));
        if (!inRange)
            continue;
        const qint64 newOrder = down ? order - 1 : order + 1;
        qDebug() << "Effect" << order << "is now" << newOrder;
        effect->setorder(newOrder);
    }
    // Set last, when the effect that had this order has already given it up, so the orders are
    // distinct again.
    moved->setorder(to);
}

qint64 Chronoboard::doCreateEmptyValueCondition(qint64 eventId)
{
    Event* event = getEvent(eventId);
    if (event == nullptr)
        return 0;
    // The null agent and input mark the condition as unbound; equality with an invalid value is
    // just its starting content, to be replaced through updateValueCondition().
    return event->addValueCondition(nullptr, nullptr, Operator::EQUAL, QVariant());
}

qint64 Chronoboard::doCreateEmptyAgentCondition(qint64 eventId)
{
    Event* event = getEvent(eventId);
    return (event != nullptr) ? event->addAgentCondition(nullptr, false) : 0;
}

// Works like doAddEffect(): insert first, then resolve the references of the condition that now
// has the returned order, and return 0 if nothing was inserted.
qint64 Chronoboard::doAddCondition(qint64 eventId, const QJsonObject& json, qsizetype position)
{
    Event* event = getEvent(eventId);
    if (event == nullptr)
        return 0;
    const qint64 order = event->addCondition(json, position);
    if (order != 0)
        updateConditionsReferences(event->getCondition(order));
    return order;
}

void Chronoboard::doDeleteCondition(qint64 eventId, qint64 order)
{
    if (Event* event = getEvent(eventId))
        event->removeCondition(order);
}
