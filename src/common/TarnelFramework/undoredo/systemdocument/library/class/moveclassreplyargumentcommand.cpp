#include "moveclassreplyargumentcommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

MoveClassReplyArgumentCommand::MoveClassReplyArgumentCommand(Class* systemClass, Service* service, Reply* reply,
                                                             qint64 fromIndex, qint64 toIndex, QUndoCommand* parent)
    : MoveClassArgumentCommand(systemClass, service, reply, fromIndex, toIndex, parent)
{
}
