#include "duplicateclassserviceargumentcommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

namespace
{

QJsonObject s_duplicateClassServiceArgumentDescription(ServiceArgument* argument)
{
    Q_ASSERT_X(argument != nullptr, Q_FUNC_INFO, "argument");
    return argument->exportToJsonObject();
}

} // namespace

DuplicateClassServiceArgumentCommand::DuplicateClassServiceArgumentCommand(Class* systemClass, Service* service,
                                                                           ServiceArgument* argument,
                                                                           const QString& name, qint64 index,
                                                                           QUndoCommand* parent)
    : AddClassArgumentFromJsonCommand(systemClass, service, nullptr, name,
                                      s_duplicateClassServiceArgumentDescription(argument), index, parent)
{
}
