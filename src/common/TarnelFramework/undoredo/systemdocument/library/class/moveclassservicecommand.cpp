#include "moveclassservicecommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

MoveClassServiceCommand::MoveClassServiceCommand(Class* systemClass, qint64 fromIndex, qint64 toIndex,
                                                 QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _fromIndex(fromIndex)
    , _toIndex(toIndex)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    _classUuid = systemClass->uuid();
}


void MoveClassServiceCommand::_undo()
{
    _moveClassService(_toIndex, _fromIndex);
}


void MoveClassServiceCommand::_redo()
{
    _moveClassService(_fromIndex, _toIndex);
}


void MoveClassServiceCommand::_moveClassService(qint64 fromIndex, qint64 toIndex)
{
    if (Class* systemClass = ClassMemberCommandHelpers::findClass(_classUuid, true))
        systemClass->moveService(fromIndex, toIndex);
}
