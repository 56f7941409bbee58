#include "duplicateclassservicecommand.h"

#include <QJsonArray>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>

#include "classmembercommand_p.h"

namespace {

QJsonObject s_duplicateClassServiceDescription(Service* service)
{
    Q_ASSERT_X(service != nullptr, Q_FUNC_INFO, "service");
    return service->exportToJsonObject();
}

} // namespace

DuplicateClassServiceCommand::DuplicateClassServiceCommand(Class* systemClass, Service* service, const QString& name,
                                                           qint64 index, QUndoCommand* parent)
    : AddClassServiceFromJsonCommand(systemClass, name, s_duplicateClassServiceDescription(service), index, parent)
{
}
