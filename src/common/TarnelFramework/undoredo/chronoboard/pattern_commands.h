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
 * timeline id (timeline names may repeat). What the pattern named without finding it
 * (an event a file did not hold) stays unresolved when it comes back.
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
    /// Rows of the master pattern, and order ids of the reference events, without an event.
    QList<qsizetype> _unresolvedRows;
    QList<qint64> _unresolvedReferences;
};

/**
 * @brief Deletes one reference event of a pattern that has others, with its lines, its
 * instances inside every pattern instance and its event's rows of the master pattern;
 * undo puts them back where they were: each row at its place in the master pattern,
 * each instance at its place in its pattern instance (known by its place on its
 * line), at its former absolute time.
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
    /// (row, start time) of the event's rows of the master pattern.
    QList<std::pair<qsizetype, qint64>> _masterRows;
    /// Timeline id -> row of the pattern instance on its line -> (place, start time) of
    /// each deleted instance in it.
    QMap<qint64, QMap<qsizetype, QList<std::pair<qsizetype, qint64>>>> _instances;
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
