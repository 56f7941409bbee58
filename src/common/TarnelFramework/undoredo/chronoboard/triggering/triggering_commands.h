/*
 * Declares the undoable commands for an event's triggering. Each class holds the order id of its
 * event, the value to set and room for the value it replaces; constructing one only stores these,
 * and the triggering changes when _redo runs. The temporality command needs a larger record,
 * because its redo also clears the other parameters.
 */
#ifndef TRIGGERING_COMMANDS_H
#define TRIGGERING_COMMANDS_H

#include <QtGlobal>

#include <TarnelFramework/chronoboard/temporality.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

// Each command changes one parameter of an event's triggering, found by the event's
// order id at every run; the previous value is taken at every redo.

/// Sets the triggering's `duration`.
class TARNELFRAMEWORK_EXPORT UpdateTriggeringDurationCommand : public SystemDocumentUndoCommand
{
public:
    // The event is named by order id and not by pointer, so the command stays usable when the
    // event object is replaced by another with the same id.
    UpdateTriggeringDurationCommand(qint64 eventOrderId, qint64 duration, QUndoCommand* parent = nullptr);
    ~UpdateTriggeringDurationCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    // Holds 0 until a redo has found the triggering; from then on it is the duration that _undo
    // writes back.
    qint64 _previousDuration = 0;
    qint64 _newDuration = 0;
};

/// Sets the triggering's `randomMax`.
class TARNELFRAMEWORK_EXPORT UpdateTriggeringRandomMaxCommand : public SystemDocumentUndoCommand
{
public:
    UpdateTriggeringRandomMaxCommand(qint64 eventOrderId, qint64 randomMax, QUndoCommand* parent = nullptr);
    ~UpdateTriggeringRandomMaxCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    // Filled by _redo just before it writes _newRandomMax, so it has a meaning only after a redo.
    qint64 _previousRandomMax = 0;
    qint64 _newRandomMax = 0;
};

/// Sets the triggering's `randomMin`.
class TARNELFRAMEWORK_EXPORT UpdateTriggeringRandomMinCommand : public SystemDocumentUndoCommand
{
public:
    // Takes the lower bound only; the upper bound is the business of
    // UpdateTriggeringRandomMaxCommand.
    UpdateTriggeringRandomMinCommand(qint64 eventOrderId, qint64 randomMin, QUndoCommand* parent = nullptr);
    ~UpdateTriggeringRandomMinCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    qint64 _previousRandomMin = 0;
    qint64 _newRandomMin = 0;
};

/// Sets the triggering's `repeatInterval`.
class TARNELFRAMEWORK_EXPORT UpdateTriggeringRepeatIntervalCommand : public SystemDocumentUndoCommand
{
public:
    UpdateTriggeringRepeatIntervalCommand(qint64 eventOrderId, qint64 repeatInterval, QUndoCommand* parent = nullptr);
    ~UpdateTriggeringRepeatIntervalCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    // The interval alone is recorded, as this command does not touch the repeat flag.
    qint64 _previousRepeatInterval = 0;
    qint64 _newRepeatInterval = 0;
};

/// Sets the triggering's `random`.
class TARNELFRAMEWORK_EXPORT UpdateTriggeringRandomCommand : public SystemDocumentUndoCommand
{
public:
    UpdateTriggeringRandomCommand(qint64 eventOrderId, bool random, QUndoCommand* parent = nullptr);
    ~UpdateTriggeringRandomCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    // Kept apart from _newRandom because the two can be equal, in which case the undo must not
    // flip the flag.
    bool _previousRandom = false;
    bool _newRandom = false;
};

/// Sets the triggering's `repeat`.
class TARNELFRAMEWORK_EXPORT UpdateTriggeringRepeatCommand : public SystemDocumentUndoCommand
{
public:
    UpdateTriggeringRepeatCommand(qint64 eventOrderId, bool repeat, QUndoCommand* parent = nullptr);
    ~UpdateTriggeringRepeatCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    // Also a real record and not the opposite of _newRepeat, for the same reason as in the random
    // command.
    bool _previousRepeat = false;
    bool _newRepeat = false;
};

/// Sets the triggering's `temporality` and clears its six other parameters; undo writes all seven back.
class TARNELFRAMEWORK_EXPORT UpdateTriggeringTemporalityCommand : public SystemDocumentUndoCommand
{
public:
    // Takes no values for the other parameters: the redo sets them to 0 or false whatever the
    // temporality is.
    UpdateTriggeringTemporalityCommand(qint64 eventOrderId, Temporality::Value temporality,
                                       QUndoCommand* parent = nullptr);
    ~UpdateTriggeringTemporalityCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    // IMMEDIATE is just the starting value; _redo replaces it with the temporality it finds.
    Temporality::Value _previousTemporality = Temporality::IMMEDIATE;
    Temporality::Value _newTemporality = Temporality::IMMEDIATE;
    // This field and the five after it save what the redo clears. They have to stay in step with
    // the resets in _redo, or an undo would lose a parameter.
    qint64 _previousDuration = 0;
    bool _previousRandom = false;
    qint64 _previousRandomMin = 0;
    qint64 _previousRandomMax = 0;
    bool _previousRepeat = false;
    qint64 _previousRepeatInterval = 0;
};

#endif // TRIGGERING_COMMANDS_H
