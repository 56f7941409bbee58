// Undo gives back exactly what an edit took: the timeline data written after undoing an
// edit is the one written before it, and after redoing it the one written after it. A
// table of the edits whose undo named the wrong event once its rows had moved, then
// seeded random sequences of every timeline edit undone and redone whole.

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <functional>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/mappingeffect.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/triggering.h>
#include <TarnelFramework/chronoboard/valuecondition.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "../systemview/systemviewtestinstances.h"
#include "timelineeditingfixture.h"

// Loads small boards from JSON, edits them through the Chronoboard and compares whole exports as
// text, so that a difference anywhere in the data fails the test. The exports are first sorted
// where undo may change the order, and the first differing line goes into the failure message.
// Table rows describe preparing steps and one edit as short strings, which a small interpreter
// runs. The random test lets a seeded editor choose edits until one reaches the shared undo stack,
// keeps the document after every edit, then walks the stack back and forth against that list. Both
// also check that the timeline lines still match the items.
Q_IMPORT_PLUGIN(TimelineEventToolPlugin)

namespace {

// @p array sorted by the integer keys @p first, then @p second, of its objects.
QJsonArray s_undoSorted(const QJsonArray& array, const QString& first, const QString& second = QString())
{
    QList<QJsonObject> objects;
    for (const QJsonValue& value : array)
        objects.append(value.toObject());
    // The sort is stable so that objects with equal keys keep their written order. Two instances
    // of one item at the same start time can still be told apart by the rest of their data if that
    // order changes.
    std::stable_sort(objects.begin(), objects.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        // A missing key reads as 0, so such an object sorts along with those whose key is 0.
        const qint64 a1 = a.value(first).toInteger();
        const qint64 b1 = b.value(first).toInteger();
        if (a1 != b1)
            return a1 < b1;
        // The second key decides between equal first keys: refId 2 at 500 comes before refId 2 at
        // 1250. With no second key the two count as equal and stay as they were.
        return second.isEmpty() ? false : a.value(second).toInteger() < b.value(second).toInteger();
    });
    QJsonArray sorted;
    for (const QJsonObject& object : std::as_const(objects))
        sorted.append(object);
    return sorted;
}

// The timeline data as written, with the one order the editing does not keep put aside:
// restored timelines, events and patterns come back at the end of their lists, and a
// restored line at the end of its timeline's. Timelines are ordered by their id, events
// and patterns by order id, the instances of a timeline by item and start time; every
// other list (effects, conditions, master patterns, the instances inside a pattern
// instance) stays as it is.
QByteArray s_undoDocument()
{
    QJsonObject json = Chronoboard::instance().exportToJson();
    // Inserting under a key that exists replaces its value, so the sorted list takes the place of
    // the written one and the rest of the export is left alone.
    json.insert(Chronoboard::JSON_KEY_EVENTS,
                s_undoSorted(json.value(Chronoboard::JSON_KEY_EVENTS).toArray(), AbstractTimelineItem::JSON_KEY_ORDER_ID));
    json.insert(Chronoboard::JSON_KEY_PATTERNS, s_undoSorted(json.value(Chronoboard::JSON_KEY_PATTERNS).toArray(),
                                                             AbstractTimelineItem::JSON_KEY_ORDER_ID));
    QJsonArray timelines;
    for (const QJsonValue& value : s_undoSorted(json.value(Chronoboard::JSON_KEY_TIMELINES).toArray(), Timeline::JSON_KEY_ORDER)) {
        QJsonObject timeline = value.toObject();
        // A list the export leaves out is read as an empty array and inserted as one, so a
        // timeline without the key and one with an empty list give the same text.
        for (const QString& key : {Timeline::JSON_KEY_EVENT_INSTANCES, Timeline::JSON_KEY_PATTERN_INSTANCES})
            timeline.insert(key, s_undoSorted(timeline.value(key).toArray(), AbstractTimelineInstance::JSON_KEY_REF_ID,
                                              AbstractTimelineInstance::JSON_KEY_START_TIME));
        timelines.append(timeline);
    }
    json.insert(Chronoboard::JSON_KEY_TIMELINES, timelines);
    // The indented form puts each value on its own line, which is what lets a difference be
    // reported by line.
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}

// The first line where two documents differ, with its neighbours, for a failure message.
QByteArray s_undoFirstDifference(const QByteArray& expected, const QByteArray& actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    // The loop runs to the end of the longer document. Reading past the end of the shorter one
    // gives an empty line instead of failing, so extra lines at the end are found too.
    for (qsizetype line = 0; line < std::max(a.size(), b.size()); ++line) {
        if (a.value(line) == b.value(line))
            continue;
        QByteArray text = "line " + QByteArray::number(line + 1) + ":\n";
        for (qsizetype shown = std::max<qsizetype>(0, line - 6); shown < line + 3; ++shown)
            text += "  expected " + a.value(shown) + "\n  actual   " + b.value(shown) + "\n";
        return text;
    }
    // An empty result means no differing line was found.
    return QByteArray();
}

Event* s_undoEvent(const QString& name)
{
    return TimelineEditingFixture::eventNamed(name);
}

// Gives the first pattern of that name or null, so the boards used with it need distinct pattern
// names.
Pattern* s_undoPattern(const QString& name)
{
    for (Pattern* pattern : Chronoboard::instance().patternsAsReference())
        if (pattern->name() == name)
            return pattern;
    return nullptr;
}

// The reference event of the event @p event in the pattern @p pattern.
ReferenceEvent* s_undoReference(const QString& pattern, const QString& event)
{
    return Chronoboard::instance().getReferenceEvent(s_undoPattern(pattern), s_undoEvent(event));
}

// Runs one step of a table row: "move 2 6", "deletePattern P", "deleteReference P E5",
// "deleteEvent E2", "moveEffect E1 1 3", "deleteEffect E1 2".
void s_undoRunStep(const QString& step)
{
    Chronoboard& board = Chronoboard::instance();
    const QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A word that is absent reads as an empty string, and as 0 once turned into a number. A step
    // with too few words therefore runs with such values and is not reported.
    const QString verb = words.value(0);
    if (verb == QLatin1String("move"))
        board.moveTimelineItemInList(words.value(1).toInt(), words.value(2).toInt());
    else if (verb == QLatin1String("deletePattern"))
        board.deletePattern(s_undoPattern(words.value(1)));
    else if (verb == QLatin1String("deleteReference"))
        board.deleteReferenceEvent(s_undoReference(words.value(1), words.value(2)));
    else if (verb == QLatin1String("deleteEvent"))
        board.deleteEvent(s_undoEvent(words.value(1)));
    else if (verb == QLatin1String("moveEffect"))
        board.moveEffectInList(s_undoEvent(words.value(1)), words.value(2).toInt(), words.value(3).toInt());
    else if (verb == QLatin1String("deleteEffect")) {
        // The event is used directly here, so the step must name one that exists. The number is
        // handed to getEffect, as in "deleteEffect E1 2".
        Event* event = s_undoEvent(words.value(1));
        board.deleteEffect(event, event->getEffect(words.value(2).toInt()));
    } else
        qFatal("Unknown step %s", qPrintable(step));
}

// Events E1, E2, E6, E7, E8 and the pattern P of E1 and E2 between E2 and E6 (P at 3, its
// reference events 4 and 5); P placed at 1000 on T, E2 placed at 500 there; E1 has three
// effects.
const char* const s_undoRowsBoard = R"({
    "events": [{"name": "E1", "orderId": 1, "effects": [
                    {"type": "AGENTONOFF", "order": 1, "agent": "a", "on": true},
                    {"type": "AGENTONOFF", "order": 2, "agent": "b", "on": false},
                    {"type": "AGENTONOFF", "order": 3, "agent": "c", "on": true}]},
               {"name": "E2", "orderId": 2}, {"name": "E6", "orderId": 6},
               {"name": "E7", "orderId": 7}, {"name": "E8", "orderId": 8}],
    "patterns": [{"name": "P", "orderId": 3, "masterPattern": [{"refId": 1, "startTime": 0}, {"refId": 2, "startTime": 250}]}],
    "timelines": [{"name": "T", "order": 0, "eventInstances": [{"refId": 2, "startTime": 500}],
                   "patternInstances": [{"refId": 3, "startTime": 1000, "eventInstances": [
                       {"refId": 1, "startTime": 1000}, {"refId": 2, "startTime": 1250}]}]}]})";

// Events E1, E5, E6, E7 and the pattern P = [E1 at 0, E5 at 1000] at 2 (its reference
// events 3 and 4), placed at 2000 and 5000 on T.
const char* const s_undoPatternBoard = R"({
    "events": [{"name": "E1", "orderId": 1}, {"name": "E5", "orderId": 5},
               {"name": "E6", "orderId": 6}, {"name": "E7", "orderId": 7}],
    "patterns": [{"name": "P", "orderId": 2, "masterPattern": [{"refId": 1, "startTime": 0}, {"refId": 5, "startTime": 1000}]}],
    "timelines": [{"name": "T", "order": 0, "patternInstances": [
        {"refId": 2, "startTime": 2000, "eventInstances": [{"refId": 1, "startTime": 2000}, {"refId": 5, "startTime": 3000}]},
        {"refId": 2, "startTime": 5000, "eventInstances": [{"refId": 1, "startTime": 5000}, {"refId": 5, "startTime": 6000}]}]}]})";

// Random edits of every kind ------------------------------------------------------------

// The agents of the random edits' view: "tank" and "pump" of a class with the input "in",
// the output "out" and the service "reset" (a count and a label). The class outlives the
// document that holds its instances.
struct UndoAgents
{
    // The order of the two arguments matters: the random service edit passes its values as a list,
    // the number first and the text second.
    UndoAgents()
    {
        type.addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
        type.addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER);
        Service* reset = type.addService(QStringLiteral("reset"));
        reset->createArgument(IOValueType::INTEGER, QStringLiteral("count"), -1);
        reset->createArgument(IOValueType::STRING, QStringLiteral("label"), -1);
    }

    void addTo(SystemView* view)
    {
        for (const QString& name : {QStringLiteral("tank"), QStringLiteral("pump")}) {
            // The instance is given the address of the member type, so this struct must not be
            // moved or destroyed while the view's instances are in use.
            auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
            agent->setname(name);
            agent->setisAgent(true);
            view->addInstance(agent);
            // The list holds plain pointers for picking from, and this struct deletes none of
            // them. They serve only as long as the instances in the view exist.
            agents.append(agent);
        }
    }

    TestClassType type{QStringLiteral("Valve")};
    QList<SystemViewClassInstance*> agents;
};

// Makes random edits on the global board. All choices come from one generator, so a failing seed
// can be run again with the same draws in the same build. The agents are kept by reference and
// have to outlive the editor.
class UndoEditor
{
public:
    UndoEditor(quint32 seed, const UndoAgents& agents)
        : _random(seed)
        , _agents(agents)
    {
    }

    /// One random edit that pushes something; its name.
    QString edit()
    {
        // Success is judged by the stack's growth and not by what the edit methods return. This
        // needs a stack with nothing undone, since a push after an undo discards the undone
        // commands and may leave the count no higher.
        const qsizetype before = UndoRedo::instance().count();
        // A try that pushes nothing is followed by another. Such a try must also leave the
        // document as it was: the next undo is compared with the document taken after the last
        // pushed edit, so a change made without a command would appear there as a difference.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const QString name = _tryOne();
            if (UndoRedo::instance().count() > before)
                return name;
        }
        // A thousand tries without a command means the board has become one that can hardly be
        // edited, so the run ends here instead of looping on.
        qFatal("No edit could be made");
    }

private:
    // Null for an empty list, and then no number is drawn. Callers pass that null on to the board
    // or give up the try.
    template <typename T>
    T* _pick(const QList<T*>& list)
    {
        return list.isEmpty() ? nullptr : list.at(_random.bounded(qsizetype(list.size())));
    }
    // Both ends are included; the added 1 makes up for the generator's exclusive upper bound.
    int _number(int lowest, int highest) { return _random.bounded(lowest, highest + 1); }
    bool _coin() { return _random.bounded(2) == 1; }
    // One of 61 times from 0 to 6000 in steps of 100. The coarse steps make it likely that
    // instances meet at the same start time.
    qint64 _time() { return 100 * _number(0, 60); }

    Chronoboard& _board() { return Chronoboard::instance(); }
    QList<Event*> _events() { return _board().eventsAsReference().toList(); }
    QList<Timeline*> _timelines() { return _board().timelinesAsReference().toList(); }
    QList<Pattern*> _patterns() { return _board().patternsAsReference().toList(); }

    // Lines that have no base event are left out along with those of other classes, so a picked
    // line always has an event behind it.
    QList<EventLine*> _eventLines(Timeline* timeline)
    {
        QList<EventLine*> lines;
        for (AbstractLine* line : timeline->linesAsReference())
            if (auto* eventLine = qobject_cast<EventLine*>(line); (eventLine != nullptr) && eventLine->baseEvent())
                lines.append(eventLine);
        return lines;
    }
    // The same filter for pattern lines: one without a pattern is not offered.
    QList<PatternLine*> _patternLines(Timeline* timeline)
    {
        QList<PatternLine*> lines;
        for (AbstractLine* line : timeline->linesAsReference())
            if (auto* patternLine = qobject_cast<PatternLine*>(line); (patternLine != nullptr) && patternLine->pattern())
                lines.append(patternLine);
        return lines;
    }
    // An effect (condition) of @p event of the class @p T, or null.
    template <typename T, typename List>
    T* _pickOf(const List& list)
    {
        // All matches are gathered before one is picked, so each has the same chance wherever it
        // stands in the list. The cast also accepts classes derived from T.
        QList<T*> found;
        for (auto* item : list)
            if (auto* typed = qobject_cast<T*>(item))
                found.append(typed);
        return _pick(found);
    }
    // Null until UndoAgents::addTo has filled the list. The cases that look up an input, output or
    // service use the result unchecked, so the agents have to be added before the first edit.
    SystemViewClassInstance* _agent() { return _pick(_agents.agents); }
    SystemViewBaseIO* _io(SystemViewClassInstance* agent, SystemViewIOSubType::Value subType, const char* name)
    {
        return agent->getIO(subType, QString::fromLatin1(name), false);
    }

    // Returns the name of the edit it tried, even if the board refused it or the case held it
    // back, and an empty string when the board lacks what the case needs. Whether something was
    // pushed is for edit() to find out.
    QString _tryOne()
    {
        Chronoboard& board = _board();
        // These three are drawn for every try, before the kind of edit is known. Any of them can
        // be null, so cases that use one directly test it first.
        Event* event = _pick(_events());
        Timeline* timeline = _pick(_timelines());
        Pattern* pattern = _pick(_patterns());
        // Forty equally likely numbers. Placing an event instance (8 and 9) and moving an item in
        // the list (24 and 25) have two each and so come up twice as often as the others; 39 falls
        // to the default.
        switch (_number(0, 39)) {
        case 0:
            board.createEmptyEvent();
            return QStringLiteral("createEmptyEvent");
        case 1:
            // Four possible names, two of which the starting board already uses, so the board is
            // regularly asked for a name that is taken.
            board.createEmptyTimeline(QStringLiteral("T%1").arg(_number(0, 3)));
            return QStringLiteral("createEmptyTimeline");
        case 2:
            // Cases 2 to 7 put blank conditions and effects on events. The update cases at the end
            // of the switch look for them by class and fill them in.
            board.createEmptyAgentCondition(event);
            return QStringLiteral("createEmptyAgentCondition");
        case 3:
            board.createEmptyValueCondition(event);
            return QStringLiteral("createEmptyValueCondition");
        case 4:
            board.createEmptyAgentOnOffEffect(event);
            return QStringLiteral("createEmptyAgentOnOffEffect");
        case 5:
            board.createEmptyIOPEffect(event);
            return QStringLiteral("createEmptyIOPEffect");
        case 6:
            board.createEmptyMappingEffect(event);
            return QStringLiteral("createEmptyMappingEffect");
        case 7:
            board.createEmptyServiceEffect(event);
            return QStringLiteral("createEmptyServiceEffect");
        case 8:
        case 9: {
            if (timeline == nullptr)
                return {};
            EventLine* line = _pick(_eventLines(timeline));
            // The line is null when the timeline has no event line, and is passed on as it is.
            board.createEventInstance(timeline, line, _time());
            return QStringLiteral("createEventInstance");
        }
        case 10: {
            if (timeline == nullptr)
                return {};
            // The added 50 puts the start between two of the times drawn for events, for example
            // 1250 between 1200 and 1300.
            board.createPatternInstance(timeline, _pick(_patternLines(timeline)), _time() + 50);
            return QStringLiteral("createPatternInstance");
        }
        case 11:
            board.duplicateEvent(timeline, event);
            return QStringLiteral("duplicateEvent");
        case 12:
            // Duplicating stops at four timelines, which keeps the documents from growing with
            // every copy. The name is returned all the same; as nothing was pushed, edit() simply
            // tries again.
            if (_timelines().size() < 4)
                board.duplicateTimeline(timeline);
            return QStringLiteral("duplicateTimeline");
        case 13: {
            if (timeline == nullptr)
                return {};
            // Up to three picks, which may come from different lines, may name the same instance
            // twice, and may leave the list empty if the timeline has nothing to pick. The merge
            // gets the list in that state.
            QList<EventInstance*> instances;
            for (int count = _number(1, 3); count > 0; --count)
                if (EventLine* line = _pick(_eventLines(timeline)))
                    if (EventInstance* instance = _pick(line->instancesAsReference().toList()))
                        instances.append(instance);
            board.mergeEventsIntoNewPattern(timeline, instances);
            return QStringLiteral("mergeEventsIntoNewPattern");
        }
        case 14: {
            if (timeline == nullptr)
                return {};
            EventLine* line = _pick(_eventLines(timeline));
            board.deleteEventInstance(timeline, line, line ? _pick(line->instancesAsReference().toList()) : nullptr);
            return QStringLiteral("deleteEventInstance");
        }
        case 15: {
            if (timeline == nullptr)
                return {};
            // At most one pattern instance and, half of the time, one event instance, so that a
            // single deletion can span both kinds.
            QList<AbstractTimelineInstance*> selected;
            if (PatternLine* line = _pick(_patternLines(timeline)))
                if (PatternInstance* instance = _pick(line->instancesAsReference().toList()))
                    selected.append(instance);
            if (_coin())
                if (EventLine* line = _pick(_eventLines(timeline)))
                    if (EventInstance* instance = _pick(line->instancesAsReference().toList()))
                        selected.append(instance);
            if (selected.isEmpty())
                return {};
            // The deletion is given only the timeline, so what to delete has to be marked on the
            // instances beforehand. With nothing to mark the try has already been given up above.
            for (AbstractTimelineInstance* instance : std::as_const(selected))
                instance->setselected(true);
            board.deleteSelectedTimelineItemInstances(timeline);
            return QStringLiteral("deleteSelectedTimelineItemInstances");
        }
        case 16:
            if (event != nullptr)
                board.deleteEffect(event, _pick(event->effectsAsReference().toList()));
            return QStringLiteral("deleteEffect");
        case 17:
            if (event != nullptr)
                board.deleteCondition(event, _pick(event->conditionsAsReference().toList()));
            return QStringLiteral("deleteCondition");
        case 18:
            // An event is deleted only while there are more than three, so this case leaves at
            // least three for later edits to work on.
            if (_events().size() > 3)
                board.deleteEvent(event);
            return QStringLiteral("deleteEvent");
        case 19:
            board.deletePattern(pattern);
            return QStringLiteral("deletePattern");
        case 20:
            board.deleteReferenceEvent(pattern ? _pick(pattern->referenceEventsAsReference().toList()) : nullptr);
            return QStringLiteral("deleteReferenceEvent");
        case 21:
            // The last timeline is never deleted by this case, as many of the other cases can do
            // nothing without one.
            if (_timelines().size() > 1)
                board.deleteTimelineAction(timeline);
            return QStringLiteral("deleteTimelineAction");
        case 22: {
            if (timeline == nullptr)
                return {};
            // Half of these tries move an event instance. The rest are split evenly between a
            // whole pattern instance and one event inside it, provided there is a pattern
            // instance; without one they all go to the pattern branch with a null instance.
            if (_coin()) {
                EventLine* line = _pick(_eventLines(timeline));
                board.changeInstanceStartTime(timeline, line, line ? _pick(line->instancesAsReference().toList()) : nullptr,
                                              _time());
                return QStringLiteral("changeInstanceStartTime of an event instance");
            }
            PatternLine* line = _pick(_patternLines(timeline));
            PatternInstance* instance = line ? _pick(line->instancesAsReference().toList()) : nullptr;
            if (_coin() || (instance == nullptr)) {
                board.changeInstanceStartTime(timeline, line, instance, _time() + 50);
                return QStringLiteral("changeInstanceStartTime of a pattern instance");
            }
            // The time here lies between -1000 and 5000, so negative starts are tried as well.
            board.changeInstanceStartTime(timeline, line, _pick(instance->eventInstancesAsReference().toList()),
                                          _time() - 1000);
            return QStringLiteral("changeInstanceStartTime of a reference-event instance");
        }
        case 23: {
            if ((event == nullptr) || event->effectsAsReference().isEmpty())
                return {};
            // Both orders are drawn from 0 to count + 1, one beyond the valid range at either end.
            // With three effects that is 0 to 4, where 0 and 4 belong to no effect.
            const int count = int(event->effectsAsReference().count());
            board.moveEffectInList(event, _number(0, count + 1), _number(0, count + 1));
            return QStringLiteral("moveEffectInList");
        }
        case 24:
        case 25: {
            // As with the effects, the range reaches one past each end: with a next order id of 9
            // the last is 8 and the draws go from 0 to 9. The ids drawn may be those of events,
            // patterns or reference events.
            const int last = int(board.nextOrderId()) - 1;
            board.moveTimelineItemInList(_number(0, last + 1), _number(0, last + 1));
            return QStringLiteral("moveTimelineItemInList");
        }
        case 26:
            // With 21 possible names, a new name will at times be the one the event has or one
            // that another event uses.
            board.renameEvent(event, QStringLiteral("E%1").arg(_number(0, 20)));
            return QStringLiteral("renameEvent");
        case 27:
            board.renamePattern(pattern, QStringLiteral("P%1").arg(_number(0, 20)));
            return QStringLiteral("renamePattern");
        case 28:
            board.renameTimeline(timeline, QStringLiteral("T%1").arg(_number(0, 3)));
            return QStringLiteral("renameTimeline");
        case 29:
            if (event != nullptr)
                board.updateTriggeringTemporality(event, Temporality::Value(_number(0, 2)));
            return QStringLiteral("updateTriggeringTemporality");
        case 30:
            // From 0 to 4000 in steps of 500, with zero included.
            if (event != nullptr)
                board.updateTriggeringDuration(event, 500 * _number(0, 8));
            return QStringLiteral("updateTriggeringDuration");
        case 31:
            if (event != nullptr)
                board.updateTriggeringRandom(event, _coin());
            return QStringLiteral("updateTriggeringRandom");
        case 32:
            if (event != nullptr)
                board.updateTriggeringRandomMin(event, 50 * _number(0, 10));
            return QStringLiteral("updateTriggeringRandomMin");
        case 33:
            if (event != nullptr)
                board.updateTriggeringRandomMax(event, 50 * _number(0, 10));
            return QStringLiteral("updateTriggeringRandomMax");
        case 34:
            if (event != nullptr)
                board.updateTriggeringRepeat(event, _coin());
            return QStringLiteral("updateTriggeringRepeat");
        case 35:
            if (event != nullptr)
                board.updateTriggeringRepeatInterval(event, 100 * _number(0, 5));
            return QStringLiteral("updateTriggeringRepeatInterval");
        case 36: {
            if (event == nullptr)
                return {};
            SystemViewClassInstance* agent = _agent();
            if (_coin()) {
                // The condition is null if the event has none of this class. The agent is always
                // one of the two in the view.
                board.updateAgentCondition(event, _pickOf<AgentCondition>(event->conditionsAsReference()), agent, _coin());
                return QStringLiteral("updateAgentCondition");
            }
            // The output is looked up on the same agent that is passed before it, so the two
            // arguments always belong together.
            board.updateValueCondition(event, _pickOf<ValueCondition>(event->conditionsAsReference()), agent,
                                       _io(agent, SystemViewIOSubType::OUTPUT, "out"),
                                       Operator::Value(_number(0, 5)), _number(0, 9));
            return QStringLiteral("updateValueCondition");
        }
        case 37: {
            if (event == nullptr)
                return {};
            SystemViewClassInstance* agent = _agent();
            if (_coin()) {
                board.updateAgentOnOffEffect(event, _pickOf<AgentOnOffEffect>(event->effectsAsReference()), agent, _coin());
                return QStringLiteral("updateAgentOnOffEffect");
            }
            board.updateIOPEffect(event, _pickOf<IOPEffect>(event->effectsAsReference()), agent,
                                  _io(agent, SystemViewIOSubType::INPUT, "in"), _number(0, 99));
            return QStringLiteral("updateIOPEffect");
        }
        case 38: {
            if (event == nullptr)
                return {};
            SystemViewClassInstance* agent = _agent();
            SystemViewClassInstance* other = _agent();
            // The two agents are drawn separately and may be the same one, so an agent's output
            // can be mapped to its own input.
            board.updateMappingEffect(event, _pickOf<MappingEffect>(event->effectsAsReference()), agent,
                                      _io(agent, SystemViewIOSubType::INPUT, "in"), other,
                                      _io(other, SystemViewIOSubType::OUTPUT, "out"), _coin());
            return QStringLiteral("updateMappingEffect");
        }
        default: {
            if (event == nullptr)
                return {};
            SystemViewClassInstance* agent = _agent();
            // The values in braces follow the order in which UndoAgents created the arguments, the
            // number for "count" and then the text for "label".
            board.updateServiceEffect(event, _pickOf<ServiceEffect>(event->effectsAsReference()), agent,
                                      agent->getSystemViewService(QStringLiteral("reset")),
                                      {_number(0, 9), QStringLiteral("L%1").arg(_number(0, 9))});
            return QStringLiteral("updateServiceEffect");
        }
        }
    }

    QRandomGenerator _random;
    const UndoAgents& _agents;
};

// Events A to E, the pattern P of A and C, two timelines with instances of both.
const char* const s_undoRandomBoard = R"({
    "events": [{"name": "A", "orderId": 1}, {"name": "B", "orderId": 2}, {"name": "C", "orderId": 3},
               {"name": "D", "orderId": 7, "triggering": {"temporality": "DURATION", "duration": 3000,
                                                          "repeat": true, "repeatInterval": 500}},
               {"name": "E", "orderId": 8}],
    "patterns": [{"name": "P", "orderId": 4, "masterPattern": [
        {"refId": 1, "startTime": 0}, {"refId": 3, "startTime": 300}, {"refId": 1, "startTime": 900}]}],
    "timelines": [
        {"name": "T", "order": 0,
         "eventInstances": [{"refId": 1, "startTime": 0}, {"refId": 2, "startTime": 1000}, {"refId": 3, "startTime": 1500},
                            {"refId": 7, "startTime": 2000}, {"refId": 8, "startTime": 2500}],
         "patternInstances": [{"refId": 4, "startTime": 3000, "eventInstances": [
             {"refId": 1, "startTime": 3000}, {"refId": 3, "startTime": 3300}, {"refId": 1, "startTime": 3900}]}]},
        {"name": "U", "order": 1, "eventInstances": [{"refId": 3, "startTime": 400}]}]})";

} // namespace

// QtTest runs the private slots in the order declared here, with the two case functions around
// them all. A slot whose name ends in _data fills the table for the slot it is named after, which
// then runs once per row.
class TstTimelineUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void undoGivesBackTheDocument_data();
    void undoGivesBackTheDocument();
    void deletedReferenceEventStaysDeletedInTheFile();
    void randomEditsUndoneAndRedoneWhole_data();
    void randomEditsUndoneAndRedoneWhole();
};

void TstTimelineUndo::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelineundo"));
    // The plugins are started once for the whole program, so every row works with the same loaded
    // set.
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}

void TstTimelineUndo::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TstTimelineUndo::undoGivesBackTheDocument_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("edit");
    // The number of commands the edit must push: 1 for an edit that is carried out, 0 for one the
    // board has to refuse.
    QTest::addColumn<int>("pushed");

    const QString rows = QString::fromLatin1(s_undoRowsBoard);
    const QString pattern = QString::fromLatin1(s_undoPatternBoard);
    // E2 dragged below E6: P and its reference events move up one place, E2 takes 6.
    const QStringList e2BelowE6{QStringLiteral("move 2 6")};
    // The move also takes E6 from 6 to 5. The order is then E1 1, P 2, its reference events 3 and
    // 4, E6 5, E2 6, E7 7, E8 8, so E2 now stands below the pattern that uses it.
    QTest::newRow("pattern deleted after its event moved below it") << rows << e2BelowE6 << "deletePattern P" << 1;
    QTest::newRow("pattern deleted, events after it") << pattern << QStringList() << "deletePattern P" << 1;
    // The preparing step leaves E5 as the pattern's one event, so the undo must bring back this
    // reduced pattern and not the one that was loaded.
    QTest::newRow("pattern deleted after a reference was deleted")
        << pattern << QStringList({QStringLiteral("deleteReference P E1")}) << "deletePattern P" << 1;
    QTest::newRow("first reference event deleted") << pattern << QStringList() << "deleteReference P E1" << 1;
    QTest::newRow("second reference event deleted") << pattern << QStringList() << "deleteReference P E5" << 1;
    QTest::newRow("reference event deleted after its event moved")
        << rows << e2BelowE6 << "deleteReference P E2" << 1;
    // After the preparing move E2 has 6, and this sends it back to 2, which pushes P and its
    // reference events down again.
    QTest::newRow("event moved back above its pattern") << rows << e2BelowE6 << "move 6 2" << 1;
    // Here 2 is the pattern, not E2. Its two reference events go with it, past E6, E2, E7 and E8.
    QTest::newRow("pattern moved down over events") << rows << e2BelowE6 << "move 2 8" << 1;
    QTest::newRow("event of a pattern deleted") << rows << e2BelowE6 << "deleteEvent E2" << 1;
    // Without E1 the pattern has E2 alone, so deleting the event takes away the last thing the
    // pattern holds. It still has to be one command.
    QTest::newRow("only event of a pattern deleted")
        << rows << QStringList({QStringLiteral("deleteReference P E1")}) << "deleteEvent E2" << 1;
    QTest::newRow("first effect deleted") << rows << QStringList() << "deleteEffect E1 1" << 1;
    QTest::newRow("effect moved to the end") << rows << QStringList() << "moveEffect E1 1 3" << 1;
    // E1's effects have the orders 1 to 3, so neither 0 here nor 5 in the next row names one. Both
    // moves must be refused without a command.
    QTest::newRow("effect moved from an order none has") << rows << QStringList() << "moveEffect E1 0 1" << 0;
    QTest::newRow("effect moved to an order none has") << rows << QStringList() << "moveEffect E1 1 5" << 0;
    // The highest order id on this board is 8.
    QTest::newRow("item moved to an order id none has") << rows << QStringList() << "move 1 9" << 0;
}

void TstTimelineUndo::undoGivesBackTheDocument()
{
    QFETCH(QString, board);
    QFETCH(QStringList, before);
    QFETCH(QString, edit);
    QFETCH(int, pushed);

    TimelineEditingFixture fixture;
    QVERIFY(fixture.load(board.toUtf8().constData()));
    for (const QString& step : std::as_const(before))
        s_undoRunStep(step);
    // The preparing steps were pushed too. Clearing them makes the count below that of the edit
    // alone, and makes the prepared board the state the undo has to reach.
    fixture.stack().clear();
    const QByteArray start = s_undoDocument();
    const QStringList startItems = fixture.itemsInOrder();

    s_undoRunStep(edit);
    // One user action has to be one command, even where it removes a pattern together with its
    // reference events and instances.
    QCOMPARE(fixture.stack().count(), pushed);
    QVERIFY(fixture.linesMatchItems());
    const QByteArray end = s_undoDocument();
    const QStringList endItems = fixture.itemsInOrder();
    // A refused edit must also have left the data untouched, and with nothing on the stack there
    // is nothing to undo.
    if (pushed == 0) {
        QVERIFY2(end == start, s_undoFirstDifference(start, end).constData());
        return;
    }
    // The second round undoes and redoes on a board that the first round has already rebuilt. A
    // command that works once but holds on to something replaced in the meantime would fail here.
    for (int round = 0; round < 2; ++round) {
        fixture.stack().undo();
        const QByteArray undone = s_undoDocument();
        QVERIFY2(undone == start, s_undoFirstDifference(start, undone).constData());
        // The items are the same objects' names at the same places, the lines theirs.
        QCOMPARE(fixture.itemsInOrder(), startItems);
        QVERIFY(fixture.linesMatchItems());
        fixture.stack().redo();
        const QByteArray redone = s_undoDocument();
        QVERIFY2(redone == end, s_undoFirstDifference(end, redone).constData());
        QCOMPARE(fixture.itemsInOrder(), endItems);
    }
}

void TstTimelineUndo::deletedReferenceEventStaysDeletedInTheFile()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_undoPatternBoard));
    board.deleteReferenceEvent(s_undoReference(QStringLiteral("P"), QStringLiteral("E1")));
    // The export is taken before the second load below, so that what is read back is the board as
    // the edit left it.
    const QJsonObject written = board.exportToJson();
    const QByteArray document = s_undoDocument();
    const QStringList items = fixture.itemsInOrder();
    // Only the reference event is gone: E1 itself stays at 1, and everything behind the removed
    // row has moved up, E5 from 5 to 4, for example.
    QCOMPARE(items, QStringList({"1:E1", "2:=P", "3:P>E5", "4:E5", "5:E6", "6:E7"}));
    // Read again, the pattern is the one the edit left: E1 does not come back into it, and
    // its instances start with their first remaining run.
    QVERIFY(fixture.load(QJsonDocument(written).toJson().constData()));
    QCOMPARE(fixture.itemsInOrder(), items);
    QCOMPARE(s_undoDocument(), document);
    // The pattern and its line are looked up after the second load, so these are the objects read
    // from the written data.
    PatternLine* line = board.getTimeline(0)->getPatternLine(s_undoPattern(QStringLiteral("P")));
    QList<qint64> starts;
    for (PatternInstance* instance : line->instancesAsReference())
        starts.append(instance->startTime());
    // E5 runs 1000 after the start of the pattern. With E1 gone, the instances once placed at 2000
    // and 5000 start at 3000 and 6000.
    QCOMPARE(starts, QList<qint64>({3000, 6000}));
}

void TstTimelineUndo::randomEditsUndoneAndRedoneWhole_data()
{
    QTest::addColumn<quint32>("seed");
    // One row per seed, with the seed in the row's name, so a failing sequence can be run by
    // itself.
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TstTimelineUndo::randomEditsUndoneAndRedoneWhole()
{
    QFETCH(quint32, seed);
    constexpr int edits = 200;
    // Declared before the fixture so that it is destroyed after it: the instances added to the
    // fixture's view point to the class type held in here.
    UndoAgents agents;
    TimelineEditingFixture fixture;
    // For a QUndoStack, 0 means no limit, and the limit can be set only while the stack is empty,
    // hence before the load. With a limit, old commands would drop off, the count would stop
    // growing, and the editor could no longer tell that an edit was pushed.
    fixture.stack().setUndoLimit(0);
    agents.addTo(fixture.view);
    QVERIFY(fixture.load(s_undoRandomBoard));
    // Rows reordered first, as a user drags them: the pattern above B, E above the pattern.
    fixture.board().moveTimelineItemInList(4, 2);
    // The first move gives A 1, P 2, its reference events 3 and 4, B 5, C 6, D 7, E 8. This one
    // takes E from 8 to 2 and shifts the others down by one. The pattern runs A twice but has a
    // single reference event for it, so it takes up three rows and not four.
    fixture.board().moveTimelineItemInList(8, 2);
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:E", "3:=P", "4:P>A", "5:P>C", "6:B", "7:C", "8:D"}));
    // The two moves are dropped from the stack, so undoing everything ends at the reordered board.
    fixture.stack().clear();

    UndoEditor editor(seed, agents);
    // Holds one document more than there are edits: entry i is the board before edit i, entry i +
    // 1 the board after it.
    QList<QByteArray> documents{s_undoDocument()};
    QStringList names;
    for (int index = 0; index < edits; ++index) {
        names.append(editor.edit());
        // Checked after every edit, so that lines out of step with the items are blamed on the
        // edit that caused it and not on a later one.
        QVERIFY2(fixture.linesMatchItems(), qPrintable(QStringLiteral("after edit %1, %2").arg(index).arg(names.constLast())));
        documents.append(s_undoDocument());
    }
    // Every call of edit() pushes at least one command, so a total equal to the number of calls
    // proves that none pushed more. The loops below rely on this, as they take one undo or redo
    // for one edit.
    QCOMPARE(fixture.stack().count(), edits);

    // Going backwards, undoing edit i must give entry i. For the last edit, 199, that is the
    // document kept after edit 198.
    for (int index = edits - 1; index >= 0; --index) {
        fixture.stack().undo();
        const QByteArray undone = s_undoDocument();
        if (undone != documents.at(index))
            QFAIL(qPrintable(QStringLiteral("Undoing edit %1 (%2) of seed %3 differs at %4")
                                 .arg(index)
                                 .arg(names.at(index))
                                 .arg(seed)
                                 .arg(QString::fromUtf8(s_undoFirstDifference(documents.at(index), undone)))));
    }
    // The stack is fully undone here, so the redos replay the edits from the first one, and
    // redoing edit i must give entry i + 1.
    for (int index = 0; index < edits; ++index) {
        fixture.stack().redo();
        const QByteArray redone = s_undoDocument();
        if (redone != documents.at(index + 1))
            QFAIL(qPrintable(QStringLiteral("Redoing edit %1 (%2) of seed %3 differs at %4")
                                 .arg(index)
                                 .arg(names.at(index))
                                 .arg(seed)
                                 .arg(QString::fromUtf8(s_undoFirstDifference(documents.at(index + 1), redone)))));
    }
    // The documents hold the exported data and not the match between lines and items, so that is
    // checked once more after the full replay.
    QVERIFY(fixture.linesMatchItems());
}

QTEST_MAIN(TstTimelineUndo)
#include "tst_timelineundo.moc"
