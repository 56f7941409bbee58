#ifndef UPDATECLASSREPLYNAMECOMMAND_H
#define UPDATECLASSREPLYNAMECOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>

class Class;
class Reply;
class Service;

/// Obsolete from construction when the name is unchanged.
class TARNELFRAMEWORK_EXPORT UpdateClassReplyNameCommand : public SystemDocumentUndoCommand
{
public:
    UpdateClassReplyNameCommand(Class* systemClass, Service* service, Reply* reply, const QString& name,
                                QUndoCommand* parent = nullptr);

protected:
    void _undo() override;
    void _redo() override;

private:
    void _updateName(const QString& from, const QString& to);

    QString _classUuid;
    QString _serviceName;
    QString _newName;
    QString _previousName;
};

#endif // UPDATECLASSREPLYNAMECOMMAND_H
