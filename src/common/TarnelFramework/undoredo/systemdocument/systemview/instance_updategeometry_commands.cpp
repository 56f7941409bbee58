/*
 * Undoable edits of instance geometry, with or without z or content scale, and of a tool's data
 * and expanded state. The plain geometry commands turn their arguments into one list of values,
 * from which the shared base builds before-and-after entries that undo and redo write back. The
 * tool commands supply just the edit; their base runs it and, on the first redo, records which
 * surrounding instances it moved so that undo can put them back. Both families hold UUIDs and look
 * up the view and instances anew on each run. That first redo has to see the model before the
 * edit, or there is no movement to record.
 */
#include "instance_updategeometry_commands.h"

#include <QDebug>
#include <QPointer>

#include <cassert>
#include <limits>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewundocommand.h>

namespace {

using InstanceGeometryValue = BaseUpdateInstancesGeometryCommand::Value;

// Stands for "no value here": plain geometry entries carry it, and restoreSystemViewData()
// receives it in place of a z or content scale that the command does not set.
constexpr double s_instancegeometry_NaN = std::numeric_limits<double>::quiet_NaN();

// Lets the constructor and the comparison below treat z and content scale alike. None has no value
// to read and yields NaN.
double s_instancegeometry_currentValue(const SystemViewBaseInstance* instance, InstanceGeometryValue kind)
{
    switch (kind)
    {
    case InstanceGeometryValue::Z:
        return instance->z();
    case InstanceGeometryValue::ContentScale:
        return instance->contentScale();
    case InstanceGeometryValue::None:
        break;
    }
    return s_instancegeometry_NaN;
}


/// Whether @p instance already has @p geometry and, for the variants, @p value (fuzzy comparisons).
bool s_instancegeometry_holds(const SystemViewBaseInstance* instance, const QRectF& geometry, double value,
                              InstanceGeometryValue kind)
{
    if (instance->geometry() != geometry)
        return false;
    // For None the geometry alone decides, and the placeholder NaN is not compared. For Z, equal
    // geometry with z 1 against a wanted 2 gives false, so the entry still has work to do.
    return (kind == InstanceGeometryValue::None)
        || SystemViewNumbers::areEqual(s_instancegeometry_currentValue(instance, kind), value);
}


/// The view of @p instance (not null), which must have one.
SystemView* s_instancegeometry_viewOf(const SystemViewBaseInstance* instance)
{
    // Both checks are asserts and disappear when NDEBUG is defined, so meeting the precondition is
    // up to the caller.
    assert(instance != nullptr && "instance");
    SystemView* systemView = instance->systemView();
    assert(systemView != nullptr && "systemView");
    return systemView;
}


/// The values of a command on one instance, checked as such.
BaseUpdateInstancesGeometryCommand::Values s_instancegeometry_one(SystemViewBaseInstance* instance,
                                                                  const QRectF& geometry, double value)
{
    // Called for its asserts alone; the returned view is not used.
    s_instancegeometry_viewOf(instance);
    return {{instance, {geometry, value}}};
}


/// The values of a plain geometry command on several instances.
BaseUpdateInstancesGeometryCommand::Values s_instancegeometry_withoutValue(
    const QList<std::pair<SystemViewBaseInstance*, QRectF>>& geometries)
{
    // Keeps list order and null instances as they are; the base constructor does the filtering.
    BaseUpdateInstancesGeometryCommand::Values values;
    values.reserve(geometries.size());
    for (const auto& [instance, geometry] : geometries)
        values.append({instance, {geometry, s_instancegeometry_NaN}});
    return values;
}

} // namespace


// BaseInstanceGeometryWillChangeCommand -------------------------------------------------------

BaseInstanceGeometryWillChangeCommand::BaseInstanceGeometryWillChangeCommand(SystemViewBaseInstance* instance,
                                                                             QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _systemViewUUID(s_instancegeometry_viewOf(instance)->uuid())
    , _instanceUUID(instance->uuid())
{
}


BaseInstanceGeometryWillChangeCommand::~BaseInstanceGeometryWillChangeCommand() = default;


// Does nothing if the view or the edited instance can't be found; the recorded geometries are then
// not restored either.
void BaseInstanceGeometryWillChangeCommand::_undo()
{
    SystemView* systemView = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (systemView == nullptr)
        return;
    SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(systemView, _instanceUUID);
    if (instance == nullptr)
        return;

    // The edit is reverted first because that can itself resize instances, for example through a
    // tool's controller. Restoring geometries before it would let those resizes overwrite the
    // result.
    _performUndoAction(systemView, instance);

    // If expanding a tool from height 50 to 200 made its group grow, both old geometries are
    // listed here: collapsing the tool reverts the flag, and this loop then restores tool and
    // group whatever size the collapse produced.
    for (const auto& [uuid, geometry] : _geometriesBefore)
    {
        SystemViewBaseInstance* moved = SystemViewUndoCommand::findInstance(systemView, uuid);
        // Instances that are gone or already in place are skipped. The two NaN arguments keep this
        // to geometry, without a z or content scale to set.
        if ((moved != nullptr) && (moved->geometry() != geometry))
            moved->restoreSystemViewData(geometry, s_instancegeometry_NaN, s_instancegeometry_NaN, false);
    }
}


void BaseInstanceGeometryWillChangeCommand::_redo()
{
    SystemView* systemView = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (systemView == nullptr)
        return;
    SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(systemView, _instanceUUID);
    if (instance == nullptr)
        return;

    // Later redos repeat the edit without recording again. The list from the first redo stays
    // valid, as undo has brought the geometries back to that state.
    if (!isFirstRedo())
    {
        _performRedoAction(systemView, instance);
        return;
    }

    // What the edit may move: the instance's children, the instance, then
    // outward each enclosing group's other children and the group itself.
    QList<SystemViewBaseInstance*> candidates;
    if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance))
    {
        for (SystemViewBaseInstance* child : group->instancesList())
        {
            if (child != nullptr)
                candidates.append(child);
        }
    }
    candidates.append(instance);
    // An instance at the first level has no enclosing group that could grow with it, so the
    // outward walk is left out.
    if (!instance->isAtFirstLevel())
    {
        if (auto* parentGroup = qobject_cast<SystemViewBaseGroupInstance*>(instance->parent()))
            SystemView::computeCandidateInstancesToUpdateGeometry(candidates, parentGroup, instance);
    }

    // Guarded: an edit that deletes an instance must not leave a dangling candidate.
    QList<std::pair<QPointer<SystemViewBaseInstance>, QRectF>> before;
    before.reserve(candidates.size());
    // Geometries are copied now because after the edit the old ones can no longer be read from the
    // instances.
    for (SystemViewBaseInstance* candidate : std::as_const(candidates))
        before.append({candidate, candidate->geometry()});

    // Must stay between the snapshot above and the comparison below, which finds the moved
    // instances by their difference.
    _performRedoAction(systemView, instance);

    _geometriesBefore.clear();
    for (const auto& [candidate, geometry] : std::as_const(before))
    {
        // Unmoved instances are left out, so undo does not touch them. A candidate deleted by the
        // edit has a null QPointer and is dropped too. If the edit moved nothing, the list stays
        // empty and undo just reverts the edit.
        if (!candidate.isNull() && (candidate->geometry() != geometry))
            _geometriesBefore.append({candidate->uuid(), geometry});
    }
}


// Geometry commands ---------------------------------------------------------------------------

BaseUpdateInstancesGeometryCommand::BaseUpdateInstancesGeometryCommand(Value value, const Values& values,
                                                                       bool newValues, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _value(value)
{
    // With an empty list no view is looked up; the command ends without entries and is marked
    // obsolete below.
    if (!values.isEmpty())
    {
        // The first instance names the view for the whole command. The others must belong to the
        // same view, since undo and redo search for their UUIDs there.
        SystemViewBaseInstance* firstInstance = values.first().first;
        assert(firstInstance != nullptr && "firstInstance");
        _systemViewUUID = s_instancegeometry_viewOf(firstInstance)->uuid();
    }
    for (const auto& [instance, geometryAndValue] : values)
    {
        if (instance == nullptr)
            continue;
        const auto& [geometry, given] = geometryAndValue;
        // The given values are compared with the current ones before their direction matters: if
        // they agree, before and after would be the same whichever way newValues points.
        if (s_instancegeometry_holds(instance, geometry, given, _value))
            continue;
        const QRectF currentGeometry = instance->geometry();
        const double current = s_instancegeometry_currentValue(instance, _value);
        // A plain geometry command stores NaN on both sides, whatever value came with the list.
        const double other = (_value == Value::None) ? s_instancegeometry_NaN : given;
        // With the instance at z 2 and a given z of 5, newValues true records 2 before and 5
        // after. With false, 5 is the z from before a change already made, so the entry records 5
        // before and 2 after.
        if (newValues)
            _entries.append({instance->uuid(), currentGeometry, geometry, current, other});
        else
            _entries.append({instance->uuid(), geometry, currentGeometry, other, current});
    }
    if (_entries.isEmpty())
        setObsolete(true);
}


BaseUpdateInstancesGeometryCommand::~BaseUpdateInstancesGeometryCommand() = default;


void BaseUpdateInstancesGeometryCommand::_undo()
{
    _performAction(true);
}


void BaseUpdateInstancesGeometryCommand::_redo()
{
    _performAction(false);
}


// Shared by undo and redo, which differ only in the side of the entry they write.
void BaseUpdateInstancesGeometryCommand::_performAction(bool isUndo)
{
    SystemView* systemView = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (systemView == nullptr)
        return;
    for (const InstanceGeometryCommandEntry& entry : std::as_const(_entries))
    {
        SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(systemView, entry.instanceUUID);
        if (instance == nullptr)
            continue;
        const QRectF& geometry = isUndo ? entry.previousGeometry : entry.nextGeometry;
        const double value = isUndo ? entry.previousValue : entry.nextValue;
        // This check makes the first redo after a live drag or resize a no-op: the instance
        // already holds the next values, so nothing is written and no change is signalled.
        if (s_instancegeometry_holds(instance, geometry, value, _value))
            continue;
        // At most one of the two values is a real number, picked by the kind of command; the other
        // stays NaN.
        instance->restoreSystemViewData(geometry, (_value == Value::Z) ? value : s_instancegeometry_NaN,
                                        (_value == Value::ContentScale) ? value : s_instancegeometry_NaN, false);
    }
}


UpdateInstanceGeometryCommand::UpdateInstanceGeometryCommand(SystemViewBaseInstance* instance, const QRectF& geometry,
                                                             bool newValues, QUndoCommand* parent)
    : BaseUpdateInstancesGeometryCommand(
          Value::None, s_instancegeometry_one(instance, geometry, s_instancegeometry_NaN), newValues, parent)
{
}


UpdateInstanceGeometryCommand::~UpdateInstanceGeometryCommand() = default;


UpdateInstanceGeometryAndZCommand::UpdateInstanceGeometryAndZCommand(SystemViewBaseInstance* instance,
                                                                     const QRectF& geometry, double z, bool newValues,
                                                                     QUndoCommand* parent)
    : BaseUpdateInstancesGeometryCommand(Value::Z, s_instancegeometry_one(instance, geometry, z), newValues, parent)
{
}


UpdateInstanceGeometryAndZCommand::~UpdateInstanceGeometryAndZCommand() = default;


UpdateInstanceGeometryAndContentScaleCommand::UpdateInstanceGeometryAndContentScaleCommand(
    SystemViewBaseInstance* instance, const QRectF& geometry, double contentScale, bool newValues,
    QUndoCommand* parent)
    : BaseUpdateInstancesGeometryCommand(Value::ContentScale, s_instancegeometry_one(instance, geometry, contentScale),
                                         newValues, parent)
{
}


UpdateInstanceGeometryAndContentScaleCommand::~UpdateInstanceGeometryAndContentScaleCommand() = default;


UpdateMultipleInstancesGeometryCommand::UpdateMultipleInstancesGeometryCommand(
    const QList<std::pair<SystemViewBaseInstance*, QRectF>>& geometries, bool newValues, QUndoCommand* parent)
    : BaseUpdateInstancesGeometryCommand(Value::None, s_instancegeometry_withoutValue(geometries), newValues, parent)
{
}


UpdateMultipleInstancesGeometryCommand::~UpdateMultipleInstancesGeometryCommand() = default;


// The argument already has the form of Values and is passed straight on. Its type does not say
// what the double means; Value::Z does.
UpdateMultipleInstancesGeometryAndZCommand::UpdateMultipleInstancesGeometryAndZCommand(
    const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndZ, bool newValues,
    QUndoCommand* parent)
    : BaseUpdateInstancesGeometryCommand(Value::Z, geometriesAndZ, newValues, parent)
{
}


UpdateMultipleInstancesGeometryAndZCommand::~UpdateMultipleInstancesGeometryAndZCommand() = default;


// Takes the same list type as the z variant, so mixing up the two classes would compile and write
// the numbers to the wrong property.
UpdateMultipleInstancesGeometryAndContentScaleCommand::UpdateMultipleInstancesGeometryAndContentScaleCommand(
    const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndContentScales,
    bool newValues, QUndoCommand* parent)
    : BaseUpdateInstancesGeometryCommand(Value::ContentScale, geometriesAndContentScales, newValues, parent)
{
}


UpdateMultipleInstancesGeometryAndContentScaleCommand::~UpdateMultipleInstancesGeometryAndContentScaleCommand() =
    default;


// Expanded state ------------------------------------------------------------------------------

UpdateInstanceIsExpandedCommand::UpdateInstanceIsExpandedCommand(SystemViewBaseInstance* instance, bool isExpanded,
                                                                 bool newValues, QUndoCommand* parent)
    : BaseInstanceGeometryWillChangeCommand(instance, parent)
{
    // For anything but a tool instance both flags keep their false defaults and the command is
    // obsolete.
    auto* tool = qobject_cast<SystemViewToolInstance*>(instance);
    if (tool == nullptr)
    {
        setObsolete(true);
        return;
    }
    // For a collapsed tool, true with newValues set gives false before and true after. For a tool
    // that is already expanded, passing the earlier false with newValues unset gives the same
    // pair.
    _previousIsExpanded = newValues ? tool->isExpanded() : isExpanded;
    _nextIsExpanded = newValues ? isExpanded : tool->isExpanded();
    if (_previousIsExpanded == _nextIsExpanded)
        setObsolete(true);
}


UpdateInstanceIsExpandedCommand::~UpdateInstanceIsExpandedCommand() = default;


void UpdateInstanceIsExpandedCommand::_performUndoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    Q_UNUSED(view)
    _setIsExpanded(instance, _previousIsExpanded);
}


void UpdateInstanceIsExpandedCommand::_performRedoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    Q_UNUSED(view)
    _setIsExpanded(instance, _nextIsExpanded);
}


void UpdateInstanceIsExpandedCommand::_setIsExpanded(SystemViewBaseInstance* instance, bool value)
{
    assert(instance != nullptr && "instance");
    // The instance was looked up again by UUID for this run, so its type is tested here as well as
    // in the constructor.
    auto* tool = qobject_cast<SystemViewToolInstance*>(instance);
    if (tool == nullptr)
    {
        qWarning() << "Instance" << instance->uuid() << "is not a tool instance - can not set data";
        return;
    }
    // Tells the controller, which may resize the tool.
    tool->setisExpanded(value, true);
}


// Data ------------------------------------------------------------------------------------------

UpdateInstanceDataCommand::UpdateInstanceDataCommand(SystemViewBaseInstance* instance,
                                                     const QJsonObject& previousData, const QJsonObject& nextData,
                                                     QUndoCommand* parent)
    : BaseInstanceGeometryWillChangeCommand(instance, parent)
{
    // Here the caller supplies both sides, and the data the tool holds now is neither read nor
    // compared with them.
    if (!instance->isTool())
    {
        setObsolete(true);
        return;
    }
    _previousData = previousData;
    _nextData = nextData;
    _checkAndWatch(instance);
}


UpdateInstanceDataCommand::UpdateInstanceDataCommand(SystemViewBaseInstance* instance, const QJsonObject& data,
                                                     bool newValues, QUndoCommand* parent)
    : BaseInstanceGeometryWillChangeCommand(instance, parent)
{
    // Reads the current data as the missing side. Tools and group tools are separate cases because
    // each cast gives access to its own data().
    QJsonObject current;
    if (auto* tool = qobject_cast<SystemViewToolInstance*>(instance))
        current = tool->data();
    else if (auto* groupTool = qobject_cast<SystemViewGroupToolInstance*>(instance))
        current = groupTool->data();
    else
    {
        setObsolete(true);
        return;
    }
    // If the tool holds {"a": 1} and {"a": 2} is given, newValues true stores 1 as previous and 2
    // as next; false stores them the other way round.
    _previousData = newValues ? current : data;
    _nextData = newValues ? data : current;
    _checkAndWatch(instance);
}


UpdateInstanceDataCommand::~UpdateInstanceDataCommand()
{
    // The lambda in _checkAndWatch() captures this command, while its context object is the tool.
    // Qt would therefore keep the connection after the command's deletion, and a later signal
    // would reach a destroyed object.
    if (_obsoleteConnection)
        QObject::disconnect(_obsoleteConnection);
}


void UpdateInstanceDataCommand::_checkAndWatch(SystemViewBaseInstance* instance)
{
    // QJsonObject compares by content, so two separately built objects with the same keys and
    // values count as no change.
    if (_previousData == _nextData)
    {
        setObsolete(true);
        return;
    }
    if (auto* tool = qobject_cast<SystemViewToolInstance*>(instance))
    {
        // With the tool as context, the connection ends when the tool is destroyed. One emission
        // is enough, as nothing here clears the obsolete mark again. Group tools are not watched.
        _obsoleteConnection = QObject::connect(
            tool, &SystemViewToolInstance::undoRedoDataIsObsolete, tool, [this]() { setObsolete(true); },
            Qt::SingleShotConnection);
    }
}


void UpdateInstanceDataCommand::_performUndoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    Q_UNUSED(view)
    _setData(instance, _previousData);
}


void UpdateInstanceDataCommand::_performRedoAction(SystemView* view, SystemViewBaseInstance* instance)
{
    Q_UNUSED(view)
    _setData(instance, _nextData);
}


// Handles both directions and both kinds of tool. Any resizing that the controller does in
// response falls within the base class's recording on the first redo, and is corrected by its
// restore loop on undo.
void UpdateInstanceDataCommand::_setData(SystemViewBaseInstance* instance, const QJsonObject& data)
{
    assert(instance != nullptr && "instance");
    // Both setters leave equal data alone and tell the controller of a change.
    if (auto* tool = qobject_cast<SystemViewToolInstance*>(instance))
        tool->setdata(data, true);
    else if (auto* groupTool = qobject_cast<SystemViewGroupToolInstance*>(instance))
        groupTool->setdata(data, true);
    else
        qWarning() << "Instance" << instance->uuid() << "is not a tool instance - can not set data";
}
