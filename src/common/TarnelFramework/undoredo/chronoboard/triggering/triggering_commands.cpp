/*
 * Undoable commands change the parameters of an event's triggering. Six of them follow one
 * pattern: find the triggering by the event's order id, save the present value, write the new one,
 * and on undo write the saved one back. The temporality command instead saves and resets the whole
 * set of parameters, since its change clears the others. No pointer to an event or a triggering is
 * kept between runs, so a run whose event is gone changes nothing.
 */
#include "triggering_commands.h"

#include <cassert>

#include <TarnelFramework/chronoboard/triggering.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

namespace {

// The triggering of the event @p eventOrderId, the player stopped first; null when the event is gone.
Triggering* s_triggeringCommandsFind(qint64 eventOrderId)
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(eventOrderId);
    // Null stands for a missing event as well as for an event without a triggering, so callers
    // need a single test.
    return (event != nullptr) ? event->triggering() : nullptr;
}

} // namespace

// UpdateTriggeringDurationCommand -----------------------------------------------------

UpdateTriggeringDurationCommand::UpdateTriggeringDurationCommand(qint64 eventOrderId, qint64 duration, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _newDuration(duration)
{
}

UpdateTriggeringDurationCommand::~UpdateTriggeringDurationCommand() = default;

// The old value has to be read before the setter runs. With a duration of 500 and a new one of
// 800, the redo saves 500 and writes 800, and the undo writes 500. If a later redo finds 600, then
// 600 is what its undo brings back.
void UpdateTriggeringDurationCommand::_redo()
{
    Triggering* triggering = s_triggeringCommandsFind(_eventOrderId);
    // Returning here also leaves _previousDuration as it was, as there is no value to read.
    if (triggering == nullptr)
        return;
    _previousDuration = triggering->duration();
    triggering->setduration(_newDuration);
}

void UpdateTriggeringDurationCommand::_undo()
{
    // The triggering is looked up again rather than remembered from the redo, because the event
    // may have been recreated as another object in between.
    if (Triggering* triggering = s_triggeringCommandsFind(_eventOrderId))
        triggering->setduration(_previousDuration);
}

// UpdateTriggeringRandomMaxCommand ----------------------------------------------------

UpdateTriggeringRandomMaxCommand::UpdateTriggeringRandomMaxCommand(qint64 eventOrderId, qint64 randomMax, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _newRandomMax(randomMax)
{
}

UpdateTriggeringRandomMaxCommand::~UpdateTriggeringRandomMaxCommand() = default;

// Writes randomMax alone; randomMin has its own command, so changing both bounds takes two
// commands.
void UpdateTriggeringRandomMaxCommand::_redo()
{
    Triggering* triggering = s_triggeringCommandsFind(_eventOrderId);
    if (triggering == nullptr)
        return;
    _previousRandomMax = triggering->randomMax();
    triggering->setrandomMax(_newRandomMax);
}

void UpdateTriggeringRandomMaxCommand::_undo()
{
    // Without a triggering there is nothing to restore, and the undo ends quietly like the redo.
    if (Triggering* triggering = s_triggeringCommandsFind(_eventOrderId))
        triggering->setrandomMax(_previousRandomMax);
}

// UpdateTriggeringRandomMinCommand ----------------------------------------------------

UpdateTriggeringRandomMinCommand::UpdateTriggeringRandomMinCommand(qint64 eventOrderId, qint64 randomMin, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _newRandomMin(randomMin)
{
}

UpdateTriggeringRandomMinCommand::~UpdateTriggeringRandomMinCommand() = default;

// Mirrors the randomMax command for the other bound, and leaves randomMax as it is.
void UpdateTriggeringRandomMinCommand::_redo()
{
    Triggering* triggering = s_triggeringCommandsFind(_eventOrderId);
    if (triggering == nullptr)
        return;
    // Saved at each redo and not in the constructor, so the value is the one in force just before
    // the change.
    _previousRandomMin = triggering->randomMin();
    triggering->setrandomMin(_newRandomMin);
}

void UpdateTriggeringRandomMinCommand::_undo()
{
    if (Triggering* triggering = s_triggeringCommandsFind(_eventOrderId))
        triggering->setrandomMin(_previousRandomMin);
}

// UpdateTriggeringRepeatIntervalCommand -----------------------------------------------

UpdateTriggeringRepeatIntervalCommand::UpdateTriggeringRepeatIntervalCommand(qint64 eventOrderId, qint64 repeatInterval, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _newRepeatInterval(repeatInterval)
{
}

UpdateTriggeringRepeatIntervalCommand::~UpdateTriggeringRepeatIntervalCommand() = default;

// Only the interval is written. The repeat flag is not consulted, so the interval can be set while
// repeat is false.
void UpdateTriggeringRepeatIntervalCommand::_redo()
{
    Triggering* triggering = s_triggeringCommandsFind(_eventOrderId);
    if (triggering == nullptr)
        return;
    _previousRepeatInterval = triggering->repeatInterval();
    triggering->setrepeatInterval(_newRepeatInterval);
}

void UpdateTriggeringRepeatIntervalCommand::_undo()
{
    // Gives back the interval alone; the repeat flag keeps whatever value it has at that moment.
    if (Triggering* triggering = s_triggeringCommandsFind(_eventOrderId))
        triggering->setrepeatInterval(_previousRepeatInterval);
}

// UpdateTriggeringRandomCommand -------------------------------------------------------

UpdateTriggeringRandomCommand::UpdateTriggeringRandomCommand(qint64 eventOrderId, bool random, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _newRandom(random)
{
}

UpdateTriggeringRandomCommand::~UpdateTriggeringRandomCommand() = default;

// Changes the flag and leaves randomMin and randomMax in place, so switching it off and on again
// through this command keeps the bounds.
void UpdateTriggeringRandomCommand::_redo()
{
    Triggering* triggering = s_triggeringCommandsFind(_eventOrderId);
    if (triggering == nullptr)
        return;
    // The former flag is saved rather than derived by negation: setting true where it was already
    // true must come back as true.
    _previousRandom = triggering->random();
    triggering->setrandom(_newRandom);
}

void UpdateTriggeringRandomCommand::_undo()
{
    if (Triggering* triggering = s_triggeringCommandsFind(_eventOrderId))
        triggering->setrandom(_previousRandom);
}

// UpdateTriggeringRepeatCommand -------------------------------------------------------

UpdateTriggeringRepeatCommand::UpdateTriggeringRepeatCommand(qint64 eventOrderId, bool repeat, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _newRepeat(repeat)
{
}

UpdateTriggeringRepeatCommand::~UpdateTriggeringRepeatCommand() = default;

// Changes the flag only; this command does not write repeatInterval, which therefore survives a
// change to false.
void UpdateTriggeringRepeatCommand::_redo()
{
    Triggering* triggering = s_triggeringCommandsFind(_eventOrderId);
    if (triggering == nullptr)
        return;
    // As with the random flag, the old value may equal the new one, and the undo then writes the
    // same value again.
    _previousRepeat = triggering->repeat();
    triggering->setrepeat(_newRepeat);
}

void UpdateTriggeringRepeatCommand::_undo()
{
    if (Triggering* triggering = s_triggeringCommandsFind(_eventOrderId))
        triggering->setrepeat(_previousRepeat);
}

// UpdateTriggeringTemporalityCommand -----------------------------------------------------

UpdateTriggeringTemporalityCommand::UpdateTriggeringTemporalityCommand(qint64 eventOrderId,
                                                                       Temporality::Value temporality,
                                                                       QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _newTemporality(temporality)
{
}

UpdateTriggeringTemporalityCommand::~UpdateTriggeringTemporalityCommand() = default;

// Saves all seven parameters, then sets the new temporality and resets the other six. The reset
// does not depend on the old or new temporality, so choosing the same one again clears them too.
void UpdateTriggeringTemporalityCommand::_redo()
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    if (event == nullptr)
        return;
    Triggering* triggering = event->triggering();
    // A missing event is a normal case and returns above, while an event without a triggering
    // counts as a programming error.
    assert(triggering != nullptr && "triggering");
    // Every value has to be saved before the first setter, because the lines below overwrite all
    // of them.
    _previousTemporality = triggering->temporality();
    _previousDuration = triggering->duration();
    _previousRandom = triggering->random();
    _previousRandomMin = triggering->randomMin();
    _previousRandomMax = triggering->randomMax();
    _previousRepeat = triggering->repeat();
    _previousRepeatInterval = triggering->repeatInterval();
    triggering->settemporality(_newTemporality);
    // For example, a duration of 500 with repeat true and an interval of 20 becomes 0, false and
    // 0; the saved copies are then the only trace of them. A parameter added to this reset also
    // needs a saved field and a line in _undo.
    triggering->setduration(0);
    triggering->setrandom(false);
    triggering->setrandomMax(0);
    triggering->setrandomMin(0);
    triggering->setrepeat(false);
    triggering->setrepeatInterval(0);
}

// Writes back the full set and not just the temporality, since the redo cleared the rest.
void UpdateTriggeringTemporalityCommand::_undo()
{
    Event* event = TarnelInternal::chronoboardForChange().getEvent(_eventOrderId);
    if (event == nullptr)
        return;
    Triggering* triggering = event->triggering();
    assert(triggering != nullptr && "triggering");
    // Temporality goes first, as in the redo, so the parameters written after it have the last
    // word.
    triggering->settemporality(_previousTemporality);
    triggering->setduration(_previousDuration);
    triggering->setrandom(_previousRandom);
    triggering->setrandomMax(_previousRandomMax);
    triggering->setrandomMin(_previousRandomMin);
    triggering->setrepeat(_previousRepeat);
    triggering->setrepeatInterval(_previousRepeatInterval);
}
