/*
 * Finds the objects an edit command works on, starting from stored identifiers instead of
 * pointers. The lookups form a chain from library to class, then to an IO, or to a service and on
 * to its reply or argument. Each step passes a null on in silence, so only the step that first
 * fails writes a warning and callers need to test just the last result.
 */
#include "orvclassundocommand.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <StaticPlugins/OrvClass/orvclassreply.h>
#include <StaticPlugins/OrvClass/orvclassservice.h>
#include <StaticPlugins/OrvClass/orvclassserviceargument.h>

OrvClassUndoCommand::OrvClassUndoCommand(OrvClass* systemClass, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    assert(systemClass != nullptr && "systemClass");
    _classUuid = systemClass->uuid();
}


OrvClassUndoCommand::~OrvClassUndoCommand() = default;


Library* OrvClassUndoCommand::currentLibrary()
{
    return SystemDocumentHandler::instance().library();
}


// The cast makes a class of another kind under the same UUID count as missing. The wording changes
// only the warning, not the result.
OrvClass* OrvClassUndoCommand::_findClass(Library* library, MissingClassWording wording) const
{
    if (library == nullptr)
        return nullptr;
    auto* systemClass = qobject_cast<OrvClass*>(library->getClassWithUUID(_classUuid));
    if (systemClass == nullptr)
    {
        if (wording == MissingClassWording::Class)
            qWarning() << "Class" << _classUuid << "does not exist in library";
        else
            qWarning() << "Class with UUID" << _classUuid << "does not exist in library";
    }
    return systemClass;
}


// A null class has already been reported or comes from having no document, so it is not warned
// about again here.
OrvClassIO* OrvClassUndoCommand::_findIO(OrvClass* systemClass, IOType::Value type, const QString& name) const
{
    if (systemClass == nullptr)
        return nullptr;
    auto* io = qobject_cast<OrvClassIO*>(systemClass->getIO(type, name));
    if (io == nullptr)
        qWarning() << IOType::instance().enumToString(type) << name << "doesn't exist in class" << _classUuid;
    return io;
}


OrvClassService* OrvClassUndoCommand::_findService(OrvClass* systemClass, const QString& name)
{
    if (systemClass == nullptr)
        return nullptr;
    auto* service = qobject_cast<OrvClassService*>(systemClass->getService(name));
    if (service == nullptr)
        qWarning() << "Service" << name << "does not exist in library";
    return service;
}


OrvClassReply* OrvClassUndoCommand::_findReply(OrvClassService* service, const QString& name)
{
    if (service == nullptr)
        return nullptr;
    auto* reply = qobject_cast<OrvClassReply*>(service->getReply(name));
    if (reply == nullptr)
        qWarning() << "Reply" << name << "does not exist in library";
    return reply;
}


OrvClassServiceArgument* OrvClassUndoCommand::_findArgument(ServiceCommon* owner, const QString& name)
{
    if (owner == nullptr)
        return nullptr;
    auto* argument = qobject_cast<OrvClassServiceArgument*>(owner->getArgument(name));
    if (argument == nullptr)
        qWarning() << "Argument" << name << "does not exist in library";
    return argument;
}


OrvClassIOUndoCommand::OrvClassIOUndoCommand(OrvClass* systemClass, OrvClassIO* io, QUndoCommand* parent)
    : OrvClassUndoCommand(systemClass, parent)
{
    assert(io != nullptr && "io");
    // Kind and name together identify the IO, so a rename must be undone before an older command
    // runs; otherwise the lookup misses the IO.
    _ioType = io->type();
    _ioName = io->name();
}


OrvClassIOUndoCommand::~OrvClassIOUndoCommand() = default;


// The library pointer is written even when the lookup then fails, and may be null. A non-null IO
// implies a non-null library, so callers that test the IO first can use the library directly.
OrvClassIO* OrvClassIOUndoCommand::_findCurrentIO(MissingClassWording wording, Library** library) const
{
    Library* current = currentLibrary();
    if (library != nullptr)
        *library = current;
    return _findIO(_findClass(current, wording), _ioType, _ioName);
}
