/*
 * Adds a service to a class, either bare or from a JSON description, and removes it by name on
 * undo. The constructors use the class pointer just to read its UUID; redo looks the class up
 * again with it and adds nothing if the lookup fails.
 */
#include "addclassservicecommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

AddClassServiceCommand::AddClassServiceCommand(Class* systemClass, const QString& name, qint64 index,
                                               QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _name(name)
    , _index(index)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    _classUuid = systemClass->uuid();
}


void AddClassServiceCommand::_undo()
{
    ClassMemberCommandHelpers::removeService(_classUuid, _name);
}


void AddClassServiceCommand::_redo()
{
    // Every redo makes a new Service, so a pointer obtained after an earlier redo does not lead to
    // this one.
    if (Class* systemClass = ClassMemberCommandHelpers::findClass(_classUuid))
        systemClass->createService(_name, QJsonArray(), _index, nullptr, QString());
}

// ---------------------------------------------------------------------------

AddClassServiceFromJsonCommand::AddClassServiceFromJsonCommand(Class* systemClass, const QString& name,
                                                               const QJsonObject& json, qint64 index,
                                                               QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _name(name)
    , _description(json)
    , _index(index)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    _classUuid = systemClass->uuid();
    // Done once here, so that redo and undo agree: a description named "start" and added as "copy"
    // is loaded as "copy", the name _undo removes.
    _description.insert(ServiceCommon::JSON_KEY_NAME, name);
}


void AddClassServiceFromJsonCommand::_undo()
{
    ClassMemberCommandHelpers::removeService(_classUuid, _name);
}


void AddClassServiceFromJsonCommand::_redo()
{
    if (Class* systemClass = ClassMemberCommandHelpers::findClass(_classUuid))
        systemClass->loadServiceFromJson(_description, _index, nullptr, QString());
}
