/*
 * Changes the value type of a service's argument through UpdateClassArgumentValueTypeCommand,
 * passing null as the third argument and adding no step.
 */
#include "updateclassserviceargumentvaluetypecommand.h"

#include <TarnelFramework/document/library/serviceargument.h>

UpdateClassServiceArgumentValueTypeCommand::UpdateClassServiceArgumentValueTypeCommand(
    Class* systemClass, Service* service, ServiceArgument* argument, IOValueType::Value valueType, QUndoCommand* parent)
    : UpdateClassArgumentValueTypeCommand(systemClass, service, nullptr, argument, valueType, parent)
{
}
