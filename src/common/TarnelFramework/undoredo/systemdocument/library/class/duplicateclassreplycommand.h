#ifndef DUPLICATECLASSREPLYCOMMAND_H
#define DUPLICATECLASSREPLYCOMMAND_H

#include <QJsonObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>
#include <TarnelFramework/undoredo/systemdocumentundocommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/addclassreplycommand.h>

class Class;
class Reply;
class Service;

/// Adds a copy of a reply (with its arguments) under another name.
class TARNELFRAMEWORK_EXPORT DuplicateClassReplyCommand : public AddClassReplyFromJsonCommand
{
public:
    DuplicateClassReplyCommand(Class* systemClass, Service* service, Reply* reply, const QString& name, qint64 index,
                               QUndoCommand* parent = nullptr);
};

#endif // DUPLICATECLASSREPLYCOMMAND_H
