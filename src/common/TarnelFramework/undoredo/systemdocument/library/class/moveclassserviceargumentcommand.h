#ifndef MOVECLASSSERVICEARGUMENTCOMMAND_H
#define MOVECLASSSERVICEARGUMENTCOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT MoveClassServiceArgumentCommand : public MoveClassArgumentCommand
{
public:
    MoveClassServiceArgumentCommand(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex,
                                    QUndoCommand* parent = nullptr);
};

#endif // MOVECLASSSERVICEARGUMENTCOMMAND_H
