#ifndef UPDATECLASSREPLYARGUMENTNAMECOMMAND_H
#define UPDATECLASSREPLYARGUMENTNAMECOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT UpdateClassReplyArgumentNameCommand : public UpdateClassArgumentNameCommand
{
public:
    UpdateClassReplyArgumentNameCommand(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument,
                                        const QString& name, QUndoCommand* parent = nullptr);
};

#endif // UPDATECLASSREPLYARGUMENTNAMECOMMAND_H
