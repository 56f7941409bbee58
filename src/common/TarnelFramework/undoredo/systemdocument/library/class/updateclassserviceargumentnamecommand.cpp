/*
 * Renames an argument of a class's service as an undoable step, handing all its work to
 * UpdateClassArgumentNameCommand with null as that constructor's third argument.
 */
#include "updateclassserviceargumentnamecommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

UpdateClassServiceArgumentNameCommand::UpdateClassServiceArgumentNameCommand(Class* systemClass, Service* service,
                                                                             ServiceArgument* argument,
                                                                             const QString& name, QUndoCommand* parent)
    : UpdateClassArgumentNameCommand(systemClass, service, nullptr, argument, name, parent)
{
}
