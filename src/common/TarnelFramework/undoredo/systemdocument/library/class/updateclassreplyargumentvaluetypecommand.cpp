#include "updateclassreplyargumentvaluetypecommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

UpdateClassReplyArgumentValueTypeCommand::UpdateClassReplyArgumentValueTypeCommand(Class* systemClass, Service* service,
                                                                                   Reply* reply,
                                                                                   ServiceArgument* argument,
                                                                                   IOValueType::Value valueType,
                                                                                   QUndoCommand* parent)
    : UpdateClassArgumentValueTypeCommand(systemClass, service, reply, argument, valueType, parent)
{
}
