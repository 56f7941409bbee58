#include "removeclassreplycommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

RemoveClassReplyCommand::RemoveClassReplyCommand(Class* systemClass, Service* service, Reply* reply, qint64 index,
                                                 QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _index(index)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(service != nullptr, Q_FUNC_INFO, "service");
    Q_ASSERT_X(reply != nullptr, Q_FUNC_INFO, "reply");
    _classUuid = systemClass->uuid();
    _serviceName = service->name();
    _name = reply->name();
    _description = reply->exportToJsonObject();
}


void RemoveClassReplyCommand::_undo()
{
    if (Service* service = ClassMemberCommandHelpers::findService(_classUuid, _serviceName))
        service->loadReplyFromJson(_description, _index, nullptr, QString());
}


void RemoveClassReplyCommand::_redo()
{
    ClassMemberCommandHelpers::removeReply(_classUuid, _serviceName, _name);
}
