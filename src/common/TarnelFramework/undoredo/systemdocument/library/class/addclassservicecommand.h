#ifndef ADDCLASSSERVICECOMMAND_H
#define ADDCLASSSERVICECOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Reply;
class Service;

/// Adds a service without arguments to a class.
class TARNELFRAMEWORK_EXPORT AddClassServiceCommand : public SystemDocumentUndoCommand
{
public:
    AddClassServiceCommand(Class* systemClass, const QString& name, qint64 index, QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _classUuid;
    QString _name;
    qint64 _index;
};

/// Adds a service read from its JSON description (its "name" replaced), with its arguments and replies.
class TARNELFRAMEWORK_EXPORT AddClassServiceFromJsonCommand : public SystemDocumentUndoCommand
{
public:
    AddClassServiceFromJsonCommand(Class* systemClass, const QString& name, const QJsonObject& json, qint64 index,
                                   QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _classUuid;
    QString _name;
    QJsonObject _description;
    qint64 _index;
};

#endif // ADDCLASSSERVICECOMMAND_H
