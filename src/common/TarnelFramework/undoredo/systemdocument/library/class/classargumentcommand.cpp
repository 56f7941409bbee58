/*
 * Edits the arguments of a service or of one of its replies so that each change can be undone. The
 * constructors take live objects but keep just UUID, names, types, positions or JSON. Redo and
 * undo go through _findOwner, which picks the service or the reply, and then change that owner or
 * an argument found in it; if a lookup fails, the change is skipped. Because the lookups go by
 * name, the commands rely on the undo stack running them in strict order.
 */
#include "classargumentcommand.h"

#include <QDebug>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>

#include "classmembercommand_p.h"

// _ofReply, not an empty _replyName, tells the two cases apart, so a reply whose name is empty is
// still looked up as a reply.
ClassArgumentCommand::ClassArgumentCommand(Class* systemClass, Service* service, Reply* reply, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _ofReply(reply != nullptr)
{
    // The pointers are read in this constructor and not stored, so they need not outlive it. Null
    // is caught by debug builds alone.
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(service != nullptr, Q_FUNC_INFO, "service");
    _classUuid = systemClass->uuid();
    _serviceName = service->name();
    if (reply != nullptr)
        _replyName = reply->name();
}


ServiceCommon* ClassArgumentCommand::_findOwner() const
{
    Service* service = ClassMemberCommandHelpers::findService(_classUuid, _serviceName);
    // A missing service ends the search for a reply argument too, since the reply can be looked up
    // only inside its service.
    if ((service == nullptr) || !_ofReply)
        return service;
    return ClassMemberCommandHelpers::findReply(service, _replyName);
}


ServiceArgument* ClassArgumentCommand::_findArgument(const QString& name) const
{
    return _findArgumentIn(_findOwner(), name);
}


// Takes the owner as a parameter so that _removeArgument can search and remove in the same object
// after a single owner lookup.
ServiceArgument* ClassArgumentCommand::_findArgumentIn(ServiceCommon* owner, const QString& name)
{
    // Silent, because the failed owner lookup has already given its warning.
    if (owner == nullptr)
        return nullptr;
    ServiceArgument* argument = owner->getArgument(name);
    if (argument == nullptr)
        qWarning() << "Argument" << name << "does not exist in library";
    return argument;
}


void ClassArgumentCommand::_removeArgument(const QString& name) const
{
    // owner needs no test of its own: when it is null, _findArgumentIn returns null and the
    // removal is skipped.
    ServiceCommon* owner = _findOwner();
    if (ServiceArgument* argument = _findArgumentIn(owner, name))
        owner->removeArgument(argument);
}

// ---------------------------------------------------------------------------

AddClassArgumentCommand::AddClassArgumentCommand(Class* systemClass, Service* service, Reply* reply,
                                                 const QString& name, IOValueType::Value valueType, qint64 index,
                                                 QUndoCommand* parent)
    : ClassArgumentCommand(systemClass, service, reply, parent)
    , _name(name)
    , _valueType(valueType)
    , _index(index)
{
}


void AddClassArgumentCommand::_undo()
{
    // The recorded name is all that undo has to find the argument by, since the result of
    // createArgument is not kept.
    _removeArgument(_name);
}


void AddClassArgumentCommand::_redo()
{
    if (ServiceCommon* owner = _findOwner())
        owner->createArgument(_valueType, _name, _index);
}

// ---------------------------------------------------------------------------

AddClassArgumentFromJsonCommand::AddClassArgumentFromJsonCommand(Class* systemClass, Service* service, Reply* reply,
                                                                 const QString& name, const QJsonObject& json,
                                                                 qint64 index, QUndoCommand* parent)
    : ClassArgumentCommand(systemClass, service, reply, parent)
    , _name(name)
    , _description(json)
    , _index(index)
{
    // Replaces the name in the command's own copy; the caller's JSON object keeps the name it had.
    _description.insert(ServiceArgument::JSON_KEY_NAME, name);
}


void AddClassArgumentFromJsonCommand::_undo()
{
    _removeArgument(_name);
}


void AddClassArgumentFromJsonCommand::_redo()
{
    if (ServiceCommon* owner = _findOwner())
        owner->loadArgumentFromJson(_description, _index, nullptr, QString());
}

// ---------------------------------------------------------------------------

MoveClassArgumentCommand::MoveClassArgumentCommand(Class* systemClass, Service* service, Reply* reply,
                                                   qint64 fromIndex, qint64 toIndex, QUndoCommand* parent)
    : ClassArgumentCommand(systemClass, service, reply, parent)
    , _fromIndex(fromIndex)
    , _toIndex(toIndex)
{
}


void MoveClassArgumentCommand::_undo()
{
    // Swapped indexes reverse the move: with 1 and 3, redo calls moveArgument(1, 3) and undo calls
    // moveArgument(3, 1).
    _moveArgument(_toIndex, _fromIndex);
}


void MoveClassArgumentCommand::_redo()
{
    _moveArgument(_fromIndex, _toIndex);
}


void MoveClassArgumentCommand::_moveArgument(qint64 fromIndex, qint64 toIndex)
{
    if (ServiceCommon* owner = _findOwner())
        owner->moveArgument(fromIndex, toIndex);
}

// ---------------------------------------------------------------------------

RemoveClassArgumentCommand::RemoveClassArgumentCommand(Class* systemClass, Service* service, Reply* reply,
                                                       ServiceArgument* argument, qint64 index, QUndoCommand* parent)
    : ClassArgumentCommand(systemClass, service, reply, parent)
    , _index(index)
{
    Q_ASSERT_X(argument != nullptr, Q_FUNC_INFO, "argument");
    // All that undo needs is saved now, while the argument is still at hand; redo takes it out of
    // its owner.
    _name = argument->name();
    _valueType = argument->valueType();
    _description = argument->exportToJsonObject();
}


void RemoveClassArgumentCommand::_undo()
{
    ServiceCommon* owner = _findOwner();
    if (owner == nullptr)
        return;
    if ((_valueType == IOValueType::IMPULSION) || (_valueType == IOValueType::UNKNOWN)) {
        // Only a file or an agent's definition makes an argument of a kind users can
        // not pick (kept as UNKNOWN): it comes back the way it was read.
        owner->loadArgumentFromJson(_description, _index, nullptr, QString());
        return;
    }
    // For the remaining value types the argument is first created from type, name and index, and
    // the saved JSON is then applied to it. The order matters, as customLoadFromJson is called on
    // the new argument, and it is skipped if creation returned null.
    if (ServiceArgument* argument = owner->createArgument(_valueType, _name, _index))
        argument->customLoadFromJson(_description, nullptr, QString());
}


void RemoveClassArgumentCommand::_redo()
{
    _removeArgument(_name);
}

// ---------------------------------------------------------------------------

UpdateClassArgumentNameCommand::UpdateClassArgumentNameCommand(Class* systemClass, Service* service, Reply* reply,
                                                               ServiceArgument* argument, const QString& name,
                                                               QUndoCommand* parent)
    : ClassArgumentCommand(systemClass, service, reply, parent)
    , _newName(name)
{
    Q_ASSERT_X(argument != nullptr, Q_FUNC_INFO, "argument");
    _previousName = argument->name();
    // A change from "a" to "a" marks the command obsolete, which lets QUndoStack discard it
    // instead of keeping an undo step without effect.
    setObsolete(_previousName == _newName);
}


void UpdateClassArgumentNameCommand::_undo()
{
    // After redo the argument goes by _newName, so undo must search for that: a change from "a" to
    // "b" is undone by finding "b" and setting "a".
    _updateName(_newName, _previousName);
}


void UpdateClassArgumentNameCommand::_redo()
{
    _updateName(_previousName, _newName);
}


void UpdateClassArgumentNameCommand::_updateName(const QString& from, const QString& to)
{
    // Tested before the lookup, so that without a library this warning is given and no search is
    // started.
    if (LibraryCommandHelpers::currentLibrary() == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    if (ServiceArgument* argument = _findArgument(from))
        argument->setname(to);
}

// ---------------------------------------------------------------------------

UpdateClassArgumentValueTypeCommand::UpdateClassArgumentValueTypeCommand(Class* systemClass, Service* service,
                                                                         Reply* reply, ServiceArgument* argument,
                                                                         IOValueType::Value valueType,
                                                                         QUndoCommand* parent)
    : ClassArgumentCommand(systemClass, service, reply, parent)
    , _newValueType(valueType)
{
    Q_ASSERT_X(argument != nullptr, Q_FUNC_INFO, "argument");
    _name = argument->name();
    _previousValueType = argument->valueType();
    setObsolete(_previousValueType == _newValueType);
}


void UpdateClassArgumentValueTypeCommand::_undo()
{
    // This command leaves the name alone, so undo and redo find the argument by the same _name and
    // differ just in the type they set.
    _setValueType(_previousValueType);
}


void UpdateClassArgumentValueTypeCommand::_redo()
{
    _setValueType(_newValueType);
}


void UpdateClassArgumentValueTypeCommand::_setValueType(IOValueType::Value valueType)
{
    if (LibraryCommandHelpers::currentLibrary() == nullptr)
    {
        qWarning() << "No current document";
        return;
    }
    if (ServiceArgument* argument = _findArgument(_name))
        argument->setvalueType(valueType);
}
