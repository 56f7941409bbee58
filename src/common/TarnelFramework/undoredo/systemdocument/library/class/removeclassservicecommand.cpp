#include "removeclassservicecommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

RemoveClassServiceCommand::RemoveClassServiceCommand(Class* systemClass, Service* service, qint64 index,
                                                     QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _index(index)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(service != nullptr, Q_FUNC_INFO, "service");
    _classUuid = systemClass->uuid();
    _name = service->name();
    _description = service->exportToJsonObject();
}


void RemoveClassServiceCommand::_undo()
{
    if (Class* systemClass = ClassMemberCommandHelpers::findClass(_classUuid))
        systemClass->loadServiceFromJson(_description, _index, nullptr, QString());
}


void RemoveClassServiceCommand::_redo()
{
    ClassMemberCommandHelpers::removeService(_classUuid, _name);
}
