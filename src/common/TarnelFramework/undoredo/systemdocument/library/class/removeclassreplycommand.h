#ifndef REMOVECLASSREPLYCOMMAND_H
#define REMOVECLASSREPLYCOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Reply;
class Service;

/// Removes a reply; undo reads it back, with its arguments, at its former index.
class TARNELFRAMEWORK_EXPORT RemoveClassReplyCommand : public SystemDocumentUndoCommand
{
public:
    RemoveClassReplyCommand(Class* systemClass, Service* service, Reply* reply, qint64 index,
                            QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _classUuid;
    QString _serviceName;
    QString _name;
    QJsonObject _description;
    qint64 _index;
};

#endif // REMOVECLASSREPLYCOMMAND_H
