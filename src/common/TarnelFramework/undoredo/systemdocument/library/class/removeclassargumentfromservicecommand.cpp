#include "removeclassargumentfromservicecommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

RemoveClassArgumentFromServiceCommand::RemoveClassArgumentFromServiceCommand(Class* systemClass, Service* service,
                                                                             ServiceArgument* argument, qint64 index,
                                                                             QUndoCommand* parent)
    : RemoveClassArgumentCommand(systemClass, service, nullptr, argument, index, parent)
{
}
