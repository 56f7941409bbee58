#ifndef DUPLICATECLASSSERVICEARGUMENTCOMMAND_H
#define DUPLICATECLASSSERVICEARGUMENTCOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT DuplicateClassServiceArgumentCommand : public AddClassArgumentFromJsonCommand
{
public:
    DuplicateClassServiceArgumentCommand(Class* systemClass, Service* service, ServiceArgument* argument,
                                         const QString& name, qint64 index, QUndoCommand* parent = nullptr);
};

#endif // DUPLICATECLASSSERVICEARGUMENTCOMMAND_H
