/*
 * These commands add, delete and move the effects and conditions of one event. An adding command
 * keeps the order returned by its redo and has undo remove the item under it. A deleting command
 * keeps a JSON snapshot and a list position, which undo uses to build the item again. Every redo
 * refreshes what its undo relies on, so repeated undo and redo work from the latest run and not
 * from the first.
 */
#include "effectcondition_commands.h"

#include <TarnelFramework/chronoboard/condition.h>
#include <TarnelFramework/chronoboard/effect.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

// CreateEmptyValueConditionCommand -------------------------------------------------------

CreateEmptyValueConditionCommand::CreateEmptyValueConditionCommand(qint64 eventOrderId, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
{
}

CreateEmptyValueConditionCommand::~CreateEmptyValueConditionCommand() = default;

void CreateEmptyValueConditionCommand::_redo()
{
    // The order is stored anew at each redo, since undo has no other way to tell the added
    // condition from the event's others.
    _order = TarnelInternal::chronoboardForChange().doCreateEmptyValueCondition(_eventOrderId);
}

void CreateEmptyValueConditionCommand::_undo()
{
    // If the event cannot be found any more, there is nothing to remove and the undo ends quietly.
    if (Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId))
        event->removeCondition(_order);
}

// CreateEmptyAgentConditionCommand -------------------------------------------------------

CreateEmptyAgentConditionCommand::CreateEmptyAgentConditionCommand(qint64 eventOrderId, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
{
}

CreateEmptyAgentConditionCommand::~CreateEmptyAgentConditionCommand() = default;

void CreateEmptyAgentConditionCommand::_redo()
{
    // Same pairing as for the value condition: the returned order is the only handle undo has on
    // what was added.
    _order = TarnelInternal::chronoboardForChange().doCreateEmptyAgentCondition(_eventOrderId);
}

void CreateEmptyAgentConditionCommand::_undo()
{
    if (Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId))
        event->removeCondition(_order);
}

// DeleteEffectCommand --------------------------------------------------------------------

DeleteEffectCommand::DeleteEffectCommand(qint64 eventOrderId, qint64 effectOrder, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _order(effectOrder)
{
}

DeleteEffectCommand::~DeleteEffectCommand() = default;

void DeleteEffectCommand::_redo()
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    // Cleared before the event is tested, so a redo that finds nothing cannot leave an older
    // snapshot for undo to bring back.
    _effect = QJsonObject();
    _position = -1;
    if (event == nullptr)
        return;
    // Snapshot and position have to be taken before the removal, while the effect can still be
    // found. The position is the index in the list and is separate from the order: with effects
    // listed under orders 4, 2 and 7, deleting order 2 records position 1.
    if (Effect* effect = event->getEffect(_order)) {
        _effect = effect->exportToJson();
        _position = event->effectsAsReference().indexOf(effect);
    }
    event->removeEffect(_order);
}

void DeleteEffectCommand::_undo()
{
    // An empty snapshot means the last redo found no effect, so undo adds nothing.
    if (_effect.isEmpty())
        return;
    // The order given to the rebuilt effect replaces the stored one, so the next redo deletes this
    // effect even if its order differs from before.
    _order = TarnelInternal::chronoboardForChange().doAddEffect(_eventOrderId, _effect, _position);
}

// DeleteConditionCommand -----------------------------------------------------------------

DeleteConditionCommand::DeleteConditionCommand(qint64 eventOrderId, qint64 conditionOrder, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _order(conditionOrder)
{
}

DeleteConditionCommand::~DeleteConditionCommand() = default;

void DeleteConditionCommand::_redo()
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    // Reset first for the same reason as with effects: undo tests the snapshot to learn whether
    // this redo deleted anything.
    _condition = QJsonObject();
    _position = -1;
    if (event == nullptr)
        return;
    // The JSON holds the content and the index holds the place in the list; both are read while
    // the condition is still part of the event.
    if (Condition* condition = event->getCondition(_order)) {
        _condition = condition->exportToJson();
        _position = event->conditionsAsReference().indexOf(condition);
    }
    event->removeCondition(_order);
}

void DeleteConditionCommand::_undo()
{
    // Empty when the event or the condition was not found at the redo; undo then leaves the event
    // alone.
    if (_condition.isEmpty())
        return;
    TarnelInternal::chronoboardForChange().doAddCondition(_eventOrderId, _condition, _position);
}

// MoveEffectInListCommand ----------------------------------------------------------------

MoveEffectInListCommand::MoveEffectInListCommand(qint64 eventOrderId, int fromOrder, int toOrder,
                                                 QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _fromOrder(fromOrder)
    , _toOrder(toOrder)
{
}

MoveEffectInListCommand::~MoveEffectInListCommand() = default;

void MoveEffectInListCommand::_redo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    const Event* event = board.getEvent(_eventOrderId);
    // Checked before the move, because afterwards the source order may belong to another effect or
    // to none.
    _moved = (event != nullptr) && (event->getEffect(_fromOrder) != nullptr);
    board.doMoveEffectInList(_eventOrderId, _fromOrder, _toOrder);
}

void MoveEffectInListCommand::_undo()
{
    // The same move with its ends swapped: a redo from 3 to 1 is undone by a move from 1 to 3.
    // Without the flag, undoing a redo that found no effect could shift one that was never moved.
    if (_moved)
        TarnelInternal::chronoboardForChange().doMoveEffectInList(_eventOrderId, _toOrder, _fromOrder);
}

// AddIOPEffectCommand --------------------------------------------------------------------

AddIOPEffectCommand::AddIOPEffectCommand(qint64 eventOrderId, const QString& agentName, const QString& ioName,
                                         const QVariant& value, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _agentName(agentName)
    , _ioName(ioName)
    , _value(value)
{
}

AddIOPEffectCommand::~AddIOPEffectCommand() = default;

void AddIOPEffectCommand::_redo()
{
    // Agent and input are handed over as names, so the command holds no pointer that could go
    // stale between runs.
    _order = TarnelInternal::chronoboardForChange().doAddIOPEffect(_eventOrderId, _agentName, _ioName, _value);
}

void AddIOPEffectCommand::_undo()
{
    // Removes by the order from the latest redo, and does nothing if the event is gone.
    if (Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId))
        event->removeEffect(_order);
}

// AddAgentOnOffEffectCommand -------------------------------------------------------------

AddAgentOnOffEffectCommand::AddAgentOnOffEffectCommand(qint64 eventOrderId, const QString& agentName, bool on,
                                                       QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _agentName(agentName)
    , _on(on)
{
}

AddAgentOnOffEffectCommand::~AddAgentOnOffEffectCommand() = default;

void AddAgentOnOffEffectCommand::_redo()
{
    // The returned order is kept for undo and replaced at each redo.
    _order = TarnelInternal::chronoboardForChange().doAddAgentOnOffEffect(_eventOrderId, _agentName, _on);
}

void AddAgentOnOffEffectCommand::_undo()
{
    if (Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId))
        event->removeEffect(_order);
}

// AddMappingEffectCommand ----------------------------------------------------------------

AddMappingEffectCommand::AddMappingEffectCommand(qint64 eventOrderId, const QString& agentName,
                                                 const QString& inputName, const QString& otherAgentName,
                                                 const QString& otherOutputName, bool on, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _agentName(agentName)
    , _inputName(inputName)
    , _otherAgentName(otherAgentName)
    , _otherOutputName(otherOutputName)
    , _on(on)
{
}

AddMappingEffectCommand::~AddMappingEffectCommand() = default;

void AddMappingEffectCommand::_redo()
{
    // Four names and the state describe the whole mapping, so a redo after an undo can build it
    // again from the command's own fields.
    _order = TarnelInternal::chronoboardForChange().doAddMappingEffect(_eventOrderId, _agentName, _inputName,
                                                                       _otherAgentName, _otherOutputName, _on);
}

void AddMappingEffectCommand::_undo()
{
    // The event is looked up afresh, as it may have been deleted and rebuilt as another object
    // since the redo.
    if (Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId))
        event->removeEffect(_order);
}
