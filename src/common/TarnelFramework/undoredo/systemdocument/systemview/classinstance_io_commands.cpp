/*
 * Undoable edits of the inputs and outputs of a class instance in a system view, covering both
 * agent IOs and class IOs and the change from one into the other. The commands store an IO's type,
 * name and index where they need them, not its pointer, because undo and redo can destroy and
 * re-create the object. When run, a command gets its instance, narrows it to a class instance and
 * then looks up the IO; a failed look-up ends the edit. The helpers in the unnamed namespace do
 * the shared work, so the redo of an add command and the undo of the matching remove command run
 * the same code.
 */
#include "classinstance_io_commands.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>

namespace {

// Constructors use this to mark a command of another type obsolete, which makes the undo stack
// discard it instead of keeping a step that does nothing.
bool s_classinstanceio_isInputOrOutput(IOType::Value type)
{
    return (type == IOType::INPUT) || (type == IOType::OUTPUT);
}


// Wording for the warnings. Whatever is not INPUT reads as "output", so the text is only right for
// the two types accepted above.
const char* s_classinstanceio_kind(IOType::Value type)
{
    return (type == IOType::INPUT) ? "input" : "output";
}


/// @p instance, asserted not null and in a view, as the base of a command.
SystemViewBaseInstance* s_classinstanceio_checked(SystemViewClassInstance* instance)
{
    // This runs inside the constructors' initialiser lists, so the checks come before the base
    // command receives the instance. They are plain asserts: with NDEBUG defined they vanish, and
    // a valid instance that is in a view remains the caller's duty.
    assert(instance != nullptr && "instance");
    assert(instance->systemView() != nullptr && "systemView");
    return instance;
}


/// @p instance as a class instance, or null after a warning.
SystemViewClassInstance* s_classinstanceio_asClassInstance(SystemViewBaseInstance* instance)
{
    // A null instance passes through without a warning from here; just an instance of another kind
    // is reported. Callers therefore need a single null check for both cases.
    if (instance == nullptr)
        return nullptr;
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    if (classInstance == nullptr)
        qWarning().noquote() << "Instance" << instance->uuid() << "is not a class instance";
    return classInstance;
}


// Used after failed look-ups of agent IOs and of class IOs alike, so the message does not tell
// which of the two was searched.
void s_classinstanceio_warnMissing(const SystemViewClassInstance* instance, IOType::Value type, const QString& name)
{
    qWarning().noquote() << "Instance" << instance->uuid() << "does not have an" << s_classinstanceio_kind(type)
                         << "named" << name;
}


/// The class IO of @p type and @p name, or null after a warning (no class, or no such IO).
IO* s_classinstanceio_classIO(const SystemViewClassInstance* instance, IOType::Value type, const QString& name)
{
    Class* classObject = instance->classObject();
    if (classObject == nullptr)
    {
        qWarning().noquote() << "Instance" << instance->uuid() << "does not reference a valid class";
        return nullptr;
    }
    // This asks the class, not the instance. The class can define an IO that the instance does not
    // list yet, which is the normal state just before attaching it.
    IO* io = classObject->getIO(type, name);
    if (io == nullptr)
        qWarning().noquote() << "Class" << classObject->name() << "does not have an" << s_classinstanceio_kind(type)
                             << "named" << name;
    return io;
}


/// Creates the agent IO (@p type, @p name, @p valueType) and lists it at @p index.
void s_classinstanceio_addAgentIO(SystemViewClassInstance* instance, IOType::Value type, const QString& name,
                                  IOValueType::Value valueType, qint64 index)
{
    SystemViewIO* newIO = instance->createAgentIO(type, name, valueType);
    assert(newIO != nullptr && "newIO");
    // The index is handed on unchanged. Callers pass a stored position, or -1 when they have none
    // to restore.
    instance->addAgentIO(newIO, index);
}


/// Removes the agent IO (@p type, @p name) with its links; a warning when there is none.
void s_classinstanceio_removeAgentIO(SystemView* view, SystemViewClassInstance* instance, IOType::Value type,
                                     const QString& name)
{
    SystemViewIO* io = instance->getAgentIO(type, name);
    if (io == nullptr)
    {
        s_classinstanceio_warnMissing(instance, type, name);
        return;
    }
    // The removal goes through the view because links are affected too, which is why this helper
    // takes the view while the adding one does not.
    view->removeAgentIO(instance, io);
}


/// The agent IO becomes the class IO at @p index when there is one; otherwise the class IO is added.
void s_classinstanceio_attachClassIO(SystemViewClassInstance* instance, IOType::Value type, const QString& name,
                                     qint64 index)
{
    // The class is asked before the instance is touched. If it has no such IO, an agent IO of that
    // name stays as it is.
    IO* classIO = s_classinstanceio_classIO(instance, type, name);
    if (classIO == nullptr)
        return;
    // Converting an existing agent IO avoids having an agent IO and a class IO of the same type
    // and name side by side. For example, with an agent input "speed" on the instance, attaching
    // the class input "speed" turns that one into the class IO at the index; without it, a class
    // IO is added there.
    if (SystemViewIO* agentIO = instance->getAgentIO(type, name))
        instance->transformAgentIoIntoClassIo(agentIO, classIO, index);
    else
        instance->addClassIO(type, name, index);
}


/// The class IO becomes an agent IO while the running agent has it; otherwise it is removed.
void s_classinstanceio_detachClassIO(SystemViewClassInstance* instance, IOType::Value type, const QString& name)
{
    SystemViewIO* io = instance->getClassIO(type, name);
    if (io == nullptr)
    {
        s_classinstanceio_warnMissing(instance, type, name);
        return;
    }
    // The choice follows the state of the running agent at this moment, and nothing is remembered
    // from the attach. An IO that was added as a class IO can thus become an agent IO here, if the
    // agent has gained it in the meantime.
    if (io->isInRunningInstance())
        instance->transformClassIoIntoAgentIO(io);
    else
        instance->removeClassIO(type, name);
}


/// Kind, name and value type of an instance-side IO: its class IO's when it has one.
struct ClassInstanceIODescription
{
    IOType::Value type;
    QString name;
    IOValueType::Value valueType;
};

ClassInstanceIODescription s_classinstanceio_describe(const SystemViewIO* io)
{
    // The result holds its own copy of the name, so a command can go on using it after the IO has
    // been removed.
    assert(io != nullptr && "io");
    // An IO linked to a class IO is described by the class side alone; its own type, name and
    // value type are not read then.
    if (const IO* classIO = io->io())
        return {classIO->type(), classIO->name(), classIO->valueType()};
    return {io->type(), io->name(), io->valueType()};
}

} // namespace


// Agent IO added ---------------------------------------------------------------------------

ClassInstanceAgentIOAddedCommand::ClassInstanceAgentIOAddedCommand(SystemViewClassInstance* instance,
                                                                   IOType::Value type, const QString& name,
                                                                   IOValueType::Value valueType, qint64 index,
                                                                   QUndoCommand* parent)
    : BaseInstanceGeometryWillChangeCommand(s_classinstanceio_checked(instance), parent)
    , _type(type)
    , _name(name)
    , _valueType(valueType)
    , _index(index)
{
    setObsolete(!s_classinstanceio_isInputOrOutput(type));
}


ClassInstanceAgentIOAddedCommand::~ClassInstanceAgentIOAddedCommand() = default;


// View and instance arrive as arguments here, whereas the commands that override _undo() and
// _redo() fetch them themselves.
void ClassInstanceAgentIOAddedCommand::_performUndoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    if (SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(instance))
        s_classinstanceio_removeAgentIO(view, classInstance, _type, _name);
}


void ClassInstanceAgentIOAddedCommand::_performRedoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    Q_UNUSED(view)
    SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(instance);
    if (classInstance == nullptr)
        return;
    // The value type reported by the running agent wins over the one given at construction, since
    // the agent may have changed between an undo and a redo. The stored type is the fallback for
    // when the agent reports none for this type and name.
    const IOValueType::Value valueType = classInstance->getRunningAgentIOValueType(_type, _name).value_or(_valueType);
    s_classinstanceio_addAgentIO(classInstance, _type, _name, valueType, _index);
}


// Agent IO removed -------------------------------------------------------------------------

ClassInstanceAgentIORemovedCommand::ClassInstanceAgentIORemovedCommand(SystemViewClassInstance* instance,
                                                                       SystemViewIO* agentIO, qint64 index,
                                                                       QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceio_checked(instance), parent)
    , _index(index)
{
    assert(agentIO != nullptr && "io");
    // Everything the undo needs is copied now, because the redo removes the very IO that the
    // pointer refers to.
    const ClassInstanceIODescription description = s_classinstanceio_describe(agentIO);
    _type = description.type;
    _name = description.name;
    _valueType = description.valueType;
    setObsolete(!s_classinstanceio_isInputOrOutput(_type));
}


ClassInstanceAgentIORemovedCommand::~ClassInstanceAgentIORemovedCommand() = default;


// Re-creates the IO with the value type recorded at construction. Unlike the redo of the add
// command, it does not ask the running agent, as the aim is to bring back what was removed.
void ClassInstanceAgentIORemovedCommand::_undo()
{
    if (SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(getInstance()))
        s_classinstanceio_addAgentIO(classInstance, _type, _name, _valueType, _index);
}


void ClassInstanceAgentIORemovedCommand::_redo()
{
    // Both are needed here because the removal works on the view; the undo gets by with the
    // instance alone.
    const auto [view, instance] = getSystemViewAndInstance();
    if (SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(instance))
        s_classinstanceio_removeAgentIO(view, classInstance, _type, _name);
}


// Agent IO renamed -------------------------------------------------------------------------

ClassInstanceAgentIORenameCommand::ClassInstanceAgentIORenameCommand(SystemViewClassInstance* instance,
                                                                     SystemViewIO* agentIO, const QString& newName,
                                                                     QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceio_checked(instance), parent)
    , _newName(newName)
{
    assert(agentIO != nullptr && "io");
    const ClassInstanceIODescription description = s_classinstanceio_describe(agentIO);
    _type = description.type;
    // Read before the first redo, while the IO still has its original name; afterwards this is the
    // sole record of it.
    _oldName = description.name;
}


ClassInstanceAgentIORenameCommand::~ClassInstanceAgentIORenameCommand() = default;


void ClassInstanceAgentIORenameCommand::_undo()
{
    _rename(_newName, _oldName);
}


void ClassInstanceAgentIORenameCommand::_redo()
{
    _rename(_oldName, _newName);
}


// Serves both directions with the names swapped. The IO is found by the name it has right now, so
// the first argument must be the current one: for a rename from "a" to "b", redo looks for "a" and
// undo looks for "b". If it is not found, a warning is given and nothing is renamed.
void ClassInstanceAgentIORenameCommand::_rename(const QString& from, const QString& to)
{
    SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(getInstance());
    if (classInstance == nullptr)
        return;
    if (SystemViewIO* io = classInstance->getAgentIO(_type, from))
        io->setname(to);
    else
        s_classinstanceio_warnMissing(classInstance, _type, from);
}


// Agent IO value type ----------------------------------------------------------------------

ClassInstanceAgentIOChangeTypeCommand::ClassInstanceAgentIOChangeTypeCommand(SystemViewClassInstance* instance,
                                                                             SystemViewIO* agentIO,
                                                                             IOValueType::Value newValueType,
                                                                             QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceio_checked(instance), parent)
    , _newValueType(newValueType)
{
    assert(agentIO != nullptr && "io");
    const ClassInstanceIODescription description = s_classinstanceio_describe(agentIO);
    _type = description.type;
    _name = description.name;
    // Must be taken before the first redo overwrites it on the IO.
    _oldValueType = description.valueType;
}


ClassInstanceAgentIOChangeTypeCommand::~ClassInstanceAgentIOChangeTypeCommand() = default;


void ClassInstanceAgentIOChangeTypeCommand::_undo()
{
    _apply(_oldValueType);
}


void ClassInstanceAgentIOChangeTypeCommand::_redo()
{
    _apply(_newValueType);
}


// Type and name identify the IO, and this command changes neither, so the same look-up works for
// undo and redo and just the value type differs.
void ClassInstanceAgentIOChangeTypeCommand::_apply(IOValueType::Value valueType)
{
    SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(getInstance());
    if (classInstance == nullptr)
        return;
    if (SystemViewIO* io = classInstance->getAgentIO(_type, _name))
        io->setvalueType(valueType);
    else
        s_classinstanceio_warnMissing(classInstance, _type, _name);
}


// Class IO added ---------------------------------------------------------------------------

ClassInstanceClassIOAddedCommand::ClassInstanceClassIOAddedCommand(SystemViewClassInstance* instance,
                                                                   IOType::Value type, const QString& name,
                                                                   qint64 index, QUndoCommand* parent)
    : BaseInstanceGeometryWillChangeCommand(s_classinstanceio_checked(instance), parent)
    , _type(type)
    , _name(name)
    , _index(index)
{
    setObsolete(!s_classinstanceio_isInputOrOutput(type));
}


ClassInstanceClassIOAddedCommand::~ClassInstanceClassIOAddedCommand() = default;


void ClassInstanceClassIOAddedCommand::_performUndoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    Q_UNUSED(view)
    SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(instance);
    if (classInstance == nullptr)
        return;
    // The detaching helper searches the instance and never asks for the class, so a missing class
    // has to be caught here. The undo then leaves the instance unchanged.
    if (classInstance->classObject() == nullptr)
    {
        qWarning().noquote() << "Instance" << classInstance->uuid() << "does not reference a valid class";
        return;
    }
    s_classinstanceio_detachClassIO(classInstance, _type, _name);
}


// Adding can also mean converting: an agent IO of the same type and name becomes the class IO
// instead of a second one being added.
void ClassInstanceClassIOAddedCommand::_performRedoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    Q_UNUSED(view)
    if (SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(instance))
        s_classinstanceio_attachClassIO(classInstance, _type, _name, _index);
}


// Class IO removed -------------------------------------------------------------------------

ClassInstanceClassIORemovedCommand::ClassInstanceClassIORemovedCommand(SystemViewClassInstance* instance,
                                                                       IO* classIO, qint64 index,
                                                                       QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceio_checked(instance), parent)
    , _index(index)
{
    assert(classIO != nullptr && "io");
    // Type and name are kept in place of the class's IO pointer. The undo asks the class for the
    // IO again and changes nothing if the class no longer has it.
    _type = classIO->type();
    _name = classIO->name();
    setObsolete(!s_classinstanceio_isInputOrOutput(_type));
}


ClassInstanceClassIORemovedCommand::~ClassInstanceClassIORemovedCommand() = default;


void ClassInstanceClassIORemovedCommand::_undo()
{
    if (SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(getInstance()))
        s_classinstanceio_attachClassIO(classInstance, _type, _name, _index);
}


// Removing the class IO need not make it disappear from the instance: while the running agent has
// it, it stays as an agent IO. The undo then finds that agent IO and converts it back.
void ClassInstanceClassIORemovedCommand::_redo()
{
    if (SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(getInstance()))
        s_classinstanceio_detachClassIO(classInstance, _type, _name);
}


// Class IO moved ---------------------------------------------------------------------------

ClassInstanceIOMovedCommand::ClassInstanceIOMovedCommand(SystemViewClassInstance* instance, IO* classIO,
                                                         qint64 fromIndex, qint64 toIndex, QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceio_checked(instance), parent)
    , _fromIndex(fromIndex)
    , _toIndex(toIndex)
{
    assert(classIO != nullptr && "io");
    // No name is kept, because a move is addressed by the IO type and two positions.
    _type = classIO->type();
    setObsolete(!s_classinstanceio_isInputOrOutput(_type));
}


ClassInstanceIOMovedCommand::~ClassInstanceIOMovedCommand() = default;


void ClassInstanceIOMovedCommand::_undo()
{
    _move(_toIndex, _fromIndex);
}


void ClassInstanceIOMovedCommand::_redo()
{
    _move(_fromIndex, _toIndex);
}


// Undo is the same move with the positions exchanged: a move from 0 to 2 is reversed by one from 2
// to 0. Since no name is checked, the positions fit only if the order is the one this command left
// or found, which holds when commands run in the order of the undo history.
void ClassInstanceIOMovedCommand::_move(qint64 from, qint64 to)
{
    if (SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(getInstance()))
        classInstance->moveClassIO(_type, from, to);
}


// Agent IO replaced by the class IO --------------------------------------------------------

ClassInstanceReplaceAgentIOWithClassIOCommand::ClassInstanceReplaceAgentIOWithClassIOCommand(
    SystemViewClassInstance* instance, IOType::Value type, const QString& name, qint64 index, QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceio_checked(instance), parent)
    , _type(type)
    , _name(name)
    , _index(index)
{
    setObsolete(!s_classinstanceio_isInputOrOutput(type));
}


ClassInstanceReplaceAgentIOWithClassIOCommand::~ClassInstanceReplaceAgentIOWithClassIOCommand() = default;


void ClassInstanceReplaceAgentIOWithClassIOCommand::_undo()
{
    SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(getInstance());
    // This look-up just confirms that the class still defines the IO. The one below finds the
    // object on the instance that is to be converted.
    if ((classInstance == nullptr) || (s_classinstanceio_classIO(classInstance, _type, _name) == nullptr))
        return;
    if (SystemViewIO* io = classInstance->getClassIO(_type, _name))
        classInstance->transformClassIoIntoAgentIO(io);
    else
        s_classinstanceio_warnMissing(classInstance, _type, _name);
}


void ClassInstanceReplaceAgentIOWithClassIOCommand::_redo()
{
    SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(getInstance());
    if (classInstance == nullptr)
        return;
    IO* classIO = s_classinstanceio_classIO(classInstance, _type, _name);
    if (classIO == nullptr)
        return;
    SystemViewIO* agentIO = classInstance->getAgentIO(_type, _name);
    // An agent IO is required here. The attaching helper would add a class IO in its absence, but
    // a replacement has nothing to replace, so it warns and leaves the instance alone.
    if (agentIO == nullptr)
    {
        qWarning().noquote() << "Instance" << classInstance->uuid() << "does not have an agent IO named" << _name;
        return;
    }
    classInstance->transformAgentIoIntoClassIo(agentIO, classIO, _index);
}


// Class IO renamed -------------------------------------------------------------------------

ClassInstanceUpdateIONameCommand::ClassInstanceUpdateIONameCommand(SystemViewClassInstance* instance, IO* classIO,
                                                                   const QString& newName, QUndoCommand* parent)
    : SystemViewInstanceUndoCommand(s_classinstanceio_checked(instance), parent)
    , _newName(newName)
{
    assert(classIO != nullptr && "io");
    _type = classIO->type();
    // Kept for the agent IOs that redo and undo create, which need a value type when the running
    // agent is not asked or reports none.
    _valueType = classIO->valueType();
    _oldName = classIO->name();
    // Renaming to the same name is dropped as well; otherwise the redo would handle one name as
    // both the old and the new one.
    setObsolete((_oldName == _newName) || !s_classinstanceio_isInputOrOutput(_type));
}


ClassInstanceUpdateIONameCommand::~ClassInstanceUpdateIONameCommand() = default;


// Acts on what the redo recorded in the two flags. Take a class IO renamed from "a" to "b" while
// the running agent has "a" and the instance has an agent IO "b": the redo adds agent IO "a" and
// removes agent IO "b", so the undo removes "a" and adds "b" again. With both flags false there is
// nothing to do.
void ClassInstanceUpdateIONameCommand::_undo()
{
    const auto [view, instance] = getSystemViewAndInstance();
    SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(instance);
    if (classInstance == nullptr)
        return;
    if (_oldNameAgentIOAdded)
        s_classinstanceio_removeAgentIO(view, classInstance, _type, _oldName);
    if (_newNameAgentIOReplaced)
        s_classinstanceio_addAgentIO(classInstance, _type, _newName, _valueType, _replacedAgentIOIndex);
}


// Adjusts the agent IOs of one instance around the rename of a class IO; the class IO itself is
// not renamed here. The look-up uses the old name, so this has to run while the instance still
// finds the class IO under it.
void ClassInstanceUpdateIONameCommand::_redo()
{
    const auto [view, instance] = getSystemViewAndInstance();
    SystemViewClassInstance* classInstance = s_classinstanceio_asClassInstance(instance);
    if (classInstance == nullptr)
        return;
    SystemViewIO* io = classInstance->getClassIO(_type, _oldName);
    if (io == nullptr)
    {
        s_classinstanceio_warnMissing(classInstance, _type, _oldName);
        return;
    }

    // The running agent still has the IO under its old name: it stays on the instance.
    _oldNameAgentIOAdded = io->isInRunningInstance();
    if (_oldNameAgentIOAdded)
    {
        // The agent's own value type is preferred for the IO left under the old name, with the
        // class IO's type as the fallback.
        const IOValueType::Value valueType =
            classInstance->getRunningAgentIOValueType(_type, _oldName).value_or(_valueType);
        s_classinstanceio_addAgentIO(classInstance, _type, _oldName, valueType, -1);
    }

    // The class IO under its new name takes the place of an agent IO of that name.
    SystemViewIO* replaced = classInstance->getAgentIO(_type, _newName);
    // Recorded on each redo that gets this far, as the instance may have gained or lost an agent
    // IO of the new name since the last one.
    _newNameAgentIOReplaced = (replaced != nullptr);
    if (_newNameAgentIOReplaced)
    {
        // The index has to be read before the removal, after which the IO is no longer listed and
        // its position could not be found.
        _replacedAgentIOIndex = classInstance->getAgentIOIndex(replaced);
        view->removeAgentIO(classInstance, replaced);
    }
}
