/*
 * Adds a reply to a service and takes it away again on undo. The constructors change nothing in
 * the library: they record the class UUID, the service name, the reply name and the position. Redo
 * makes the reply from these, empty or from JSON, and undo removes it by the same recorded name.
 */
#include "addclassreplycommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

AddClassReplyCommand::AddClassReplyCommand(Class* systemClass, Service* service, const QString& name, qint64 index,
                                           QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _name(name)
    , _index(index)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(service != nullptr, Q_FUNC_INFO, "service");
    _classUuid = systemClass->uuid();
    _serviceName = service->name();
}


void AddClassReplyCommand::_undo()
{
    ClassMemberCommandHelpers::removeReply(_classUuid, _serviceName, _name);
}


void AddClassReplyCommand::_redo()
{
    // Each redo makes a new, empty reply; arguments given to it by later commands come back when
    // those commands are redone. If the service is not found, nothing is created.
    if (Service* service = ClassMemberCommandHelpers::findService(_classUuid, _serviceName))
        service->createReply(_name, QJsonArray(), _index, nullptr, QString());
}

// ---------------------------------------------------------------------------

AddClassReplyFromJsonCommand::AddClassReplyFromJsonCommand(Class* systemClass, Service* service, const QString& name,
                                                           const QJsonObject& json, qint64 index,
                                                           QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _name(name)
    , _description(json)
    , _index(index)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(service != nullptr, Q_FUNC_INFO, "service");
    _classUuid = systemClass->uuid();
    _serviceName = service->name();
    // insert replaces an existing value: a description named "a" and added as "b" is stored with
    // "b", the name that _undo looks for.
    _description.insert(ServiceCommon::JSON_KEY_NAME, name);
}


void AddClassReplyFromJsonCommand::_undo()
{
    ClassMemberCommandHelpers::removeReply(_classUuid, _serviceName, _name);
}


void AddClassReplyFromJsonCommand::_redo()
{
    if (Service* service = ClassMemberCommandHelpers::findService(_classUuid, _serviceName))
        service->loadReplyFromJson(_description, _index, nullptr, QString());
}
