#ifndef UPDATECLASSREPLYARGUMENTVALUETYPECOMMAND_H
#define UPDATECLASSREPLYARGUMENTVALUETYPECOMMAND_H

#include <TarnelFramework/undoredo/systemdocument/library/class/classargumentcommand.h>

class TARNELFRAMEWORK_EXPORT UpdateClassReplyArgumentValueTypeCommand : public UpdateClassArgumentValueTypeCommand
{
public:
    UpdateClassReplyArgumentValueTypeCommand(Class* systemClass, Service* service, Reply* reply,
                                             ServiceArgument* argument, IOValueType::Value valueType,
                                             QUndoCommand* parent = nullptr);
};

#endif // UPDATECLASSREPLYARGUMENTVALUETYPECOMMAND_H
