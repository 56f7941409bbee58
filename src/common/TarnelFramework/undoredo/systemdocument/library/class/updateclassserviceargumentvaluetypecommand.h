/*
 * Declares the service form of UpdateClassArgumentValueTypeCommand: callers give a Service, one of
 * its arguments and the new IOValueType, and the behaviour beyond construction comes from the
 * base.
 */
#ifndef UPDATECLASSSERVICEARGUMENTVALUETYPECOMMAND_H
#define UPDATECLASSSERVICEARGUMENTVALUETYPECOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT UpdateClassServiceArgumentValueTypeCommand : public UpdateClassArgumentValueTypeCommand
{
public:
    UpdateClassServiceArgumentValueTypeCommand(Class* systemClass, Service* service, ServiceArgument* argument,
                                               IOValueType::Value valueType, QUndoCommand* parent = nullptr);
};

#endif // UPDATECLASSSERVICEARGUMENTVALUETYPECOMMAND_H
