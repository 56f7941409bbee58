/*
 * Both directions of a change to an agent on/off effect go through one routine, which gets the
 * values to write and a flag telling it whether to record the present ones first. Redo records
 * name, state and link, then overwrites them. Undo passes the recorded name and state back, and
 * the recorded link decides between relinking and untying. Undo therefore relies on an earlier
 * redo having filled those fields.
 */
#include "updateagentonoffeffectcommand.h"

#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/undoredo/chronoboard/agentnames_p.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

UpdateAgentOnOffEffectCommand::UpdateAgentOnOffEffectCommand(qint64 eventOrderId, qint64 effectOrder,
                                                             const QString& agentName, bool on, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _effectOrder(effectOrder)
    , _agentName(agentName)
    , _on(on)
{
}

UpdateAgentOnOffEffectCommand::~UpdateAgentOnOffEffectCommand() = default;

void UpdateAgentOnOffEffectCommand::_redo()
{
    _apply(_agentName, _on, true);
}

void UpdateAgentOnOffEffectCommand::_undo()
{
    _apply(_previousAgentName, _previousOn, false);
}

void UpdateAgentOnOffEffectCommand::_apply(const QString& agentName, bool on, bool takePrevious)
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    // An effect of another type at this order gives null from the cast, so it is left untouched,
    // just like a missing event or effect.
    auto* effect = (event != nullptr) ? qobject_cast<AgentOnOffEffect*>(event->getEffect(_effectOrder)) : nullptr;
    if (effect == nullptr)
        return;
    SystemView* view = TarnelInternal::chronoboardCurrentView();
    if (view == nullptr)
        return;
    // Must run before the setters below. A linked agent supplies its own name here, so an agent
    // renamed since it was linked is recorded under its present name, which the lookup at undo
    // needs.
    if (takePrevious) {
        _previousAgentName = TarnelInternal::chronoboardNameOf(effect->instance(), effect->agentName());
        _previousOn = effect->on();
        _previousLinked = (effect->instance() != nullptr);
    }
    effect->setagentName(agentName);
    if (!takePrevious && !_previousLinked) {
        // Tied to no agent before the redo: the undo unties it.
        effect->setinstance(nullptr);
        effect->seton(on);
        return;
    }
    SystemViewClassInstance* agent = TarnelInternal::chronoboardAgentNamed(view, agentName);
    // An unknown agent: the link and the state stay as they are.
    if (agent == nullptr)
        return;
    effect->setinstance(agent);
    effect->seton(on);
}
