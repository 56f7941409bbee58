#ifndef CLASSINSTANCE_SERVICE_COMMANDS_H
#define CLASSINSTANCE_SERVICE_COMMANDS_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewinstanceundocommand.h>

class Service;
class SystemViewClassInstance;

// Commands that keep the services of a class instance in step when its class
// gains, loses or renames a service, pushed in the same macro as the library
// command. An agent service of the same name becomes the class service and
// comes back, with its arguments, on undo.

/// The class has gained a service (redo runs after the library command).
class TARNELFRAMEWORK_EXPORT ClassInstanceServiceAddedCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceServiceAddedCommand(SystemViewClassInstance* instance, const QString& serviceName,
                                     QUndoCommand* parent = nullptr);
    ~ClassInstanceServiceAddedCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _serviceName;
    bool _agentServiceReplaced = false;
    QJsonObject _agentServiceJson;
};

/// The class has lost a service (redo runs before the library command).
class TARNELFRAMEWORK_EXPORT ClassInstanceServiceRemovedCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceServiceRemovedCommand(SystemViewClassInstance* instance, Service* classService,
                                       QUndoCommand* parent = nullptr);
    ~ClassInstanceServiceRemovedCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _serviceName;
};

/**
 * @brief A class service changes its name (redo runs before the library command):
 * an agent service already named like the new name gives way, and comes back on undo.
 */
class TARNELFRAMEWORK_EXPORT ClassInstanceUpdateServiceNameCommand : public SystemViewInstanceUndoCommand
{
public:
    ClassInstanceUpdateServiceNameCommand(SystemViewClassInstance* instance, Service* classService,
                                          const QString& newName, QUndoCommand* parent = nullptr);
    ~ClassInstanceUpdateServiceNameCommand() override;

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _oldName;
    QString _newName;
    bool _agentServiceReplaced = false;
    QJsonObject _agentServiceJson;
};

#endif // CLASSINSTANCE_SERVICE_COMMANDS_H
