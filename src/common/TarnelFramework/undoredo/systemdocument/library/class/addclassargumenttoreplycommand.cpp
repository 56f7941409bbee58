/*
 * Forwards the constructor arguments to the shared argument commands with the reply filled in,
 * which makes those commands act on the reply's arguments instead of the service's own. Redo, undo
 * and the lookup of the reply stay in the base classes.
 */
#include "addclassargumenttoreplycommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

// reply must not be null here: the base class would take that as a request for an argument of the
// service itself.
AddClassArgumentToReplyCommand::AddClassArgumentToReplyCommand(Class* systemClass, Service* service, Reply* reply,
                                                               const QString& name, IOValueType::Value valueType,
                                                               qint64 index, QUndoCommand* parent)
    : AddClassArgumentCommand(systemClass, service, reply, name, valueType, index, parent)
{
}

// ---------------------------------------------------------------------------

AddClassArgumentToReplyFromJsonCommand::AddClassArgumentToReplyFromJsonCommand(Class* systemClass, Service* service,
                                                                               Reply* reply, const QString& name,
                                                                               const QJsonObject& json, qint64 index,
                                                                               QUndoCommand* parent)
    : AddClassArgumentFromJsonCommand(systemClass, service, reply, name, json, index, parent)
{
}
