#include "instance_commands.h"

#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/patternline.h>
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
    _made = TarnelInternal::chronoboardForChange().doAddEventInstance(_timelineOrderId, _eventOrderId, _startTime);
}

void AddEventInstanceToEventLineCommand::_undo()
{
    if (_made)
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
    _madeAt = TarnelInternal::chronoboardForChange().doCreatePatternInstance(_timelineOrderId, _patternOrderId,
                                                                            _startTime);
}

void AddPatternInstanceToPatternLineCommand::_undo()
{
    if (_madeAt.has_value())
        TarnelInternal::chronoboardForChange().doDeletePatternInstance(_timelineOrderId, _patternOrderId, *_madeAt);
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
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    EventLine* line = board.getEventLine(board.getTimeline(_timelineOrderId), _eventOrderId);
    EventInstance* instance = (line != nullptr) ? line->getEventInstanceAtTime(_startTime) : nullptr;
    _row = (instance != nullptr) ? line->instancesAsReference().indexOf(instance) : -1;
    board.doRemoveEventInstance(_timelineOrderId, _eventOrderId, _startTime);
}

void DeleteEventInstanceCommand::_undo()
{
    if (_row >= 0)
        TarnelInternal::chronoboardForChange().doAddEventInstance(_timelineOrderId, _eventOrderId, _startTime, _row);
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
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    Timeline* timeline = board.getTimeline(_timelineOrderId);
    Pattern* pattern = board.getPattern(_patternOrderId);
    PatternLine* line = ((timeline != nullptr) && (pattern != nullptr)) ? timeline->getPatternLine(pattern) : nullptr;
    PatternInstance* instance = (line != nullptr) ? line->getPatternInstanceAtTime(_startTime) : nullptr;
    _instance = (instance != nullptr) ? instance->exportToJson() : QJsonObject();
    _row = (instance != nullptr) ? line->instancesAsReference().indexOf(instance) : -1;
    board.doDeletePatternInstance(_timelineOrderId, _patternOrderId, _startTime);
}

void DeletePatternInstanceCommand::_undo()
{
    if (!_instance.isEmpty())
        TarnelInternal::chronoboardForChange().doRestorePatternInstance(_timelineOrderId, _patternOrderId, _instance,
                                                                       _row);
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
    _moved = TarnelInternal::chronoboardForChange().doMoveInstanceTo(_timelineOrderId, _itemOrderId,
                                                                     _previousStartTime, _newStartTime);
}

void ChangeInstanceStartTimeCommand::_undo()
{
    if (_moved)
        TarnelInternal::chronoboardForChange().doMoveInstanceTo(_timelineOrderId, _itemOrderId, _newStartTime,
                                                                _previousStartTime);
}
