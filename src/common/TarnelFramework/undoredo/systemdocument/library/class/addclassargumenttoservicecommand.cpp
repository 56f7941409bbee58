/*
 * Passes a null reply to the shared argument commands, which they take to mean that the service
 * itself holds the argument. Redo and undo are left to those base classes, which find the service
 * by class UUID and service name.
 */
#include "addclassargumenttoservicecommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

// The nullptr in third place is what separates this from the reply variant. A null class or
// service stops at the base constructor's assertions in debug builds.
AddClassArgumentToServiceCommand::AddClassArgumentToServiceCommand(Class* systemClass, Service* service,
                                                                   const QString& name, IOValueType::Value valueType,
                                                                   qint64 index, QUndoCommand* parent)
    : AddClassArgumentCommand(systemClass, service, nullptr, name, valueType, index, parent)
{
}

// ---------------------------------------------------------------------------

AddClassArgumentToServiceFromJsonCommand::AddClassArgumentToServiceFromJsonCommand(Class* systemClass, Service* service,
                                                                                   const QString& name,
                                                                                   const QJsonObject& json,
                                                                                   qint64 index, QUndoCommand* parent)
    : AddClassArgumentFromJsonCommand(systemClass, service, nullptr, name, json, index, parent)
{
}
