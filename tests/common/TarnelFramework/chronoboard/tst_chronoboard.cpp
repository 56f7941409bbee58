// The model of the events timeline: its order ids and generated names, its lookups,
// the timeline data of the system file read and written back, what the reader drops,
// the re-resolution of effects and conditions against the current view and the agent
// list of the editors.

#include <functional>
#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/mappingeffect.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/chronoboard/timeformatutils.h>
#include <TarnelFramework/chronoboard/valuecondition.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/systemviewtestinstances.h"

namespace {

// An open document whose current view holds the agents "A" and "B" of a class with
// the inputs "in" (INTEGER) and "blob" (DATA), the output "out" (INTEGER) and the
// service "reset" (an INTEGER argument "count"), and the non-agent "note".
struct ChronoboardFixture
{
    // The undo stack is emptied first because it is a process-wide singleton and may still hold
    // commands from an earlier test. The class receives its inputs, output and service before the
    // first instance is made from it, and the new document must be set on the handler before its
    // current view can be asked for.
    ChronoboardFixture()
    {
        UndoRedo::instance().clear();
        type.addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
        type.addIO(IOType::INPUT, QStringLiteral("blob"), IOValueType::DATA);
        type.addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER);
        Service* reset = type.addService(QStringLiteral("reset"));
        reset->createArgument(IOValueType::INTEGER, QStringLiteral("count"), -1);
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.setdocument(handler.createEmptySystemDocument());
        view = handler.document()->currentSystemView();
        // The creation order B, note, A is deliberately not alphabetical: agentList() expects A
        // before B, which an untouched insertion order would not give, and expects the non-agent
        // to be left out.
        b = make(QStringLiteral("B"));
        make(QStringLiteral("note"), false);
        a = make(QStringLiteral("A"));
    }
    // The undo stack and the current document outlive the fixture, so both are emptied here for
    // the next test. The destructor body runs before the members are destroyed, so the class the
    // instances point to still exists while the document goes away.
    ~ChronoboardFixture()
    {
        UndoRedo::instance().clear();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }
    // Adds an instance of the fixture's class to the current view. The name and the agent flag are
    // set before the instance joins the view. The returned pointer is for looking at only: the
    // fixture never deletes it.
    SystemViewClassInstance* make(const QString& name, bool isAgent = true)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(name);
        instance->setisAgent(isAgent);
        view->addInstance(instance);
        return instance;
    }

    // Each instance is built with the address of this member, so it has to live at least as long
    // as the document that holds the instances.
    TestClassType type{QStringLiteral("Valve")};
    // This pointer and the two below refer to objects of the current document and must not be used
    // once the destructor has cleared it.
    SystemView* view = nullptr;
    SystemViewClassInstance* a = nullptr;
    SystemViewClassInstance* b = nullptr;
};

// Parses a literal of this file. Malformed text ends the whole test program through qFatal, since
// a typo in the input would otherwise look like a reading error of the board. Valid JSON whose
// root is no object gives an empty object.
QJsonObject s_chronoboardJson(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("Bad JSON in the test: %s", qPrintable(error.errorString()));
    return document.object();
}

// Makes two objects comparable as text. QJsonObject keeps its keys sorted, so the order in which
// members were inserted has no influence, and the indented form lets a failed comparison show the
// text that differs.
QByteArray s_chronoboardText(const QJsonObject& json)
{
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}

// The re-resolution the events-timeline view runs once a loaded document is ready.
void s_chronoboardResolveAll(Chronoboard& board)
{
    // Reading leaves effects and conditions with the names found in the file; the pointers to
    // agents, inputs, outputs and services are looked up here. It therefore has to run after
    // loadFrom() and, for agents to be found, while a document with a view is set.
    for (Event* event : board.eventsAsReference()) {
        for (Effect* effect : event->effectsAsReference())
            board.updateEffectReferences(effect);
        for (Condition* condition : event->conditionsAsReference())
            board.updateConditionsReferences(condition);
    }
    for (Pattern* pattern : board.patternsAsReference()) {
        board.updatePatternReferences(pattern);
        board.updateReferenceEventLinesReferences(pattern);
    }
}

// Collects the ids in a fixed order: all events, then each pattern directly followed by its own
// reference events. With two events and one pattern of two reference events, {1, 2, 3, 4, 5} reads
// as events 1 and 2, pattern 3, reference events 4 and 5.
QList<qint64> s_chronoboardOrderIds(Chronoboard& board)
{
    QList<qint64> ids;
    for (Event* event : board.eventsAsReference())
        ids.append(event->orderId());
    for (Pattern* pattern : board.patternsAsReference()) {
        ids.append(pattern->orderId());
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
            ids.append(referenceEvent->orderId());
    }
    return ids;
}

// Events 1, 2 and 3 (E1 and E2 in the pattern 4, whose reference events are 5 and 6),
// a timeline "Main" with instances of E1, E3 and the pattern, and a timeline "Night"
// with one instance of E2. As written: keys in ascending order.
const char* const s_chronoboardModel = R"({
    "events": [
        {"conditions": [], "name": "Open", "orderId": 1,
         "effects": [{"agent": "A", "io": "blob", "ioValueType": "DATA", "order": 1, "type": "IOP", "value": "Cgs="}],
         "triggering": {"duration": 0, "random": false, "randomMax": 0, "randomMin": 0, "repeat": false,
                        "repeatInterval": 0, "temporality": "IMMEDIATE"}},
        {"conditions": [], "name": "Reset", "orderId": 2,
         "effects": [{"agent": "A", "arguments": [{"name": "count", "value": "7"}], "order": 1, "service": "reset",
                      "type": "SERVICE"}],
         "triggering": {"duration": 3000, "random": false, "randomMax": 0, "randomMin": 0, "repeat": true,
                        "repeatInterval": 500, "temporality": "DURATION"}},
        {"name": "Check", "orderId": 3,
         "conditions": [{"agent": "B", "operator": "GREATER", "order": 1, "output": "out",
                         "outputValueType": "INTEGER", "type": "VALUE", "value": 3}],
         "effects": [{"agent": "B", "io": "in", "ioValueType": "INTEGER", "order": 1, "type": "IOP", "value": 5}],
         "triggering": {"duration": 0, "random": false, "randomMax": 0, "randomMin": 0, "repeat": false,
                        "repeatInterval": 0, "temporality": "IMMEDIATE"}}
    ],
    "patterns": [
        {"masterPattern": [{"refId": 1, "startTime": 0}, {"refId": 2, "startTime": 1500}],
         "name": "Start-up", "orderId": 4}
    ],
    "timelines": [
        {"eventInstances": [{"refId": 1, "startTime": 1000}, {"refId": 3, "startTime": 2000},
                            {"refId": 3, "startTime": 9000}],
         "name": "Main", "order": 0,
         "patternInstances": [{"eventInstances": [{"refId": 1, "startTime": 5000}, {"refId": 2, "startTime": 6500}],
                               "refId": 4, "startTime": 5000}]},
        {"eventInstances": [{"refId": 2, "startTime": 0}], "name": "Night", "order": 3, "patternInstances": []}
    ]
})";

} // namespace

// Qt Test calls the private slots in the order of their declaration. Each slot builds its own
// board, but the document handler and the undo stack are shared by the whole process, so a slot
// that needs agents creates a ChronoboardFixture and one that needs their absence clears the
// document itself.
class TstChronoboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void orderIds();
    void generatedNames();
    void lookups();

    void roundTrip();
    void readingDropsUnknownInstances();
    void emptyRootObject();
    // Qt Test pairs this slot with boundedReading() by the _data suffix: it fills the table once,
    // then the test runs once per row.
    void boundedReading_data();
    void boundedReading();

    void resolutionAgainstTheCurrentView();
    void resolutionWithoutAView();
    void agentList();
};

void TstChronoboard::initTestCase()
{
    // QSettings objects created without arguments take their storage location from these two
    // names, so the test gets a location of its own instead of sharing that of the application.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_chronoboard"));
}

// Checks the numbering shared by events, patterns and reference events, then the separate
// numbering of timelines, and last the upper end of the id range and the reset by clear().
void TstChronoboard::orderIds()
{
    Chronoboard board;
    // A board that was just constructed answers 0; clearing it or recomputing the maximum of an
    // empty board makes 1 the first id.
    QCOMPARE(board.nextOrderId(), 0);
    board.clear();
    QCOMPARE(board.nextOrderId(), 1);
    board._recomputeMaxOrderId();
    QCOMPARE(board.nextOrderId(), 1);

    QList<JsonDocumentError> errors;
    board.loadFrom(s_chronoboardJson(R"({"events": [{"orderId": 1}, {"orderId": 2}],
        "patterns": [{"orderId": 3, "masterPattern": [{"refId": 1}, {"refId": 2, "startTime": 10}, {"refId": 1}]}]})"),
                   errors);
    QVERIFY(errors.isEmpty());
    // The file numbers events and patterns only. The reference events get the ids after the
    // pattern: 4 for event 1 and 5 for event 2. The third row names event 1 again and shares its
    // reference event, hence two of them for three rows.
    QCOMPARE(s_chronoboardOrderIds(board), QList<qint64>({1, 2, 3, 4, 5}));
    QCOMPARE(board.referenceEventsAsReference().count(), 2);
    QCOMPARE(board.nextOrderId(), 6);

    // A gap at 2 moves the second event, the pattern and its reference events; closing
    // it after 1 puts everything back.
    board._moveEventsAndPatternsDownFrom(2);
    // The start of the move is inclusive: 2 becomes 3 and everything after it goes up by one,
    // while 1 lies below the start and stays.
    QCOMPARE(s_chronoboardOrderIds(board), QList<qint64>({1, 3, 4, 5, 6}));
    // Here the start is exclusive: ids above 1 go down by one and 1 itself stays, so {1, 3, 4, 5,
    // 6} becomes {1, 2, 3, 4, 5} again.
    board._moveEventsAndPatternsUpFrom(1);
    QCOMPARE(s_chronoboardOrderIds(board), QList<qint64>({1, 2, 3, 4, 5}));
    // Reference events follow their pattern, not their own number.
    board._moveEventsAndPatternsDownFrom(4);
    // Pattern 3 lies below the start 4, so its reference events keep 4 and 5 although their own
    // numbers reach the start.
    QCOMPARE(s_chronoboardOrderIds(board), QList<qint64>({1, 2, 3, 4, 5}));

    // Timelines are numbered apart from the events and patterns: the first free id is 0 although
    // ids 1 to 5 are taken on the board.
    QCOMPARE(board._nextAvailableTimelineId(), 0);
    board.timelinesAsReference().append(new Timeline(QStringLiteral("T0"), 0, &board));
    QCOMPARE(board._nextAvailableTimelineId(), 1);
    board.timelinesAsReference().append(new Timeline(QStringLiteral("T4"), 4, &board));
    // The next id is one above the largest in use, not the first gap: with 0 and 4 taken the
    // answer is 5, not 1.
    QCOMPARE(board._nextAvailableTimelineId(), 5);

    // The largest order id a file can hold has no successor: it is kept rather than wrapped.
    board.eventsAsReference().append(new Event(QStringLiteral("last"), std::numeric_limits<qint64>::max(), nullptr, &board));
    // The event was appended straight to the list, so the maximum is recomputed explicitly before
    // the next id is asked for.
    board._recomputeMaxOrderId();
    // Adding one to the maximum would overflow a signed integer, which is undefined in C++.
    QCOMPARE(board.nextOrderId(), std::numeric_limits<qint64>::max());

    board.clear();
    QCOMPARE(board.nextOrderId(), 1);
    QCOMPARE(board.eventsAsReference().count(), 0);
    QCOMPARE(board.patternsAsReference().count(), 0);
    QCOMPARE(board.referenceEventsAsReference().count(), 0);
    QCOMPARE(board.timelinesAsReference().count(), 0);
}

// Both generators try the plain name first and then the suffixes (1), (2) and so on until one is
// free. Each looks only at names of its own kind.
void TstChronoboard::generatedNames()
{
    Chronoboard board;
    QCOMPARE(board._computeAvailableNewPatternName(), QStringLiteral("New pattern"));
    board.patternsAsReference().append(new Pattern(QStringLiteral("New pattern"), 1, &board));
    // This near twin differs in case only. It does not raise the suffix: the result below is still
    // (1), so the number is the first free one and not a count of similar names.
    board.patternsAsReference().append(new Pattern(QStringLiteral("new pattern"), 2, &board));
    // Events and timelines do not take pattern names.
    board.eventsAsReference().append(new Event(QStringLiteral("New pattern (1)"), 3, nullptr, &board));
    board.timelinesAsReference().append(new Timeline(QStringLiteral("New pattern (1)"), 0, &board));
    QCOMPARE(board._computeAvailableNewPatternName(), QStringLiteral("New pattern (1)"));
    board.patternsAsReference().append(new Pattern(QStringLiteral("New pattern (1)"), 4, &board));
    QCOMPARE(board._computeAvailableNewPatternName(), QStringLiteral("New pattern (2)"));

    QCOMPARE(board._computeTimelineDuplicateName(QStringLiteral("Plant")), QStringLiteral("Copy of Plant"));
    board.timelinesAsReference().append(new Timeline(QStringLiteral("Copy of Plant"), 1, &board));
    QCOMPARE(board._computeTimelineDuplicateName(QStringLiteral("Plant")), QStringLiteral("Copy of Plant (1)"));
    board.timelinesAsReference().append(new Timeline(QStringLiteral("Copy of Plant (1)"), 2, &board));
    // A pattern with the wanted name does not take it from a timeline, so (2) remains available
    // below.
    board.patternsAsReference().append(new Pattern(QStringLiteral("Copy of Plant (2)"), 5, &board));
    QCOMPARE(board._computeTimelineDuplicateName(QStringLiteral("Plant")), QStringLiteral("Copy of Plant (2)"));
    // Names are compared with their case: "Copy of Plant" exists, yet "Copy of plant" counts as
    // free and needs no suffix.
    QCOMPARE(board._computeTimelineDuplicateName(QStringLiteral("plant")), QStringLiteral("Copy of plant"));
    QCOMPARE(Chronoboard::DEFAULT_TIMELINE_NAME, QStringLiteral("Timeline_1"));
}

// Uses duplicate ids on purpose, for events as well as timelines, to pin down which one a lookup
// returns, and ids that exist but belong to another kind of item.
void TstChronoboard::lookups()
{
    Chronoboard board;
    QList<JsonDocumentError> errors;
    board.loadFrom(s_chronoboardJson(R"({"events": [{"name": "first", "orderId": 1}, {"name": "second", "orderId": 1},
                                                     {"name": "two", "orderId": 2}],
        "patterns": [{"orderId": 3, "masterPattern": [{"refId": 2}, {"refId": 1}]}],
        "timelines": [{"order": 7, "name": "T", "eventInstances": [{"refId": 2, "startTime": 100}]},
                      {"order": 7, "name": "second T"}]})"),
                   errors);
    s_chronoboardResolveAll(board);
    // Two events carry the id 1; the one that comes first in the file is returned.
    QCOMPARE(board.getEvent(1)->name(), QStringLiteral("first"));
    // The id 4 is in use, but by a reference event. A lookup searches its own kind only, so
    // getEvent() does not find it.
    QCOMPARE(board.getEvent(4), nullptr);
    Pattern* pattern = board.getPattern(3);
    QVERIFY(pattern != nullptr);
    QCOMPARE(board.getPattern(1), nullptr);
    // Reference events are numbered in the order of the master pattern rows, not by the id of
    // their base event: the first row names event 2 and gets 4, the second names event 1 and gets
    // 5.
    QCOMPARE(board.getReferenceEvent(4)->baseEventOrderId(), 2);
    QCOMPARE(board.getReferenceEvent(5)->baseEventOrderId(), 1);
    QCOMPARE(board.getReferenceEvent(6), nullptr);
    Event* two = board.getEvent(2);
    // The overload taking a pattern and an event finds the same object as the lookup by id, and
    // answers null for a null pattern.
    QCOMPARE(board.getReferenceEvent(pattern, two), board.getReferenceEvent(4));
    QCOMPARE(board.getReferenceEvent(nullptr, two), nullptr);
    Timeline* timeline = board.getTimeline(7);
    QCOMPARE(timeline->name(), QStringLiteral("T"));
    // The argument is the order written in the file, not a position in the list: both timelines
    // have the order 7, so 0 finds none.
    QCOMPARE(board.getTimeline(0), nullptr);

    EventLine* line = board.getEventLine(timeline, 2);
    QVERIFY(line != nullptr);
    QCOMPARE(line->baseEvent(), two);
    // The id 3 belongs to the pattern, whose line is not an event line.
    QCOMPARE(board.getEventLine(timeline, 3), nullptr);
    QCOMPARE(board.getEventLine(nullptr, 2), nullptr);
    ReferenceEventLine* referenceLine = board.getReferenceEventLine(timeline, 5);
    QVERIFY(referenceLine != nullptr);
    QCOMPARE(referenceLine->referenceEvent(), board.getReferenceEvent(5));
    // Reference lines are found by the id of the reference event. The id 2 is that of a base
    // event, so it has no match here.
    QCOMPARE(board.getReferenceEventLine(timeline, 2), nullptr);

    // A line whose event is gone is still found by the id it kept.
    board.eventsAsReference().remove(two);
    // The event leaves the list before it is deleted, so that the board holds no dangling entry.
    // From here on the local pointer is invalid and must not be used; the line notices the
    // deletion and reports a null base event.
    delete two;
    QCOMPARE(line->baseEvent(), nullptr);
    QCOMPARE(board.getEventLine(timeline, 2), line);
}

// The decisive check is that a model read, resolved and written gives the same text, twice in a
// row. The fixture is declared before the board so that the board is destroyed first, while the
// agents it refers to still exist.
void TstChronoboard::roundTrip()
{
    ChronoboardFixture f;
    Chronoboard board;
    const QJsonObject model = s_chronoboardJson(s_chronoboardModel);
    QList<JsonDocumentError> errors;
    // An expected message must be registered before the call that logs it, and the test fails if
    // it does not appear. Each registration covers one occurrence, which is why both are repeated
    // before the second load.
    QTest::ignoreMessage(QtInfoMsg, "3 events loaded");
    QTest::ignoreMessage(QtInfoMsg, "1 patterns loaded");
    QCOMPARE(board.loadFrom(model, errors), ORV_SUCCESS);
    QVERIFY(errors.isEmpty());
    s_chronoboardResolveAll(board);

    // Resolved against the view: the DATA value is held as hexadecimal text, the
    // service argument is the definition's.
    auto* data = qobject_cast<IOPEffect*>(board.getEvent(1)->getEffect(1));
    QCOMPARE(data->instance(), f.a);
    // The file holds this value as "Cgs=". The comparison of the written text below shows that the
    // export turns the hexadecimal form back into the one used by the file.
    QCOMPARE(data->value(), QVariant(QStringLiteral("0a0b")));
    auto* service = qobject_cast<ServiceEffect*>(board.getEvent(2)->getEffect(1));
    QCOMPARE(service->systemViewService(), f.a->getSystemViewService(QStringLiteral("reset")));
    QCOMPARE(service->argumentsAsReference().toList().at(0)->argument(),
             f.a->getSystemViewService(QStringLiteral("reset"))->service()->getArgument(QStringLiteral("count")));
    auto* condition = qobject_cast<ValueCondition*>(board.getEvent(3)->getCondition(1));
    QCOMPARE(condition->instance(), f.b);
    QVERIFY(condition->output() != nullptr);

    // The export runs on resolved effects, so the agent, input and service names in the text must
    // match those read from the file.
    const QByteArray written = s_chronoboardText(board.exportToJson());
    QCOMPARE(written, s_chronoboardText(model));

    board.clear();
    // An empty board still writes its three lists, as empty arrays rather than missing members.
    QCOMPARE(board.exportToJson(), s_chronoboardJson(R"({"events": [], "patterns": [], "timelines": []})"));
    QTest::ignoreMessage(QtInfoMsg, "3 events loaded");
    QTest::ignoreMessage(QtInfoMsg, "1 patterns loaded");
    // The second load starts from the text just written, so a value that changed its form on the
    // way out would show up in the next comparison.
    board.loadFrom(QJsonDocument::fromJson(written).object(), errors);
    QVERIFY(errors.isEmpty());
    s_chronoboardResolveAll(board);
    QCOMPARE(s_chronoboardText(board.exportToJson()), written);

    // The file stores the ids 1 to 4 only; 5 and 6 are given again to the reference events on
    // reading, after the last id in the file.
    QCOMPARE(s_chronoboardOrderIds(board), QList<qint64>({1, 2, 3, 4, 5, 6}));
    QCOMPARE(board.nextOrderId(), 7);
    QCOMPARE(board.referenceEventsAsReference().count(), 2);

    // Every timeline has one line per event, per pattern and per reference event,
    // resolved as soon as it was read, whether or not it holds instances.
    QCOMPARE(board.timelinesAsReference().count(), 2);
    for (Timeline* timeline : board.timelinesAsReference()) {
        // Three event lines, one pattern line and two reference-event lines make 6. "Night" has
        // the same number although it holds a single instance.
        QCOMPARE(timeline->linesAsReference().count(), 6);
        for (Event* event : board.eventsAsReference())
            QVERIFY(timeline->getEventLine(event) != nullptr);
        PatternLine* patternLine = timeline->getPatternLine(board.getPattern(4));
        QVERIFY(patternLine != nullptr);
        QCOMPARE(patternLine->referenceEventLinesAsReference().count(), 2);
        for (ReferenceEvent* referenceEvent : board.referenceEventsAsReference())
            QVERIFY(timeline->getReferenceEventLine(referenceEvent) != nullptr);
    }
    Timeline* main = board.getTimeline(0);
    // The two instances at 2000 and 9000 share the one line of event 3.
    QCOMPARE(main->getEventLine(board.getEvent(3))->instancesAsReference().count(), 2);
    // Event 2 occurs in "Main" only through the pattern. Such an instance lies on the line of the
    // reference event, so the line of the event itself stays empty.
    QCOMPARE(main->getEventLine(board.getEvent(2))->instancesAsReference().count(), 0);
    PatternInstance* patternInstance =
        main->getPatternLine(board.getPattern(4))->instancesAsReference().toList().at(0);
    QCOMPARE(patternInstance->pattern(), board.getPattern(4));
    ReferenceEventLine* secondLine = main->getReferenceEventLine(board.getReferenceEvent(6));
    QCOMPARE(secondLine->instancesAsReference().count(), 1);
    ReferenceEventInstance* referenceInstance = secondLine->instancesAsReference().toList().at(0);
    // Start times inside a pattern instance are absolute: the pattern starts at 5000 and the
    // second row of its master pattern is offset by 1500, which gives 6500.
    QCOMPARE(referenceInstance->startTime(), 6500);
    // The line belongs to reference event 6, but its instance leads to the base event 2 and back
    // to the pattern instance it is part of.
    QCOMPARE(referenceInstance->baseEvent(), board.getEvent(2));
    QCOMPARE(referenceInstance->patternInstance(), patternInstance);
    // The argument 3 is the order of "Night", which is the second timeline in the list.
    QCOMPARE(board.getTimeline(3)->getEventLine(board.getEvent(2))->instancesAsReference().count(), 1);
}

// An instance that names an unknown event or pattern is left out while the rest of the file is
// read, and the result remains a success. The caller learns of the loss through the error list and
// the log.
void TstChronoboard::readingDropsUnknownInstances()
{
    Chronoboard board;
    QList<JsonDocumentError> errors;
    const char* const text = R"({"events": [{"orderId": 1}], "patterns": [{"orderId": 2, "masterPattern": [{"refId": 1}]}],
        "timelines": [{"name": "T", "eventInstances": [{"refId": 1, "startTime": 5}, {"refId": 42, "startTime": 10},
                                                        {"refId": 42, "startTime": 20}],
                       "patternInstances": [{"refId": 9, "startTime": 0, "eventInstances": [{"refId": 1}]},
                                            {"refId": 2, "startTime": 30}]}]})";
    // The text must match the logged one exactly, including the space before the full stop. The
    // same line is registered twice because two instances name event 42.
    QTest::ignoreMessage(QtWarningMsg, "An event instance references an unknown event with ID 42 . The instance will be dropped.");
    QTest::ignoreMessage(QtWarningMsg, "An event instance references an unknown event with ID 42 . The instance will be dropped.");
    QTest::ignoreMessage(QtWarningMsg,
                         "An pattern instance references an unknown pattern with ID 9 . The instance will be dropped.");
    QCOMPARE(board.loadFrom(s_chronoboardJson(text), errors), ORV_SUCCESS);

    // One error per dropped instance, so that the loader shows them and marks the
    // document changed.
    QCOMPARE(errors.count(), 3);
    QCOMPARE(errors.at(0).message,
             QStringLiteral("timelines[0].eventInstances[1] references the unknown event 42: the instance was dropped"));
    // The index is the position in the array of the file: the third entry is reported as [2]
    // although the entry before it was dropped too.
    QCOMPARE(errors.at(1).message,
             QStringLiteral("timelines[0].eventInstances[2] references the unknown event 42: the instance was dropped"));
    QCOMPARE(errors.at(2).message,
             QStringLiteral("timelines[0].patternInstances[0] references the unknown pattern 9: the instance was dropped"));

    const QJsonObject timeline = board.exportToJson().value(Chronoboard::JSON_KEY_TIMELINES).toArray().at(0).toObject();
    // Only the instance of event 1 is written back; the dropped ones leave no trace in the export.
    QCOMPARE(timeline.value(QStringLiteral("eventInstances")).toArray(),
             QJsonArray({QJsonObject{{QStringLiteral("refId"), 1}, {QStringLiteral("startTime"), 5}}}));
    const QJsonArray patternInstances = timeline.value(QStringLiteral("patternInstances")).toArray();
    // The instance of pattern 9 goes together with the event instance nested in it, although that
    // one names the existing event 1. The instance of pattern 2 is kept even though it lists no
    // event instances.
    QCOMPARE(patternInstances.count(), 1);
    QCOMPARE(patternInstances.at(0).toObject().value(QStringLiteral("startTime")), QJsonValue(30));
    // The timeline has no "order" member and is found under 0. Its 3 lines are those of event 1,
    // pattern 2 and the reference event of that pattern; the unknown ids 42 and 9 create none.
    QCOMPARE(board.getTimeline(0)->linesAsReference().count(), 3);
}

// Reading is lenient about missing and ill-typed members: they become empty lists or default
// values and are not reported as errors.
void TstChronoboard::emptyRootObject()
{
    Chronoboard board;
    QList<JsonDocumentError> errors;
    // The board starts with content, so that the loads below have to replace it and not merely add
    // nothing.
    board.loadFrom(s_chronoboardJson(R"({"events": [{"orderId": 1}], "timelines": [{}]})"), errors);
    QCOMPARE(board.timelinesAsReference().count(), 1);

    // Ill-typed members read as empty lists; a timeline that is no object is an empty one.
    for (const char* text : {"{}", R"({"events": 3, "patterns": "x", "timelines": null})"}) {
        board.loadFrom(s_chronoboardJson(text), errors);
        QCOMPARE(board.eventsAsReference().count(), 0);
        QCOMPARE(board.patternsAsReference().count(), 0);
        QCOMPARE(board.referenceEventsAsReference().count(), 0);
        QCOMPARE(board.timelinesAsReference().count(), 0);
        QCOMPARE(board.nextOrderId(), 1);
    }
    board.loadFrom(s_chronoboardJson(R"({"timelines": [7]})"), errors);
    QCOMPARE(board.timelinesAsReference().count(), 1);
    // The number 7 is read like an empty object, which gives a timeline with an empty name and the
    // order 0.
    QCOMPARE(board.getTimeline(0)->name(), QString());
    QVERIFY(errors.isEmpty());

    // With a timeline, the default one is not created.
    board.createDefaultTimelineIfNeeded();
    QCOMPARE(board.timelinesAsReference().count(), 1);
    // Nothing was created, so no undo command was pushed. The stack belongs to the process and is
    // not cleared in this slot, so the count also relies on earlier tests leaving it empty, as the
    // fixture does.
    QCOMPARE(UndoRedo::instance().count(), 0);
}

// Each failing row goes past a limit in a different place, to show that the total is counted
// across the whole file. The column "bound" holds the word expected in the error; an empty one
// marks a row that must load.
void TstChronoboard::boundedReading_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("bound");

    // @p count objects made by @p make.
    const auto many = [](int count, const std::function<QJsonObject(int)>& make) {
        QJsonArray array;
        for (int index = 0; index < count; ++index)
            array.append(make(index));
        return array;
    };
    const QJsonArray oneEvent{QJsonObject{{"name", "E"}, {"orderId", 1}}};
    // One more than the limit. With the 100000 named in the expected message this is 100001, and
    // half of it, rounded down, is 50000.
    const int over = int(Chronoboard::MAXIMUM_INSTANCES) + 1;
    // Serves both as an instance and as a master pattern row, since the two have the same members.
    // Every object names the id 1 and differs only in its time.
    const auto instanceAt = [](int time) { return QJsonObject{{"refId", 1}, {"startTime", time}}; };

    // The timelines hold 50000 and 50001 instances. Neither is over the limit alone; their sum of
    // 100001 is.
    QTest::newRow("instances on two timelines")
        << QJsonObject{{"events", oneEvent},
                       {"timelines", QJsonArray{QJsonObject{{"order", 0}, {"eventInstances", many(over / 2, instanceAt)}},
                                                QJsonObject{{"order", 1}, {"eventInstances", many(over / 2 + 1, instanceAt)}}}}}
        << "instances";
    // A single pattern instance is enough to go over: the event instances nested in it count like
    // those placed directly on a timeline.
    QTest::newRow("reference-event instances of one pattern instance")
        << QJsonObject{{"events", oneEvent},
                       {"patterns", QJsonArray{QJsonObject{{"orderId", 2}, {"masterPattern", QJsonArray{instanceAt(0)}}}}},
                       {"timelines", QJsonArray{QJsonObject{{"patternInstances", QJsonArray{QJsonObject{
                                                    {"refId", 2}, {"eventInstances", many(over, instanceAt)}}}}}}}}
        << "instances";
    // The file has only 2 events and 50000 timelines, but each timeline gets a line per event,
    // 100000 in all. What counts is therefore what reading would create, not just the objects
    // found in the file.
    QTest::newRow("lines of many timelines")
        << QJsonObject{{"events", QJsonArray{QJsonObject{{"orderId", 1}}, QJsonObject{{"orderId", 2}}}},
                       {"timelines", many(over / 2, [](int index) { return QJsonObject{{"order", index}}; })}}
        << "items";
    // The arguments are empty objects and the effect names neither agent nor service; they count
    // all the same.
    QTest::newRow("arguments of a service effect")
        << QJsonObject{{"events", QJsonArray{QJsonObject{
                           {"orderId", 1},
                           {"effects", QJsonArray{QJsonObject{{"type", "SERVICE"},
                                                              {"arguments", many(over, [](int) { return QJsonObject(); })}}}}}}}}
        << "items";
    // All rows name the id 1, and rows naming the same event share one reference event. The rows
    // themselves must be counted for this to be refused.
    QTest::newRow("rows of a master pattern")
        << QJsonObject{{"patterns", QJsonArray{QJsonObject{{"orderId", 1}, {"masterPattern", many(over, instanceAt)}}}}}
        << "items";
    // Ten timelines with one instance each. The two counts of 10 in boundedReading() belong to
    // this row and have to change with it.
    QTest::newRow("within the bounds")
        << QJsonObject{{"events", oneEvent},
                       {"timelines", many(10, [&](int index) {
                            return QJsonObject{{"order", index}, {"eventInstances", QJsonArray{instanceAt(index)}}};
                        })}}
        << QString();
}

// A refused file must leave the board empty, neither half filled nor with its former content.
void TstChronoboard::boundedReading()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, bound);
    Chronoboard board;
    QList<JsonDocumentError> errors;
    // Gives the board an event beforehand, so that its absence after a refused load shows that the
    // old data was discarded.
    board.loadFrom(s_chronoboardJson(R"({"events": [{"name": "Old", "orderId": 1}]})"), errors);
    // Registered only for the rows that must fail, because an expected message that never comes
    // makes the test fail.
    if (!bound.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The timeline holds more than")));
    const orv_result_t result = board.loadFrom(json, errors);
    if (bound.isEmpty()) {
        QCOMPARE(result, ORV_SUCCESS);
        QVERIFY(errors.isEmpty());
        QCOMPARE(board.timelinesAsReference().count(), 10);
        QCOMPARE(board.instanceCount(), 10);
        return;
    }
    // Nothing is read, the former data is gone, and the one error names the bound.
    QCOMPARE(result, ORV_FAILURE);
    QCOMPARE(errors.size(), 1);
    // The trailing space joins the number to the word from the table, as in "more than 100000
    // items". The number is spelled out here, so a changed limit needs a change in this line too.
    QVERIFY2(errors.constFirst().message.contains(QStringLiteral("more than 100000 ") + bound),
             qPrintable(errors.constFirst().message));
    QCOMPARE(board.eventsAsReference().count(), 0);
    QCOMPARE(board.patternsAsReference().count(), 0);
    QCOMPARE(board.timelinesAsReference().count(), 0);
}

// The view holds only the agents A and B, so each effect and condition below misses something
// different: the agent Z, an input, an output, a service or an argument. A failed lookup leaves a
// null pointer and does not remove the effect.
void TstChronoboard::resolutionAgainstTheCurrentView()
{
    ChronoboardFixture f;
    Chronoboard board;
    QList<JsonDocumentError> errors;
    board.loadFrom(s_chronoboardJson(R"({"events": [{"orderId": 1, "effects": [
        {"type": "IOP", "order": 1, "agent": "Z", "io": "in", "ioValueType": "INTEGER", "value": 2},
        {"type": "IOP", "order": 2, "agent": "A", "io": "nope", "ioValueType": "INTEGER", "value": 2},
        {"type": "MAPPING", "order": 3, "agent": "Z", "input": "in", "otherAgent": "B", "otherOutput": "out", "on": true},
        {"type": "MAPPING", "order": 4, "agent": "A", "input": "x", "otherAgent": "B", "otherOutput": "y", "on": true},
        {"type": "SERVICE", "order": 5, "agent": "Z", "service": "reset", "arguments": []},
        {"type": "SERVICE", "order": 6, "agent": "A", "service": "halt", "arguments": []},
        {"type": "SERVICE", "order": 7, "agent": "A", "service": "reset",
         "arguments": [{"name": "count", "value": "1"}, {"name": "size", "value": "2"}]},
        {"type": "AGENTONOFF", "order": 8, "agent": "Z", "on": true}
    ], "conditions": [
        {"type": "AGENT", "order": 1, "agent": "Z", "shallBeStarted": true},
        {"type": "VALUE", "order": 2, "agent": "Z", "output": "out", "operator": "EQUAL", "value": 1},
        {"type": "VALUE", "order": 3, "agent": "A", "output": "nope", "operator": "EQUAL", "value": 1}
    ]}]})"),
                   errors);
    Event* event = board.getEvent(1);
    QVERIFY(event != nullptr);
    // Reading does not check names against the view: all eight effects are present before anything
    // is resolved.
    QCOMPARE(event->effectsAsReference().count(), 8);

    // Each row: the effect's order and the warnings its resolution logs.
    const QList<QPair<qint64, QStringList>> expected{
        {1, {R"(Could not find agent with identity "Z")"}},
        {2, {R"(Could not find input "nope" from agent "A" definition)"}},
        {3, {R"(Could not find agent with identity "Z")"}},
        {4, {R"(Could not find input "x" from agent "A" definition)", R"(Could not find output "y" from agent "B" definition)"}},
        {5, {R"(Could not find agent with identity "Z")"}},
        {6, {R"(Could not find service with name "halt" in agent "A" definition)"}},
        {7, {R"(Could not find service argument with name "size" in service "reset" from agent "A" definition)"}},
        {8, {R"(Could not find agent with identity "Z")"}},
    };
    // The warnings of a row are registered right before its effect is resolved. Row 4 expects two,
    // since a missing input does not end the lookup of the other side; row 3 expects one, since B
    // and its output exist.
    for (const auto& [order, warnings] : expected) {
        for (const QString& warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        board.updateEffectReferences(event->getEffect(order));
    }

    auto* unknownAgent = qobject_cast<IOPEffect*>(event->getEffect(1));
    QCOMPARE(unknownAgent->instance(), nullptr);
    // The names read from the file are written back although they resolve to nothing, so loading
    // and saving in a view without the agent Z does not lose them.
    QCOMPARE(unknownAgent->exportToJson().value(QStringLiteral("agent")), QJsonValue(QStringLiteral("Z")));
    QCOMPARE(unknownAgent->exportToJson().value(QStringLiteral("io")), QJsonValue(QStringLiteral("in")));
    auto* unknownInput = qobject_cast<IOPEffect*>(event->getEffect(2));
    // Resolution goes as far as it can: the agent A is set, only the input stays null, and its
    // unknown name is still exported.
    QCOMPARE(unknownInput->instance(), f.a);
    QCOMPARE(unknownInput->io(), nullptr);
    QCOMPARE(unknownInput->exportToJson().value(QStringLiteral("io")), QJsonValue(QStringLiteral("nope")));

    // The other agent of a mapping is looked up even when the first is missing.
    auto* mapping = qobject_cast<MappingEffect*>(event->getEffect(3));
    QCOMPARE(mapping->instance(), nullptr);
    QCOMPARE(mapping->otherInstance(), f.b);
    QVERIFY(mapping->otherOutput() != nullptr);
    QCOMPARE(mapping->exportToJson().value(QStringLiteral("agent")), QJsonValue(QStringLiteral("Z")));

    // A service effect without its agent is written without agent and service.
    const QJsonObject unresolvedService = event->getEffect(5)->exportToJson();
    // This differs from the IOP and mapping effects above, which export the names they were read
    // with.
    QVERIFY(!unresolvedService.contains(QStringLiteral("agent")));
    QVERIFY(!unresolvedService.contains(QStringLiteral("service")));
    auto* service = qobject_cast<ServiceEffect*>(event->getEffect(7));
    const QList<ServiceEffectArgument*> arguments = service->argumentsAsReference().toList();
    // The argument "size" is unknown to the service but stays in the list. It merely has no
    // definition, while "count" gets the one of the service.
    QCOMPARE(arguments.count(), 2);
    QCOMPARE(arguments.at(0)->argument(),
             f.a->getSystemViewService(QStringLiteral("reset"))->service()->getArgument(QStringLiteral("count")));
    QCOMPARE(arguments.at(1)->argument(), nullptr);
    // The value read from the file stays.
    QCOMPARE(arguments.at(0)->value(), QVariant(QStringLiteral("1")));

    // Conditions that resolve nothing log nothing.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    for (Condition* condition : event->conditionsAsReference())
        board.updateConditionsReferences(condition);
    QCOMPARE(qobject_cast<AgentCondition*>(event->getCondition(1))->instance(), nullptr);
    QCOMPARE(qobject_cast<ValueCondition*>(event->getCondition(2))->instance(), nullptr);
    auto* noOutput = qobject_cast<ValueCondition*>(event->getCondition(3));
    // The agent is found and kept even though the output "nope" is not.
    QCOMPARE(noOutput->instance(), f.a);
    QCOMPARE(noOutput->output(), nullptr);
    // Null is accepted by both functions and is ignored without a warning.
    board.updateEffectReferences(nullptr);
    board.updateConditionsReferences(nullptr);
}

// Without a document there is no view to look into, so references stay null and nothing is logged.
// That differs from a view that lacks the agent, where an effect does warn.
void TstChronoboard::resolutionWithoutAView()
{
    Chronoboard board;
    QList<JsonDocumentError> errors;
    board.loadFrom(s_chronoboardJson(R"({"events": [{"orderId": 1,
        "effects": [{"type": "IOP", "order": 1, "agent": "A", "io": "in", "ioValueType": "INTEGER", "value": 2}],
        "conditions": [{"type": "AGENT", "order": 1, "agent": "A", "shallBeStarted": true}]}]})"),
                   errors);
    Event* event = board.getEvent(1);
    // An earlier test could have left a document behind, so its absence is made certain here
    // instead of being assumed.
    SystemDocumentHandler::instance().clearCurrentDocument();
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    board.updateEffectReferences(event->getEffect(1));
    board.updateConditionsReferences(event->getCondition(1));
    QCOMPARE(qobject_cast<IOPEffect*>(event->getEffect(1))->instance(), nullptr);
    QCOMPARE(qobject_cast<AgentCondition*>(event->getCondition(1))->instance(), nullptr);
}

// The list offered to the editors is rebuilt on request from the agents of the current view. The
// board is declared outside the inner block because it has to outlive the document.
void TstChronoboard::agentList()
{
    Chronoboard board;
    {
        ChronoboardFixture f;
        // Created last, yet expected between A and B, so the list must be sorted by name and not
        // by creation.
        f.make(QStringLiteral("Aa"));
        board.refreshAgentListModel();
        QStringList names;
        for (qsizetype i = 0; i < board.agentInstancesAsReference().count(); ++i)
            names.append(qobject_cast<SystemViewClassInstance*>(board.agentInstancesAsReference().get(i))->name());
        // The instances were created as B, note, A, Aa. The result is sorted, and "note" is
        // missing because it is not an agent.
        QCOMPARE(names, QStringList({QStringLiteral("A"), QStringLiteral("Aa"), QStringLiteral("B")}));
    }
    // Without a document (a document without views loads as well) the list is empty.
    board.refreshAgentListModel();
    // The fixture went out of scope with the block and cleared the document, so the refresh had to
    // empty a list that had been filled with three agents.
    QCOMPARE(board.agentInstancesAsReference().count(), 0);
    // The two counts pin the choices offered to the editors; a new temporality or operator has to
    // be counted here as well.
    QCOMPARE(board.qml_allTemporalities()->rowCount(), 3);
    QCOMPARE(board.qml_allConditionOperators()->rowCount(), 6);
    // The time is in milliseconds: 3600000 + 120000 + 3000 + 4 = 3723004, that is 1 h 2 min 3.004
    // s. Both checks compare with TimeFormatUtils itself, so they cover the forwarding by the
    // board and not the format.
    QCOMPARE(board.formatTime(3723004), TimeFormatUtils::formatTime(3723004, true));
    QCOMPARE(board.parseTime(QStringLiteral("01:02:03.004")), TimeFormatUtils::parseTime(QStringLiteral("01:02:03.004")));
}

// Supplies main() with an application object and runs the slots. The include after it is needed
// because the Q_OBJECT class is declared in a source file, so its generated code must be compiled
// in here.
QTEST_MAIN(TstChronoboard)
#include "tst_chronoboard.moc"
