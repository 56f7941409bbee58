/*
 * Redo and undo of edits to agent and value conditions share one routine per command, told by a
 * flag whether it is a redo. A redo first records the condition's present names, links and values,
 * then writes the new ones; an undo writes the recorded ones. Stopping the player, finding the
 * condition and getting the view all come before the first write, so an early return leaves the
 * condition and the recorded values as they were.
 */
#include "conditionupdate_commands.h"

#include <utility>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/valuecondition.h>
#include <TarnelFramework/undoredo/chronoboard/agentnames_p.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

// UpdateAgentConditionCommand -------------------------------------------------------------

UpdateAgentConditionCommand::UpdateAgentConditionCommand(qint64 eventOrderId, qint64 conditionOrder,
                                                         const QString& agentName, bool shallBeStarted,
                                                         QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _conditionOrder(conditionOrder)
    , _agentName(agentName)
    , _shallBeStarted(shallBeStarted)
{
}

UpdateAgentConditionCommand::~UpdateAgentConditionCommand() = default;

void UpdateAgentConditionCommand::_redo()
{
    _apply(_agentName, _shallBeStarted, true);
}

void UpdateAgentConditionCommand::_undo()
{
    _apply(_previousAgentName, _previousShallBeStarted, false);
}

void UpdateAgentConditionCommand::_apply(const QString& agentName, bool shallBeStarted, bool takePrevious)
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    // The cast gives null for a condition of another type, which then ends the run the same way as
    // a missing one.
    auto* condition =
        (event != nullptr) ? qobject_cast<AgentCondition*>(event->getCondition(_conditionOrder)) : nullptr;
    if (condition == nullptr)
        return;
    SystemView* view = TarnelInternal::chronoboardCurrentView();
    if (view == nullptr)
        return;
    if (takePrevious) {
        // The linked agent's own name wins over the stored one, so undo looks up the name the
        // agent had at the redo even if the stored text was out of date.
        _previousAgentName = TarnelInternal::chronoboardNameOf(condition->instance(), condition->agentName());
        _previousShallBeStarted = condition->shallBeStarted();
        _previousLinked = (condition->instance() != nullptr);
    }
    condition->setagentName(agentName);
    // The first branch can be taken only by an undo. For a condition untied before the redo, redo
    // links the agent found and undo sets null again. For one tied to A and changed to B, undo
    // finds A by name and links it; if A no longer resolves, neither branch runs and the link to B
    // stays.
    if (!takePrevious && !_previousLinked)
        condition->setinstance(nullptr);
    else if (SystemViewClassInstance* agent = TarnelInternal::chronoboardAgentNamed(view, agentName))
        condition->setinstance(agent);
    // Written whether or not the name resolved, so the wanted state changes even when the link
    // does not.
    condition->setshallBeStarted(shallBeStarted);
}

// UpdateValueConditionCommand -------------------------------------------------------------

UpdateValueConditionCommand::UpdateValueConditionCommand(qint64 eventOrderId, qint64 conditionOrder, QString agentName,
                                                         QString outputName, Operator::Value valueOperator,
                                                         const QVariant& value, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _conditionOrder(conditionOrder)
    , _new{std::move(agentName), std::move(outputName), valueOperator, value, true, true, QString()}
{
}

UpdateValueConditionCommand::~UpdateValueConditionCommand() = default;

void UpdateValueConditionCommand::_redo()
{
    // The new values carry both link flags as true, so a redo never clears a link, and their empty
    // output value type is never written.
    _apply(_new, true);
}

void UpdateValueConditionCommand::_undo()
{
    _apply(_previous, false);
}

void UpdateValueConditionCommand::_apply(const Values& values, bool takePrevious)
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    auto* condition =
        (event != nullptr) ? qobject_cast<ValueCondition*>(event->getCondition(_conditionOrder)) : nullptr;
    if (condition == nullptr)
        return;
    SystemView* view = TarnelInternal::chronoboardCurrentView();
    if (view == nullptr)
        return;
    // All of this is read before any setter runs. Agent and output are recorded separately, both
    // as names and as link flags, because a condition can be tied to an agent and to no output.
    if (takePrevious) {
        _previous.agentName = TarnelInternal::chronoboardNameOf(condition->instance(), condition->agentName());
        _previous.outputName = TarnelInternal::chronoboardNameOf(condition->output(), condition->outputName());
        _previous.valueOperator = condition->valueOperator();
        _previous.value = condition->value();
        _previous.agentLinked = (condition->instance() != nullptr);
        _previous.outputLinked = (condition->output() != nullptr);
        _previous.outputValueType = condition->outputValueType();
    }
    condition->setagentName(values.agentName);
    condition->setoutputName(values.outputName);
    // Only recorded values can have a false flag, so these two clearings happen on undo alone.
    // They do not depend on the lookup below: an untied condition is restored even if the recorded
    // agent name resolves to nothing.
    if (!values.agentLinked)
        condition->setinstance(nullptr);
    if (!values.outputLinked)
        condition->setoutput(nullptr);
    // A redo skips this because its values hold no type of their own.
    if (!takePrevious)
        condition->setoutputValueType(values.outputValueType);
    // The output is searched within the agent just found, so an unknown agent leaves both links
    // alone. With a known agent and an unknown output name, the agent link changes and the output
    // link stays as it was.
    if (SystemViewClassInstance* agent = TarnelInternal::chronoboardAgentNamed(view, values.agentName)) {
        if (values.agentLinked)
            condition->setinstance(agent);
        SystemViewBaseIO* output = TarnelInternal::chronoboardIONamed(agent, SystemViewIOSubType::OUTPUT, values.outputName);
        if ((output != nullptr) && values.outputLinked)
            condition->setoutput(output);
    }
    // Operator and value do not depend on the lookups and are written in every run that gets this
    // far.
    condition->setvalueOperator(values.valueOperator);
    condition->setvalue(values.value);
}
