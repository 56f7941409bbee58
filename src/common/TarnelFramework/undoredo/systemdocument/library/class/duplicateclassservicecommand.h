#ifndef DUPLICATECLASSSERVICECOMMAND_H
#define DUPLICATECLASSSERVICECOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/addclassservicecommand.h>

class Class;
class Reply;
class Service;

/// Adds a copy of a service (with its arguments and replies) under another name.
class TARNELFRAMEWORK_EXPORT DuplicateClassServiceCommand : public AddClassServiceFromJsonCommand
{
public:
    DuplicateClassServiceCommand(Class* systemClass, Service* service, const QString& name, qint64 index,
                                 QUndoCommand* parent = nullptr);
};

#endif // DUPLICATECLASSSERVICECOMMAND_H
