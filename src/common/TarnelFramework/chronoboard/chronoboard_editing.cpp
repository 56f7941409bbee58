// The editing of the timeline data: the public methods that push one undo command (or
// one macro) each, and the do...() changes that the commands run by identifier.

#include "chronoboard.h"

#include <QDebug>
#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <cmath>

#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/chronoboard/timelinetimes_p.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/chronoboard/event_commands.h>
#include <TarnelFramework/undoredo/chronoboard/pattern_commands.h>
#include <TarnelFramework/undoredo/chronoboard/timeline_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

// Whether @p data names the event @p eventId under "event", as an integer.
bool s_chronoboardEditingNamesEvent(const QJsonObject& data, qint64 eventId)
{
    // A missing key gives an undefined value and a quoted number gives a string; neither is a
    // double, so both count as not naming the event.
    const QJsonValue value = data.value(Event::DATA_KEY_EVENT_IDENTITY);
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // JSON numbers arrive as doubles, so the check has two halves: 3.0 names event 3, while 3.5 is
    // turned down by the truncation test instead of being rounded to a neighbouring event.
    return (std::trunc(number) == number) && (number == static_cast<double>(eventId));
}

// Whether an event of @p events is named exactly @p name.
bool s_chronoboardEditingEventNameTaken(const ZqCustomItemListModel<Event>& events, const QString& name)
{
    // The comparison is case-sensitive, so "new event" does not block "New Event".
    return std::any_of(events.begin(), events.end(), [&name](const Event* event) { return event->name() == name; });
}

// The events and patterns, each pattern standing for its block, in the order of their order ids.
QList<AbstractTimelineItem*> s_chronoboardEditingSortedHeads(const QList<Event*>& events,
                                                             const QList<Pattern*>& patterns)
{
    QList<AbstractTimelineItem*> heads;
    heads.reserve(events.size() + patterns.size());
    for (Event* event : events)
        heads.append(event);
    for (Pattern* pattern : patterns)
        heads.append(pattern);
    // With equal order ids the stable sort leaves events ahead of patterns, because the events
    // were appended first.
    std::stable_sort(heads.begin(), heads.end(), [](const AbstractTimelineItem* a, const AbstractTimelineItem* b) {
        return a->orderId() < b->orderId();
    });
    return heads;
}

// The reference events of @p pattern in the order of their order ids.
QList<ReferenceEvent*> s_chronoboardEditingSortedReferenceEvents(const Pattern* pattern)
{
    // Sorting works on a copy of the list, so the order in which the pattern itself holds its
    // reference events is left alone.
    QList<ReferenceEvent*> referenceEvents = pattern->referenceEventsAsReference().toList();
    std::stable_sort(referenceEvents.begin(), referenceEvents.end(),
                     [](const ReferenceEvent* a, const ReferenceEvent* b) { return a->orderId() < b->orderId(); });
    return referenceEvents;
}

} // namespace

// Public editing methods -------------------------------------------------------------

QString Chronoboard::_computeAvailableNewEventName() const
{
    // Translated once, on first use.
    static const QString base = tr("New Event");
    // The lookup reads the current event list at each call. With "New Event" and "New Event (1)"
    // both present, the loop below tries the bare name, then index 1, and returns "New Event (2)".
    const auto taken = [this](const QString& name) { return s_chronoboardEditingEventNameTaken(_events, name); };
    QString candidate = base;
    for (qint64 index = 1; taken(candidate); ++index)
        candidate = tr("%1 (%2)").arg(base).arg(index);
    return candidate;
}

void Chronoboard::createEmptyEvent()
{
    // The first argument counts new instances and the second the other new items: here the event
    // itself plus the empty line it gets on each timeline. With 3 timelines that is 0 and 4. When
    // the bounds are exceeded, nothing is pushed and the undo stack stays as it was.
    if (!_fitsBounds(0, 1 + _timelines.count()))
        return;
    UndoRedo::instance().push(new CreateEventCommand(_computeAvailableNewEventName()));
}

void Chronoboard::deleteEvent(Event* event)
{
    if (event == nullptr) {
        qCritical() << "Cannot delete a null Event";
        return;
    }
    // Tools in the view name the event by this number, so it is read before any push below can
    // renumber the event. The macro's last command reads the id anew instead of using this one.
    const qint64 eventId = event->orderId();
    UndoRedo& stack = UndoRedo::instance();
    // Everything up to endMacro() becomes a single undo step, so one undo brings back the event,
    // the patterns and the reference events together.
    stack.beginMacro(tr("Delete event"));
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemView* view = (handler.document() != nullptr) ? handler.currentSystemView() : nullptr;
    if (view != nullptr) {
        // Collects the tools whose exported data names this event; they are the ones handed to
        // deleteInstances(). The step is skipped when there is no document or no current view.
        QList<SystemViewBaseInstance*> kept;
        for (SystemViewToolInstance* tool : view->getAllInstancesOfTool(ReservedAgentAndToolFamilies::EVENT))
            if (s_chronoboardEditingNamesEvent(tool->exportData(), eventId))
                kept.append(tool);
        handler.deleteInstances(kept, true);
    }
    // The patterns that use the event lose it first, as if its reference events were
    // deleted one by one: a pattern naming an event that is gone would name, once the
    // later items move up, another one. Each push runs at once and may renumber the
    // others, so each next one is looked for anew.
    for (qsizetype guard = _referenceEvents.count(); guard >= 0; --guard) {
        // Each push takes at least one matching reference event away, so the count taken at the
        // start, plus one pass that finds nothing, is enough. The guard keeps the loop finite even
        // if a push were to remove nothing.
        const auto found = std::find_if(_referenceEvents.begin(), _referenceEvents.end(),
                                        [event](const ReferenceEvent* reference) {
                                            // The event is matched by pointer and not by id, since
                                            // the ids may shift between two passes while the Event
                                            // object stays the same.
                                            return (reference->baseEvent() == event) && (reference->pattern() != nullptr);
                                        });
        if (found == _referenceEvents.end())
            break;
        Pattern* pattern = (*found)->pattern();
        // A pattern is not left without reference events: when this is its last one, the whole
        // pattern goes. deleteReferenceEvent() keeps the same rule.
        if (pattern->referenceEventsAsReference().count() == 1)
            stack.push(new DeletePatternCommand(pattern->orderId()));
        else
            stack.push(new DeleteReferenceEventFromPattern((*found)->orderId()));
    }
    // The id is asked for again because deleted patterns may have stood before the event. If event
    // 5 follows pattern 2 with its single reference event 3, the deletion of that pattern makes it
    // event 3, and the old number would miss it.
    stack.push(new DeleteEventCommand(event->orderId()));
    stack.endMacro();
}

void Chronoboard::duplicateEvent(Timeline* timeline, Event* event)
{
    if ((timeline == nullptr) || (event == nullptr)) {
        qCritical() << "Cannot duplicate a null Event";
        return;
    }
    // Instances are copied on the given timeline alone, so only its line counts towards the
    // instance bound; a timeline without a line for the event adds 0. The other items are the
    // copy, its effects and conditions, and one line per timeline: 2 effects, 1 condition and 3
    // timelines give 1 + 2 + 1 + 3 = 7.
    const EventLine* line = timeline->getEventLine(event);
    const qint64 copiedInstances = (line != nullptr) ? line->instancesAsReference().count() : 0;
    if (!_fitsBounds(copiedInstances, 1 + event->effectsAsReference().count() + event->conditionsAsReference().count()
                                          + _timelines.count()))
        return;
    UndoRedo::instance().push(new DuplicateEventCommand(timeline->orderId(), event->orderId()));
}

void Chronoboard::moveTimelineItemInList(int from, int to)
{
    // The moved item is an event or a pattern; it takes the place of an item that is there.
    if ((from == to) || ((getEvent(from) == nullptr) && (getPattern(from) == nullptr))
        || ((getEvent(to) == nullptr) && (getPattern(to) == nullptr) && (getReferenceEvent(to) == nullptr)))
        return;
    UndoRedo::instance().push(new MoveTimelineItemInListCommand(from, to));
}

void Chronoboard::renameEvent(Event* event, QString newName)
{
    if (event == nullptr)
        return;
    // The command receives the order id and not the pointer. Undoing a deletion builds a new Event
    // object from JSON, so a stored pointer could outlive its event, while the id finds whichever
    // object stands at that place.
    UndoRedo::instance().push(new RenameEventCommand(event->orderId(), newName));
}

void Chronoboard::deletePattern(Pattern* pattern)
{
    if (pattern == nullptr)
        return;
    UndoRedo::instance().push(new DeletePatternCommand(pattern->orderId()));
}

void Chronoboard::renamePattern(Pattern* pattern, QString newName)
{
    if (pattern == nullptr)
        return;
    UndoRedo::instance().push(new RenamePatternCommand(pattern->orderId(), newName));
}

void Chronoboard::mergeEventsIntoNewPattern(Timeline* timeline, QList<EventInstance*> eventInstances)
{
    if ((timeline == nullptr) || eventInstances.isEmpty())
        return;
    QList<std::pair<qint64, qint64>> pairs;
    // One event may occur several times in the selection, but it needs only one reference-event
    // line per timeline, hence a set. With 3 instances of 2 events and 2 timelines, the bounds
    // check gets 1 + 3 = 4 instances and 1 + 3 + 2 * (1 + 2) = 10 other items.
    QSet<const Event*> merged;
    for (EventInstance* instance : std::as_const(eventInstances))
        if ((instance != nullptr) && (instance->baseEvent() != nullptr)) {
            pairs.append({instance->baseEvent()->orderId(), instance->startTime()});
            merged.insert(instance->baseEvent());
        }
    // One pattern instance with its reference-event instances; the rows of the master
    // pattern; a line for the pattern and each of its reference events on every timeline.
    if (!_fitsBounds(1 + pairs.size(), 1 + pairs.size() + _timelines.count() * (1 + merged.size())))
        return;
    UndoRedo::instance().push(new CreatePatternCommand(timeline->orderId(), pairs));
}

void Chronoboard::deleteReferenceEvent(ReferenceEvent* refEvent)
{
    // A reference event without its pattern or its base event is left untouched, as is a null one.
    if ((refEvent == nullptr) || (refEvent->pattern() == nullptr) || (refEvent->baseEvent() == nullptr))
        return;
    Pattern* pattern = refEvent->pattern();
    if (pattern->referenceEventsAsReference().count() == 1)
        UndoRedo::instance().push(new DeletePatternCommand(pattern->orderId()));
    else
        UndoRedo::instance().push(new DeleteReferenceEventFromPattern(refEvent->orderId()));
}

void Chronoboard::createEmptyTimeline(QString name)
{
    // A new timeline has no instances but gets one line for each event, pattern and reference
    // event, as doCreateEmptyTimeline() builds them. The bound is checked for these lines.
    if (!_fitsBounds(0, _events.count() + _patterns.count() + _referenceEvents.count()))
        return;
    UndoRedo::instance().push(new CreateEmptyTimelineCommand(name));
}

void Chronoboard::renameTimeline(Timeline* timeline, QString newName)
{
    if (timeline == nullptr)
        return;
    UndoRedo::instance().push(new RenameTimelineCommand(timeline->orderId(), newName));
}

void Chronoboard::duplicateTimeline(Timeline* timeline)
{
    if (timeline == nullptr)
        return;
    // The copy repeats the instances and the lines of the source, so both counts are checked
    // before the command is pushed.
    if (!_fitsBounds(instanceCountOf(timeline), timeline->linesAsReference().count()))
        return;
    UndoRedo::instance().push(new DuplicateTimelineCommand(timeline->orderId()));
}

void Chronoboard::deleteTimelineAction(Timeline* timeline)
{
    if (timeline == nullptr)
        return;
    UndoRedo::instance().push(new DeleteTimelineCommand(timeline->orderId()));
}

// Lines ---------------------------------------------------------------------------------

EventLine* Chronoboard::_createEventLine(Timeline* timeline, Event* event)
{
    // The timeline passed here does not yet list the line. The caller appends it to
    // linesAsReference(), after filling it with instances where there are some to copy.
    auto* line = new EventLine(timeline);
    line->setbaseEvent(event);
    return line;
}

PatternLine* Chronoboard::_createPatternLine(Timeline* timeline, Pattern* pattern)
{
    // The pattern line comes without its reference event lines; the callers create those one by
    // one and attach them.
    auto* line = new PatternLine(timeline);
    line->setpattern(pattern);
    return line;
}

ReferenceEventLine* Chronoboard::_createReferenceEventLine(Timeline* timeline, ReferenceEvent* referenceEvent)
{
    // A reference event line belongs in two lists: that of its pattern line and the flat list of
    // the timeline. The caller has to add it to both, and the deleting methods take it out of
    // both.
    auto* line = new ReferenceEventLine(timeline);
    line->setreferenceEvent(referenceEvent);
    return line;
}

// Events ----------------------------------------------------------------------------------

qint64 Chronoboard::doCreateEvent(const QString& name)
{
    // The event goes to the end of the list, so no other item has to change its id. With
    // _nextOrderId at 7, the event becomes 7 and the next one will get 8.
    const qint64 orderId = _nextOrderId;
    auto* event = new Event(name, orderId, nullptr, this);
    _nextOrderId = TarnelInternal::timelineSaturatingAdd(_nextOrderId, 1);
    _events.append(event);
    qDebug() << "Event #" << orderId << "created";
    // Each timeline gets a line for the event even while no instance is on it, so that later
    // lookups by timeline and event find one.
    for (Timeline* timeline : _timelines)
        timeline->linesAsReference().append(_createEventLine(timeline, event));
    return orderId;
}

qint64 Chronoboard::doCreateEvent(const QJsonObject& json)
{
    QList<JsonDocumentError> errors;
    Event* event = Event::loadFrom(json, errors, this);
    Q_ASSERT_X(event != nullptr, "chronoboard/chronoboard_editing", "the event could not be read");
    // The event returns to the id stored in its JSON, so the items from there on make room first:
    // for a stored id of 3, the present 3 becomes 4 and the present 4 becomes 5. The event is
    // appended to _events only afterwards, otherwise it would be shifted along with them.
    _moveEventsAndPatternsDownFrom(event->orderId());
    for (Effect* effect : event->effectsAsReference())
        updateEffectReferences(effect);
    for (Condition* condition : event->conditionsAsReference())
        updateConditionsReferences(condition);
    _events.append(event);
    _recomputeMaxOrderId();
    for (Timeline* timeline : _timelines)
        timeline->linesAsReference().append(_createEventLine(timeline, event));
    return event->orderId();
}

void Chronoboard::doDeleteEvent(qint64 eventId)
{
    Event* event = getEvent(eventId);
    if (event == nullptr)
        return;
    // The lines point to the event, so they are taken off the timelines and deleted while it still
    // exists.
    for (Timeline* timeline : _timelines) {
        EventLine* line = timeline->getEventLine(event);
        if (line == nullptr)
            continue;
        timeline->linesAsReference().remove(line);
        delete line;
    }
    _moveEventsAndPatternsUpFrom(event->orderId());
    // The event leaves the list before it is deleted, so that the recomputation of the ids does
    // not reach a dead object.
    _events.remove(event);
    _recomputeMaxOrderId();
    delete event;
    Q_EMIT selectionUpdated();
}

qint64 Chronoboard::doDuplicateEvent(qint64 timelineId, qint64 eventId)
{
    Event* source = getEvent(eventId);
    if (source == nullptr)
        return 0;
    QList<JsonDocumentError> errors;
    // Writing the event to JSON and reading it back gives a separate event with effects and
    // conditions of its own. A return value of 0 tells the caller that no copy was made.
    Event* copy = Event::loadFrom(source->exportToJson(), errors, this);
    if (copy == nullptr)
        return 0;

    // For a source named "Door", the names tried are "Copy of Door", then "Copy of Door (1)",
    // "Copy of Door (2)" and so on, until a free one is found.
    const auto taken = [this](const QString& name) { return s_chronoboardEditingEventNameTaken(_events, name); };
    QString name = tr("Copy of %1").arg(source->name());
    for (qint64 index = 1; taken(name); ++index)
        name = tr("Copy of %1 (%2)").arg(source->name()).arg(index);
    copy->setname(name);

    // The copy takes the place right after its source: for source 4 it becomes 5, and the former 5
    // moves to 6. The copy still carries the source's id from the JSON, so this must be set before
    // it joins _events.
    const qint64 copyId = TarnelInternal::timelineSaturatingAdd(source->orderId(), 1);
    copy->setorderId(copyId);
    _moveEventsAndPatternsDownFrom(copyId);
    for (Effect* effect : copy->effectsAsReference())
        updateEffectReferences(effect);
    for (Condition* condition : copy->conditionsAsReference())
        updateConditionsReferences(condition);
    _events.append(copy);
    _recomputeMaxOrderId();
    qDebug() << "Event #" << copyId << "created as a copy of event #" << source->orderId();

    // Each timeline gets a line for the copy, but only the one named by timelineId also gets
    // instances, at the same start times as those of the source. On the others the line stays
    // empty.
    for (Timeline* timeline : _timelines) {
        EventLine* line = _createEventLine(timeline, copy);
        if (timeline->orderId() == timelineId) {
            if (EventLine* sourceLine = getEventLine(timeline, source->orderId()))
                for (EventInstance* instance : sourceLine->instancesAsReference())
                    line->createEventInstance(instance->startTime());
        }
        timeline->linesAsReference().append(line);
    }
    return copyId;
}

// Patterns -------------------------------------------------------------------------------

qint64 Chronoboard::doCreatePatternFromEventInstanceList(qint64 timelineId, const QList<EventInstance*>& eventInstances,
                                                         qint64 afterOrderId, qint64 startTime)
{
    Pattern* pattern = Pattern::fromEventInstanceList(_computeAvailableNewPatternName(),
                                                      TarnelInternal::timelineSaturatingAdd(afterOrderId, 1),
                                                      eventInstances);
    if (pattern == nullptr)
        return 0;
    pattern->setParent(this);
    // The base event ids in this fresh pattern were taken from the events as they are numbered
    // now, so they are resolved before anything moves. doAddPattern() does it the other way round,
    // as its ids come from JSON.
    updatePatternReferences(pattern);
    _moveEventsAndPatternsDownFrom(pattern->orderId());
    // The pattern and each of its reference events make room for one place each. With pattern 3
    // and reference events 4 and 5, a former event 3 moves to 4, then 5, then 6. The pattern joins
    // _patterns only after this loop, so it keeps its own id.
    for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference()) {
        _moveEventsAndPatternsDownFrom(referenceEvent->orderId());
        _referenceEvents.append(referenceEvent);
    }
    pattern->setnameEditing(true);
    _patterns.append(pattern);
    _recomputeMaxOrderId();

    for (Timeline* timeline : _timelines) {
        PatternLine* patternLine = _createPatternLine(timeline, pattern);
        // Only the timeline where the events were merged gets an instance of the new pattern. On
        // the others the pointer stays null and the lines remain empty.
        PatternInstance* patternInstance =
            (timeline->orderId() == timelineId) ? patternLine->createPatternInstanceAtTime(startTime) : nullptr;
        timeline->linesAsReference().append(patternLine);
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference()) {
            ReferenceEventLine* referenceLine = _createReferenceEventLine(timeline, referenceEvent);
            patternLine->referenceEventLinesAsReference().append(referenceLine);
            timeline->linesAsReference().append(referenceLine);
            if (patternInstance == nullptr)
                continue;
            // Each reference event instance is reached from two sides: its pattern instance holds
            // it, and the line of its base event lists it. The same object is shared, not copied,
            // so whoever deletes one must remove it from both.
            for (ReferenceEventInstance* instance : patternInstance->eventInstancesAsReference())
                if (instance->baseEventId() == referenceLine->baseEventId())
                    referenceLine->addInstance(instance);
        }
    }
    return pattern->orderId();
}

Pattern* Chronoboard::doAddPattern(const QJsonObject& json)
{
    QList<JsonDocumentError> errors;
    Pattern* pattern = Pattern::loadFrom(json, errors, this);
    // Nothing has been moved or listed yet, so an unreadable pattern leaves the board as it was.
    if (pattern == nullptr)
        return nullptr;
    // Room for the whole block first: the event ids that the pattern's JSON holds were
    // taken while the block was there.
    _moveEventsAndPatternsDownFrom(pattern->orderId());
    for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
        _moveEventsAndPatternsDownFrom(referenceEvent->orderId());
    updatePatternReferences(pattern);

    for (Timeline* timeline : _timelines) {
        PatternLine* patternLine = _createPatternLine(timeline, pattern);
        // The pattern line and its reference event lines are gathered and appended in one go,
        // which keeps them next to each other with the pattern line first.
        QList<AbstractLine*> lines{patternLine};
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference()) {
            ReferenceEventLine* referenceLine = _createReferenceEventLine(timeline, referenceEvent);
            patternLine->referenceEventLinesAsReference().append(referenceLine);
            lines.append(referenceLine);
        }
        timeline->linesAsReference().append(lines);
    }
    // Runs after the loop because it needs the lines of all the timelines to be in place.
    updateReferenceEventLinesReferences(pattern);
    // The pattern and its reference events enter the lists after the shifts above, so they keep
    // the ids from their JSON.
    _patterns.append(pattern);
    _referenceEvents.append(pattern->referenceEventsAsReference().toList());
    _recomputeMaxOrderId();
    return pattern;
}

void Chronoboard::doDeletePattern(qint64 patternId)
{
    Pattern* pattern = getPattern(patternId);
    if (pattern == nullptr)
        return;
    for (Timeline* timeline : _timelines) {
        PatternLine* patternLine = timeline->getPatternLine(pattern);
        if (patternLine == nullptr)
            continue;
        // The lines are copied out and the pattern line's own list is emptied first. Otherwise
        // that list would hold pointers to deleted lines until the pattern line itself goes.
        const QList<ReferenceEventLine*> referenceLines = patternLine->referenceEventLinesAsReference().toList();
        patternLine->referenceEventLinesAsReference().clear();
        for (ReferenceEventLine* referenceLine : referenceLines) {
            timeline->linesAsReference().remove(referenceLine);
            delete referenceLine;
        }
        timeline->linesAsReference().remove(patternLine);
        delete patternLine;
    }
    // Each reference event closes one place, and the call after the loop closes the pattern's own.
    // With pattern 3 and reference events 4 and 5, an event 6 becomes 5, then 4, and finally 3.
    for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference()) {
        _referenceEvents.remove(referenceEvent);
        _moveEventsAndPatternsUpFrom(pattern->orderId());
    }
    _patterns.remove(pattern);
    _moveEventsAndPatternsUpFrom(pattern->orderId());
    _recomputeMaxOrderId();
    // The deletion comes last because the pattern's order id and its reference events are still
    // read above.
    delete pattern;
}

void Chronoboard::doDeleteReferenceEvent(qint64 referenceEventId)
{
    ReferenceEvent* referenceEvent = getReferenceEvent(referenceEventId);
    if (referenceEvent == nullptr)
        return;
    Pattern* pattern = referenceEvent->pattern();
    if (pattern != nullptr) {
        // Once it is out of the pattern's list, the renumbering loop near the end sees only the
        // reference events that remain.
        pattern->referenceEventsAsReference().remove(referenceEvent);
        // Its instances in the master pattern go too: the pattern read again from the
        // file would otherwise give it back.
        QList<EventInstance*> rows;
        // Rows are collected first and removed in a second loop, since removing them here would
        // change the list while it is being walked. They are matched by base event id, as the
        // master pattern holds plain event instances.
        for (EventInstance* row : pattern->masterPatternAsReference())
            if (row->baseEventId() == referenceEvent->baseEventOrderId())
                rows.append(row);
        for (EventInstance* row : std::as_const(rows)) {
            pattern->masterPatternAsReference().remove(row);
            delete row;
        }
    }

    for (Timeline* timeline : _timelines) {
        ReferenceEventLine* referenceLine = timeline->getReferenceEventLine(referenceEvent);
        if (referenceLine == nullptr)
            continue;
        timeline->linesAsReference().remove(referenceLine);
        if (PatternLine* patternLine = (pattern != nullptr) ? timeline->getPatternLine(pattern) : nullptr) {
            patternLine->referenceEventLinesAsReference().remove(referenceLine);
            for (PatternInstance* patternInstance : patternLine->instancesAsReference()) {
                // Again collected before removal, for the same reason:
                // removeReferenceEventInstance() changes the list that this loop walks.
                QList<ReferenceEventInstance*> held;
                for (ReferenceEventInstance* instance : patternInstance->eventInstancesAsReference())
                    if (instance->referenceEvent() == referenceEvent)
                        held.append(instance);
                for (ReferenceEventInstance* instance : std::as_const(held)) {
                    // The instance is shared by the line and the pattern instance, so both let go
                    // of it before it is deleted.
                    referenceLine->instancesAsReference().remove(instance);
                    patternInstance->removeReferenceEventInstance(instance);
                    delete instance;
                }
            }
        }
        delete referenceLine;
    }

    _referenceEvents.remove(referenceEvent);
    // Suppose pattern 3 has reference events 4, 5 and 6, followed by event 7, and 5 is deleted.
    // This call makes event 7 into 6, and the loop below makes reference event 6 into 5, so no gap
    // and no double id remains.
    _moveEventsAndPatternsUpFrom(referenceEventId);
    // The pattern's own later reference events close the gap too: the items after the
    // pattern have just taken one order id less.
    if (pattern != nullptr)
        for (ReferenceEvent* other : pattern->referenceEventsAsReference())
            if (other->orderId() > referenceEventId)
                other->setorderId(TarnelInternal::timelineSaturatingSub(other->orderId(), 1));
    // By now neither the pattern, the timelines' lines nor _referenceEvents refers to the object.
    delete referenceEvent;
}

ReferenceEvent* Chronoboard::doRestoreReferenceEvent(qint64 orderId, qint64 patternId, qint64 baseEventId)
{
    Pattern* pattern = getPattern(patternId);
    if (pattern == nullptr)
        return nullptr;
    ReferenceEvent* referenceEvent = pattern->addReferenceEvent(baseEventId);
    // The reference event takes back its former id, and the others then make way. Restoring 5 into
    // a pattern with reference events 4 and 5, followed by event 6, gives 4, 5 and 6 in the
    // pattern and 7 for the event.
    referenceEvent->setorderId(orderId);
    _moveEventsAndPatternsDownFrom(orderId);
    // Makes room among the pattern's own reference events as well.
    for (ReferenceEvent* other : pattern->referenceEventsAsReference())
        if ((other != referenceEvent) && (other->orderId() >= orderId))
            other->setorderId(TarnelInternal::timelineSaturatingAdd(other->orderId(), 1));
    // Only now does @p baseEventId name the event again: it was taken with the reference
    // event in place. The pattern's other references keep the events they follow.
    if (Event* event = getEvent(baseEventId))
        referenceEvent->setbaseEvent(event);
    _referenceEvents.append(referenceEvent);

    // The lines are put back on each timeline that has one for the pattern, but this method places
    // no instances on them.
    for (Timeline* timeline : _timelines) {
        PatternLine* patternLine = timeline->getPatternLine(pattern);
        if (patternLine == nullptr)
            continue;
        ReferenceEventLine* referenceLine = _createReferenceEventLine(timeline, referenceEvent);
        patternLine->referenceEventLinesAsReference().append(referenceLine);
        timeline->linesAsReference().append(referenceLine);
    }
    return referenceEvent;
}

PatternInstance* Chronoboard::doRestorePatternInstance(qint64 timelineId, qint64 patternId, const QJsonObject& json,
                                                       qsizetype index)
{
    Timeline* timeline = getTimeline(timelineId);
    Pattern* pattern = getPattern(patternId);
    // Timeline, pattern and line are all needed; if one is missing, nothing is restored and the
    // caller gets null.
    PatternLine* line = ((timeline != nullptr) && (pattern != nullptr)) ? timeline->getPatternLine(pattern) : nullptr;
    if (line == nullptr)
        return nullptr;
    PatternInstance* instance = line->addPatternInstance(json, index);
    // Selecting the instance must be reported by the board as well. The unique connection prevents
    // a second link if the two are already connected, which would emit selectionUpdated() twice
    // for one change.
    connect(instance, &AbstractTimelineInstance::selectedChanged, this, &Chronoboard::selectionUpdated,
            Qt::UniqueConnection);
    return instance;
}

// Timelines ------------------------------------------------------------------------------

qint64 Chronoboard::doCreateEmptyTimeline(const QString& name)
{
    auto* timeline = new Timeline(name, _nextAvailableTimelineId(), this);
    // The new timeline gets the same set of lines as the existing ones, with each pattern line
    // directly followed by those of its reference events. The timeline is listed in _timelines
    // only once they are complete.
    QList<AbstractLine*> lines;
    for (Event* event : _events)
        lines.append(_createEventLine(timeline, event));
    for (Pattern* pattern : _patterns) {
        PatternLine* patternLine = _createPatternLine(timeline, pattern);
        lines.append(patternLine);
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference()) {
            ReferenceEventLine* referenceLine = _createReferenceEventLine(timeline, referenceEvent);
            patternLine->referenceEventLinesAsReference().append(referenceLine);
            lines.append(referenceLine);
        }
    }
    timeline->linesAsReference().append(lines);
    _timelines.append(timeline);
    return timeline->orderId();
}

void Chronoboard::doAddTimeline(Timeline* timeline)
{
    Q_ASSERT_X(timeline != nullptr, "chronoboard/chronoboard_editing", "doAddTimeline needs a timeline");
    // As the QObject parent, the board now owns the timeline and deletes it when it is destroyed
    // itself. The timeline keeps the order id and name it came with.
    timeline->setParent(this);
    _timelines.append(timeline);
    updateEventInstancesReferences(timeline);
}

void Chronoboard::doDeleteTimeline(qint64 timelineId)
{
    // An unknown id gives a null timeline, which the overload below ignores.
    doDeleteTimeline(getTimeline(timelineId));
}

void Chronoboard::doDeleteTimeline(Timeline* timeline)
{
    // The pointer is only looked up in the list, so a timeline that this board does not hold is
    // neither removed nor deleted.
    if ((timeline == nullptr) || !_timelines.contains(timeline))
        return;
    _timelines.remove(timeline);
    delete timeline;
}

qint64 Chronoboard::doDuplicateTimeline(qint64 timelineId)
{
    Timeline* source = getTimeline(timelineId);
    if (source == nullptr)
        return 0;
    QList<JsonDocumentError> errors;
    // The copy is made through JSON but read against the board's present events and patterns, so
    // its lines follow the same objects as the source's lines and not copies of them.
    Timeline* copy = Timeline::loadFrom(source->exportToJson(), _events.toList(), _patterns.toList(), errors, this);
    if (copy == nullptr)
        return 0;
    copy->setname(_computeTimelineDuplicateName(source->name()));
    // The copy was read with the id of its source. It gets a free one before it enters _timelines,
    // so that getTimeline() does not meet two timelines with the same id.
    copy->setorderId(_nextAvailableTimelineId());
    _timelines.append(copy);
    updateEventInstancesReferences(copy);
    return copy->orderId();
}

// Order of events and patterns -----------------------------------------------------------

void Chronoboard::doMoveTimelineItemInList(int from, int to)
{
    if (from == to)
        return;
    // Only events and patterns can be moved. If the id belongs to a reference event or to nothing,
    // the method ends without a change.
    AbstractTimelineItem* moved = getEvent(from);
    if (moved == nullptr)
        moved = getPattern(from);
    if (moved == nullptr)
        return;
    auto* movedPattern = qobject_cast<Pattern*>(moved);
    // The number of ids that the moved item occupies: 1 for an event, 3 for a pattern with two
    // reference events.
    const qint64 size = 1 + ((movedPattern != nullptr) ? movedPattern->referenceEventsAsReference().count() : 0);
    const bool down = from < to;
    qDebug() << "Moving evt from" << from << "to" << to;
    qDebug() << (down ? "FROM < TO (item is moving down the list)" : "FROM > TO (item is moving up the list)");

    // The ids that the item passes over, without its own. Moving from 2 to 5 gives the range 3 to
    // 5; moving from 5 to 2 gives 2 to 4.
    const qint64 low = down ? from + 1 : to;
    const qint64 high = down ? to : from - 1;
    const auto inRange = [low, high](qint64 id) { return (id >= low) && (id <= high); };

    // Does a pattern, with its reference events, take part in the move?
    bool patternInvolved = (movedPattern != nullptr);
    for (Pattern* pattern : _patterns) {
        if (pattern == moved)
            continue;
        qint64 last = pattern->orderId();
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
            last = std::max(last, referenceEvent->orderId());
        // A pattern's block runs from its own id to the last of its reference events, and it takes
        // part if it overlaps the range anywhere. For a move from 2 to 5, pattern 4 with reference
        // events 5 and 6 overlaps 3 to 5.
        if ((pattern->orderId() <= high) && (last >= low))
            patternInvolved = true;
    }

    if (!patternInvolved) {
        // Events only: the others in the range take one place towards the moved event's.
        for (Event* event : _events) {
            if ((event == moved) || !inRange(event->orderId()))
                continue;
            // The size is 1 here, as a moved pattern never gets this far. Moving event 2 to 5
            // turns 3, 4 and 5 into 2, 3 and 4, and the moved event then takes 5.
            const qint64 newId = down ? event->orderId() - size : event->orderId() + size;
            qDebug() << "Evt" << event->orderId() << "is now" << newId;
            event->setorderId(newId);
        }
        moved->setorderId(to);
        return;
    }

    // Blocks: the moved item and the events and patterns of the range, each pattern
    // followed by its reference events, numbered again from the first of them on.
    QList<AbstractTimelineItem*> heads = s_chronoboardEditingSortedHeads(_events.toList(), _patterns.toList());
    QList<AbstractTimelineItem*> sequence;
    // Numbering restarts at the lowest id among the blocks involved. When pattern 5 with reference
    // event 6 moves up to 2, it becomes 2 and 3, and the former events 2, 3 and 4 become 4, 5 and
    // 6.
    qint64 next = moved->orderId();
    for (AbstractTimelineItem* head : std::as_const(heads))
        if ((head != moved) && inRange(head->orderId())) {
            // Only the heads are tested, so a target inside a pattern never splits its block. If
            // event 2 moves to 5, where 5 and 6 are reference events of pattern 4, the event 3
            // becomes 2, the pattern takes 3 to 5 and the moved event ends at 6, after the whole
            // block.
            sequence.append(head);
            next = std::min(next, head->orderId());
        }
    if (down)
        sequence.append(moved);
    else
        sequence.prepend(moved);

    for (AbstractTimelineItem* head : std::as_const(sequence)) {
        auto* pattern = qobject_cast<Pattern*>(head);
        const QList<ReferenceEvent*> referenceEvents =
            (pattern != nullptr) ? s_chronoboardEditingSortedReferenceEvents(pattern) : QList<ReferenceEvent*>();
        if (head->orderId() != next)
            qDebug() << ((pattern != nullptr) ? "Pattern" : "Evt") << head->orderId() << "is now" << next;
        // A pattern's reference events follow its id themselves.
        head->setorderId(next);
        // The reference events get consecutive ids in their former order, which also closes a gap
        // between them. With the pattern at 3 and two reference events, they become 4 and 5, and
        // the next block starts at 6.
        for (ReferenceEvent* referenceEvent : referenceEvents) {
            next = TarnelInternal::timelineSaturatingAdd(next, 1);
            referenceEvent->setorderId(next);
        }
        next = TarnelInternal::timelineSaturatingAdd(next, 1);
    }
}

void Chronoboard::doRestoreOrderIds(const QList<std::pair<qint64, qint64>>& changes)
{
    // Every item is found before any id changes: ids may be swapped.
    QList<std::pair<AbstractTimelineItem*, qint64>> found;
    // Each pair holds the id an item has now and the one it should get back. For the swap (2, 3)
    // and (3, 2), changing the first at once would leave two items with id 3, and the second
    // lookup could find the wrong one.
    for (const auto& [current, former] : changes) {
        AbstractTimelineItem* item = getEvent(current);
        if (item == nullptr)
            item = getPattern(current);
        if (item == nullptr)
            item = getReferenceEvent(current);
        // A number that no longer names an item is passed over, and the remaining pairs are still
        // restored.
        if (item != nullptr)
            found.append({item, former});
    }
    // A pattern's reference events follow its id themselves.
    for (const auto& [item, former] : std::as_const(found))
        item->setorderId(former);
}
