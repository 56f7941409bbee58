/*
 * Routes the raw drag events of Qt Quick to one drop area at a time, chosen among this area and
 * those nested in it. Enter, move and drop each search again under the pointer, front to back, and
 * offer the drag to the candidates in turn until one accepts. The accepting area is recorded as
 * the target of the drag's source in _targetBySourceKey, with _sourceKeysByTarget as its mirror
 * for removal and destruction; both maps must always agree. Handlers run in the middle of these
 * steps and may destroy areas, so guarded pointers are tested again after each call.
 */
#include "zqdroparea.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include <QtQuick/private/qquickitem_p.h>

namespace {

using ZqDropAreaCandidateList = QList<QPointer<ZqBaseDropArea>>;

// Handlers may destroy areas: the walk over the candidates holds guarded pointers.
ZqDropAreaCandidateList s_dropAreaGuarded(const QList<ZqBaseDropArea*>& candidates)
{
    ZqDropAreaCandidateList guarded;
    guarded.reserve(candidates.size());
    for (ZqBaseDropArea* candidate : candidates)
        guarded.append(candidate);
    return guarded;
}

// @p pointInParent in the coordinates of @p child, through the child's own
// transform only (the same as mapping from its parent through the scene, at a
// fraction of the cost: the search maps a point into every item it visits).
QPointF s_dropAreaPointInChild(QQuickItem* child, const QPointF& pointInParent)
{
    const QQuickItemPrivate* childPrivate = QQuickItemPrivate::get(child);
    // Without scale, rotation or extra transforms the mapping is a plain shift: for a child at
    // (10, 20), the parent's point (15, 50) becomes (5, 30).
    if (childPrivate->transforms.isEmpty() && childPrivate->scale() == 1.0 && childPrivate->rotation() == 0.0)
        return QPointF(pointInParent.x() - child->x(), pointInParent.y() - child->y());

    QTransform childToParent;
    childPrivate->itemToParentTransform(childToParent);
    bool invertible = false;
    const QTransform parentToChild = childToParent.inverted(&invertible);
    // A child scaled to nothing contains no point.
    return invertible ? parentToChild.map(pointInParent) : QPointF(qInf(), qInf());
}

} // namespace

ZqDropArea::ZqDropArea(QQuickItem* parent)
    : ZqBaseDropArea(parent)
{
    // Qt Quick delivers drag events only to items that carry this flag.
    setFlag(ItemAcceptsDrops, true);
}

ZqDropArea::~ZqDropArea()
{
    // Disconnects from the targets while the maps still exist. This area can be its own target,
    // and its destroyed signal is emitted later, from the QObject destructor, when the maps are
    // gone.
    _removeAllDragTargets();
}

void ZqDropArea::setusePointerOptimizations(bool value)
{
    if (_usePointerOptimizations != value) {
        _usePointerOptimizations = value;
        Q_EMIT usePointerOptimizationsChanged();
    }
}

void ZqDropArea::setcanContainsSubDropAreas(bool value)
{
    if (_canContainsSubDropAreas != value) {
        _canContainsSubDropAreas = value;
        Q_EMIT canContainsSubDropAreasChanged();
    }
}

void ZqDropArea::setsubDropAreasCanAcceptDragEvents(bool value)
{
    if (_subDropAreasCanAcceptDragEvents != value) {
        _subDropAreasCanAcceptDragEvents = value;
        Q_EMIT subDropAreasCanAcceptDragEventsChanged();
    }
}

ZqBaseDropArea* ZqDropArea::getTargetForDragSource(QObject* source) const
{
    // Null when the source has no target, which is also the case while the dropped handlers run,
    // since dropEvent() removes the record before calling them.
    return _targetBySourceKey.value(_pointerToKey(source), nullptr);
}

// ---------------------------------------------------------------------------
// Candidate search

bool ZqDropArea::_isSearchable(QQuickItem* item) const
{
    if (!item->isVisible() || !item->isEnabled())
        return false;
    const QQuickItemPrivate* itemPrivate = QQuickItemPrivate::get(item);
    if (itemPrivate->culled)
        return false;
    // Qt Quick raises both flags on an item with a cursor (or hover handling)
    // and on all its ancestors: a subtree without both holds no sub-area.
    if (_usePointerOptimizations && item != this
        && !(itemPrivate->subtreeCursorEnabled && itemPrivate->subtreeHoverEnabled))
        return false;
    return true;
}

bool ZqDropArea::_isItemCandidate(QQuickItem* item, bool inside, const QMimeData* mimeData) const
{
    if (!inside)
        return false;
    // The tests run from cheap to costly. The last one emits fineGrainedMatch, so handlers are
    // asked only about areas that lie under the point and accept drag events.
    auto* area = qobject_cast<ZqBaseDropArea*>(item);
    return area != nullptr && area->acceptDragNDropEvents() && area->fineGrainedHasMatchingKey(mimeData);
}

// Depth-first search that stops at the first match. Children are listed in paint order and walked
// backwards, so the topmost comes first, and an item is tested only after its whole subtree. With
// B and C inside A, and C painted last, the order is C, B, A.
ZqBaseDropArea* ZqDropArea::_dropAreaBestCandidateAt(QQuickItem* item, const QPointF& pointInItem,
                                                     const QMimeData* mimeData)
{
    Q_ASSERT(item != nullptr && mimeData != nullptr);
    if (!_isSearchable(item))
        return nullptr;
    const bool inside = item->contains(pointInItem);
    // Children may reach outside an item that does not clip, so a point outside it ends the search
    // only when it clips.
    if (!inside && item->clip())
        return nullptr;

    const QList<QQuickItem*> children = QQuickItemPrivate::get(item)->paintOrderChildItems();
    for (qsizetype index = children.size() - 1; index >= 0; --index) {
        QQuickItem* child = children.at(index);
        if (child == nullptr)
            continue;
        if (ZqBaseDropArea* found = _dropAreaBestCandidateAt(child, s_dropAreaPointInChild(child, pointInItem), mimeData))
            return found;
    }
    // The static cast holds because _isItemCandidate() has already checked the type with
    // qobject_cast.
    return _isItemCandidate(item, inside, mimeData) ? static_cast<ZqBaseDropArea*>(item) : nullptr;
}

// The same walk as _dropAreaBestCandidateAt(), but it goes on after a match. The order of the list
// is the order in which the areas are offered the drag, and the fineGrainedMatch handlers of each
// matching area under the point are asked.
void ZqDropArea::_dropAreaCandidatesAt(QQuickItem* item, const QPointF& pointInItem, const QMimeData* mimeData,
                                       QList<ZqBaseDropArea*>& candidates)
{
    Q_ASSERT(item != nullptr && mimeData != nullptr);
    if (!_isSearchable(item))
        return;
    const bool inside = item->contains(pointInItem);
    if (!inside && item->clip())
        return;

    const QList<QQuickItem*> children = QQuickItemPrivate::get(item)->paintOrderChildItems();
    for (qsizetype index = children.size() - 1; index >= 0; --index) {
        QQuickItem* child = children.at(index);
        if (child != nullptr)
            _dropAreaCandidatesAt(child, s_dropAreaPointInChild(child, pointInItem), mimeData, candidates);
    }
    if (_isItemCandidate(item, inside, mimeData))
        candidates.append(static_cast<ZqBaseDropArea*>(item));
}

bool ZqDropArea::_isCandidate(const QPointF& point, const QMimeData* mimeData)
{
    Q_ASSERT(mimeData != nullptr);
    if (!isVisible() || !isEnabled() || QQuickItemPrivate::get(this)->culled)
        return false;
    if (clip() && !contains(point))
        return false;
    return acceptDragNDropEvents() && fineGrainedHasMatchingKey(mimeData);
}

QList<ZqBaseDropArea*> ZqDropArea::_getCandidatesAt(const QPointF& point, const QMimeData* mimeData)
{
    Q_ASSERT(mimeData != nullptr);
    QList<ZqBaseDropArea*> candidates;
    // Three modes: this area alone, every matching area under the point, or just the frontmost
    // one. In the last mode a refusal by that area's entered handlers is final for the event,
    // because no other candidate is in the list.
    if (!_canContainsSubDropAreas) {
        if (_isCandidate(point, mimeData))
            candidates.append(this);
    } else if (_subDropAreasCanAcceptDragEvents) {
        _dropAreaCandidatesAt(this, point, mimeData, candidates);
    } else if (ZqBaseDropArea* best = _getBestCandidateAt(point, mimeData)) {
        candidates.append(best);
    }
    return candidates;
}

ZqBaseDropArea* ZqDropArea::_getBestCandidateAt(const QPointF& point, const QMimeData* mimeData)
{
    Q_ASSERT(mimeData != nullptr);
    if (_canContainsSubDropAreas)
        return _dropAreaBestCandidateAt(this, point, mimeData);
    return _isCandidate(point, mimeData) ? this : nullptr;
}

// ---------------------------------------------------------------------------
// Raw events

bool ZqDropArea::_isRoutable(QDropEvent* event) const
{
    // The keys of this area are a gate for the nested ones too: a drag that matches only a nested
    // area's keys is not routed. The test emits no signal, and it guarantees the non-null MIME
    // data that the search asserts.
    return event != nullptr && event->mimeData() != nullptr && hasMatchingKey(event->mimeData());
}

void ZqDropArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (event == nullptr || !isEnabled() || !_isRoutable(event))
        return;

    // Taken before any handler runs, as a handler may destroy the source; from here on only the
    // address is used, as a key.
    const quint64 sourceKey = _pointerToKey(_getDragNDropEventSource(event));
    // Accepted even when no area wants the drag: the move events are needed
    // to offer it again.
    event->accept();
    _setdragInProgress(true);
    const QPointF position = event->position();
    const ZqDropAreaCandidateList candidates = s_dropAreaGuarded(_getCandidatesAt(position, event->mimeData()));
    for (const QPointer<ZqBaseDropArea>& candidate : candidates) {
        if (candidate.isNull())
            continue;
        const Answer answer = candidate->_handleDragEnterEvent(event, mapToItem(candidate, position));
        // A refusal, or an area destroyed by its own handler, passes the drag on to the next
        // candidate.
        if (!answer.first || candidate.isNull())
            continue;
        event->setDropAction(answer.second);
        _addDragTarget(sourceKey, candidate, true);
        // Emitted after the maps are updated, so handlers that call getTargetForDragSource() get
        // the new area.
        Q_EMIT targetChanged();
        return;
    }
}

void ZqDropArea::dragMoveEvent(QDragMoveEvent* event)
{
    if (!_isRoutable(event))
        return;

    const quint64 sourceKey = _pointerToKey(_getDragNDropEventSource(event));
    event->accept();
    const QPointF position = event->position();
    const QPointer<ZqBaseDropArea> former = _targetBySourceKey.value(sourceKey, nullptr);
    // The search is repeated on each move, so an area in front of the current target is offered
    // the drag again every time. With candidates B, A and current target A, B first gets an enter;
    // if it refuses, A gets a move and stays the target; if it accepts, A gets a leave.
    const ZqDropAreaCandidateList candidates = s_dropAreaGuarded(_getCandidatesAt(position, event->mimeData()));
    for (const QPointer<ZqBaseDropArea>& candidate : candidates) {
        if (candidate.isNull())
            continue;
        if (candidate == former) {
            const Answer answer = candidate->_handleDragMoveEvent(event, mapToItem(candidate, position));
            // A target may refuse a move. It then loses the drag below, either to a later
            // candidate or, when nobody accepts, through the leave after the loop.
            if (!answer.first || candidate.isNull())
                continue;
            event->setDropAction(answer.second);
            // Writes the same pair again, which adds no duplicate; nothing is removed first
            // because the target has not changed.
            _addDragTarget(sourceKey, candidate, false);
            return;
        }
        const Answer answer = candidate->_handleDragEnterEvent(event, mapToItem(candidate, position));
        if (!answer.first || candidate.isNull())
            continue;
        event->setDropAction(answer.second);
        _addDragTarget(sourceKey, candidate, true);
        // The new target hears of the drag before the former one loses it.
        if (!former.isNull())
            former->_handleDragLeaveEvent(event, mapToItem(former, position));
        Q_EMIT targetChanged();
        return;
    }

    // Reached when no candidate accepted. The record goes after the leave, so the exited handlers
    // still find the former area as target.
    if (!former.isNull()) {
        former->_handleDragLeaveEvent(event, mapToItem(former, position));
        _removeDragTarget(sourceKey);
        Q_EMIT targetChanged();
    }
}

void ZqDropArea::dropEvent(QDropEvent* event)
{
    if (!_isRoutable(event))
        return;

    const quint64 sourceKey = _pointerToKey(_getDragNDropEventSource(event));
    event->accept();
    const QPointF position = event->position();
    const QPointer<ZqBaseDropArea> former = _targetBySourceKey.value(sourceKey, nullptr);
    const ZqDropAreaCandidateList candidates = s_dropAreaGuarded(_getCandidatesAt(position, event->mimeData()));
    for (const QPointer<ZqBaseDropArea>& candidate : candidates) {
        if (candidate.isNull())
            continue;
        const QPointF pointInCandidate = mapToItem(candidate, position);
        if (candidate == former) {
            // The current target gets one more move at the drop position and can still refuse
            // there, in which case the next candidate is tried.
            const Answer answer = candidate->_handleDragMoveEvent(event, pointInCandidate);
            if (!answer.first || candidate.isNull())
                continue;
            event->setDropAction(answer.second);
        } else {
            // A drop can land on an area that was not the target. It gets an enter first, so it
            // can refuse, and its drag is listed by the time the drop reaches it.
            const Answer answer = candidate->_handleDragEnterEvent(event, pointInCandidate);
            if (!answer.first || candidate.isNull())
                continue;
            event->setDropAction(answer.second);
            _addDragTarget(sourceKey, candidate, true);
            Q_EMIT targetChanged();
            if (!former.isNull())
                former->_handleDragLeaveEvent(event, mapToItem(former, position));
        }
        // The drag ends here: nobody is its target any more while the
        // dropped handlers run.
        _removeDragTarget(sourceKey);
        // The handlers called since the last test, those of targetChanged and of the former
        // target's exited, may have destroyed the candidate.
        if (!candidate.isNull()) {
            const Answer dropAnswer = candidate->_handleDropEvent(event, pointInCandidate);
            event->setDropAction(dropAnswer.second);
            // Replaces the acceptance given on entry with the answer of the dropped handlers.
            event->setAccepted(dropAnswer.first);
        }
        Q_EMIT targetChanged();
        // Stays true while another source still has a target.
        _setdragInProgress(!_targetBySourceKey.isEmpty());
        return;
    }

    // Nobody took the drop: the source must not believe it was taken.
    event->ignore();
    if (!former.isNull()) {
        former->_handleDragLeaveEvent(event, mapToItem(former, position));
        _removeDragTarget(sourceKey);
        Q_EMIT targetChanged();
    }
    _setdragInProgress(!_targetBySourceKey.isEmpty());
}

void ZqDropArea::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (event == nullptr)
        return;
    event->accept();
    // A leave event carries neither source nor MIME data, so the targets of all sources are
    // released. Each area is listed once, because _forceDragLeave() ends all its drags in one
    // call: two sources over one area give one entry.
    QList<QPointer<ZqBaseDropArea>> targets;
    for (ZqBaseDropArea* target : std::as_const(_targetBySourceKey)) {
        if (!targets.contains(target))
            targets.append(target);
    }
    for (const QPointer<ZqBaseDropArea>& target : std::as_const(targets)) {
        if (!target.isNull())
            target->_forceDragLeave();
    }
    // Areas destroyed by the exited handlers have already left the maps through
    // _onDragTargetDestroyed(); this removes the rest.
    _removeAllDragTargets();
    Q_EMIT targetChanged();
    _setdragInProgress(false);
}

void ZqDropArea::_setdragInProgress(bool value)
{
    if (_dragInProgress == value)
        return;
    _dragInProgress = value;
    Q_EMIT dragInProgressChanged();
}

// ---------------------------------------------------------------------------
// Targets

void ZqDropArea::_addDragTarget(quint64 sourceKey, ZqBaseDropArea* target, bool removePrevious)
{
    // With removePrevious false, the source must have no target or already have this one;
    // otherwise the former target would keep the key in its list.
    if (removePrevious)
        _removeDragTarget(sourceKey);
    if (target == nullptr)
        return;
    // One area can be the target of several sources, and the unique connection keeps its
    // destruction from being reported more than once.
    connect(target, &QObject::destroyed, this, &ZqDropArea::_onDragTargetDestroyed, Qt::UniqueConnection);
    // The subscript creates the list on first use. Sources 1 and 2 over area T give T: [1, 2]
    // here, and 1: T and 2: T in the other map.
    QList<quint64>& sourceKeys = _sourceKeysByTarget[_pointerToKey(target)];
    if (!sourceKeys.contains(sourceKey))
        sourceKeys.append(sourceKey);
    _targetBySourceKey.insert(sourceKey, target);
}

void ZqDropArea::_removeDragTarget(quint64 sourceKey)
{
    const auto found = _targetBySourceKey.constFind(sourceKey);
    if (found == _targetBySourceKey.constEnd())
        return;
    ZqBaseDropArea* target = found.value();
    const auto sourceKeys = _sourceKeysByTarget.find(_pointerToKey(target));
    if (sourceKeys != _sourceKeysByTarget.end()) {
        sourceKeys->removeAll(sourceKey);
        // The connection is shared by all sources of the target, so it is cut only with the last
        // one: after source 1 leaves [1, 2], source 2 still needs it.
        if (sourceKeys->isEmpty()) {
            disconnect(target, &QObject::destroyed, this, &ZqDropArea::_onDragTargetDestroyed);
            _sourceKeysByTarget.erase(sourceKeys);
        }
    }
    _targetBySourceKey.remove(sourceKey);
}

void ZqDropArea::_removeAllDragTargets()
{
    // The keys are copied because each removal changes the map.
    const QList<quint64> sourceKeys = _targetBySourceKey.keys();
    for (quint64 sourceKey : sourceKeys)
        _removeDragTarget(sourceKey);
}

void ZqDropArea::_onDragTargetDestroyed(QObject* target)
{
    if (target == nullptr)
        return;
    // The signal comes from the QObject destructor, when the drop area part of the object is gone,
    // so only its address is used. The mirror map gives the sources to forget without a search
    // through all targets, and no leave is sent.
    const QList<quint64> sourceKeys = _sourceKeysByTarget.take(_pointerToKey(target));
    for (quint64 sourceKey : sourceKeys)
        _targetBySourceKey.remove(sourceKey);
    Q_EMIT targetChanged();
}
