#ifndef SERVICEEFFECT_COMMANDS_H
#define SERVICEEFFECT_COMMANDS_H

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class ServiceEffect;
class SystemView;

class ServiceEffectArgument;

/// Adds a service effect naming its agent and service, with copies of the arguments it
/// was given (it owns those); undo removes it.
class TARNELFRAMEWORK_EXPORT AddServiceEffectCommand : public SystemDocumentUndoCommand
{
public:
    AddServiceEffectCommand(qint64 eventOrderId, const QString& agentName, const QString& serviceName,
                            const QList<ServiceEffectArgument*>& arguments, QUndoCommand* parent = nullptr);
    ~AddServiceEffectCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    Q_DISABLE_COPY_MOVE(AddServiceEffectCommand)

    qint64 _eventOrderId = 0;
    qint64 _order = 0;
    QString _agentName;
    QString _serviceName;
    QList<ServiceEffectArgument*> _arguments;
};

/**
 * @brief Gives a service effect another agent, service and argument values (one per
 * argument of the service, in order). The agent and the service are kept by name and
 * looked up in the current system view at every run; a name that resolves to nothing
 * stops the change there. The previous values are taken at every redo; an undo gives
 * back what the redo changed: the links that were there and only those, and the
 * previous arguments with their names and values.
 */
class TARNELFRAMEWORK_EXPORT UpdateServiceEffectCommand : public SystemDocumentUndoCommand
{
public:
    UpdateServiceEffectCommand(qint64 eventOrderId, qint64 effectOrder, const QString& agentName,
                               const QString& serviceName, const QList<QVariant>& argumentValues,
                               QUndoCommand* parent = nullptr);
    ~UpdateServiceEffectCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    void _apply(const QString& agentName, const QString& serviceName, const QList<QVariant>& argumentValues,
                bool takePrevious);

    qint64 _eventOrderId = 0;
    qint64 _effectOrder = 0;
    QString _previousAgentName;
    QString _agentName;
    QString _previousServiceName;
    QString _serviceName;
    QList<QVariant> _previousArgumentValues;
    QList<QVariant> _argumentValues;
    /// One previous argument: its stored name, its library argument's name when tied to one.
    struct PreviousArgument
    {
        QString name;
        QString argumentName;
        bool linked = false;
    };
    QList<PreviousArgument> _previousArguments;
    bool _previousAgentLinked = false;
    bool _previousServiceLinked = false;

    void _undoArguments(ServiceEffect* effect);
    /// The effect of the command, and in @p view the current view; null without either.
    ServiceEffect* _target(SystemView** view) const;
};

#endif // SERVICEEFFECT_COMMANDS_H
