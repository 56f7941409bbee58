#ifndef REMOVECLASSSERVICECOMMAND_H
#define REMOVECLASSSERVICECOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Reply;
class Service;

/// Removes a service; undo reads it back, with its arguments and replies, at its former index.
class TARNELFRAMEWORK_EXPORT RemoveClassServiceCommand : public SystemDocumentUndoCommand
{
public:
    RemoveClassServiceCommand(Class* systemClass, Service* service, qint64 index, QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _classUuid;
    QString _name;
    QJsonObject _description;
    qint64 _index;
};

#endif // REMOVECLASSSERVICECOMMAND_H
