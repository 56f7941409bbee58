#include "instance_commands.h"

#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

// AddEventInstanceToEventLineCommand -----------------------------------------------------

AddEventInstanceToEventLineCommand::AddEventInstanceToEventLineCommand(qint64 eventOrderId, qint64 timelineOrderId,
                                                                       qint64 startTime, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _timelineOrderId(timelineOrderId)
    , _startTime(startTime)
{
}

AddEventInstanceToEventLineCommand::~AddEventInstanceToEventLineCommand() = default;

void AddEventInstanceToEventLineCommand::_redo()
{
    TarnelInternal::chronoboardForChange().doAddEventInstance(_timelineOrderId, _eventOrderId, _startTime);
}

void AddEventInstanceToEventLineCommand::_undo()
{
    TarnelInternal::chronoboardForChange().doRemoveEventInstance(_timelineOrderId, _eventOrderId, _startTime);
}

// AddPatternInstanceToPatternLineCommand -------------------------------------------------

AddPatternInstanceToPatternLineCommand::AddPatternInstanceToPatternLineCommand(qint64 timelineOrderId,
                                                                               qint64 patternOrderId,
                                                                               qint64 startTime, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _timelineOrderId(timelineOrderId)
    , _patternOrderId(patternOrderId)
    , _startTime(startTime)
{
}

AddPatternInstanceToPatternLineCommand::~AddPatternInstanceToPatternLineCommand() = default;

void AddPatternInstanceToPatternLineCommand::_redo()
{
    TarnelInternal::chronoboardForChange().doCreatePatternInstance(_timelineOrderId, _patternOrderId, _startTime);
}

void AddPatternInstanceToPatternLineCommand::_undo()
{
    TarnelInternal::chronoboardForChange().doDeletePatternInstance(_timelineOrderId, _patternOrderId, _startTime);
}

// DeleteEventInstanceCommand -------------------------------------------------------------

DeleteEventInstanceCommand::DeleteEventInstanceCommand(qint64 timelineOrderId, qint64 eventOrderId, qint64 startTime,
                                                       QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _timelineOrderId(timelineOrderId)
    , _eventOrderId(eventOrderId)
    , _startTime(startTime)
{
}

DeleteEventInstanceCommand::~DeleteEventInstanceCommand() = default;

void DeleteEventInstanceCommand::_redo()
{
    TarnelInternal::chronoboardForChange().doRemoveEventInstance(_timelineOrderId, _eventOrderId, _startTime);
}

void DeleteEventInstanceCommand::_undo()
{
    TarnelInternal::chronoboardForChange().doAddEventInstance(_timelineOrderId, _eventOrderId, _startTime);
}

// DeletePatternInstanceCommand -----------------------------------------------------------

DeletePatternInstanceCommand::DeletePatternInstanceCommand(qint64 timelineOrderId, qint64 patternOrderId,
                                                           qint64 startTime, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _timelineOrderId(timelineOrderId)
    , _patternOrderId(patternOrderId)
    , _startTime(startTime)
{
}

DeletePatternInstanceCommand::~DeletePatternInstanceCommand() = default;

void DeletePatternInstanceCommand::_redo()
{
    TarnelInternal::chronoboardForChange().doDeletePatternInstance(_timelineOrderId, _patternOrderId, _startTime);
}

void DeletePatternInstanceCommand::_undo()
{
    TarnelInternal::chronoboardForChange().doCreatePatternInstance(_timelineOrderId, _patternOrderId, _startTime);
}

// ChangeInstanceStartTimeCommand ---------------------------------------------------------

ChangeInstanceStartTimeCommand::ChangeInstanceStartTimeCommand(qint64 timelineOrderId, qint64 itemOrderId,
                                                               qint64 previousStartTime, qint64 newStartTime,
                                                               QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _timelineOrderId(timelineOrderId)
    , _itemOrderId(itemOrderId)
    , _previousStartTime(previousStartTime)
    , _newStartTime(newStartTime)
{
}

ChangeInstanceStartTimeCommand::~ChangeInstanceStartTimeCommand() = default;

void ChangeInstanceStartTimeCommand::_redo()
{
    TarnelInternal::chronoboardForChange().doMoveInstanceTo(_timelineOrderId, _itemOrderId, _previousStartTime,
                                                            _newStartTime);
}

void ChangeInstanceStartTimeCommand::_undo()
{
    TarnelInternal::chronoboardForChange().doMoveInstanceTo(_timelineOrderId, _itemOrderId, _newStartTime,
                                                            _previousStartTime);
}
