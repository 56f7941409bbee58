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
    }
    effect->setagentName(agentName);
    effect->setioName(ioName);
    if (SystemViewClassInstance* agent = TarnelInternal::chronoboardAgentNamed(view, agentName)) {
        effect->setinstance(agent);
        if (SystemViewBaseIO* input = TarnelInternal::chronoboardIONamed(agent, SystemViewIOSubType::INPUT, ioName))
            effect->setio(input);
    }
    effect->setvalue(value);
}
