#ifndef EFFECTCONDITION_COMMANDS_H
#define EFFECTCONDITION_COMMANDS_H

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

// Effects and conditions are named by their order within their event, the event by its
// order id; both are found again at every run.

/// Adds an empty value condition to an event; undo removes it.
class TARNELFRAMEWORK_EXPORT CreateEmptyValueConditionCommand : public SystemDocumentUndoCommand
{
public:
    explicit CreateEmptyValueConditionCommand(qint64 eventOrderId, QUndoCommand* parent = nullptr);
    ~CreateEmptyValueConditionCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    qint64 _order = 0;
};

/// Adds an empty agent condition to an event; undo removes it.
class TARNELFRAMEWORK_EXPORT CreateEmptyAgentConditionCommand : public SystemDocumentUndoCommand
{
public:
    explicit CreateEmptyAgentConditionCommand(qint64 eventOrderId, QUndoCommand* parent = nullptr);
    ~CreateEmptyAgentConditionCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    qint64 _order = 0;
};

/// Deletes an effect; undo puts it back at its order from the JSON taken at the redo.
class TARNELFRAMEWORK_EXPORT DeleteEffectCommand : public SystemDocumentUndoCommand
{
public:
    DeleteEffectCommand(qint64 eventOrderId, qint64 effectOrder, QUndoCommand* parent = nullptr);
    ~DeleteEffectCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    qint64 _order = 0;
    QJsonObject _effect;
    /// Its row in the event's list, which `run` follows.
    qsizetype _position = -1;
};

/// Deletes a condition; undo puts it back at its order from the JSON taken at the redo.
class TARNELFRAMEWORK_EXPORT DeleteConditionCommand : public SystemDocumentUndoCommand
{
public:
    DeleteConditionCommand(qint64 eventOrderId, qint64 conditionOrder, QUndoCommand* parent = nullptr);
    ~DeleteConditionCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    qint64 _order = 0;
    QJsonObject _condition;
    qsizetype _position = -1;
};

/// Moves an effect to another order among the effects of its event; undo moves it back.
class TARNELFRAMEWORK_EXPORT MoveEffectInListCommand : public SystemDocumentUndoCommand
{
public:
    MoveEffectInListCommand(qint64 eventOrderId, int fromOrder, int toOrder, QUndoCommand* parent = nullptr);
    ~MoveEffectInListCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    int _fromOrder = 0;
    int _toOrder = 0;
    /// Whether the last redo found the effect to move: only then is there a move to undo.
    bool _moved = false;
};

/// Adds an IOP effect naming its agent and input; undo removes it.
class TARNELFRAMEWORK_EXPORT AddIOPEffectCommand : public SystemDocumentUndoCommand
{
public:
    AddIOPEffectCommand(qint64 eventOrderId, const QString& agentName, const QString& ioName, const QVariant& value,
                        QUndoCommand* parent = nullptr);
    ~AddIOPEffectCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    QString _agentName;
    QString _ioName;
    QVariant _value;
    qint64 _order = 0;
};

/// Adds an agent on/off effect naming its agent; undo removes it.
class TARNELFRAMEWORK_EXPORT AddAgentOnOffEffectCommand : public SystemDocumentUndoCommand
{
public:
    AddAgentOnOffEffectCommand(qint64 eventOrderId, const QString& agentName, bool on, QUndoCommand* parent = nullptr);
    ~AddAgentOnOffEffectCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    qint64 _order = 0;
    QString _agentName;
    bool _on = false;
};

/// Adds a mapping effect naming its two agents, the input and the other output; undo removes it.
class TARNELFRAMEWORK_EXPORT AddMappingEffectCommand : public SystemDocumentUndoCommand
{
public:
    AddMappingEffectCommand(qint64 eventOrderId, const QString& agentName, const QString& inputName,
                            const QString& otherAgentName, const QString& otherOutputName, bool on,
                            QUndoCommand* parent = nullptr);
    ~AddMappingEffectCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    qint64 _eventOrderId = 0;
    qint64 _order = 0;
    QString _agentName;
    QString _inputName;
    QString _otherAgentName;
    QString _otherOutputName;
    bool _on = false;
};

#endif // EFFECTCONDITION_COMMANDS_H
