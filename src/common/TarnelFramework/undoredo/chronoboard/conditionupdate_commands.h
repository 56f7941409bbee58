#ifndef CONDITIONUPDATE_COMMANDS_H
#define CONDITIONUPDATE_COMMANDS_H

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <TarnelFramework/chronoboard/operator.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

// The condition of an event is named by its order, the event by its order id; agents and
// outputs by name, looked up in the current system view at every run (a name that
// resolves to nothing leaves the former link). The previous values are taken at every redo.

/// Gives an agent condition another agent and wanted state.
class TARNELFRAMEWORK_EXPORT UpdateAgentConditionCommand : public SystemDocumentUndoCommand
{
public:
    UpdateAgentConditionCommand(qint64 eventOrderId, qint64 conditionOrder, const QString& agentName,
                                bool shallBeStarted, QUndoCommand* parent = nullptr);
    ~UpdateAgentConditionCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    void _apply(const QString& agentName, bool shallBeStarted, bool takePrevious);

    qint64 _eventOrderId = 0;
    qint64 _conditionOrder = 0;
    QString _previousAgentName;
    QString _agentName;
    bool _previousShallBeStarted = false;
    bool _shallBeStarted = false;
    /// Whether the condition was tied to an agent before the last redo.
    bool _previousLinked = false;
};

/// Gives a value condition another output of an agent, operator and value.
class TARNELFRAMEWORK_EXPORT UpdateValueConditionCommand : public SystemDocumentUndoCommand
{
public:
    UpdateValueConditionCommand(qint64 eventOrderId, qint64 conditionOrder, QString agentName, QString outputName,
                                Operator::Value valueOperator, const QVariant& value, QUndoCommand* parent = nullptr);
    ~UpdateValueConditionCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    struct Values
    {
        QString agentName;
        QString outputName;
        Operator::Value valueOperator = Operator::EQUAL;
        QVariant value;
        /// Whether the agent and the output were tied before the redo (previous values only).
        bool agentLinked = true;
        bool outputLinked = true;
        /// The value type the condition keeps for its output while it is tied to none.
        QString outputValueType;
    };

    void _apply(const Values& values, bool takePrevious);

    qint64 _eventOrderId = 0;
    qint64 _conditionOrder = 0;
    Values _previous;
    Values _new;
};

#endif // CONDITIONUPDATE_COMMANDS_H
