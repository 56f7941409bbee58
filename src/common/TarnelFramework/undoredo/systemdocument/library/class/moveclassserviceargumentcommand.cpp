#include "moveclassserviceargumentcommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

MoveClassServiceArgumentCommand::MoveClassServiceArgumentCommand(Class* systemClass, Service* service, qint64 fromIndex,
                                                                 qint64 toIndex, QUndoCommand* parent)
    : MoveClassArgumentCommand(systemClass, service, nullptr, fromIndex, toIndex, parent)
{
}
