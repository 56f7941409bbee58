/*
 * Provides the undoable ways to add a reply to a service, empty or filled from JSON.
 */
#ifndef ADDCLASSREPLYCOMMAND_H
#define ADDCLASSREPLYCOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Reply;
class Service;

/// Adds a reply without arguments to a service.
class TARNELFRAMEWORK_EXPORT AddClassReplyCommand : public SystemDocumentUndoCommand
{
public:
    AddClassReplyCommand(Class* systemClass, Service* service, const QString& name, qint64 index,
                         QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    // Stands for the class instead of a pointer, which would go stale if the object were removed
    // and made again between undo and redo.
    QString _classUuid;
    // The name at construction; renames made later through the same undo stack are undone before
    // this command's _undo runs.
    QString _serviceName;
    QString _name;
    qint64 _index;
};

/// Adds a reply read from its JSON description (its "name" replaced), with its arguments.
class TARNELFRAMEWORK_EXPORT AddClassReplyFromJsonCommand : public SystemDocumentUndoCommand
{
public:
    AddClassReplyFromJsonCommand(Class* systemClass, Service* service, const QString& name, const QJsonObject& json,
                                 qint64 index, QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    QString _classUuid;
    QString _serviceName;
    QString _name;
    // Already holds the replaced name, so _redo passes it on unchanged.
    QJsonObject _description;
    qint64 _index;
};

#endif // ADDCLASSREPLYCOMMAND_H
