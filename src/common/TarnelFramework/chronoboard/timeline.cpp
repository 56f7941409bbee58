/*
 * Manages the lines of one timeline, finds a line by the item it shows, and converts the whole to
 * and from JSON. loadFrom() first makes the event and pattern lines and indexes them by order id,
 * then places the instances on them, and last fills the line list and derives the reference-event
 * lines from the patterns. exportToJson() goes the other way, gathering the instances of all event
 * and pattern lines into two arrays.
 */
#include "timeline.h"

#include <QDebug>
#include <QHash>
#include <QJSEngine>
#include <QJsonArray>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/document/jsondocumenterror.h>

const QString Timeline::JSON_KEY_ORDER = QStringLiteral("order");
const QString Timeline::JSON_KEY_EVENT_INSTANCES = QStringLiteral("eventInstances");
const QString Timeline::JSON_KEY_PATTERN_INSTANCES = QStringLiteral("patternInstances");

Timeline::Timeline(const QString& name, qint64 orderId, QObject* parent)
    : QObject(parent)
    , _orderId(orderId)
    , _name(name)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

Timeline::~Timeline()
{
    // Lines made by loadFrom() are also QObject children of the timeline. A deleted child leaves
    // its parent's list, so the base destructor does not delete these lines a second time.
    _lines.deleteAllItems();
}

void Timeline::setorderId(qint64 value)
{
    if (_orderId == value)
        return;
    _orderId = value;
    Q_EMIT orderIdChanged();
}

void Timeline::setname(const QString& value)
{
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged();
}

void Timeline::setduration(quint64 value)
{
    if (_duration == value)
        return;
    _duration = value;
    Q_EMIT durationChanged();
}

// Compares pointers, not order ids. A null event would match the first event line whose own event
// is not set, which is why null is not allowed; the two lookups below work the same way.
EventLine* Timeline::getEventLine(Event* event) const
{
    for (AbstractLine* line : _lines)
        if (auto* eventLine = qobject_cast<EventLine*>(line); (eventLine != nullptr) && (eventLine->baseEvent() == event))
            return eventLine;
    return nullptr;
}

PatternLine* Timeline::getPatternLine(Pattern* pattern) const
{
    for (AbstractLine* line : _lines)
        if (auto* patternLine = qobject_cast<PatternLine*>(line);
            (patternLine != nullptr) && (patternLine->pattern() == pattern))
            return patternLine;
    return nullptr;
}

ReferenceEventLine* Timeline::getReferenceEventLine(ReferenceEvent* referenceEvent) const
{
    for (AbstractLine* line : _lines)
        if (auto* referenceLine = qobject_cast<ReferenceEventLine*>(line);
            (referenceLine != nullptr) && (referenceLine->referenceEvent() == referenceEvent))
            return referenceLine;
    return nullptr;
}

QJsonObject Timeline::exportToJson() const
{
    QJsonArray eventInstances;
    QJsonArray patternInstances;
    for (AbstractLine* line : _lines) {
        if (auto* eventLine = qobject_cast<EventLine*>(line)) {
            for (EventInstance* instance : eventLine->instancesAsReference())
                eventInstances.append(instance->exportToJson());
        } else if (auto* patternLine = qobject_cast<PatternLine*>(line)) {
            for (PatternInstance* instance : patternLine->instancesAsReference())
                patternInstances.append(instance->exportToJson());
        } else if (qobject_cast<ReferenceEventLine*>(line) == nullptr) {
            // Reference-event lines are a known kind and are passed over without a message, as
            // their instances are written with the pattern instances. A line of another kind is
            // logged and left out, and the export goes on.
            qCritical() << "Unknown instance of AbstractLine encountered while generating timeline" << _name << "json";
        }
    }
    // The duration is not written, so a timeline from loadFrom() has duration 0 until
    // setduration() is called.
    QJsonObject json;
    json.insert(AbstractTimelineItem::JSON_KEY_NAME, _name);
    json.insert(JSON_KEY_ORDER, _orderId);
    json.insert(JSON_KEY_EVENT_INSTANCES, eventInstances);
    json.insert(JSON_KEY_PATTERN_INSTANCES, patternInstances);
    return json;
}

Timeline* Timeline::loadFrom(const QJsonObject& json, const QList<Event*>& events, const QList<Pattern*>& patterns,
                             QList<JsonDocumentError>& errors, QObject* parent)
{
    // A missing or unusable name or order does not stop the load: the name becomes empty and the
    // order 0, with no entry in errors.
    const QJsonValue nameValue = json.value(AbstractTimelineItem::JSON_KEY_NAME);
    auto* timeline = new Timeline(nameValue.isString() ? nameValue.toString() : QString(),
                                  json.value(JSON_KEY_ORDER).toInteger(0), parent);

    // One line per event and per pattern, in list order, whether or not it gets instances.
    QList<EventLine*> eventLines;
    QHash<qint64, EventLine*> eventLineById;
    for (Event* event : events) {
        // The first event with a given order id wins. Events with the ids 3, 3 and 5 give two
        // lines, and every instance that refers to 3 lands on the first.
        if ((event == nullptr) || eventLineById.contains(event->orderId()))
            continue;
        auto* line = new EventLine(timeline);
        line->setbaseEventOrderId(event->orderId());
        eventLines.append(line);
        eventLineById.insert(event->orderId(), line);
    }
    QList<PatternLine*> patternLines;
    // Runs parallel to patternLines: the same index means the same pattern in both. The index in
    // `patterns` cannot be used for this, since skipped entries shift it: with null, A, B, pattern
    // A is at 1 there but at 0 here.
    QList<Pattern*> linePatterns;
    QHash<qint64, PatternLine*> patternLineById;
    for (Pattern* pattern : patterns) {
        if ((pattern == nullptr) || patternLineById.contains(pattern->orderId()))
            continue;
        auto* line = new PatternLine(timeline);
        line->setpatternOrderId(pattern->orderId());
        patternLines.append(line);
        linePatterns.append(pattern);
        patternLineById.insert(pattern->orderId(), line);
    }

    const QJsonArray eventInstances = json.value(JSON_KEY_EVENT_INSTANCES).toArray();
    for (qsizetype index = 0; index < eventInstances.size(); ++index) {
        // The instance is created without a parent, so each pass must either give it to a line or
        // delete it. An element that is no JSON object is read as an empty object.
        EventInstance* instance = EventInstance::loadFrom(eventInstances.at(index).toObject(), errors);
        EventLine* line = eventLineById.value(instance->baseEventId(), nullptr);
        if (line == nullptr) {
            qWarning() << "An event instance references an unknown event with ID" << instance->baseEventId()
                       << ". The instance will be dropped.";
            // The index is the position in the JSON array, counted from 0: a third instance that
            // refers to a missing event 9 is reported as "eventInstances[2] references the unknown
            // event 9".
            errors.append(JsonDocumentError(QStringLiteral("%1[%2] references the unknown event %3: the instance was dropped")
                                                .arg(JSON_KEY_EVENT_INSTANCES)
                                                .arg(index)
                                                .arg(instance->baseEventId())));
            // Has to follow both messages, which still read the id from the instance.
            delete instance;
            continue;
        }
        // From here on the instance is deleted along with its line.
        instance->setParent(line);
        line->instancesAsReference().append(instance);
    }

    const QJsonArray patternInstances = json.value(JSON_KEY_PATTERN_INSTANCES).toArray();
    for (qsizetype index = 0; index < patternInstances.size(); ++index) {
        // Same handling as for the event instances: a known order id hands the instance to its
        // line, an unknown one is reported and the instance deleted.
        PatternInstance* instance = PatternInstance::loadFrom(patternInstances.at(index).toObject(), errors);
        PatternLine* line = patternLineById.value(instance->patternId(), nullptr);
        if (line == nullptr) {
            qWarning() << "An pattern instance references an unknown pattern with ID" << instance->patternId()
                       << ". The instance will be dropped.";
            errors.append(
                JsonDocumentError(QStringLiteral("%1[%2] references the unknown pattern %3: the instance was dropped")
                                      .arg(JSON_KEY_PATTERN_INSTANCES)
                                      .arg(index)
                                      .arg(instance->patternId())));
            delete instance;
            continue;
        }
        instance->setParent(line);
        line->instancesAsReference().append(instance);
    }

    // Event lines come first, then each pattern line directly followed by its reference-event
    // lines.
    for (EventLine* line : eventLines)
        timeline->_lines.append(line);
    for (qsizetype patternIndex = 0; patternIndex < patternLines.size(); ++patternIndex) {
        PatternLine* line = patternLines.at(patternIndex);
        timeline->_lines.append(line);
        // Made anew for each pattern, so an event used by two patterns gets a reference-event line
        // under both.
        QHash<qint64, ReferenceEventLine*> referenceLineByEvent;
        for (ReferenceEvent* referenceEvent : linePatterns.at(patternIndex)->referenceEventsAsReference()) {
            // Reference events of one pattern that share a base event share one line: references
            // to the events 3, 3 and 5 give two lines.
            if (referenceLineByEvent.contains(referenceEvent->baseEventOrderId()))
                continue;
            auto* referenceLine = new ReferenceEventLine(timeline);
            referenceLine->setpatternId(line->patternOrderId());
            referenceLine->setbaseEventId(referenceEvent->baseEventOrderId());
            referenceLineByEvent.insert(referenceEvent->baseEventOrderId(), referenceLine);
            line->referenceEventLinesAsReference().append(referenceLine);
            timeline->_lines.append(referenceLine);
        }
        // Needs the pattern instances placed above. Each reference instance is added to the line
        // of its base event while staying in its pattern instance, from which it is exported. One
        // without a matching line is passed over here with no error.
        for (PatternInstance* instance : line->instancesAsReference())
            for (ReferenceEventInstance* referenceInstance : instance->eventInstancesAsReference())
                if (ReferenceEventLine* referenceLine = referenceLineByEvent.value(referenceInstance->baseEventId()))
                    referenceLine->addInstance(referenceInstance);
    }
    return timeline;
}
