#include "duplicateclassreplycommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

namespace {

QJsonObject s_duplicateClassReplyDescription(Reply* reply)
{
    Q_ASSERT_X(reply != nullptr, Q_FUNC_INFO, "reply");
    return reply->exportToJsonObject();
}

} // namespace

DuplicateClassReplyCommand::DuplicateClassReplyCommand(Class* systemClass, Service* service, Reply* reply,
                                                       const QString& name, qint64 index, QUndoCommand* parent)
    : AddClassReplyFromJsonCommand(systemClass, service, name, s_duplicateClassReplyDescription(reply), index, parent)
{
}
