#include "updateclassreplyargumentnamecommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

UpdateClassReplyArgumentNameCommand::UpdateClassReplyArgumentNameCommand(Class* systemClass, Service* service,
                                                                         Reply* reply, ServiceArgument* argument,
                                                                         const QString& name, QUndoCommand* parent)
    : UpdateClassArgumentNameCommand(systemClass, service, reply, argument, name, parent)
{
}
