#ifndef TIMELINE_COMMANDS_H
#define TIMELINE_COMMANDS_H

#include <QJsonObject>
#include <QList>
#include <QString>

#include <utility>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

/// Creates a timeline with one empty line per item; undo deletes it.
class TARNELFRAMEWORK_EXPORT CreateEmptyTimelineCommand : public SystemDocumentUndoCommand
{
public:
    explicit CreateEmptyTimelineCommand(const QString& name, QUndoCommand* parent = nullptr);
    ~CreateEmptyTimelineCommand() override;

    qint64 orderId() const { return _orderId; }

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _name;
    qint64 _orderId = 0;
};

/// Copies a timeline with its instances under a "Copy of ..." name; undo deletes the copy.
class TARNELFRAMEWORK_EXPORT DuplicateTimelineCommand : public SystemDocumentUndoCommand
{
public:
    explicit DuplicateTimelineCommand(qint64 timelineOrderId, QUndoCommand* parent = nullptr);
    ~DuplicateTimelineCommand() override;

    /// The id of the copy made by the last redo (0 when nothing was copied).
    qint64 copyOrderId() const { return _copyOrderId; }

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _timelineOrderId = 0;
    qint64 _copyOrderId = 0;
};

/// Deletes a timeline; undo appends it again, at the end of the list, with its id and instances.
class TARNELFRAMEWORK_EXPORT DeleteTimelineCommand : public SystemDocumentUndoCommand
{
public:
    explicit DeleteTimelineCommand(qint64 timelineOrderId, QUndoCommand* parent = nullptr);
    ~DeleteTimelineCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _timelineOrderId = 0;
    QJsonObject _timeline;
};

/// Renames a timeline; the previous name is taken at every redo.
class TARNELFRAMEWORK_EXPORT RenameTimelineCommand : public SystemDocumentUndoCommand
{
public:
    RenameTimelineCommand(qint64 timelineOrderId, const QString& name, QUndoCommand* parent = nullptr);
    ~RenameTimelineCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _orderId = 0;
    QString _previousName;
    QString _name;
};

/**
 * @brief Moves an event or a pattern to the place of another item in the list of
 * events and patterns; undo gives every item whose order id changed its former one.
 */
class TARNELFRAMEWORK_EXPORT MoveTimelineItemInListCommand : public SystemDocumentUndoCommand
{
public:
    MoveTimelineItemInListCommand(int fromOrderId, int toOrderId, QUndoCommand* parent = nullptr);
    ~MoveTimelineItemInListCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    int _fromOrderId = 0;
    int _toOrderId = 0;
    /// (order id after the last redo, order id before it) of every item the redo moved.
    QList<std::pair<qint64, qint64>> _changes;
};

#endif // TIMELINE_COMMANDS_H
