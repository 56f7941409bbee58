#ifndef REMOVECLASSARGUMENTFROMSERVICECOMMAND_H
#define REMOVECLASSARGUMENTFROMSERVICECOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT RemoveClassArgumentFromServiceCommand : public RemoveClassArgumentCommand
{
public:
    RemoveClassArgumentFromServiceCommand(Class* systemClass, Service* service, ServiceArgument* argument, qint64 index,
                                          QUndoCommand* parent = nullptr);
};

#endif // REMOVECLASSARGUMENTFROMSERVICECOMMAND_H
