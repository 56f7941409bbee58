#ifndef REMOVECLASSARGUMENTFROMREPLYCOMMAND_H
#define REMOVECLASSARGUMENTFROMREPLYCOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT RemoveClassArgumentFromReplyCommand : public RemoveClassArgumentCommand
{
public:
    RemoveClassArgumentFromReplyCommand(Class* systemClass, Service* service, Reply* reply, ServiceArgument* argument,
                                        qint64 index, QUndoCommand* parent = nullptr);
};

#endif // REMOVECLASSARGUMENTFROMREPLYCOMMAND_H
