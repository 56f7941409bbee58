/*
 * These commands create, delete, copy and rename whole events. Creating and copying keep the order
 * id returned by the redo, and undo deletes the event under that id. Deleting has more to save:
 * the event as JSON, plus its instances for each timeline, which undo adds again once the event
 * exists. Renaming just swaps between two stored names.
 */
#include "event_commands.h"

#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/undoredo/chronoboard/chronoboardcommand_p.h>

// CreateEventCommand ---------------------------------------------------------------------

CreateEventCommand::CreateEventCommand(const QString& name, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _name(name)
{
}

CreateEventCommand::~CreateEventCommand() = default;

void CreateEventCommand::_redo()
{
    // Each redo makes a new event, so the id is taken again for undo and for callers of the
    // getter.
    _orderId = TarnelInternal::chronoboardForChange().doCreateEvent(_name);
}

void CreateEventCommand::_undo()
{
    TarnelInternal::chronoboardForChange().doDeleteEvent(_orderId);
}

// DeleteEventCommand ---------------------------------------------------------------------

DeleteEventCommand::DeleteEventCommand(qint64 eventOrderId, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _orderId(eventOrderId)
{
}

DeleteEventCommand::~DeleteEventCommand() = default;

void DeleteEventCommand::_redo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    Event* event = board.getEvent(_orderId);
    // Both snapshots are emptied before the lookup, so a redo that finds no event leaves undo with
    // nothing to restore.
    _event = QJsonObject();
    _instances.clear();
    if (event == nullptr) {
        // Nothing deleted: nothing to put back either.
        board.doDeleteEvent(_orderId);
        return;
    }
    _event = event->exportToJson();
    // Has to finish before the deletion, since the lines are found through the event pointer and
    // hold the instances to export. An event with three instances on timeline 1 and none on
    // timeline 2 gives a list of three under key 1 and an empty list under key 2.
    for (Timeline* timeline : board.timelinesAsReference()) {
        EventLine* line = timeline->getEventLine(event);
        if (line == nullptr)
            continue;
        QList<QJsonObject> instances;
        for (EventInstance* instance : line->instancesAsReference())
            instances.append(instance->exportToJson());
        _instances.insert(timeline->orderId(), instances);
    }
    board.doDeleteEvent(_orderId);
}

void DeleteEventCommand::_undo()
{
    Chronoboard& board = TarnelInternal::chronoboardForChange();
    if (_event.isEmpty())
        return;
    // The event comes first, because the lines below are looked up by it. Its pointer is fetched
    // anew; the one used at the redo belonged to the deleted event.
    const qint64 orderId = board.doCreateEvent(_event);
    Event* event = board.getEvent(orderId);
    if (event == nullptr)
        return;
    for (Timeline* timeline : board.timelinesAsReference()) {
        EventLine* line = timeline->getEventLine(event);
        if (line == nullptr)
            continue;
        // A timeline with no entry in the hash yields an empty list, so nothing is added to its
        // line.
        for (const QJsonObject& instance : _instances.value(timeline->orderId()))
            line->addEventInstance(instance);
        // Called once per timeline, after all its instances are back, so that the update covers
        // the full set.
        board.updateEventInstancesReferences(timeline);
    }
}

// DuplicateEventCommand ------------------------------------------------------------------

DuplicateEventCommand::DuplicateEventCommand(qint64 timelineOrderId, qint64 eventOrderId, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _eventOrderId(eventOrderId)
    , _timelineOrderId(timelineOrderId)
{
}

DuplicateEventCommand::~DuplicateEventCommand() = default;

void DuplicateEventCommand::_redo()
{
    // The copy's id is kept apart from the source's, so undo deletes the copy and leaves the
    // source event alone.
    _copyOrderId = TarnelInternal::chronoboardForChange().doDuplicateEvent(_timelineOrderId, _eventOrderId);
}

void DuplicateEventCommand::_undo()
{
    TarnelInternal::chronoboardForChange().doDeleteEvent(_copyOrderId);
}

// RenameEventCommand ---------------------------------------------------------------------

RenameEventCommand::RenameEventCommand(qint64 eventOrderId, const QString& name, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _orderId(eventOrderId)
    , _name(name)
{
    // Read once here and not at each redo, so undo gives back this name even if the event was
    // renamed by other means before the redo.
    if (Event* event = Chronoboard::instance().getEvent(eventOrderId))
        _previousName = event->name();
}

RenameEventCommand::~RenameEventCommand() = default;

void RenameEventCommand::_redo()
{
    // Looking the event up by id keeps the rename working after the event was deleted and put back
    // under the same id.
    if (Event* event = TarnelInternal::chronoboardForChange().getEvent(_orderId))
        event->setname(_name);
}

void RenameEventCommand::_undo()
{
    if (Event* event = TarnelInternal::chronoboardForChange().getEvent(_orderId))
        event->setname(_previousName);
}
