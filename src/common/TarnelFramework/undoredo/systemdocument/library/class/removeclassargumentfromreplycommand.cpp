#include "removeclassargumentfromreplycommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

RemoveClassArgumentFromReplyCommand::RemoveClassArgumentFromReplyCommand(Class* systemClass, Service* service,
                                                                         Reply* reply, ServiceArgument* argument,
                                                                         qint64 index, QUndoCommand* parent)
    : RemoveClassArgumentCommand(systemClass, service, reply, argument, index, parent)
{
}
