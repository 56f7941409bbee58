/*
 * Undoable commands create, copy, delete and rename timelines, and move items in the list of
 * events and patterns. Each redo makes its change on the current chronoboard and records what its
 * undo needs: an order id, a JSON export, a name or a list of id pairs. That record is renewed by
 * the redo, so an undo answers to the latest run. No pointer to a timeline or an item is kept
 * between runs; timelines are found again by order id.
 */
#include "timeline_commands.h"

#include <QHash>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

// CreateEmptyTimelineCommand -------------------------------------------------------------

CreateEmptyTimelineCommand::CreateEmptyTimelineCommand(const QString& name, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _name(name)
{
}

CreateEmptyTimelineCommand::~CreateEmptyTimelineCommand() = default;

void CreateEmptyTimelineCommand::_redo()
{
    // The id comes from the board and may be known only after this call; _undo and orderId() both
    // depend on it.
    _orderId = TarnelInternal::chronoboardForChange().doCreateEmptyTimeline(_name);
}

void CreateEmptyTimelineCommand::_undo()
{
    TarnelInternal::chronoboardForChange().doDeleteTimeline(_orderId);
}

// DuplicateTimelineCommand ---------------------------------------------------------------

DuplicateTimelineCommand::DuplicateTimelineCommand(qint64 timelineOrderId, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _timelineOrderId(timelineOrderId)
{
}

DuplicateTimelineCommand::~DuplicateTimelineCommand() = default;

void DuplicateTimelineCommand::_redo()
{
    // The result is stored even when it is 0, so an id left from an earlier redo can't make _undo
    // delete another timeline.
    _copyOrderId = TarnelInternal::chronoboardForChange().doDuplicateTimeline(_timelineOrderId);
}

void DuplicateTimelineCommand::_undo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    // A copy gets an id above its source's, so at least 1; 0 means that nothing was
    // copied, and timeline ids start at 0: there is nothing to delete then.
    if (_copyOrderId > 0)
        board.doDeleteTimeline(_copyOrderId);
}

// DeleteTimelineCommand ------------------------------------------------------------------

DeleteTimelineCommand::DeleteTimelineCommand(qint64 timelineOrderId, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _timelineOrderId(timelineOrderId)
{
}

DeleteTimelineCommand::~DeleteTimelineCommand() = default;

void DeleteTimelineCommand::_redo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    // Emptied before the lookup: if the timeline is missing this time, an export from an earlier
    // redo must not be brought back by _undo.
    _timeline = QJsonObject();
    Timeline* timeline = board.getTimeline(_timelineOrderId);
    if (timeline == nullptr)
        return;
    // The export has to come before the deletion, as it is all that _undo has to rebuild the
    // timeline from.
    _timeline = timeline->exportToJson();
    board.doDeleteTimeline(timeline);
}

void DeleteTimelineCommand::_undo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    // An empty object means that the last redo found no timeline, so there is none to add.
    if (_timeline.isEmpty())
        return;
    QList<JsonDocumentError> errors;
    // The timeline is rebuilt against the events and patterns the board has now, not those present
    // at the deletion. Nothing is added when loading gives null.
    Timeline* timeline = Timeline::loadFrom(_timeline, board.eventsAsReference().toList(),
                                            board.patternsAsReference().toList(), errors);
    if (timeline != nullptr)
        board.doAddTimeline(timeline);
}

// RenameTimelineCommand ------------------------------------------------------------------

RenameTimelineCommand::RenameTimelineCommand(qint64 timelineOrderId, const QString& name, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _orderId(timelineOrderId)
    , _name(name)
{
}

RenameTimelineCommand::~RenameTimelineCommand() = default;

void RenameTimelineCommand::_redo()
{
    Timeline* timeline = TarnelInternal::chronoboardForChange().getTimeline(_orderId);
    if (timeline == nullptr)
        return;
    // Read before setname overwrites it, since _undo has no other source for the old name.
    _previousName = timeline->name();
    timeline->setname(_name);
}

void RenameTimelineCommand::_undo()
{
    if (Timeline* timeline = TarnelInternal::chronoboardForChange().getTimeline(_orderId))
        timeline->setname(_previousName);
}

// MoveTimelineItemInListCommand ----------------------------------------------------------

MoveTimelineItemInListCommand::MoveTimelineItemInListCommand(int fromOrderId, int toOrderId, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _fromOrderId(fromOrderId)
    , _toOrderId(toOrderId)
{
}

MoveTimelineItemInListCommand::~MoveTimelineItemInListCommand() = default;

// Takes a snapshot of the order ids, lets the board do the move, then compares. The command thus
// needs no knowledge of how the board renumbers the other items.
void MoveTimelineItemInListCommand::_redo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    // The items are followed through the move only within this run.
    QHash<AbstractTimelineItem*, qint64> before;
    for (Event* event : board.eventsAsReference())
        before.insert(event, event->orderId());
    for (Pattern* pattern : board.patternsAsReference()) {
        before.insert(pattern, pattern->orderId());
        // Reference events inside patterns carry order ids of their own, so they are recorded too
        // in case the move changes them.
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
            before.insert(referenceEvent, referenceEvent->orderId());
    }
    board.doMoveTimelineItemInList(_fromOrderId, _toOrderId);
    // Pairs from an earlier redo are dropped, or _undo would apply them along with the new ones.
    _changes.clear();
    // The items are read again through their pointers, so they have to outlive the move. An item
    // going from 3 to 1 gives the pair (1, 3), and an unchanged one gives none. The hash has no
    // defined order, so neither have the pairs.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.key()->orderId() != it.value())
            _changes.append({it.key()->orderId(), it.value()});
}

void MoveTimelineItemInListCommand::_undo()
{
    // The first id of each pair finds the item, so this relies on the items still having the ids
    // the redo left them with.
    TarnelInternal::chronoboardForChange().doRestoreOrderIds(_changes);
}
