#include "updateiopeffectcommand.h"

#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/undoredo/chronoboard/agentnames_p.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

UpdateIOPEffectCommand::UpdateIOPEffectCommand(qint64 eventOrderId, qint64 effectOrder, const QString& agentName,
                                               const QString& ioName, const QVariant& value, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _effectOrder(effectOrder)
    , _agentName(agentName)
    , _ioName(ioName)
    , _value(value)
{
}

UpdateIOPEffectCommand::~UpdateIOPEffectCommand() = default;

void UpdateIOPEffectCommand::_redo()
{
    _apply(_agentName, _ioName, _value, true);
}

void UpdateIOPEffectCommand::_undo()
{
    _apply(_previousAgentName, _previousIOName, _previousValue, false);
}

void UpdateIOPEffectCommand::_apply(const QString& agentName, const QString& ioName, const QVariant& value,
                                    bool takePrevious)
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    auto* effect = (event != nullptr) ? qobject_cast<IOPEffect*>(event->getEffect(_effectOrder)) : nullptr;
    if (effect == nullptr)
        return;
    SystemView* view = TarnelInternal::chronoboardCurrentView();
    if (view == nullptr)
        return;
    if (takePrevious) {
        _previousAgentName = TarnelInternal::chronoboardNameOf(effect->instance(), effect->agentName());
        _previousIOName = TarnelInternal::chronoboardNameOf(effect->io(), effect->ioName());
        _previousValue = effect->value();
        _previousAgentLinked = (effect->instance() != nullptr);
        _previousIOLinked = (effect->io() != nullptr);
        _previousIOValueType = effect->ioValueType();
    }
    effect->setagentName(agentName);
    effect->setioName(ioName);
    // An undo unties what was tied to nothing before the redo.
    if (!takePrevious && !_previousAgentLinked)
        effect->setinstance(nullptr);
    if (!takePrevious) {
        if (!_previousIOLinked)
            effect->setio(nullptr);
        effect->setioValueType(_previousIOValueType);
    }
    if (SystemViewClassInstance* agent = TarnelInternal::chronoboardAgentNamed(view, agentName)) {
        if (takePrevious || _previousAgentLinked)
            effect->setinstance(agent);
        SystemViewBaseIO* input = TarnelInternal::chronoboardIONamed(agent, SystemViewIOSubType::INPUT, ioName);
        if ((input != nullptr) && (takePrevious || _previousIOLinked))
            effect->setio(input);
    }
    effect->setvalue(value);
}
