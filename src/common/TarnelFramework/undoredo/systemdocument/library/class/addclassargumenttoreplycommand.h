/*
 * Adds an argument to a reply, built from a value type or from a JSON description; both classes
 * add nothing but a constructor to their base command.
 */
#ifndef ADDCLASSARGUMENTTOREPLYCOMMAND_H
#define ADDCLASSARGUMENTTOREPLYCOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT AddClassArgumentToReplyCommand : public AddClassArgumentCommand
{
public:
    // The service is needed beside the reply, because the reply is found again by its name inside
    // that service.
    AddClassArgumentToReplyCommand(Class* systemClass, Service* service, Reply* reply, const QString& name,
                                   IOValueType::Value valueType, qint64 index, QUndoCommand* parent = nullptr);
};

class TARNELFRAMEWORK_EXPORT AddClassArgumentToReplyFromJsonCommand : public AddClassArgumentFromJsonCommand
{
public:
    AddClassArgumentToReplyFromJsonCommand(Class* systemClass, Service* service, Reply* reply, const QString& name,
                                           const QJsonObject& json, qint64 index, QUndoCommand* parent = nullptr);
};

#endif // ADDCLASSARGUMENTTOREPLYCOMMAND_H
