/*
 * Drives one timeline window: selection actions write the selected flags of the current timeline's
 * instances, then work out again whether a merge is allowed. The view keeps no list of selected
 * instances, so counting and the merge rule walk the timeline's lines each time. The constructor
 * takes timelines, events and patterns from the shared Chronoboard and listens to its signals, so
 * changes made elsewhere reach this view too. A change of timeline goes out through
 * currentTimelineChanged, to which the board's clock reset is connected. The event, pattern and
 * reference-event lists are joined into one model, which feeds the sorted one.
 */
#include "chronoboardmoduleview.h"

#include <QtMath>

#include <cassert>

#include <TarnelFramework/chronoboard/abstracttimelineitem.h>
#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/chronoboard/triggering.h>

namespace {

// Size of a new timeline window.
constexpr double s_chronoboardModuleViewWidth = 1128.0;
constexpr double s_chronoboardModuleViewHeight = 638.0;

// The instances of @p line: event, pattern or reference-event instances.
QList<AbstractTimelineInstance*> s_chronoboardModuleViewInstancesOf(AbstractLine* line)
{
    // A pattern line gives its own pattern instances only, not those of the reference-event lines
    // nested in it. A null line or one of another kind fails every cast and gives an empty list.
    QList<AbstractTimelineInstance*> instances;
    if (auto* eventLine = qobject_cast<EventLine*>(line)) {
        for (EventInstance* instance : eventLine->instancesAsReference())
            instances.append(instance);
    } else if (auto* patternLine = qobject_cast<PatternLine*>(line)) {
        for (PatternInstance* instance : patternLine->instancesAsReference())
            instances.append(instance);
    } else if (auto* referenceEventLine = qobject_cast<ReferenceEventLine*>(line)) {
        for (ReferenceEventInstance* instance : referenceEventLine->instancesAsReference())
            instances.append(instance);
    }
    return instances;
}

bool s_chronoboardModuleViewIsPermanent(const EventInstance* instance)
{
    // An instance without a base event, or whose event has no triggering, counts as not permanent.
    const Event* event = instance->baseEvent();
    return (event != nullptr) && (event->triggering() != nullptr)
        && (event->triggering()->temporality() == Temporality::PERMANENT);
}

} // namespace

ChronoboardModuleView::ChronoboardModuleView(QObject* parent)
    : TarnelModule(parent)
{
    Chronoboard& board = Chronoboard::instance();
    setwidth(s_chronoboardModuleViewWidth);
    setheight(s_chronoboardModuleViewHeight);
    if (!board.timelinesAsReference().isEmpty())
        setcurrentTimeline(board.timelinesAsReference().toList().constFirst());
    connect(board.timelines(), &AbstractZqCustomItemListModel::countChanged, this,
            &ChronoboardModuleView::_onTimelinesCountChanged);
    // Connected after the first timeline has been chosen above, so that initial choice does not
    // reset the clock. Each later emission does, including the one sent when the current timeline
    // is destroyed.
    connect(this, &ChronoboardModuleView::currentTimelineChanged, &board, &Chronoboard::resetTimeManager);

    _eventsAndPatterns.addSourceModel(board.events());
    _eventsAndPatterns.addSourceModel(board.patterns());
    _eventsAndPatterns.addSourceModel(board.referenceEvents());
    connect(&_eventsAndPatterns, &ZqConcatenateListsProxyModel::countChanged, this,
            &ChronoboardModuleView::_updateMergeSelectionAllowed);
    connect(&board, &Chronoboard::selectionUpdated, this, &ChronoboardModuleView::_updateMergeSelectionAllowed);
    _sortedEventsPatterns.setSourceModel(&_eventsAndPatterns);
}

ChronoboardModuleView::~ChronoboardModuleView()
{
    // The instances belong to the timeline and can outlive this view, so their flags are cleared
    // here while _currentTimeline can still be read.
    Chronoboard::instance().stopTimer();
    deselectAllInstances();
}

void ChronoboardModuleView::setwidth(double value)
{
    // The comparison is relative, so against the initial 0.0 any ordinary nonzero size counts as
    // different: the constructor's 1128 is stored and signalled, while setting 1128 again does
    // nothing.
    if (qFuzzyCompare(_width, value))
        return;
    _width = value;
    Q_EMIT widthChanged();
}

void ChronoboardModuleView::setheight(double value)
{
    if (qFuzzyCompare(_height, value))
        return;
    _height = value;
    Q_EMIT heightChanged();
}

void ChronoboardModuleView::setcurrentTimeline(Timeline* value)
{
    if (_currentTimeline == value)
        return;
    // Without this, the later destruction of a timeline no longer shown would still call the slot,
    // which would set the pointer to the new timeline to null.
    if (_currentTimeline != nullptr)
        disconnect(_currentTimeline, &QObject::destroyed, this, &ChronoboardModuleView::_oncurrentTimelineDestroyed);
    _currentTimeline = value;
    if (_currentTimeline != nullptr)
        connect(_currentTimeline, &QObject::destroyed, this, &ChronoboardModuleView::_oncurrentTimelineDestroyed);
    Q_EMIT currentTimelineChanged();
}

void ChronoboardModuleView::settimelineBackgroundItem(TimelineBackgroundItem* value)
{
    if (_timelineBackgroundItem == value)
        return;
    if (_timelineBackgroundItem != nullptr)
        disconnect(_timelineBackgroundItem, &QObject::destroyed, this,
                   &ChronoboardModuleView::_ontimelineBackgroundItemDestroyed);
    _timelineBackgroundItem = value;
    if (_timelineBackgroundItem != nullptr)
        connect(_timelineBackgroundItem, &QObject::destroyed, this,
                &ChronoboardModuleView::_ontimelineBackgroundItemDestroyed);
    Q_EMIT timelineBackgroundItemChanged();
}

void ChronoboardModuleView::_oncurrentTimelineDestroyed(QObject* object)
{
    // destroyed() comes from the QObject destructor, when the Timeline part is already gone. The
    // pointer is therefore only dropped, without going through the setter, which would still use
    // the old object.
    Q_UNUSED(object)
    _currentTimeline = nullptr;
    Q_EMIT currentTimelineChanged();
}

void ChronoboardModuleView::_ontimelineBackgroundItemDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _timelineBackgroundItem = nullptr;
    Q_EMIT timelineBackgroundItemChanged();
}

void ChronoboardModuleView::_onTimelinesCountChanged()
{
    const ZqCustomItemListModel<Timeline>& timelines = Chronoboard::instance().timelinesAsReference();
    // Only a view without a timeline takes the first one; a timeline already shown stays when
    // others are added or removed. After the shown timeline is destroyed, the next count change
    // that leaves the list non-empty fills the view again.
    if ((_currentTimeline == nullptr) && !timelines.isEmpty())
        setcurrentTimeline(timelines.toList().constFirst());
}

void ChronoboardModuleView::_setmergeSelectionAllowed(bool value)
{
    if (_mergeSelectionAllowed == value)
        return;
    _mergeSelectionAllowed = value;
    Q_EMIT mergeSelectionAllowedChanged();
}

void ChronoboardModuleView::deselectAllInstances()
{
    if (_currentTimeline != nullptr) {
        for (AbstractLine* line : _currentTimeline->linesAsReference()) {
            if (auto* eventLine = qobject_cast<EventLine*>(line)) {
                for (EventInstance* instance : eventLine->instancesAsReference())
                    instance->setselected(false);
            } else if (auto* patternLine = qobject_cast<PatternLine*>(line)) {
                for (PatternInstance* instance : patternLine->instancesAsReference())
                    instance->setselected(false);
                // Nested lines are reached through their pattern line, as the instance helper used
                // elsewhere does not return them.
                for (ReferenceEventLine* nested : patternLine->referenceEventLinesAsReference())
                    for (ReferenceEventInstance* instance : nested->instancesAsReference())
                        instance->setselected(false);
            }
        }
    }
    _setmergeSelectionAllowed(false);
}

void ChronoboardModuleView::selectWholeLine(AbstractLine* line)
{
    assert(line != nullptr && "selectWholeLine: line");
    if ((line == nullptr) || (_currentTimeline == nullptr))
        return;
    // Stays true only if each instance visited is selected exactly when it is on this line. With
    // two instances on the line, both selected and none elsewhere, it stays true and the call ends
    // with nothing selected. If one of the two is unselected, or one on another line is selected,
    // it becomes false and the line is selected afresh.
    bool wholeLine = true;
    for (AbstractLine* other : _currentTimeline->linesAsReference()) {
        for (AbstractTimelineInstance* instance : s_chronoboardModuleViewInstancesOf(other)) {
            if (instance->selected() != (other == line)) {
                wholeLine = false;
                break;
            }
        }
        if (!wholeLine)
            break;
    }
    // Must follow the comparison, because it clears the flags that the loop reads.
    deselectAllInstances();
    if (!wholeLine) {
        addWholeLineToSelection(line);
        _updateMergeSelectionAllowed();
    }
}

void ChronoboardModuleView::addWholeLineToSelection(AbstractLine* line)
{
    assert(line != nullptr && "addWholeLineToSelection: line");
    // Sets flags and nothing more; selectWholeLine calls _updateMergeSelectionAllowed afterwards
    // to bring the merge state up to date.
    for (AbstractTimelineInstance* instance : s_chronoboardModuleViewInstancesOf(line))
        instance->setselected(true);
}

void ChronoboardModuleView::toggleSingleInstanceSelection(AbstractTimelineInstance* instance)
{
    assert(instance != nullptr && "toggleSingleInstanceSelection: instance");
    if (instance == nullptr)
        return;
    // Clearing also resets the flag of this instance, and the toggle below relies on that. If it
    // is one of three selected, all three are cleared and the toggle selects it again, alone. If
    // it is the only one, clearing is skipped and the toggle deselects it.
    if (!instance->selected() || (_selectedInstanceCount() != 1))
        deselectAllInstances();
    instance->setselected(!instance->selected());
    _updateMergeSelectionAllowed();
}

void ChronoboardModuleView::toggleInstanceToSelection(AbstractTimelineInstance* instance)
{
    assert(instance != nullptr && "toggleInstanceToSelection: instance");
    if (instance == nullptr)
        return;
    instance->setselected(!instance->selected());
    _updateMergeSelectionAllowed();
}

void ChronoboardModuleView::mergeSelection()
{
    if (_currentTimeline == nullptr)
        return;
    QList<EventInstance*> selected;
    // Selected pattern instances are passed over here. The rule that they rule out a merge is
    // applied in _updateMergeSelectionAllowed, not in this method.
    for (AbstractLine* line : _currentTimeline->linesAsReference())
        if (auto* eventLine = qobject_cast<EventLine*>(line))
            for (EventInstance* instance : eventLine->instancesAsReference())
                if (instance->selected())
                    selected.append(instance);
    Chronoboard::instance().mergeEventsIntoNewPattern(_currentTimeline, selected);
}

bool ChronoboardModuleView::singleInstanceSelected(AbstractTimelineInstance* instance, bool qmlFakeParam) const
{
    Q_UNUSED(qmlFakeParam)
    assert(instance != nullptr && "singleInstanceSelected: instance");
    if ((instance == nullptr) || (_currentTimeline == nullptr))
        return false;
    return instance->selected() && (_selectedInstanceCount() == 1);
}

qint64 ChronoboardModuleView::itemAtIndex(qint64 index) const
{
    assert(index >= 0 && index < _sortedEventsPatterns.count() && "itemAtIndex: index");
    // Where asserts are compiled out, an index outside the list gives -1, the same result as an
    // entry that is no timeline item.
    if ((index < 0) || (index >= _sortedEventsPatterns.count()))
        return -1;
    auto* item = qobject_cast<AbstractTimelineItem*>(_sortedEventsPatterns.get(index));
    return (item != nullptr) ? item->orderId() : -1;
}

qint64 ChronoboardModuleView::indexOfItem(qint64 id) const
{
    // A linear search over the sorted rows, so the result holds only until the list changes or is
    // sorted again. It undoes itemAtIndex as long as order ids are unique.
    const qsizetype count = _sortedEventsPatterns.count();
    for (qsizetype index = 0; index < count; ++index) {
        auto* item = qobject_cast<AbstractTimelineItem*>(_sortedEventsPatterns.get(index));
        if ((item != nullptr) && (item->orderId() == id))
            return index;
    }
    return -1;
}

void ChronoboardModuleView::_updateMergeSelectionAllowed()
{
    bool allowed = false;
    if ((_currentTimeline != nullptr) && !_currentTimeline->linesAsReference().isEmpty()) {
        qsizetype counted = 0;
        bool permanent = false;
        bool otherKindSelected = false;
        for (AbstractLine* line : _currentTimeline->linesAsReference()) {
            if (auto* eventLine = qobject_cast<EventLine*>(line)) {
                // Lines reached once two instances are counted are not looked at.
                if (counted >= 2)
                    continue;
                for (EventInstance* instance : eventLine->instancesAsReference()) {
                    if (!instance->selected())
                        continue;
                    ++counted;
                    if (s_chronoboardModuleViewIsPermanent(instance)) {
                        permanent = true;
                        // Leaves this line only, but permanent stays true, and that alone decides
                        // the result below.
                        break;
                    }
                }
            } else {
                // A selected pattern or reference-event instance anywhere: no merge.
                for (AbstractTimelineInstance* instance : s_chronoboardModuleViewInstancesOf(line)) {
                    if (instance->selected()) {
                        otherKindSelected = true;
                        break;
                    }
                }
                if (otherKindSelected)
                    break;
            }
        }
        // One selected event instance gives a count of 1 and no merge; two instances of events
        // that are not permanent give 2 and allow it. They may be on the same line, as instances
        // are counted, not lines.
        allowed = !otherKindSelected && !permanent && (counted >= 2);
    }
    _setmergeSelectionAllowed(allowed);
    // Sent even when the merge state is unchanged: moving the selection from one instance to
    // another leaves it false both times, yet bindings that read forceSelectionUpdate must be
    // evaluated again.
    Q_EMIT forceSelectionUpdateChanged();
}

qsizetype ChronoboardModuleView::_selectedInstanceCount() const
{
    qsizetype count = 0;
    if (_currentTimeline == nullptr)
        return count;
    for (AbstractLine* line : _currentTimeline->linesAsReference())
        for (AbstractTimelineInstance* instance : s_chronoboardModuleViewInstancesOf(line))
            if (instance->selected())
                ++count;
    return count;
}
