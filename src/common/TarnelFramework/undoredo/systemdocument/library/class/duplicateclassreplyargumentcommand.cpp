#include "duplicateclassreplyargumentcommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

namespace
{

QJsonObject s_duplicateClassReplyArgumentDescription(ServiceArgument* argument)
{
    Q_ASSERT_X(argument != nullptr, Q_FUNC_INFO, "argument");
    return argument->exportToJsonObject();
}

} // namespace

DuplicateClassReplyArgumentCommand::DuplicateClassReplyArgumentCommand(Class* systemClass, Service* service,
                                                                       Reply* reply, ServiceArgument* argument,
                                                                       const QString& name, qint64 index,
                                                                       QUndoCommand* parent)
    : AddClassArgumentFromJsonCommand(systemClass, service, reply, name,
                                      s_duplicateClassReplyArgumentDescription(argument), index, parent)
{
}
