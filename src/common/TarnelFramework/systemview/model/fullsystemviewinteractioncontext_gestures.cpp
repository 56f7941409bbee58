// Drags, resizes and fits to content of the instances of a view: the model
// changes live while the pointer moves; the end of a gesture compares the
// instances that may have moved with the snapshot taken at its start and pushes
// one undo command holding the values from before the gesture.

#include "fullsystemviewinteractioncontext.h"

#include <cassert>
#include <cmath>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewutils.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_update_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

/// The fuzzy rule of the system view's numbers; two unset (NaN) values are equal.
bool s_fullContextGesturesSameValue(double a, double b)
{
    // An unset value differs from a number, so an instance whose value goes from NaN to 3 during a
    // gesture counts as changed, while NaN before and after does not. Both cases are settled here
    // because NaN compares unequal even to itself.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return SystemViewNumbers::areEqual(a, b);
}

/// Product of the content scales of the groups from @p instance's parent up to @p ancestor, excluded.
double s_fullContextGesturesScaleBelow(const SystemViewBaseInstance* instance, const SystemViewBaseGroupInstance* ancestor)
{
    // When the parent is itself the ancestor the loop does not run and the factor is 1. With two
    // groups below the ancestor scaled 0.5 and 0.5 the result is 0.25: one unit in the instance's
    // coordinates is a quarter of a unit in the ancestor's content. If the ancestor is not on the
    // parent chain, the product runs up to the outermost group.
    double factor = 1;
    for (const SystemViewBaseGroupInstance* group = instance->parentGroup(); group != nullptr && group != ancestor;
         group = group->parentGroup())
        factor *= group->contentScale();
    return factor;
}

// Turns snapshot entries into the nested pairs (instance, (old geometry, old value)) that the
// commands for several instances take. The entries should come straight from _changedEntries,
// which has already dropped instances that no longer exist.
template<typename Entry>
QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>> s_fullContextGesturesValues(
    const QList<Entry>& entries)
{
    QList<std::pair<SystemViewBaseInstance*, std::pair<QRectF, double>>> values;
    values.reserve(entries.size());
    for (const Entry& entry : entries)
        values.append({entry.instance.data(), {entry.geometry, entry.value}});
    return values;
}

} // namespace

// Records the state that _changedEntries later compares with, so both calls of one gesture must
// pass the same SnapshotValue: entry.value holds z, content scale or a plain 0 depending on it.
// The order of the entries is that of the given list.
QList<FullSystemViewInteractionContext::GeometrySnapshotEntry> FullSystemViewInteractionContext::_takeSnapshot(
    const QList<SystemViewBaseInstance*>& instances, SnapshotValue value)
{
    QList<GeometrySnapshotEntry> snapshot;
    snapshot.reserve(instances.size());
    for (SystemViewBaseInstance* instance : instances) {
        GeometrySnapshotEntry entry{instance, instance->geometry(), 0};
        if (value == SnapshotValue::Z)
            entry.value = instance->z();
        else if (value == SnapshotValue::ContentScale)
            entry.value = instance->contentScale();
        snapshot.append(entry);
    }
    return snapshot;
}

// Returns the entries as they were recorded, not the current state, because the undo commands need
// the old values. The new ones are already in the model.
QList<FullSystemViewInteractionContext::GeometrySnapshotEntry> FullSystemViewInteractionContext::_changedEntries(
    const QList<GeometrySnapshotEntry>& snapshot, SnapshotValue value)
{
    QList<GeometrySnapshotEntry> changed;
    for (const GeometrySnapshotEntry& entry : snapshot) {
        // The entry does not keep its instance alive; one deleted since the snapshot is skipped,
        // so callers can use the pointers of the result without a null check.
        SystemViewBaseInstance* instance = entry.instance.data();
        if (instance == nullptr)
            continue;
        const QRectF geometry = instance->geometry();
        // Qt compares points and sizes with a small tolerance, so rounding noise does not count as
        // a move. The extra value is looked at only while the geometry is the same, since one
        // difference is enough to record the entry.
        bool same = geometry.topLeft() == entry.geometry.topLeft() && geometry.size() == entry.geometry.size();
        if (same && value == SnapshotValue::Z)
            same = s_fullContextGesturesSameValue(instance->z(), entry.value);
        else if (same && value == SnapshotValue::ContentScale)
            same = s_fullContextGesturesSameValue(instance->contentScale(), entry.value);
        if (!same)
            changed.append(entry);
    }
    return changed;
}

void FullSystemViewInteractionContext::_setinteractionInProgress(bool value)
{
    // The drag and resize steps call this at each pointer move; the guard makes the signal fire
    // once when the gesture really begins and once when it ends.
    if (_interactionInProgress == value)
        return;
    _interactionInProgress = value;
    Q_EMIT interactionInProgressChanged();
}

// Drag ---------------------------------------------------------------------------

void FullSystemViewInteractionContext::startDragInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // Decided once here and kept until finishDragInstance. Dragging an instance outside the
    // selection moves it alone, even when several others are selected.
    _multiDrag = _instances.count() > 1 && _instances.contains(instance);

    QList<SystemViewBaseInstance*> candidates;
    SystemView::computeCandidateInstancesToUpdateGeometry(candidates, instance);
    // Works on a copy of the selection, left empty for a single drag, so that the loop below then
    // adds nothing.
    const QList<SystemViewBaseInstance*> others = _multiDrag ? _instances.toList() : QList<SystemViewBaseInstance*>();
    for (SystemViewBaseInstance* other : others) {
        if (other != instance)
            SystemView::computeCandidateInstancesToUpdateGeometry(candidates, true, other, nullptr);
    }
    // Must come before startDrag and the raising below: whatever they change has to show up as a
    // difference from this snapshot, or undo could not restore it.
    _dragSnapshot = _takeSnapshot(candidates, SnapshotValue::Z);

    instance->startDrag();
    if (!_multiDrag)
        return;
    for (SystemViewBaseInstance* other : others) {
        if (other == instance)
            continue;
        other->startDrag();
        SystemViewUtils::raiseInstanceAndAncestors(other);
    }
    // The dragged instance comes after the others, so no other selected instance is raised after
    // it.
    SystemViewUtils::raiseInstanceAndAncestors(instance);
}

void FullSystemViewInteractionContext::dragInstance(SystemViewBaseInstance* instance, double dx, double dy)
{
    assert(instance != nullptr && "instance");
    // A press without movement leaves interactionInProgress untouched. The distances are steps
    // since the previous call, in the coordinates of the dragged instance's parent, not totals
    // since the start.
    if (SystemViewNumbers::isZero(dx) && SystemViewNumbers::isZero(dy))
        return;
    _setinteractionInProgress(true);
    if (!_multiDrag) {
        instance->dragBy(dx, dy);
        return;
    }

    // The new position is built from the current one, so each call adds its step to the previous
    // ones.
    instance->dragTo(instance->x() + dx, instance->y() + dy);
    const QList<SystemViewBaseInstance*> others = _instances.toList();
    for (SystemViewBaseInstance* other : others) {
        if (other == instance)
            continue;
        // Instances with the same parent share its coordinates, so the step needs no conversion.
        if (other->parentGroup() == instance->parentGroup()) {
            other->dragBy(dx, dy);
            continue;
        }
        const SystemViewBaseGroupInstance* ancestor = other->lowestCommonAncestor(instance);
        // Without a common ancestor the scales cannot be related; this instance is left out of the
        // step and the loop goes on with the rest.
        if (ancestor == nullptr) {
            qWarning() << "dragInstance warning:" << other << "and" << instance << "don't have a common ancestor";
            continue;
        }
        // The same distance on screen in the other instance's own coordinates.
        double otherDx = dx;
        double otherDy = dy;
        // The step is first converted to the common ancestor's coordinates, then to those of the
        // other instance. With dx 10, a scale of 0.5 above the dragged instance and 0.25 above the
        // other, it becomes 10 * 0.5 = 5, then 5 / 0.25 = 20.
        const double draggedScale = s_fullContextGesturesScaleBelow(instance, ancestor);
        if (!s_fullContextGesturesSameValue(draggedScale, 1)) {
            otherDx *= draggedScale;
            otherDy *= draggedScale;
        }
        const double otherScale = s_fullContextGesturesScaleBelow(other, ancestor);
        // A zero content scale must not reach the division, which would give an infinite or NaN
        // position.
        if (!SystemViewNumbers::isZero(otherScale) && !s_fullContextGesturesSameValue(otherScale, 1)) {
            otherDx /= otherScale;
            otherDy /= otherScale;
        }
        other->dragBy(otherDx, otherDy);
    }
}

void FullSystemViewInteractionContext::finishDragInstance(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // Each drag begun in startDragInstance is ended before the comparison, so that changes made by
    // finishDrag are part of the undo step. The dragged instance is again the last one.
    if (_multiDrag) {
        const QList<SystemViewBaseInstance*> others = _instances.toList();
        for (SystemViewBaseInstance* other : others) {
            if (other != instance)
                other->finishDrag();
        }
    }
    instance->finishDrag();

    // If nothing differs, for example after a click, no command is pushed and the undo history
    // stays as it was. One changed instance uses the single command, two or more share one command
    // and are undone together.
    const QList<GeometrySnapshotEntry> changed = _changedEntries(_dragSnapshot, SnapshotValue::Z);
    if (changed.size() == 1) {
        UndoRedo::instance().push(new UpdateInstanceGeometryAndZCommand(changed.first().instance.data(),
                                                                        changed.first().geometry,
                                                                        changed.first().value, false));
    } else if (changed.size() > 1) {
        UndoRedo::instance().push(new UpdateMultipleInstancesGeometryAndZCommand(s_fullContextGesturesValues(changed),
                                                                                 false));
    }
    // Cleared only after the push, so dragRecordsInstance keeps answering true for the recorded
    // instances while finishDrag and the push run.
    _dragSnapshot.clear();
    _multiDrag = false;
    _setinteractionInProgress(false);
}

bool FullSystemViewInteractionContext::dragRecordsInstance(const SystemViewBaseInstance* instance) const
{
    // True only from startDragInstance to the end of finishDragInstance, and also for instances
    // that were recorded as candidates without being dragged themselves.
    for (const GeometrySnapshotEntry& entry : _dragSnapshot) {
        if (entry.instance == instance)
            return true;
    }
    return false;
}

// Resize -------------------------------------------------------------------------

void FullSystemViewInteractionContext::startResizeInstance(SystemViewBaseInstance* instance,
                                                           QQuickItem::TransformOrigin origin)
{
    assert(instance != nullptr && "instance");
    QList<SystemViewBaseInstance*> candidates;
    SystemView::computeCandidateInstancesToUpdateGeometry(candidates, instance);
    // This snapshot holds geometry and content scale but not z, so the starting z of the resized
    // instance is kept apart in _resizeStartZ. Both are taken before startResize can change
    // anything.
    _resizeSnapshot = _takeSnapshot(candidates, SnapshotValue::ContentScale);
    _resizedInstance = instance;
    _resizeStartZ = instance->z();
    instance->startResize(origin);
}

bool FullSystemViewInteractionContext::resizeRecordsInstance(const SystemViewBaseInstance* instance) const
{
    // Outside a resize _resizedInstance is null, so without the first test a null argument would
    // match it.
    return instance != nullptr && _resizedInstance == instance;
}

void FullSystemViewInteractionContext::resizeInstance(SystemViewBaseInstance* instance,
                                                      QQuickItem::TransformOrigin origin, double x, double y,
                                                      double width, double height)
{
    assert(instance != nullptr && "instance");
    // Unlike a drag, a resize counts as in progress from the first call, even if the size stays
    // the same.
    _setinteractionInProgress(true);
    instance->resize(origin, x, y, width, height);
}

void FullSystemViewInteractionContext::finishResizeInstance(SystemViewBaseInstance* instance,
                                                            QQuickItem::TransformOrigin origin)
{
    assert(instance != nullptr && "instance");
    instance->finishResize(origin);

    // A lower instance raised by its resize: the raise and the resize are one undo step.
    UndoRedo& undoRedo = UndoRedo::instance();
    const double raisedZ = instance->z();
    // Only the instance given to startResizeInstance, with a z that was set at that time, has a
    // starting value to compare with.
    const bool raised = (_resizedInstance == instance) && !std::isnan(_resizeStartZ)
                        && !SystemViewNumbers::areEqual(raisedZ, _resizeStartZ);
    if (raised) {
        // Opened only when z changed; the endMacro below depends on the same flag, so the two
        // calls stay paired.
        undoRedo.beginMacro(tr("Resize instance"));
        // The command is given only the raised value, so the model is first put back to the state
        // before the gesture. With z going from 1 to 5, the instance returns to 1 and the command
        // carries 5.
        instance->setz(_resizeStartZ);
        undoRedo.push(new UpdateInstanceZCommand(instance, raisedZ));
    }
    // Restoring z above does not disturb this comparison, because z is not among the recorded
    // values. If only z changed, the macro holds the z command alone.
    const QList<GeometrySnapshotEntry> changed = _changedEntries(_resizeSnapshot, SnapshotValue::ContentScale);
    if (changed.size() == 1) {
        UndoRedo::instance().push(new UpdateInstanceGeometryAndContentScaleCommand(
            changed.first().instance.data(), changed.first().geometry, changed.first().value, false));
    } else if (changed.size() > 1) {
        UndoRedo::instance().push(
            new UpdateMultipleInstancesGeometryAndContentScaleCommand(s_fullContextGesturesValues(changed), false));
    }
    if (raised)
        undoRedo.endMacro();
    _resizeSnapshot.clear();
    _resizedInstance = nullptr;
    _setinteractionInProgress(false);
}

// Fit to content -----------------------------------------------------------------

void FullSystemViewInteractionContext::fitInstanceToContent(SystemViewBaseInstance* instance)
{
    assert(instance != nullptr && "instance");
    // Fitting a group may also move the instances it lists, so they are recorded with it. Other
    // instances are recorded alone.
    QList<SystemViewBaseInstance*> recorded;
    if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance))
        recorded = group->instancesList();
    recorded.append(instance);
    // The whole gesture happens within this call, so the snapshot is local and
    // interactionInProgress is not touched. Only geometries are compared; the extra value stays 0.
    const QList<GeometrySnapshotEntry> snapshot = _takeSnapshot(recorded, SnapshotValue::None);

    instance->fitToContent();

    const QList<GeometrySnapshotEntry> changed = _changedEntries(snapshot, SnapshotValue::None);
    // A single change goes through the document handler, several become one command with the old
    // geometries. When the instance already fits, neither is used.
    if (changed.size() == 1) {
        SystemDocumentHandler::instance().updateInstanceGeometry(changed.first().instance.data(),
                                                                 changed.first().geometry, false);
    } else if (changed.size() > 1) {
        QList<std::pair<SystemViewBaseInstance*, QRectF>> geometries;
        for (const GeometrySnapshotEntry& entry : changed)
            geometries.append({entry.instance.data(), entry.geometry});
        UndoRedo::instance().push(new UpdateMultipleInstancesGeometryCommand(geometries, false));
    }
}
