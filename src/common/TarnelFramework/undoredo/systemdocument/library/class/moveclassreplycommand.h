#ifndef MOVECLASSREPLYCOMMAND_H
#define MOVECLASSREPLYCOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Reply;
class Service;

class TARNELFRAMEWORK_EXPORT MoveClassReplyCommand : public SystemDocumentUndoCommand
{
public:
    MoveClassReplyCommand(Class* systemClass, Service* service, qint64 fromIndex, qint64 toIndex,
                          QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _moveClassReply(qint64 fromIndex, qint64 toIndex);

    QString _classUuid;
    QString _serviceName;
    qint64 _fromIndex;
    qint64 _toIndex;
};

#endif // MOVECLASSREPLYCOMMAND_H
