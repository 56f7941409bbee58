// The editing of the instances placed on timelines: the public methods that push one
// undo command (or one macro) each, and the do...() changes that the commands run.

#include "chronoboard.h"

#include <algorithm>
#include <tuple>

#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/chronoboard/timeformatutils.h>
#include <TarnelFramework/chronoboard/timelinetimes_p.h>
#include <TarnelFramework/undoredo/chronoboard/instance_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

// Public editing methods -------------------------------------------------------------

void Chronoboard::createEventInstance(Timeline* timeline, EventLine* line, qint64 startTime)
{
    // A start at 0 is accepted, a negative one is not. The time must be free on this line because
    // deleting and moving find an event instance by its start time alone.
    if ((timeline == nullptr) || (line == nullptr) || (line->baseEvent() == nullptr) || (startTime < 0)
        || (line->getEventInstanceAtTime(startTime) != nullptr) || !_fitsBounds(1, 0))
        return;
    UndoRedo::instance().push(
        new AddEventInstanceToEventLineCommand(line->baseEvent()->orderId(), timeline->orderId(), startTime));
}

void Chronoboard::createPatternInstance(Timeline* timeline, PatternLine* line, qint64 startTime)
{
    if ((timeline == nullptr) || (line == nullptr) || (line->pattern() == nullptr) || (startTime <= 0))
        return;
    // The new instance starts with its first reference-event instance, which the master
    // pattern's earliest row places: no other instance of the line may start then.
    const Pattern* pattern = line->pattern();
    // Stays empty until a usable row is met, so that the first one sets the value and does not
    // compete with a made-up 0. Rows at 500 and 200 give 500, then 200. Rows whose event has no
    // reference event in the pattern are passed over, as they place nothing.
    std::optional<qint64> earliest;
    for (const EventInstance* row : pattern->masterPatternAsReference())
        if ((row->baseEvent() != nullptr) && (pattern->getReferenceEventFromBaseEvent(row->baseEvent()) != nullptr))
            earliest = std::min(earliest.value_or(row->startTime()), row->startTime());
    // A requested time of 1000 with an earliest row at 200 gives 1200, the time at which the new
    // instance will really start. With no usable row the two times are equal.
    const qint64 start = TarnelInternal::timelineSaturatingAdd(startTime, earliest.value_or(0));
    // Both the requested and the real start must be free. The bound counts the pattern instance
    // itself and one instance for each master row, so three rows ask for room for 4; rows that
    // place nothing are counted too.
    if ((line->getPatternInstanceAtTime(startTime) != nullptr) || (line->getPatternInstanceAtTime(start) != nullptr)
        || !_fitsBounds(1 + pattern->masterPatternAsReference().count(), 0))
        return;
    // The command gets the requested time and not the computed start, because the offset of the
    // earliest row is applied again when the instance is built.
    UndoRedo::instance().push(
        new AddPatternInstanceToPatternLineCommand(timeline->orderId(), line->pattern()->orderId(), startTime));
}

void Chronoboard::deleteEventInstance(Timeline* timeline, EventLine* line, EventInstance* instance)
{
    if ((timeline == nullptr) || (line == nullptr) || (instance == nullptr) || (line->baseEvent() == nullptr))
        return;
    // The line's item and the start time are enough to find the instance again, so no pointer to
    // it is kept in the command.
    UndoRedo::instance().push(
        new DeleteEventInstanceCommand(timeline->orderId(), line->baseEvent()->orderId(), instance->startTime()));
}

void Chronoboard::deleteSelectedTimelineItemInstances(Timeline* timeline)
{
    if (timeline == nullptr)
        return;
    // Collected first: each push removes an instance from the lists read here.
    // (pattern or not, item's order id, start time)
    QList<std::tuple<bool, qint64, qint64>> selected;
    // Only event lines and pattern lines are searched. A selected instance on a reference-event
    // line is left alone, since it belongs to a pattern instance.
    for (AbstractLine* line : timeline->linesAsReference()) {
        if (auto* eventLine = qobject_cast<EventLine*>(line)) {
            if (eventLine->baseEvent() == nullptr)
                continue;
            for (EventInstance* instance : eventLine->instancesAsReference())
                if (instance->selected())
                    selected.append({false, eventLine->baseEvent()->orderId(), instance->startTime()});
        } else if (auto* patternLine = qobject_cast<PatternLine*>(line)) {
            if (patternLine->pattern() == nullptr)
                continue;
            for (PatternInstance* instance : patternLine->instancesAsReference())
                if (instance->selected())
                    selected.append({true, patternLine->pattern()->orderId(), instance->startTime()});
        }
    }
    UndoRedo& stack = UndoRedo::instance();
    // The macro groups the single deletions, so that one undo brings back the whole selection.
    stack.beginMacro(tr("Delete selected instances"));
    // Works from the copied ids and times alone: the instances themselves may already be deleted
    // by an earlier push.
    for (const auto& [pattern, itemId, startTime] : std::as_const(selected)) {
        if (pattern)
            stack.push(new DeletePatternInstanceCommand(timeline->orderId(), itemId, startTime));
        else
            stack.push(new DeleteEventInstanceCommand(timeline->orderId(), itemId, startTime));
    }
    stack.endMacro();
}

// Handles three kinds of instance. For event and pattern instances newTime is a time on the
// timeline, but for a reference-event instance it is an offset from its pattern instance. The kind
// of line is tested first, then the kind of instance, and each accepted case pushes one command.
void Chronoboard::changeInstanceStartTime(Timeline* timeline, AbstractLine* line, AbstractTimelineInstance* instance,
                                          qint64 newTime)
{
    if ((timeline == nullptr) || (line == nullptr) || (instance == nullptr))
        return;
    // An instance is known by its line's item and its start time: a move onto the time of
    // another instance of the same line would leave its undo, and every later command,
    // not knowing which of the two it means.
    const auto refuse = []() {
        qWarning() << "Another instance of the line is already at that time: the instance is not moved";
    };
    UndoRedo& stack = UndoRedo::instance();
    auto* eventLine = qobject_cast<EventLine*>(line);
    // An unchanged time skips this block, and the method then ends at the pattern line test below,
    // because an event line is not a pattern line.
    if ((eventLine != nullptr) && (eventLine->baseEvent() != nullptr) && (newTime != instance->startTime())) {
        // An instance of another kind cannot be on an event line, so such a mismatched pair of
        // arguments is dropped without a warning.
        if ((newTime < 0) || (qobject_cast<EventInstance*>(instance) == nullptr))
            return;
        if (eventLine->getEventInstanceAtTime(newTime) != nullptr)
            return refuse();
        stack.push(new ChangeInstanceStartTimeCommand(timeline->orderId(), eventLine->baseEvent()->orderId(),
                                                      instance->startTime(), newTime));
        return;
    }
    auto* patternLine = qobject_cast<PatternLine*>(line);
    if ((patternLine == nullptr) || (patternLine->pattern() == nullptr))
        return;
    // Tested before the reference-event case, since a pattern line is passed in for both and only
    // the type of the instance tells them apart.
    if (qobject_cast<PatternInstance*>(instance) != nullptr) {
        if ((instance->startTime() == newTime) || (newTime < 0))
            return;
        if (patternLine->getPatternInstanceAtTime(newTime) != nullptr)
            return refuse();
        stack.push(new ChangeInstanceStartTimeCommand(timeline->orderId(), patternLine->pattern()->orderId(),
                                                      instance->startTime(), newTime));
        return;
    }
    auto* referenceInstance = qobject_cast<ReferenceEventInstance*>(instance);
    PatternInstance* patternInstance = (referenceInstance != nullptr) ? referenceInstance->patternInstance() : nullptr;
    if ((patternInstance == nullptr) || (referenceInstance->referenceEvent() == nullptr))
        return;
    // The time is relative to the pattern instance.
    const qint64 absolute = TarnelInternal::timelineSaturatingAdd(newTime, patternInstance->startTime());
    if (absolute == referenceInstance->startTime())
        return;
    // Instances of one reference event share a line across all pattern instances, so a clash can
    // come from a different pattern instance.
    ReferenceEventLine* referenceLine = timeline->getReferenceEventLine(referenceInstance->referenceEvent());
    // The command finds the first instance at its time on the reference-event line: that
    // must be this one, and none other may be at the new time.
    if ((referenceLine == nullptr) || (referenceLine->getInstanceAt(referenceInstance->startTime()) != referenceInstance)
        || (referenceLine->getInstanceAt(absolute) != nullptr))
        return refuse();
    // Nor may the pattern instance, which starts with its earliest instance, come to
    // start with another one of its line.
    qint64 earliest = absolute;
    // Finds where the pattern instance would start after the move, with the moved instance counted
    // at its new time only. With instances at 1000 and 1200, moving the first to 1300 gives 1200,
    // so 1200 must be free on the pattern line.
    for (const ReferenceEventInstance* other : patternInstance->eventInstancesAsReference())
        if (other != referenceInstance)
            earliest = std::min(earliest, other->startTime());
    if ((earliest != patternInstance->startTime()) && (patternLine->getPatternInstanceAtTime(earliest) != nullptr))
        return refuse();
    // The id is that of the reference event, not of the pattern: it is what makes
    // doMoveInstanceTo() move this one instance instead of the whole pattern instance.
    stack.push(new ChangeInstanceStartTimeCommand(timeline->orderId(), referenceInstance->referenceEvent()->orderId(),
                                                  referenceInstance->startTime(), absolute));
}

void Chronoboard::changeInstanceStartTime(Timeline* timeline, AbstractLine* line, AbstractTimelineInstance* instance,
                                          QString newTimeStr)
{
    // The parsed time goes through the same checks as a numeric one, and for a reference-event
    // instance it is an offset as well.
    changeInstanceStartTime(timeline, line, instance, TimeFormatUtils::parseTime(newTimeStr));
}

// Instances --------------------------------------------------------------------------------

bool Chronoboard::doAddEventInstance(qint64 timelineId, qint64 eventId, qint64 startTime, qsizetype row)
{
    Timeline* timeline = getTimeline(timelineId);
    Event* event = getEvent(eventId);
    EventLine* line = ((timeline != nullptr) && (event != nullptr)) ? timeline->getEventLine(event) : nullptr;
    if (line == nullptr)
        return false;
    EventInstance* instance = line->createEventInstance(startTime);
    if (instance == nullptr)
        return false;
    // The new instance is already in the list, so the count includes it: with three instances,
    // rows 0 to 2 are valid. A negative row or one past the end leaves it where the line put it.
    if ((row >= 0) && (row < line->instancesAsReference().count()))
        line->instancesAsReference().move(instance, row);
    // Each new instance must be connected here, as an instance restored by an undo is a new object
    // without the old connection. The unique connection keeps one change of selection from being
    // reported twice.
    connect(instance, &AbstractTimelineInstance::selectedChanged, this, &Chronoboard::selectionUpdated,
            Qt::UniqueConnection);
    return true;
}

void Chronoboard::doRemoveEventInstance(qint64 timelineId, qint64 eventId, qint64 startTime)
{
    Timeline* timeline = getTimeline(timelineId);
    Event* event = getEvent(eventId);
    EventLine* line = ((timeline != nullptr) && (event != nullptr)) ? timeline->getEventLine(event) : nullptr;
    if (line == nullptr)
        return;
    if (EventInstance* instance = line->getEventInstanceAtTime(startTime)) {
        // Taken out of the list before it is deleted, so that the line never holds a dangling
        // pointer.
        line->instancesAsReference().remove(instance);
        delete instance;
    }
    // A deleted instance can no longer report a change of its selection, so listeners are told
    // here. The signal is sent even if no instance was at that time, but not if the line is
    // missing.
    Q_EMIT selectionUpdated();
}

// Returns the real start of the new instance, which can be later than the time asked for, as when
// the earliest row lies at 200. A later deletion needs that real time to find it. An empty result,
// distinct from a start of 0, means that nothing was created.
std::optional<qint64> Chronoboard::doCreatePatternInstance(qint64 timelineId, qint64 patternId, qint64 startTime)
{
    Timeline* timeline = getTimeline(timelineId);
    Pattern* pattern = getPattern(patternId);
    PatternLine* line = ((timeline != nullptr) && (pattern != nullptr)) ? timeline->getPatternLine(pattern) : nullptr;
    PatternInstance* instance = (line != nullptr) ? line->createPatternInstanceAtTime(startTime) : nullptr;
    if (instance == nullptr)
        return std::nullopt;
    connect(instance, &AbstractTimelineInstance::selectedChanged, this, &Chronoboard::selectionUpdated,
            Qt::UniqueConnection);
    return instance->startTime();
}

void Chronoboard::doDeletePatternInstance(qint64 timelineId, qint64 patternId, qint64 startTime)
{
    Timeline* timeline = getTimeline(timelineId);
    Pattern* pattern = getPattern(patternId);
    PatternLine* line = ((timeline != nullptr) && (pattern != nullptr)) ? timeline->getPatternLine(pattern) : nullptr;
    if (line != nullptr)
        line->deletePatternInstanceAtTime(startTime);
}

// The id alone decides what moves: it is tried as an event, then as a pattern, then as a reference
// event, and the first match settles the result without trying the rest. False means that nothing
// was moved.
bool Chronoboard::doMoveInstanceTo(qint64 timelineId, qint64 itemId, qint64 fromTime, qint64 toTime)
{
    Timeline* timeline = getTimeline(timelineId);
    if (timeline == nullptr)
        return false;
    if (Event* event = getEvent(itemId)) {
        EventLine* line = timeline->getEventLine(event);
        EventInstance* instance = (line != nullptr) ? line->getEventInstanceAtTime(fromTime) : nullptr;
        if (instance == nullptr)
            return false;
        instance->setstartTime(toTime);
        return true;
    }
    if (Pattern* pattern = getPattern(itemId)) {
        PatternLine* line = timeline->getPatternLine(pattern);
        PatternInstance* instance = (line != nullptr) ? line->getPatternInstanceAtTime(fromTime) : nullptr;
        if ((instance == nullptr) || (toTime < 0))
            return false;
        // A pattern instance goes through moveTo() rather than setstartTime(), because it is made
        // up of reference-event instances with times of their own.
        instance->moveTo(toTime);
        return true;
    }
    if (ReferenceEvent* referenceEvent = getReferenceEvent(itemId)) {
        ReferenceEventLine* line = timeline->getReferenceEventLine(referenceEvent);
        ReferenceEventInstance* instance = (line != nullptr) ? line->getInstanceAt(fromTime) : nullptr;
        if (instance == nullptr)
            return false;
        // Here toTime is already absolute: changeInstanceStartTime() added the start of the
        // pattern instance before it made the command.
        instance->setstartTime(toTime);
        return true;
    }
    return false;
}
