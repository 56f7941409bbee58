/*
 * Declares the undoable rename of a class's service, which stores one UUID and two names and no
 * pointer to the elements.
 */
#ifndef UPDATECLASSSERVICENAMECOMMAND_H
#define UPDATECLASSSERVICENAMECOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Reply;
class Service;

/// Obsolete from construction when the name is unchanged.
class TARNELFRAMEWORK_EXPORT UpdateClassServiceNameCommand : public SystemDocumentUndoCommand
{
public:
    UpdateClassServiceNameCommand(Class* systemClass, Service* service, const QString& name,
                                  QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _updateName(const QString& from, const QString& to);

    // A UUID stays usable when the class is deleted and built again by other commands, where a
    // pointer would not.
    QString _classUuid;
    QString _newName;
    QString _previousName;
};

#endif // UPDATECLASSSERVICENAMECOMMAND_H
