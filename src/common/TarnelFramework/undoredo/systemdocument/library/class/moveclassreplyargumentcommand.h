#ifndef MOVECLASSREPLYARGUMENTCOMMAND_H
#define MOVECLASSREPLYARGUMENTCOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT MoveClassReplyArgumentCommand : public MoveClassArgumentCommand
{
public:
    MoveClassReplyArgumentCommand(Class* systemClass, Service* service, Reply* reply, qint64 fromIndex, qint64 toIndex,
                                  QUndoCommand* parent = nullptr);
};

#endif // MOVECLASSREPLYARGUMENTCOMMAND_H
