#ifndef EVENT_COMMANDS_H
#define EVENT_COMMANDS_H

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

// The timeline commands keep no pointer to the timeline data: they find events,
// patterns and reference events by order id and timelines by their own id at every
// run, through the Chronoboard, and stop the player before they change anything.

/// Creates an empty event of a given name; undo deletes it.
class TARNELFRAMEWORK_EXPORT CreateEventCommand : public SystemDocumentUndoCommand
{
public:
    explicit CreateEventCommand(const QString& name, QUndoCommand* parent = nullptr);
    ~CreateEventCommand() override;

    /// The order id of the event made by the last redo (0 before the first).
    qint64 orderId() const { return _orderId; }

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _name;
    qint64 _orderId = 0;
};

/**
 * @brief Deletes an event with its lines and instances; undo puts it back at its order
 * id with its instances on every timeline. The snapshots are taken at every redo, the
 * instances keyed by timeline id (timeline names may repeat).
 */
class TARNELFRAMEWORK_EXPORT DeleteEventCommand : public SystemDocumentUndoCommand
{
public:
    explicit DeleteEventCommand(qint64 eventOrderId, QUndoCommand* parent = nullptr);
    ~DeleteEventCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _orderId = 0;
    QJsonObject _event;
    QHash<qint64, QList<QJsonObject>> _instances;
};

/// Copies an event right after it, with its instances on one timeline; undo deletes the copy.
class TARNELFRAMEWORK_EXPORT DuplicateEventCommand : public SystemDocumentUndoCommand
{
public:
    DuplicateEventCommand(qint64 timelineOrderId, qint64 eventOrderId, QUndoCommand* parent = nullptr);
    ~DuplicateEventCommand() override;

    /// The order id of the copy made by the last redo (0 before it or when nothing was copied).
    qint64 copyOrderId() const { return _copyOrderId; }

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    qint64 _timelineOrderId = 0;
    qint64 _copyOrderId = 0;
};

/// Renames an event; the previous name is the one the event has when the command is built.
class TARNELFRAMEWORK_EXPORT RenameEventCommand : public SystemDocumentUndoCommand
{
public:
    RenameEventCommand(qint64 eventOrderId, const QString& name, QUndoCommand* parent = nullptr);
    ~RenameEventCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _orderId = 0;
    QString _previousName;
    QString _name;
};

#endif // EVENT_COMMANDS_H
