#include "updatemappingeffectcommand.h"

#include <TarnelFramework/chronoboard/mappingeffect.h>
#include <TarnelFramework/undoredo/chronoboard/agentnames_p.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

UpdateMappingEffectCommand::UpdateMappingEffectCommand(qint64 eventOrderId, qint64 effectOrder,
                                                       const QString& agentName, const QString& inputName,
                                                       const QString& otherAgentName, const QString& otherOutputName,
                                                       bool on, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _effectOrder(effectOrder)
    , _new{agentName, inputName, otherAgentName, otherOutputName, on}
{
}

UpdateMappingEffectCommand::~UpdateMappingEffectCommand() = default;

void UpdateMappingEffectCommand::_redo()
{
    _apply(_new, true);
}

void UpdateMappingEffectCommand::_undo()
{
    _apply(_previous, false);
}

void UpdateMappingEffectCommand::_apply(const Values& values, bool takePrevious)
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    auto* effect = (event != nullptr) ? qobject_cast<MappingEffect*>(event->getEffect(_effectOrder)) : nullptr;
    if (effect == nullptr)
        return;
    SystemView* view = TarnelInternal::chronoboardCurrentView();
    if (view == nullptr)
        return;
    if (takePrevious) {
        _previous.agentName = TarnelInternal::chronoboardNameOf(effect->instance(), effect->agentName());
        _previous.inputName = TarnelInternal::chronoboardNameOf(effect->input(), effect->inputName());
        _previous.otherAgentName = TarnelInternal::chronoboardNameOf(effect->otherInstance(), effect->otherAgentName());
        _previous.otherOutputName = TarnelInternal::chronoboardNameOf(effect->otherOutput(), effect->otherOutputName());
        _previous.on = effect->on();
        _previous.agentLinked = (effect->instance() != nullptr);
        _previous.inputLinked = (effect->input() != nullptr);
        _previous.otherAgentLinked = (effect->otherInstance() != nullptr);
        _previous.otherOutputLinked = (effect->otherOutput() != nullptr);
    }
    effect->setagentName(values.agentName);
    effect->setinputName(values.inputName);
    effect->setotherAgentName(values.otherAgentName);
    effect->setotherOutputName(values.otherOutputName);
    // The new values have every flag set; the previous ones untie what was not tied.
    if (!values.agentLinked)
        effect->setinstance(nullptr);
    if (!values.inputLinked)
        effect->setinput(nullptr);
    if (!values.otherAgentLinked)
        effect->setotherInstance(nullptr);
    if (!values.otherOutputLinked)
        effect->setotherOutput(nullptr);
    if (SystemViewClassInstance* agent = TarnelInternal::chronoboardAgentNamed(view, values.agentName)) {
        if (values.agentLinked)
            effect->setinstance(agent);
        SystemViewBaseIO* input = TarnelInternal::chronoboardIONamed(agent, SystemViewIOSubType::INPUT, values.inputName);
        if ((input != nullptr) && values.inputLinked)
            effect->setinput(input);
    }
    if (SystemViewClassInstance* otherAgent = TarnelInternal::chronoboardAgentNamed(view, values.otherAgentName)) {
        if (values.otherAgentLinked)
            effect->setotherInstance(otherAgent);
        SystemViewBaseIO* output =
            TarnelInternal::chronoboardIONamed(otherAgent, SystemViewIOSubType::OUTPUT, values.otherOutputName);
        if ((output != nullptr) && values.otherOutputLinked)
            effect->setotherOutput(output);
    }
    effect->seton(values.on);
}
