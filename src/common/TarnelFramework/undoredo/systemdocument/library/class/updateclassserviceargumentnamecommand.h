/*
 * Declares the service form of UpdateClassArgumentNameCommand: it adds only a constructor taking a
 * Service and a ServiceArgument, and inherits its other behaviour from that base.
 */
#ifndef UPDATECLASSSERVICEARGUMENTNAMECOMMAND_H
#define UPDATECLASSSERVICEARGUMENTNAMECOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT UpdateClassServiceArgumentNameCommand : public UpdateClassArgumentNameCommand
{
public:
    UpdateClassServiceArgumentNameCommand(Class* systemClass, Service* service, ServiceArgument* argument,
                                          const QString& name, QUndoCommand* parent = nullptr);
};

#endif // UPDATECLASSSERVICEARGUMENTNAMECOMMAND_H
