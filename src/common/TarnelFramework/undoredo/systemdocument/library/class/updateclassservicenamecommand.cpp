/*
 * Renames a service of a class, with undo and redo sharing one routine that takes the two names in
 * opposite order. The class is found again by UUID, but the service by the name it has at that
 * moment, so the steps must run in stack order.
 */
#include "updateclassservicenamecommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

UpdateClassServiceNameCommand::UpdateClassServiceNameCommand(Class* systemClass, Service* service,
                                                             const QString& name, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _newName(name)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(service != nullptr, Q_FUNC_INFO, "service");
    _classUuid = systemClass->uuid();
    _previousName = service->name();
    setObsolete(_previousName == _newName);
}


void UpdateClassServiceNameCommand::_undo()
{
    _updateName(_newName, _previousName);
}


void UpdateClassServiceNameCommand::_redo()
{
    _updateName(_previousName, _newName);
}


void UpdateClassServiceNameCommand::_updateName(const QString& from, const QString& to)
{
    // Renaming A to B calls updateServiceName(A, B) on redo and (B, A) on undo; nothing happens
    // when the class is not found.
    if (Class* systemClass = ClassMemberCommandHelpers::findClass(_classUuid, true))
        systemClass->updateServiceName(from, to);
}
