#ifndef DUPLICATECLASSREPLYARGUMENTCOMMAND_H
#define DUPLICATECLASSREPLYARGUMENTCOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT DuplicateClassReplyArgumentCommand : public AddClassArgumentFromJsonCommand
{
public:
    DuplicateClassReplyArgumentCommand(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument,
                                       const QString& name, qint64 index, QUndoCommand* parent = nullptr);
};

#endif // DUPLICATECLASSREPLYARGUMENTCOMMAND_H
