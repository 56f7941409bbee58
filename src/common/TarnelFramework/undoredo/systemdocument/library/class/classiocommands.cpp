/*
 * Changes the inputs, outputs and attributes of a class in a way that can be undone. The
 * constructors only capture state; the class is first changed when redo runs. Adding, removing,
 * renaming and retyping address an IO by class UUID, kind and name, while a move uses kind and
 * position. Undo of a move, rename or retype calls the same private method as redo with the old
 * and new values exchanged. When the class is not found, the change is skipped.
 */
#include "classiocommands.h"

#include <QDebug>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>

#include "classmembercommand_p.h"

using ClassMemberCommandHelpers::findClass;

namespace {

/// Reads an IO from @p description and links the library's detailed type it names.
void s_classIOCommandsLoad(const QString& classUuid, IOType::Value type, const QString& name,
                           const QJsonObject& description, qint64 index)
{
    Class* systemClass = findClass(classUuid);
    if (systemClass == nullptr)
        return;
    // Loading comes first because getIO can find the IO only once the class holds it. The search
    // by name works since the command's constructor wrote the same name into the description.
    systemClass->loadIOFromJson(type, description, index, nullptr, QString());
    IO* io = systemClass->getIO(type, name);
    // A null io means that the load left no IO of this kind and name; an empty UUID means that the
    // IO refers to no detailed type. Either way there is nothing to link.
    if ((io == nullptr) || io->detailedTypeUuid().isEmpty())
        return;
    Library* library = LibraryCommandHelpers::currentLibrary();
    // The IO gives just the UUID of its detailed type, so the object is looked up in the current
    // library at each redo.
    DetailedType* detailedType = library->getDetailedType(io->detailedTypeUuid());
    // A UUID unknown to the library is not fatal: the IO stays in the class without the link.
    if (detailedType == nullptr)
        qWarning() << "Detailled type" << io->detailedTypeUuid() << "does not exist in library";
    else
        io->setdetailedType(detailedType);
}

// Kind and name together identify the IO, so both must be the ones it was added or captured with.
void s_classIOCommandsRemove(const QString& classUuid, IOType::Value type, const QString& name)
{
    if (Class* systemClass = findClass(classUuid))
        systemClass->removeIO(type, name);
}

/// The kind of @p io (not null).
IOType::Value s_classIOCommandsType(IO* io)
{
    // The check sits in a function because DuplicateClassIOCommand needs the kind in its base
    // class initializer, before its own constructor body can assert anything.
    Q_ASSERT_X(io != nullptr, Q_FUNC_INFO, "io");
    return io->type();
}

} // namespace

AddClassIOCommand::AddClassIOCommand(Class* systemClass, IOType::Value type, const QString& name,
                                     IOValueType::Value valueType, qint64 index, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _type(type)
    , _name(name)
    , _valueType(valueType)
    , _index(index)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    _classUuid = systemClass->uuid();
}


void AddClassIOCommand::_undo()
{
    // Removes by the kind and name that _redo gave to createIO; no pointer to the created IO is
    // kept.
    s_classIOCommandsRemove(_classUuid, _type, _name);
}


void AddClassIOCommand::_redo()
{
    if (Class* systemClass = findClass(_classUuid))
        systemClass->createIO(_type, _name, _valueType, _index);
}

// ---------------------------------------------------------------------------

AddClassIOFromJsonCommand::AddClassIOFromJsonCommand(Class* systemClass, IOType::Value type, const QString& name,
                                                     const QJsonObject& json, qint64 index, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _type(type)
    , _name(name)
    , _description(json)
    , _index(index)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    // Keeps the stored JSON in step with _name: a description named "in" and added as "in2" is
    // stored with "in2". Otherwise the lookup after loading and the removal on undo would search
    // for a name the IO does not have.
    _description.insert(IO::JSON_KEY_NAME, name);
    _classUuid = systemClass->uuid();
}


void AddClassIOFromJsonCommand::_undo()
{
    s_classIOCommandsRemove(_classUuid, _type, _name);
}


void AddClassIOFromJsonCommand::_redo()
{
    s_classIOCommandsLoad(_classUuid, _type, _name, _description, _index);
}

// ---------------------------------------------------------------------------

DuplicateClassIOCommand::DuplicateClassIOCommand(Class* systemClass, IO* io, const QString& name, qint64 index,
                                                 QUndoCommand* parent)
    : AddClassIOFromJsonCommand(systemClass, s_classIOCommandsType(io), name, io->exportToJsonObject(), index, parent)
{
}

// ---------------------------------------------------------------------------

MoveClassIOCommand::MoveClassIOCommand(Class* systemClass, IO* io, qint64 fromIndex, qint64 toIndex,
                                       QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _fromIndex(fromIndex)
    , _toIndex(toIndex)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(io != nullptr, Q_FUNC_INFO, "io");
    _classUuid = systemClass->uuid();
    // The kind is enough to repeat the move, since moveIO takes positions; the name and the
    // pointer are not kept.
    _type = io->type();
}


void MoveClassIOCommand::_undo()
{
    // Exchanged indexes reverse the move: with 0 and 2, redo calls moveIO with 0, 2 and undo with
    // 2, 0.
    _moveClassIO(_toIndex, _fromIndex);
}


void MoveClassIOCommand::_redo()
{
    _moveClassIO(_fromIndex, _toIndex);
}


void MoveClassIOCommand::_moveClassIO(qint64 fromIndex, qint64 toIndex)
{
    if (Class* systemClass = findClass(_classUuid, true))
        systemClass->moveIO(_type, fromIndex, toIndex);
}

// ---------------------------------------------------------------------------

RemoveClassIOCommand::RemoveClassIOCommand(Class* systemClass, IO* io, qint64 index, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _index(index)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(io != nullptr, Q_FUNC_INFO, "io");
    _classUuid = systemClass->uuid();
    _name = io->name();
    _type = io->type();
    // The export has to be taken before the first redo, which removes the IO.
    _description = io->exportToJsonObject();
}


void RemoveClassIOCommand::_undo()
{
    if (Class* systemClass = findClass(_classUuid))
        systemClass->loadIOFromJson(_type, _description, _index, nullptr, QString());
}


void RemoveClassIOCommand::_redo()
{
    s_classIOCommandsRemove(_classUuid, _type, _name);
}

// ---------------------------------------------------------------------------

UpdateClassIONameCommand::UpdateClassIONameCommand(Class* systemClass, IO* io, const QString& name,
                                                   QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _newName(name)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(io != nullptr, Q_FUNC_INFO, "io");
    _classUuid = systemClass->uuid();
    _type = io->type();
    _previousName = io->name();
    // Setting the name it already has marks the command obsolete, so QUndoStack can drop it and
    // the user gets no empty undo step.
    setObsolete(_previousName == _newName);
}


void UpdateClassIONameCommand::_undo()
{
    // Once redone, the IO is known by _newName, so undo passes that as the name to look for and
    // _previousName as the one to set.
    _updateName(_newName, _previousName);
}


void UpdateClassIONameCommand::_redo()
{
    _updateName(_previousName, _newName);
}


void UpdateClassIONameCommand::_updateName(const QString& from, const QString& to)
{
    // The rename goes through the class with both names, whereas a change of value type is made on
    // the IO itself.
    if (Class* systemClass = findClass(_classUuid, true))
        systemClass->updateIOName(_type, from, to);
}

// ---------------------------------------------------------------------------

UpdateClassIOValueTypeCommand::UpdateClassIOValueTypeCommand(Class* systemClass, IO* io,
                                                             IOValueType::Value valueType, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _newValueType(valueType)
{
    Q_ASSERT_X(systemClass != nullptr, Q_FUNC_INFO, "systemClass");
    Q_ASSERT_X(io != nullptr, Q_FUNC_INFO, "io");
    _classUuid = systemClass->uuid();
    _type = io->type();
    _name = io->name();
    _previousValueType = io->valueType();
    // _previousValueType must be read before this comparison; equal types leave nothing to do or
    // undo.
    setObsolete(_previousValueType == _newValueType);
}


void UpdateClassIOValueTypeCommand::_undo()
{
    _setValueType(_previousValueType);
}


void UpdateClassIOValueTypeCommand::_redo()
{
    _setValueType(_newValueType);
}


void UpdateClassIOValueTypeCommand::_setValueType(IOValueType::Value valueType)
{
    Class* systemClass = findClass(_classUuid, true);
    if (systemClass == nullptr)
        return;
    // The IO is searched by its name at construction. A rename made later on the same undo stack
    // is undone first, so the name fits again when this command is undone.
    IO* io = systemClass->getIO(_type, _name);
    if (io == nullptr)
    {
        qWarning() << IOType::instance().enumToString(_type) << _name << "doesn't exist in class" << _classUuid;
        return;
    }
    io->setvalueType(valueType);
}
