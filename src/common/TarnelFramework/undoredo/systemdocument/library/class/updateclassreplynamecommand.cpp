#include "updateclassreplynamecommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

UpdateClassReplyNameCommand::UpdateClassReplyNameCommand(Class* systemClass, Service* service, Reply* reply,
                                                         const QString& name, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _newName(name)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(service != nullptr, Q_FUNC_INFO, "service");
    Q_ASSERT_X(reply != nullptr, Q_FUNC_INFO, "reply");
    _classUuid = systemClass->uuid();
    _serviceName = service->name();
    _previousName = reply->name();
    setObsolete(_previousName == _newName);
}


void UpdateClassReplyNameCommand::_undo()
{
    _updateName(_newName, _previousName);
}


void UpdateClassReplyNameCommand::_redo()
{
    _updateName(_previousName, _newName);
}


void UpdateClassReplyNameCommand::_updateName(const QString& from, const QString& to)
{
    if (Service* service = ClassMemberCommandHelpers::findService(_classUuid, _serviceName, true))
        service->updateReplyName(from, to);
}
