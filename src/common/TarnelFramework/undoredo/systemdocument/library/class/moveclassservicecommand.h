#ifndef MOVECLASSSERVICECOMMAND_H
#define MOVECLASSSERVICECOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Reply;
class Service;

/// Moves a service in its class's list; the instances keep their order.
class TARNELFRAMEWORK_EXPORT MoveClassServiceCommand : public SystemDocumentUndoCommand
{
public:
    MoveClassServiceCommand(Class* systemClass, qint64 fromIndex, qint64 toIndex, QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _moveClassService(qint64 fromIndex, qint64 toIndex);

    QString _classUuid;
    qint64 _fromIndex;
    qint64 _toIndex;
};

#endif // MOVECLASSSERVICECOMMAND_H
