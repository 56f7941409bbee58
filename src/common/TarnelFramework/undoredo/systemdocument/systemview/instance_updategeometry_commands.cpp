#include "instance_updategeometry_commands.h"

#include <QDebug>
#include <QPointer>

#include <cassert>
#include <limits>

#include <TarnelFramework/document/system/systemview.h>
#include <TarnelFramework/document/system/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/system/systemviewbaseinstance.h>
#include <TarnelFramework/document/system/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/system/systemviewnumbers_p.h>
#include <TarnelFramework/document/system/systemviewtoolinstance.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewundocommand.h>

namespace {

/// Which value a geometry command sets beside the geometry.
enum class InstanceGeometryValueKind { None, Z, ContentScale };

constexpr double s_instancegeometry_NaN = std::numeric_limits<double>::quiet_NaN();

double s_instancegeometry_currentValue(const SystemViewBaseInstance* instance, InstanceGeometryValueKind kind)
{
    switch (kind)
    {
    case InstanceGeometryValueKind::Z:
        return instance->z();
    case InstanceGeometryValueKind::ContentScale:
        return instance->contentScale();
    case InstanceGeometryValueKind::None:
        break;
    }
    return s_instancegeometry_NaN;
}


/// Whether @p instance already has @p geometry and, for the variants, @p value (fuzzy comparisons).
bool s_instancegeometry_holds(const SystemViewBaseInstance* instance, const QRectF& geometry, double value,
                              InstanceGeometryValueKind kind)
{
    if (instance->geometry() != geometry)
        return false;
    return (kind == InstanceGeometryValueKind::None)
        || SystemViewNumbers::areEqual(s_instancegeometry_currentValue(instance, kind), value);
}


/// Puts @p geometry (and @p value) on @p instance unless it holds them already.
void s_instancegeometry_apply(SystemViewBaseInstance* instance, const QRectF& geometry, double value,
                              InstanceGeometryValueKind kind)
{
    if (s_instancegeometry_holds(instance, geometry, value, kind))
        return;
    instance->restoreSystemViewData(geometry,
                                    (kind == InstanceGeometryValueKind::Z) ? value : s_instancegeometry_NaN,
                                    (kind == InstanceGeometryValueKind::ContentScale) ? value : s_instancegeometry_NaN,
                                    false);
}


/// Previous and next values of @p instance, the given ones being the new values or the old ones.
InstanceGeometryCommandEntry s_instancegeometry_makeEntry(SystemViewBaseInstance* instance, const QRectF& geometry,
                                                          double value, InstanceGeometryValueKind kind,
                                                          bool newValues)
{
    const QRectF currentGeometry = instance->geometry();
    const double currentValue = s_instancegeometry_currentValue(instance, kind);
    if (kind == InstanceGeometryValueKind::None)
        value = s_instancegeometry_NaN;
    if (newValues)
        return {instance->uuid(), currentGeometry, geometry, currentValue, value};
    return {instance->uuid(), geometry, currentGeometry, value, currentValue};
}


bool s_instancegeometry_isUnchanged(const InstanceGeometryCommandEntry& entry, InstanceGeometryValueKind kind)
{
    return (entry.previousGeometry == entry.nextGeometry)
        && ((kind == InstanceGeometryValueKind::None)
            || SystemViewNumbers::areEqual(entry.previousValue, entry.nextValue));
}


/// The view of @p instance (not null), which must have one.
SystemView* s_instancegeometry_viewOf(const SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    SystemView* systemView = instance->systemView();
    assert(systemView != nullptr && "systemView");
    return systemView;
}


/// Finds the instance again and applies one side of a single geometry command.
void s_instancegeometry_applySingle(const QString& systemViewUUID, const QString& instanceUUID,
                                    const QRectF& geometry, double value, InstanceGeometryValueKind kind)
{
    SystemView* systemView = SystemViewUndoCommand::findSystemView(systemViewUUID);
    if (systemView == nullptr)
        return;
    if (SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(systemView, instanceUUID))
        s_instancegeometry_apply(instance, geometry, value, kind);
}


using InstanceGeometryCommandValues = QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>;

/// Fills @p entries with the changed instances of @p values, in order; returns the UUID of their view.
QString s_instancegeometry_fillEntries(QList<InstanceGeometryCommandEntry>& entries,
                                       const InstanceGeometryCommandValues& values, InstanceGeometryValueKind kind,
                                       bool newValues)
{
    if (values.isEmpty())
        return QString();
    SystemViewBaseInstance* firstInstance = values.first().first;
    assert(firstInstance != nullptr && "firstInstance");
    const QString systemViewUUID = s_instancegeometry_viewOf(firstInstance)->uuid();
    for (const auto& [instance, geometryAndValue] : values)
    {
        if ((instance == nullptr)
            || s_instancegeometry_holds(instance, geometryAndValue.first, geometryAndValue.second, kind))
            continue;
        entries.append(
            s_instancegeometry_makeEntry(instance, geometryAndValue.first, geometryAndValue.second, kind, newValues));
    }
    return systemViewUUID;
}


/// Applies the previous (@p isUndo) or next values of every entry; a missing instance is skipped.
void s_instancegeometry_applyEntries(const QString& systemViewUUID,
                                     const QList<InstanceGeometryCommandEntry>& entries,
                                     InstanceGeometryValueKind kind, bool isUndo)
{
    SystemView* systemView = SystemViewUndoCommand::findSystemView(systemViewUUID);
    if (systemView == nullptr)
        return;
    for (const InstanceGeometryCommandEntry& entry : entries)
    {
        SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(systemView, entry.instanceUUID);
        if (instance == nullptr)
            continue;
        s_instancegeometry_apply(instance, isUndo ? entry.previousGeometry : entry.nextGeometry,
                                 isUndo ? entry.previousValue : entry.nextValue, kind);
    }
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


void BaseInstanceGeometryWillChangeCommand::_undo()
{
    SystemView* systemView = SystemViewUndoCommand::findSystemView(_systemViewUUID);
    if (systemView == nullptr)
        return;
    SystemViewBaseInstance* instance = SystemViewUndoCommand::findInstance(systemView, _instanceUUID);
    if (instance == nullptr)
        return;

    _performUndoAction(systemView, instance);

    for (const auto& [uuid, geometry] : _geometriesBefore)
    {
        SystemViewBaseInstance* moved = SystemViewUndoCommand::findInstance(systemView, uuid);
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
        for (SystemViewBaseInstance* child : group->instancesAsReference())
        {
            if (child != nullptr)
                candidates.append(child);
        }
    }
    candidates.append(instance);
    if (!instance->isAtFirstLevel())
    {
        if (auto* parentGroup = qobject_cast<SystemViewBaseGroupInstance*>(instance->parent()))
            SystemView::computeCandidateInstancesToUpdateGeometry(candidates, parentGroup, instance);
    }

    // Guarded: an edit that deletes an instance must not leave a dangling candidate.
    QList<std::pair<QPointer<SystemViewBaseInstance>, QRectF>> before;
    before.reserve(candidates.size());
    for (SystemViewBaseInstance* candidate : std::as_const(candidates))
        before.append({candidate, candidate->geometry()});

    _performRedoAction(systemView, instance);

    _geometriesBefore.clear();
    for (const auto& [candidate, geometry] : std::as_const(before))
    {
        if (!candidate.isNull() && (candidate->geometry() != geometry))
            _geometriesBefore.append({candidate->uuid(), geometry});
    }
}


// Single geometry commands --------------------------------------------------------------------

UpdateInstanceGeometryCommand::UpdateInstanceGeometryCommand(SystemViewBaseInstance* instance, const QRectF& geometry,
                                                             bool newValues, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _systemViewUUID(s_instancegeometry_viewOf(instance)->uuid())
{
    const InstanceGeometryCommandEntry entry = s_instancegeometry_makeEntry(
        instance, geometry, s_instancegeometry_NaN, InstanceGeometryValueKind::None, newValues);
    _instanceUUID = entry.instanceUUID;
    _previousGeometry = entry.previousGeometry;
    _nextGeometry = entry.nextGeometry;
    if (s_instancegeometry_isUnchanged(entry, InstanceGeometryValueKind::None))
        setObsolete(true);
}


UpdateInstanceGeometryCommand::~UpdateInstanceGeometryCommand() = default;


void UpdateInstanceGeometryCommand::_undo()
{
    _setGeometry(_previousGeometry);
}


void UpdateInstanceGeometryCommand::_redo()
{
    _setGeometry(_nextGeometry);
}


void UpdateInstanceGeometryCommand::_setGeometry(const QRectF& geometry)
{
    s_instancegeometry_applySingle(_systemViewUUID, _instanceUUID, geometry, s_instancegeometry_NaN,
                                   InstanceGeometryValueKind::None);
}


UpdateInstanceGeometryAndZCommand::UpdateInstanceGeometryAndZCommand(SystemViewBaseInstance* instance,
                                                                     const QRectF& geometry, double z, bool newValues,
                                                                     QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _systemViewUUID(s_instancegeometry_viewOf(instance)->uuid())
{
    const InstanceGeometryCommandEntry entry =
        s_instancegeometry_makeEntry(instance, geometry, z, InstanceGeometryValueKind::Z, newValues);
    _instanceUUID = entry.instanceUUID;
    _previousGeometry = entry.previousGeometry;
    _nextGeometry = entry.nextGeometry;
    _previousZ = entry.previousValue;
    _nextZ = entry.nextValue;
    if (s_instancegeometry_isUnchanged(entry, InstanceGeometryValueKind::Z))
        setObsolete(true);
}


UpdateInstanceGeometryAndZCommand::~UpdateInstanceGeometryAndZCommand() = default;


void UpdateInstanceGeometryAndZCommand::_undo()
{
    _setGeometryAndZ(_previousGeometry, _previousZ);
}


void UpdateInstanceGeometryAndZCommand::_redo()
{
    _setGeometryAndZ(_nextGeometry, _nextZ);
}


void UpdateInstanceGeometryAndZCommand::_setGeometryAndZ(const QRectF& geometry, double z)
{
    s_instancegeometry_applySingle(_systemViewUUID, _instanceUUID, geometry, z, InstanceGeometryValueKind::Z);
}


UpdateInstanceGeometryAndContentScaleCommand::UpdateInstanceGeometryAndContentScaleCommand(
    SystemViewBaseInstance* instance, const QRectF& geometry, double contentScale, bool newValues,
    QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
    , _systemViewUUID(s_instancegeometry_viewOf(instance)->uuid())
{
    const InstanceGeometryCommandEntry entry = s_instancegeometry_makeEntry(
        instance, geometry, contentScale, InstanceGeometryValueKind::ContentScale, newValues);
    _instanceUUID = entry.instanceUUID;
    _previousGeometry = entry.previousGeometry;
    _nextGeometry = entry.nextGeometry;
    _previousContentScale = entry.previousValue;
    _nextContentScale = entry.nextValue;
    if (s_instancegeometry_isUnchanged(entry, InstanceGeometryValueKind::ContentScale))
        setObsolete(true);
}


UpdateInstanceGeometryAndContentScaleCommand::~UpdateInstanceGeometryAndContentScaleCommand() = default;


void UpdateInstanceGeometryAndContentScaleCommand::_undo()
{
    _setGeometryAndContentScale(_previousGeometry, _previousContentScale);
}


void UpdateInstanceGeometryAndContentScaleCommand::_redo()
{
    _setGeometryAndContentScale(_nextGeometry, _nextContentScale);
}


void UpdateInstanceGeometryAndContentScaleCommand::_setGeometryAndContentScale(const QRectF& geometry,
                                                                               double contentScale)
{
    s_instancegeometry_applySingle(_systemViewUUID, _instanceUUID, geometry, contentScale,
                                   InstanceGeometryValueKind::ContentScale);
}


// Multiple geometry commands ------------------------------------------------------------------

UpdateMultipleInstancesGeometryCommand::UpdateMultipleInstancesGeometryCommand(
    const QList<std::pair<SystemViewBaseInstance*, QRectF>>& geometries, bool newValues, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    InstanceGeometryCommandValues values;
    values.reserve(geometries.size());
    for (const auto& [instance, geometry] : geometries)
        values.append({instance, {geometry, s_instancegeometry_NaN}});
    _systemViewUUID = s_instancegeometry_fillEntries(_entries, values, InstanceGeometryValueKind::None, newValues);
    if (_entries.isEmpty())
        setObsolete(true);
}


UpdateMultipleInstancesGeometryCommand::~UpdateMultipleInstancesGeometryCommand() = default;


void UpdateMultipleInstancesGeometryCommand::_undo()
{
    s_instancegeometry_applyEntries(_systemViewUUID, _entries, InstanceGeometryValueKind::None, true);
}


void UpdateMultipleInstancesGeometryCommand::_redo()
{
    s_instancegeometry_applyEntries(_systemViewUUID, _entries, InstanceGeometryValueKind::None, false);
}


UpdateMultipleInstancesGeometryAndZCommand::UpdateMultipleInstancesGeometryAndZCommand(
    const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndZ, bool newValues,
    QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    _systemViewUUID = s_instancegeometry_fillEntries(_entries, geometriesAndZ, InstanceGeometryValueKind::Z, newValues);
    if (_entries.isEmpty())
        setObsolete(true);
}


UpdateMultipleInstancesGeometryAndZCommand::~UpdateMultipleInstancesGeometryAndZCommand() = default;


void UpdateMultipleInstancesGeometryAndZCommand::_undo()
{
    s_instancegeometry_applyEntries(_systemViewUUID, _entries, InstanceGeometryValueKind::Z, true);
}


void UpdateMultipleInstancesGeometryAndZCommand::_redo()
{
    s_instancegeometry_applyEntries(_systemViewUUID, _entries, InstanceGeometryValueKind::Z, false);
}


UpdateMultipleInstancesGeometryAndContentScaleCommand::UpdateMultipleInstancesGeometryAndContentScaleCommand(
    const QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>>& geometriesAndContentScales,
    bool newValues, QUndoCommand* parent)
    : SystemDocumentUndoCommand(parent)
{
    _systemViewUUID = s_instancegeometry_fillEntries(_entries, geometriesAndContentScales,
                                                     InstanceGeometryValueKind::ContentScale, newValues);
    if (_entries.isEmpty())
        setObsolete(true);
}


UpdateMultipleInstancesGeometryAndContentScaleCommand::~UpdateMultipleInstancesGeometryAndContentScaleCommand() =
    default;


void UpdateMultipleInstancesGeometryAndContentScaleCommand::_undo()
{
    _performAction(true);
}


void UpdateMultipleInstancesGeometryAndContentScaleCommand::_redo()
{
    _performAction(false);
}


void UpdateMultipleInstancesGeometryAndContentScaleCommand::_performAction(bool isUndo)
{
    s_instancegeometry_applyEntries(_systemViewUUID, _entries, InstanceGeometryValueKind::ContentScale, isUndo);
}


// Expanded state ------------------------------------------------------------------------------

UpdateInstanceIsExpandedCommand::UpdateInstanceIsExpandedCommand(SystemViewBaseInstance* instance, bool isExpanded,
                                                                 bool newValues, QUndoCommand* parent)
    : BaseInstanceGeometryWillChangeCommand(instance, parent)
{
    auto* tool = qobject_cast<SystemViewToolInstance*>(instance);
    if (tool == nullptr)
    {
        setObsolete(true);
        return;
    }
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
    _previousData = newValues ? current : data;
    _nextData = newValues ? data : current;
    _checkAndWatch(instance);
}


UpdateInstanceDataCommand::~UpdateInstanceDataCommand()
{
    if (_obsoleteConnection)
        QObject::disconnect(_obsoleteConnection);
}


void UpdateInstanceDataCommand::_checkAndWatch(SystemViewBaseInstance* instance)
{
    if (_previousData == _nextData)
    {
        setObsolete(true);
        return;
    }
    if (auto* tool = qobject_cast<SystemViewToolInstance*>(instance))
    {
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
