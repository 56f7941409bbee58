#ifndef INSTANCE_COMMANDS_H
#define INSTANCE_COMMANDS_H

#include <QtGlobal>

#include <QJsonObject>

#include <optional>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

// An instance is named by the id of its timeline, the order id of its line's item and
// its start time (ms): at most one instance of an item starts at a given time on a line.

/// Places an instance of an event on its line of a timeline; undo removes it.
class TARNELFRAMEWORK_EXPORT AddEventInstanceToEventLineCommand : public SystemDocumentUndoCommand
{
public:
    AddEventInstanceToEventLineCommand(qint64 eventOrderId, qint64 timelineOrderId, qint64 startTime,
                                       QUndoCommand* parent = nullptr);
    ~AddEventInstanceToEventLineCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    qint64 _timelineOrderId = 0;
    qint64 _startTime = 0;
    /// Whether the last redo placed one: an instance already there is not the undo's.
    bool _made = false;
};

/// Places an instance of a pattern on its line of a timeline; undo deletes it.
class TARNELFRAMEWORK_EXPORT AddPatternInstanceToPatternLineCommand : public SystemDocumentUndoCommand
{
public:
    AddPatternInstanceToPatternLineCommand(qint64 timelineOrderId, qint64 patternOrderId, qint64 startTime,
                                           QUndoCommand* parent = nullptr);
    ~AddPatternInstanceToPatternLineCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _timelineOrderId = 0;
    qint64 _patternOrderId = 0;
    qint64 _startTime = 0;
    /// The start of the instance the last redo made (its earliest reference-event
    /// instance's), which the undo deletes; none when it made none.
    std::optional<qint64> _madeAt;
};

/// Removes an instance of an event from a timeline; undo places a new one at the same
/// time, at the same place on the line.
class TARNELFRAMEWORK_EXPORT DeleteEventInstanceCommand : public SystemDocumentUndoCommand
{
public:
    DeleteEventInstanceCommand(qint64 timelineOrderId, qint64 eventOrderId, qint64 startTime,
                               QUndoCommand* parent = nullptr);
    ~DeleteEventInstanceCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _timelineOrderId = 0;
    qint64 _eventOrderId = 0;
    qint64 _startTime = 0;
    qsizetype _row = -1;
};

/// Deletes an instance of a pattern from a timeline; undo puts it back as it was (its
/// reference-event instances may have been moved one by one), at its place on the line.
class TARNELFRAMEWORK_EXPORT DeletePatternInstanceCommand : public SystemDocumentUndoCommand
{
public:
    DeletePatternInstanceCommand(qint64 timelineOrderId, qint64 patternOrderId, qint64 startTime,
                                 QUndoCommand* parent = nullptr);
    ~DeletePatternInstanceCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _timelineOrderId = 0;
    qint64 _patternOrderId = 0;
    qint64 _startTime = 0;
    QJsonObject _instance;
    qsizetype _row = -1;
};

/**
 * @brief Moves the instance of an event, a pattern or a reference event from one start
 * time to another; undo moves it back. Both times are absolute.
 */
class TARNELFRAMEWORK_EXPORT ChangeInstanceStartTimeCommand : public SystemDocumentUndoCommand
{
public:
    ChangeInstanceStartTimeCommand(qint64 timelineOrderId, qint64 itemOrderId, qint64 previousStartTime,
                                   qint64 newStartTime, QUndoCommand* parent = nullptr);
    ~ChangeInstanceStartTimeCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _timelineOrderId = 0;
    qint64 _itemOrderId = 0;
    qint64 _previousStartTime = 0;
    qint64 _newStartTime = 0;
    bool _moved = false;
};

#endif // INSTANCE_COMMANDS_H
