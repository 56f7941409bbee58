/*
 * Undoable edits of one property of one view instance, such as its name, z or colour. A
 * constructor compares the requested value with what the live instance holds, keeps what undo will
 * need, and marks the command obsolete when there is nothing to do. Later the base class hands
 * _performAction() an instance and a direction, and the stored old or new value goes to the
 * matching setter. Properties of class instances pass through a cast helper, quiet while
 * constructing and with a warning while performing. The constructors leave the instance unchanged;
 * the edit itself happens on redo.
 */
#include "instance_update_commands.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>

namespace {

SystemViewClassInstance* s_instanceupdate_classInstance(SystemViewBaseInstance* instance)
{
    // The constructors use this quiet form because a mismatch is an expected case there, one that
    // ends in an obsolete command.
    assert(instance != nullptr && "instance");
    return qobject_cast<SystemViewClassInstance*>(instance);
}


/// The class instance behind @p instance, or null after a warning ending with @p what.
SystemViewClassInstance* s_instanceupdate_classInstanceOrWarn(SystemViewBaseInstance* instance, const char* what)
{
    SystemViewClassInstance* classInstance = s_instanceupdate_classInstance(instance);
    // A null result tells _performAction() that the warning is already written and that it just
    // has to skip its setter.
    if (classInstance == nullptr)
        qWarning().noquote() << "Instance" << instance->uuid() << "is not a class instance - can not set" << what;
    return classInstance;
}

} // namespace


// Name -----------------------------------------------------------------------

UpdateInstanceNameCommand::UpdateInstanceNameCommand(SystemViewBaseInstance* instance, const QString& name,
                                                     QUndoCommand* parent)
    : BaseUpdateInstanceUndoCommand(instance, parent)
    , _oldName(instance->name())
    , _newName(name)
{
    // QUndoStack::push() deletes an obsolete command without running redo(), so renaming to the
    // current name leaves no step in the history. The comparison is case-sensitive: "Pump" to
    // "pump" is kept as a change.
    setObsolete(_oldName == _newName);
}


UpdateInstanceNameCommand::~UpdateInstanceNameCommand() = default;


void UpdateInstanceNameCommand::_performAction(SystemViewBaseInstance* instance, bool isUndo)
{
    assert(instance != nullptr && "instance");
    instance->setname(isUndo ? _oldName : _newName);
}


// Locked ---------------------------------------------------------------------

UpdateInstanceLockedCommand::UpdateInstanceLockedCommand(SystemViewBaseInstance* instance, bool locked,
                                                         QUndoCommand* parent)
    : BaseUpdateInstanceUndoCommand(instance, parent)
    , _newLocked(locked)
{
    // Unlocking is not subject to canBeLocked(): asking for true on an instance that refuses
    // locking is obsolete, while asking for false on a locked one is kept. A kept command
    // therefore differs from the state at construction, so the opposite of _newLocked stands for
    // the old state and no old value is stored.
    setObsolete((instance->locked() == locked) || (locked && !instance->canBeLocked()));
}


UpdateInstanceLockedCommand::~UpdateInstanceLockedCommand() = default;


void UpdateInstanceLockedCommand::_performAction(SystemViewBaseInstance* instance, bool isUndo)
{
    assert(instance != nullptr && "instance");
    // Locks when exactly one of the two flags is true. With _newLocked true, redo gives true !=
    // false and locks, undo gives true != true and unlocks; with _newLocked false the two swap.
    if (_newLocked != isUndo)
        instance->lock();
    else
        instance->unlock();
}


// Z --------------------------------------------------------------------------

UpdateInstanceZCommand::UpdateInstanceZCommand(SystemViewBaseInstance* instance, double z, QUndoCommand* parent)
    : BaseUpdateInstanceUndoCommand(instance, parent)
    , _oldZ(instance->z())
    , _newZ(z)
{
    // A z within the fuzzy tolerance of the current one makes no undo step. An exact comparison
    // would keep a command whose setz() call then changes nothing.
    setObsolete(SystemViewNumbers::areEqual(_oldZ, _newZ));
}


UpdateInstanceZCommand::~UpdateInstanceZCommand() = default;


void UpdateInstanceZCommand::_performAction(SystemViewBaseInstance* instance, bool isUndo)
{
    assert(instance != nullptr && "instance");
    // setz() compares under the same fuzzy rule and emits zChanged on a change.
    instance->setz(isUndo ? _oldZ : _newZ);
}


// Comment --------------------------------------------------------------------

UpdateInstanceCommentCommand::UpdateInstanceCommentCommand(SystemViewBaseInstance* instance, const QString& comment,
                                                           QUndoCommand* parent)
    : BaseUpdateInstanceUndoCommand(instance, parent)
    , _newComment(comment)
{
    const SystemViewClassInstance* classInstance = s_instanceupdate_classInstance(instance);
    // On any other kind of instance the old comment is not read; the command becomes obsolete
    // below and does not need it.
    if (classInstance != nullptr)
        _oldComment = classInstance->comment();
    setObsolete((classInstance == nullptr) || (_oldComment == _newComment));
}


UpdateInstanceCommentCommand::~UpdateInstanceCommentCommand() = default;


void UpdateInstanceCommentCommand::_performAction(SystemViewBaseInstance* instance, bool isUndo)
{
    // This is the instance found for the current run, not the constructor's pointer, so its type
    // is checked again.
    if (SystemViewClassInstance* classInstance = s_instanceupdate_classInstanceOrWarn(instance, "comment"))
        classInstance->setcomment(isUndo ? _oldComment : _newComment);
}


// Colour ---------------------------------------------------------------------

UpdateInstanceColorCommand::UpdateInstanceColorCommand(SystemViewBaseInstance* instance,
                                                       SystemDocumentColor::Value color, QUndoCommand* parent)
    : BaseUpdateInstanceUndoCommand(instance, parent)
    , _oldColor(instance->color())
    , _newColor(color)
{
    const SystemViewClassInstance* classInstance = s_instanceupdate_classInstance(instance);
    // Kept beside the colour because color() alone does not tell an instance's own colour from one
    // it shows on behalf of its class.
    if (classInstance != nullptr)
        _oldColorIsExplicit = classInstance->colorIsExplicit();
    // An equal colour is not enough to drop the command. If the instance shows blue taken from its
    // class and blue is requested, the command is kept, since it turns blue into the instance's
    // own colour; if blue was already explicit, nothing would change.
    setObsolete((classInstance == nullptr) || ((_oldColor == _newColor) && _oldColorIsExplicit));
}


UpdateInstanceColorCommand::~UpdateInstanceColorCommand() = default;


void UpdateInstanceColorCommand::_performAction(SystemViewBaseInstance* instance, bool isUndo)
{
    SystemViewClassInstance* classInstance = s_instanceupdate_classInstanceOrWarn(instance, "color");
    if (classInstance == nullptr)
        return;
    // Undo must not call setcolor() with the old value here: that would leave the inherited colour
    // behind as an explicit one, and the instance would stop following its class.
    if (isUndo && !_oldColorIsExplicit)
        classInstance->resetcolor();
    else
        classInstance->setcolor(isUndo ? _oldColor : _newColor);
}


// Icon -----------------------------------------------------------------------

UpdateInstanceIconCommand::UpdateInstanceIconCommand(SystemViewBaseInstance* instance, SystemDocumentIcon::Value icon,
                                                     QUndoCommand* parent)
    : BaseUpdateInstanceUndoCommand(instance, parent)
    , _oldIcon(SystemDocumentIcon::ICON_CLASS)
    , _newIcon(icon)
{
    const SystemViewClassInstance* classInstance = s_instanceupdate_classInstance(instance);
    // The ICON_CLASS start value is a placeholder, replaced here for a class instance. For any
    // other instance it stays, but the command is then obsolete.
    if (classInstance != nullptr)
    {
        _oldIcon = classInstance->icon();
        _oldIconIsExplicit = classInstance->iconIsExplicit();
    }
    // Same rule as for the colour: requesting the icon that the class already supplies still
    // counts as a change, because it makes the icon explicit.
    setObsolete((classInstance == nullptr) || ((_oldIcon == _newIcon) && _oldIconIsExplicit));
}


UpdateInstanceIconCommand::~UpdateInstanceIconCommand() = default;


void UpdateInstanceIconCommand::_performAction(SystemViewBaseInstance* instance, bool isUndo)
{
    SystemViewClassInstance* classInstance = s_instanceupdate_classInstanceOrWarn(instance, "icon");
    if (classInstance == nullptr)
        return;
    // An icon that was not explicit is reset, not written back, so that the link to the class
    // returns along with the picture.
    if (isUndo && !_oldIconIsExplicit)
        classInstance->reseticon();
    else
        classInstance->seticon(isUndo ? _oldIcon : _newIcon);
}


// Agent flag -----------------------------------------------------------------

UpdateInstanceIsAgentCommand::UpdateInstanceIsAgentCommand(SystemViewBaseInstance* instance, bool isAgent,
                                                           QUndoCommand* parent)
    : BaseUpdateInstanceUndoCommand(instance, parent)
    , _newIsAgent(isAgent)
{
    const SystemViewClassInstance* classInstance = s_instanceupdate_classInstance(instance);
    setObsolete((classInstance == nullptr) || (classInstance->isAgent() == isAgent));
}


UpdateInstanceIsAgentCommand::~UpdateInstanceIsAgentCommand() = default;


void UpdateInstanceIsAgentCommand::_performAction(SystemViewBaseInstance* instance, bool isUndo)
{
    // Undo derives the old flag by negation: a command built with true on a non-agent sets true on
    // redo and false on undo. This depends on the constructor making requests that match the
    // current flag obsolete.
    if (SystemViewClassInstance* classInstance = s_instanceupdate_classInstanceOrWarn(instance, "isAgent"))
        classInstance->setisAgent(isUndo ? !_newIsAgent : _newIsAgent);
}


// Simulation duration --------------------------------------------------------

UpdateInstanceSimulationDurationCommand::UpdateInstanceSimulationDurationCommand(SystemViewBaseInstance* instance,
                                                                                 int duration, QUndoCommand* parent)
    : BaseUpdateInstanceUndoCommand(instance, parent)
    , _newDuration(duration)
{
    const SystemViewClassInstance* classInstance = s_instanceupdate_classInstance(instance);
    if (classInstance != nullptr)
        _oldDuration = classInstance->simulationDuration();
    // Durations are integers and compare exactly: with 500 held, a request for 500 is obsolete and
    // one for 501 is kept.
    setObsolete((classInstance == nullptr) || (_oldDuration == _newDuration));
}


UpdateInstanceSimulationDurationCommand::~UpdateInstanceSimulationDurationCommand() = default;


void UpdateInstanceSimulationDurationCommand::_performAction(SystemViewBaseInstance* instance, bool isUndo)
{
    if (SystemViewClassInstance* classInstance
        = s_instanceupdate_classInstanceOrWarn(instance, "simulationDuration"))
        classInstance->setsimulationDuration(isUndo ? _oldDuration : _newDuration);
}
