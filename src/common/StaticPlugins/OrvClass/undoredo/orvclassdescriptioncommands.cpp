/*
 * Writes description texts to IOs, services, replies and their arguments, for redo and undo alike.
 * Apart from the IO command, which leaves the lookup to its base class, the commands keep names
 * instead of pointers. Each _apply() walks down by these names from the class in the current
 * library to the element, so an element deleted and created again under the same name is still
 * found. When the last lookup gives null, nothing is written. The names must still match when a
 * command runs: a rename made outside the undo history would make the lookup miss.
 */
#include "orvclassdescriptioncommands.h"

#include <cassert>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <StaticPlugins/OrvClass/orvclassreply.h>
#include <StaticPlugins/OrvClass/orvclassservice.h>
#include <StaticPlugins/OrvClass/orvclassserviceargument.h>

// The IO must not be null and must still hold its former text, because what is read here is what
// undo restores.
UpdateOrvClassIODescriptionCommand::UpdateOrvClassIODescriptionCommand(OrvClass* systemClass, OrvClassIO* io,
                                                                       const QString& description,
                                                                       QUndoCommand* parent)
    : OrvClassIOUndoCommand(systemClass, io, parent)
    , _newDescription(description)
    , _oldDescription(io->description())
{
}

void UpdateOrvClassIODescriptionCommand::_redo() { _apply(_newDescription); }
void UpdateOrvClassIODescriptionCommand::_undo() { _apply(_oldDescription); }

void UpdateOrvClassIODescriptionCommand::_apply(const QString& description)
{
    if (OrvClassIO* io = _findCurrentIO(MissingClassWording::Class))
        io->setdescription(description);
}


UpdateOrvClassServiceDescriptionCommand::UpdateOrvClassServiceDescriptionCommand(OrvClass* systemClass,
                                                                                 OrvClassService* service,
                                                                                 const QString& description,
                                                                                 QUndoCommand* parent)
    : OrvClassUndoCommand(systemClass, parent)
    , _newDescription(description)
{
    // The reads stand in the body, not in the initializer list, so that the assertion precedes the
    // first use of the pointer. Assertions vanish when NDEBUG is defined, so callers must pass a
    // valid service in any build.
    assert(service != nullptr && "service");
    _serviceName = service->name();
    _oldDescription = service->description();
}

void UpdateOrvClassServiceDescriptionCommand::_redo() { _apply(_newDescription); }
void UpdateOrvClassServiceDescriptionCommand::_undo() { _apply(_oldDescription); }

void UpdateOrvClassServiceDescriptionCommand::_apply(const QString& description)
{
    // The library is asked for on each run, so the text goes to the class found in the library
    // current at that moment, not to a pointer kept since construction.
    OrvClass* systemClass = _findClass(currentLibrary(), MissingClassWording::Class);
    if (OrvClassService* service = _findService(systemClass, _serviceName))
        service->setdescription(description);
}


UpdateOrvClassServiceArgumentDescriptionCommand::UpdateOrvClassServiceArgumentDescriptionCommand(
    OrvClass* systemClass, OrvClassService* service, OrvClassServiceArgument* argument, const QString& description,
    QUndoCommand* parent)
    : OrvClassUndoCommand(systemClass, parent)
    , _newDescription(description)
{
    // An argument is looked up within its service, so both names are needed to find it again.
    assert(service != nullptr && "service");
    assert(argument != nullptr && "argument");
    _serviceName = service->name();
    _argumentName = argument->name();
    _oldDescription = argument->description();
}

void UpdateOrvClassServiceArgumentDescriptionCommand::_redo() { _apply(_newDescription); }
void UpdateOrvClassServiceArgumentDescriptionCommand::_undo() { _apply(_oldDescription); }

void UpdateOrvClassServiceArgumentDescriptionCommand::_apply(const QString& description)
{
    OrvClass* systemClass = _findClass(currentLibrary(), MissingClassWording::Class);
    // The argument is searched for among those of the service itself; the arguments of its replies
    // have their own command.
    if (OrvClassServiceArgument* argument = _findArgument(_findService(systemClass, _serviceName), _argumentName))
        argument->setdescription(description);
}


UpdateOrvClassReplyDescriptionCommand::UpdateOrvClassReplyDescriptionCommand(OrvClass* systemClass,
                                                                             OrvClassService* service,
                                                                             OrvClassReply* reply,
                                                                             const QString& description,
                                                                             QUndoCommand* parent)
    : OrvClassUndoCommand(systemClass, parent)
    , _newDescription(description)
{
    // The service is used only for its name, the first step of the path to the reply; the text for
    // undo comes from the reply.
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    _serviceName = service->name();
    _replyName = reply->name();
    _oldDescription = reply->description();
}

void UpdateOrvClassReplyDescriptionCommand::_redo() { _apply(_newDescription); }
void UpdateOrvClassReplyDescriptionCommand::_undo() { _apply(_oldDescription); }

void UpdateOrvClassReplyDescriptionCommand::_apply(const QString& description)
{
    OrvClass* systemClass = _findClass(currentLibrary(), MissingClassWording::Class);
    // Only the final result is tested; the result of each earlier lookup is passed on as it comes.
    if (OrvClassReply* reply = _findReply(_findService(systemClass, _serviceName), _replyName))
        reply->setdescription(description);
}


UpdateOrvClassReplyArgumentDescriptionCommand::UpdateOrvClassReplyArgumentDescriptionCommand(
    OrvClass* systemClass, OrvClassService* service, OrvClassReply* reply, OrvClassServiceArgument* argument,
    const QString& description, QUndoCommand* parent)
    : OrvClassUndoCommand(systemClass, parent)
    , _newDescription(description)
{
    // Three names form the path. For the argument "speed" of the reply "done" of the service
    // "move", _apply() finds "move", then "done" in it, then "speed" in that reply.
    assert(service != nullptr && "service");
    assert(reply != nullptr && "reply");
    assert(argument != nullptr && "argument");
    _serviceName = service->name();
    _replyName = reply->name();
    _argumentName = argument->name();
    _oldDescription = argument->description();
}

void UpdateOrvClassReplyArgumentDescriptionCommand::_redo() { _apply(_newDescription); }
void UpdateOrvClassReplyArgumentDescriptionCommand::_undo() { _apply(_oldDescription); }

void UpdateOrvClassReplyArgumentDescriptionCommand::_apply(const QString& description)
{
    OrvClass* systemClass = _findClass(currentLibrary(), MissingClassWording::Class);
    // Going through the reply matters when the service has an argument of the same name: starting
    // from the service would change the wrong one.
    OrvClassReply* reply = _findReply(_findService(systemClass, _serviceName), _replyName);
    if (OrvClassServiceArgument* argument = _findArgument(reply, _argumentName))
        argument->setdescription(description);
}
