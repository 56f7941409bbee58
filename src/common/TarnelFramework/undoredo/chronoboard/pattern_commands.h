#ifndef PATTERN_COMMANDS_H
#define PATTERN_COMMANDS_H

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <utility>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

/**
 * @brief Makes a new pattern of event instances of one timeline and places one instance
 * of it there; undo deletes the pattern. The instances are given as (event order id,
 * start time) pairs and looked up on the event lines of that timeline at every redo;
 * those that are found stay where they are.
 */
class TARNELFRAMEWORK_EXPORT CreatePatternCommand : public SystemDocumentUndoCommand
{
public:
    CreatePatternCommand(qint64 timelineOrderId, const QList<std::pair<qint64, qint64>>& eventInstances,
                         QUndoCommand* parent = nullptr);
    ~CreatePatternCommand() override;

    /// The order id of the pattern made by the last redo that made one (0 before).
    qint64 patternOrderId() const { return _patternOrderId; }

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _timelineOrderId = 0;
    qint64 _patternOrderId = 0;
    QList<std::pair<qint64, qint64>> _eventInstances;
};

/**
 * @brief Deletes a pattern with its reference events, lines and instances; undo puts it
 * back at its order id with its instances on every timeline. The instances are kept by
 * timeline id (timeline names may repeat).
 */
class TARNELFRAMEWORK_EXPORT DeletePatternCommand : public SystemDocumentUndoCommand
{
public:
    explicit DeletePatternCommand(qint64 patternOrderId, QUndoCommand* parent = nullptr);
    ~DeletePatternCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _orderId = 0;
    QJsonObject _pattern;
    QHash<qint64, QList<QJsonObject>> _instances;
};

/**
 * @brief Deletes one reference event of a pattern that has others, with its lines and
 * its instances inside every pattern instance; undo puts it back and its instances at
 * their former absolute times, timeline after timeline and by start time.
 */
class TARNELFRAMEWORK_EXPORT DeleteReferenceEventFromPattern : public SystemDocumentUndoCommand
{
public:
    explicit DeleteReferenceEventFromPattern(qint64 referenceEventOrderId, QUndoCommand* parent = nullptr);
    ~DeleteReferenceEventFromPattern() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _patternOrderId = 0;
    qint64 _baseEventOrderId = 0;
    qint64 _referenceEventOrderId = 0;
    /// Timeline id -> pattern-instance start time -> start times of the deleted instances.
    QMap<qint64, QMap<qint64, QList<qint64>>> _instances;
};

/// Renames a pattern; the previous name is taken at every redo.
class TARNELFRAMEWORK_EXPORT RenamePatternCommand : public SystemDocumentUndoCommand
{
public:
    RenamePatternCommand(qint64 patternOrderId, const QString& name, QUndoCommand* parent = nullptr);
    ~RenamePatternCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _orderId = 0;
    QString _previousName;
    QString _name;
};

#endif // PATTERN_COMMANDS_H
