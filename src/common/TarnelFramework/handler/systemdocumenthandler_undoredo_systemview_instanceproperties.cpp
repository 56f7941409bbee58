// SystemDocumentHandler: undoable edits of the properties of system-view
// instances, the agent IOs of class instances and the IOs of tool instances.

#include "systemdocumenthandler.h"

#include <QDebug>

#include <cassert>
#include <cmath>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/classinstance_io_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_update_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/toolinstance_io_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

/// The instance as a class instance, or null after @p warning.
SystemViewClassInstance* s_instanceproperties_classInstance(SystemViewBaseInstance* instance, const char* function,
                                                            const char* warning)
{
    // The cast gives null for every other kind of instance; callers test the result and then leave
    // the undo stack untouched.
    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
    if (classInstance == nullptr)
        qWarning() << function << "warning:" << warning;
    return classInstance;
}

/// Whether giving @p color to @p instance changes it; a class instance that
/// shows its class's colour changes when the same colour is chosen explicitly.
bool s_instanceproperties_colorWouldChange(SystemViewBaseInstance* instance, SystemDocumentColor::Value color)
{
    if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance))
        return !classInstance->colorIsExplicit() || (classInstance->color() != color);
    // Other instances have no explicit flag to compare here, so the colour value alone decides.
    return instance->color() != color;
}

/// Pushes the instance's own colour command; false (after a warning) when it has none.
bool s_instanceproperties_pushColorCommand(SystemViewBaseInstance* instance, SystemDocumentColor::Value color,
                                          const char* function)
{
    // Each kind of instance supplies the command that suits it, and null means that it has none.
    // Pushing hands ownership of the command to the undo stack.
    QUndoCommand* command = instance->getUndoRedoCommandToSetColor(color);
    if (command == nullptr) {
        qWarning() << function << "warning: Instance" << instance
                   << "does not have an undo/redo command to set its color";
        return false;
    }
    UndoRedo::instance().push(command);
    return true;
}

} // namespace


// Renames an instance as one undo step. An unchanged name pushes nothing, and an agent's new name
// must still yield a valid agent name in its view. An instance that is not an agent, or is in no
// view, skips that second test.
void SystemDocumentHandler::updateInstanceName(SystemViewBaseInstance* instance, const QString& name)
{
    assert(instance != nullptr && "instance");
    if (instance->name() == name)
        return;
    // Line breaks and tabs alone name no agent.
    if (instance->isAgent() && (instance->systemView() != nullptr)
        && instance->systemView()->generateValidAgentNameFromPreviousName(instance->name(), name).isEmpty()) {
        qWarning() << Q_FUNC_INFO << "warning: agent name" << name << "is made only of line breaks or tabs";
        return;
    }
    // The command gets the name as the caller typed it; the generated agent name above serves just
    // for the test.
    UndoRedo::instance().push(new UpdateInstanceNameCommand(instance, name));
}


void SystemDocumentHandler::updateInstanceColor(SystemViewBaseInstance* instance, SystemDocumentColor::Value color)
{
    assert(instance != nullptr && "instance");
    // This warns without stopping the edit. If the instance then gives no colour command, the
    // helper below warns again and pushes nothing.
    if (!instance->hasColor())
        qWarning() << Q_FUNC_INFO << "warning: Instance" << instance << "does not support color";
    if (!s_instanceproperties_colorWouldChange(instance, color))
        return;
    s_instanceproperties_pushColorCommand(instance, color, Q_FUNC_INFO);
}


// Recolours a selection as one undo step. Null entries, instances without a colour and those the
// colour would not change are left out before anything is pushed. The list itself must not be
// empty.
void SystemDocumentHandler::updateMultipleInstancesColor(const QList<SystemViewBaseInstance*>& instances,
                                                         SystemDocumentColor::Value color)
{
    assert(!instances.isEmpty() && "!instances.isEmpty()");
    // The instances to change are gathered first because their number decides whether a macro is
    // needed.
    QList<SystemViewBaseInstance*> changed;
    for (SystemViewBaseInstance* instance : instances) {
        if ((instance != nullptr) && instance->hasColor() && s_instanceproperties_colorWouldChange(instance, color))
            changed.append(instance);
    }
    // A macro is worthwhile from two changes on. With five instances of which one differs, a plain
    // command is pushed; with two that differ, both go into a macro; with none, the stack stays as
    // it was.
    const bool openMacro = changed.size() >= 2;
    if (openMacro)
        UndoRedo::instance().beginMacro(tr("Change color of multiple instances"));
    // An instance without a colour command is reported and passed over, while the rest are still
    // recoloured and the macro is still closed.
    for (SystemViewBaseInstance* instance : changed)
        s_instanceproperties_pushColorCommand(instance, color, Q_FUNC_INFO);
    if (openMacro)
        UndoRedo::instance().endMacro();
}


void SystemDocumentHandler::updateInstanceComment(SystemViewBaseInstance* instance, const QString& comment)
{
    assert(instance != nullptr && "instance");
    SystemViewClassInstance* classInstance =
        s_instanceproperties_classInstance(instance, Q_FUNC_INFO, "Only a class instance can have a comment");
    // The null test must come first, since the comment is read through classInstance.
    if ((classInstance == nullptr) || (classInstance->comment() == comment))
        return;
    UndoRedo::instance().push(new UpdateInstanceCommentCommand(instance, comment));
}


void SystemDocumentHandler::updateInstanceIcon(SystemViewBaseInstance* instance, SystemDocumentIcon::Value icon)
{
    assert(instance != nullptr && "instance");
    SystemViewClassInstance* classInstance =
        s_instanceproperties_classInstance(instance, Q_FUNC_INFO, "Only a class instance can have an icon");
    // An icon taken from the class is not explicit, so choosing that same icon still pushes a
    // command, as with colours. Nothing is pushed when the icon is already explicit and equal.
    if ((classInstance == nullptr) || (classInstance->iconIsExplicit() && (classInstance->icon() == icon)))
        return;
    UndoRedo::instance().push(new UpdateInstanceIconCommand(instance, icon));
}


void SystemDocumentHandler::updateInstanceSimulationDuration(SystemViewBaseInstance* instance, int duration)
{
    assert(instance != nullptr && "instance");
    SystemViewClassInstance* classInstance =
        s_instanceproperties_classInstance(instance, Q_FUNC_INFO,
                                           "Only a class instance can have a simulatiopn duration");
    // An equal duration returns here, so setting 10 on an instance that already has 10 adds no
    // undo step.
    if ((classInstance == nullptr) || (classInstance->simulationDuration() == duration))
        return;
    UndoRedo::instance().push(new UpdateInstanceSimulationDurationCommand(instance, duration));
}


void SystemDocumentHandler::updateInstanceLocked(SystemViewBaseInstance* instance, bool locked)
{
    assert(instance != nullptr && "instance");
    // canBeLocked() is asked just when locking. An instance that is locked but may no longer be
    // locked can therefore still be unlocked.
    if ((locked && !instance->canBeLocked()) || (instance->locked() == locked))
        return;
    UndoRedo::instance().push(new UpdateInstanceLockedCommand(instance, locked));
}


// Unlike updateInstanceLocked, this does not compare with the current state, so each call pushes a
// command even when the value is the same.
void SystemDocumentHandler::updateInstanceIsExpanded(SystemViewBaseInstance* instance, bool expanded)
{
    assert(instance != nullptr && "instance");
    UndoRedo::instance().push(new UpdateInstanceIsExpandedCommand(instance, expanded, true));
}


void SystemDocumentHandler::updateInstanceData(SystemViewBaseInstance* instance, const QJsonObject& data)
{
    assert(instance != nullptr && "instance");
    // The flag is true because the data given is the data to set. _deleteLink passes false with
    // data saved before a change that has already happened.
    UndoRedo::instance().push(new UpdateInstanceDataCommand(instance, data, true));
}


// Pushes the rectangle without comparing it with the present one. The caller chooses newValues,
// which goes to the command as it is; the other geometry methods do the same.
void SystemDocumentHandler::updateInstanceGeometry(SystemViewBaseInstance* instance, const QRectF& geometry,
                                                   bool newValues)
{
    assert(instance != nullptr && "instance");
    UndoRedo::instance().push(new UpdateInstanceGeometryCommand(instance, geometry, newValues));
}


void SystemDocumentHandler::updateInstanceGeometryAndZ(SystemViewBaseInstance* instance, const QRectF& geometry,
                                                       double z, bool newValues)
{
    assert(instance != nullptr && "instance");
    UndoRedo::instance().push(new UpdateInstanceGeometryAndZCommand(instance, geometry, z, newValues));
}


void SystemDocumentHandler::updateInstanceGeometryAndContentScale(SystemViewBaseInstance* instance,
                                                                  const QRectF& geometry, double contentScale,
                                                                  bool newValues)
{
    assert(instance != nullptr && "instance");
    UndoRedo::instance().push(
        new UpdateInstanceGeometryAndContentScaleCommand(instance, geometry, contentScale, newValues));
}


void SystemDocumentHandler::updateInstanceZ(SystemViewBaseInstance* instance, double z)
{
    assert(instance != nullptr && "instance");
    // NaN marks an instance that has not had a z yet. It needs isnan() because NaN compares
    // unequal to everything, itself included.
    if (std::isnan(instance->z())) {
        // The first z of a new instance is part of its creation, not an edit.
        instance->setz(z);
        return;
    }
    // This test must follow the NaN branch, so that both values compared here belong to an
    // instance that already has a z.
    if (SystemViewNumbers::areEqual(instance->z(), z))
        return;
    UndoRedo::instance().push(new UpdateInstanceZCommand(instance, z));
}


void SystemDocumentHandler::updateMultipleInstancesGeometry(
    const QList<std::pair<SystemViewBaseInstance*, QRectF>>& geometries, bool newValues)
{
    // An empty list is accepted and does nothing, whereas updateMultipleInstancesColor asserts on
    // one. A single command covers the whole list, so no macro is needed.
    if (geometries.isEmpty())
        return;
    UndoRedo::instance().push(new UpdateMultipleInstancesGeometryCommand(geometries, newValues));
}


// The number in each pair is a z. The content-scale variant below takes exactly the same list
// type, so the compiler cannot notice when the two are mixed up.
void SystemDocumentHandler::updateMultipleInstancesGeometryAndZ(
    const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndZ, bool newValues)
{
    if (geometriesAndZ.isEmpty())
        return;
    UndoRedo::instance().push(new UpdateMultipleInstancesGeometryAndZCommand(geometriesAndZ, newValues));
}


void SystemDocumentHandler::updateMultipleInstancesGeometryAndContentScale(
    const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndContentScales,
    bool newValues)
{
    if (geometriesAndContentScales.isEmpty())
        return;
    UndoRedo::instance().push(
        new UpdateMultipleInstancesGeometryAndContentScaleCommand(geometriesAndContentScales, newValues));
}


// Agent IOs of class instances ----------------------------------------------------

void SystemDocumentHandler::addAgentIO(SystemViewClassInstance* instance, IOType::Value type, const QString& name,
                                       IOValueType::Value valueType, qint64 index)
{
    // The name and index are passed on unchecked, so the caller answers for both.
    assert(instance != nullptr && "instance");
    UndoRedo::instance().push(new ClassInstanceAgentIOAddedCommand(instance, type, name, valueType, index));
}


// Removes an agent IO with its links as one undo step. The links go first, while the IO they are
// attached to still exists, and undoing the macro puts the IO back before them.
void SystemDocumentHandler::removeAgentIO(SystemViewClassInstance* instance, SystemViewIO* agentIO)
{
    assert(instance != nullptr && "instance");
    assert(agentIO != nullptr && "agentIO");
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");

    UndoRedo::instance().beginMacro(tr("Remove Agent IO from instance"));
    // type() is the library IO's when the instance IO stands for one.
    const QList<SystemViewIO*>& agentIOs =
        (agentIO->type() == IOType::INPUT) ? instance->agentInputsList() : instance->agentOutputsList();
    // The position is taken before anything is deleted and goes into the command. It is -1 if the
    // IO is not in the list.
    const qint64 index = agentIOs.indexOf(agentIO);
    const QList<SystemViewLink*> links = view->getLinksForInstanceIO(agentIO);
    // Links are deleted from last to first. Undo runs backwards through the macro, so links 1, 2
    // and 3, deleted as 3, 2, 1, come back as 1, 2, 3.
    for (auto link = links.crbegin(); link != links.crend(); ++link)
        _deleteLink(*link);
    UndoRedo::instance().push(new ClassInstanceAgentIORemovedCommand(instance, agentIO, index));
    UndoRedo::instance().endMacro();
}


void SystemDocumentHandler::updateAgentIOName(SystemViewClassInstance* instance, SystemViewIO* agentIO,
                                              const QString& name)
{
    assert(instance != nullptr && "instance");
    assert(agentIO != nullptr && "agentIO");
    UndoRedo::instance().push(new ClassInstanceAgentIORenameCommand(instance, agentIO, name));
}


// Changes the value type of an agent IO, with no undo step when the type is already the requested
// one. updateAgentIOName makes no such comparison.
void SystemDocumentHandler::updateAgentIOType(SystemViewClassInstance* instance, SystemViewIO* agentIO,
                                              IOValueType::Value valueType)
{
    assert(instance != nullptr && "instance");
    assert(agentIO != nullptr && "agentIO");
    // valueType() is the library IO's when the instance IO stands for one.
    if (agentIO->valueType() == valueType)
        return;
    UndoRedo::instance().push(new ClassInstanceAgentIOChangeTypeCommand(instance, agentIO, valueType));
}


// IOs of tool instances -------------------------------------------------------------

void SystemDocumentHandler::deleteToolInstanceSystemViewIO(SystemViewToolInstance* instance, SystemViewIO* io,
                                                           const QJsonObject& data, qint64 index)
{
    assert(instance != nullptr && "instance");
    assert(io != nullptr && "io");
    SystemView* view = instance->systemView();
    assert(view != nullptr && "systemView");

    // The macro joins the removal of the IO to that of its links, which _deleteLink may follow
    // with commands for changed tool data.
    UndoRedo::instance().beginMacro(tr("Delete tool instance system view io and associated links"));
    const QList<SystemViewLink*> links = view->getLinksForInstanceIO(io);
    for (SystemViewLink* link : links)
        _deleteLink(link);
    // The IO is removed last, once its links are gone. The data and index are the caller's and
    // reach the command unchanged.
    UndoRedo::instance().push(new ToolInstanceDeleteIOCommand(instance, io, data, index));
    UndoRedo::instance().endMacro();
}


// Name and data travel in the same command, so one undo takes back both. No comparison is made
// with the current name.
void SystemDocumentHandler::renameToolInstanceSystemViewIO(SystemViewToolInstance* instance, SystemViewBaseIO* io,
                                                           const QString& name, const QJsonObject& data)
{
    assert(instance != nullptr && "instance");
    assert(io != nullptr && "io");
    UndoRedo::instance().push(new ToolInstanceRenameIOCommand(instance, io, name, data));
}
