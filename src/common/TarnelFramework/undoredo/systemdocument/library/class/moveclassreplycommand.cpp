#include "moveclassreplycommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

MoveClassReplyCommand::MoveClassReplyCommand(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex,
                                             QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _fromIndex(fromIndex)
    , _toIndex(toIndex)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(service != nullptr, Q_FUNC_INFO, "service");
    _classUuid = systemClass->uuid();
    _serviceName = service->name();
}


void MoveClassReplyCommand::_undo()
{
    _moveClassReply(_toIndex, _fromIndex);
}


void MoveClassReplyCommand::_redo()
{
    _moveClassReply(_fromIndex, _toIndex);
}


void MoveClassReplyCommand::_moveClassReply(qint64 fromIndex, qint64 toIndex)
{
    if (Service* service = ClassMemberCommandHelpers::findService(_classUuid, _serviceName, true))
        service->moveReply(fromIndex, toIndex);
}
