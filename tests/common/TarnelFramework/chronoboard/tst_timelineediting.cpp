// The undoable editing of the timeline: events, patterns, the reference events of
// patterns and timelines, created, deleted, copied, merged, moved and renamed through
// the Chronoboard's editing methods and undone and redone on the process-wide stack.

#include <functional>

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/chronoboard/triggering.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/undoredo/chronoboard/event_commands.h>
#include <TarnelFramework/undoredo/chronoboard/pattern_commands.h>
#include <TarnelFramework/undoredo/chronoboard/timeline_commands.h>

#include "timelineeditingfixture.h"

// Drives edits against the one Chronoboard and the one undo stack of the process, then reads the
// result back by order id, by start time and as exported JSON. A test builds a
// TimelineEditingFixture, usually loads a small JSON board, calls an editing method and walks the
// stack back and forth. Events, patterns and reference events share one run of order ids starting
// at 1, so an insertion, a deletion or a move renumbers what follows, and items are mostly looked
// up again after an edit. The event tool plugin is linked in statically and has to be loaded
// before the tests that place tools in a view.
Q_IMPORT_PLUGIN(TimelineEventToolPlugin)

namespace {

// Events A, B, C (1 to 3) and the timelines T (0) and U (1); A has instances at 4000 on
// T, C at 2500 and 3000 on T and at 100 on U.
const char* const s_timelineEditingThreeEvents = R"({
    "events": [{"name": "A", "orderId": 1}, {"name": "B", "orderId": 2}, {"name": "C", "orderId": 3}],
    "timelines": [
        {"name": "T", "order": 0, "eventInstances": [
            {"refId": 1, "startTime": 4000}, {"refId": 3, "startTime": 2500}, {"refId": 3, "startTime": 3000}]},
        {"name": "U", "order": 1, "eventInstances": [{"refId": 3, "startTime": 100}]}]})";

// Merges the instances of the events @p eventIds on @p timeline into a new pattern.
void s_timelineEditingMerge(Timeline* timeline, const QList<qint64>& eventIds)
{
    // The instances are collected in the order of the ids given. An id without a line on the
    // timeline is skipped, so the list handed on can be shorter than asked for, or empty.
    QList<EventInstance*> instances;
    for (qint64 id : eventIds)
        if (EventLine* line = Chronoboard::instance().getEventLine(timeline, id))
            instances.append(line->instancesAsReference().toList());
    // This goes through the singleton and not through a fixture, so the callers see the result on
    // their own board only because both are the same object.
    Chronoboard::instance().mergeEventsIntoNewPattern(timeline, instances);
}

// Start times of the reference-event instances of @p patternInstance standing for @p eventName, sorted.
QList<qint64> s_timelineEditingReferenceTimes(PatternInstance* patternInstance, const QString& eventName)
{
    QList<qint64> times;
    // An instance whose base event is null is passed over. The match is by event name, so two
    // events of one name would be counted together.
    for (ReferenceEventInstance* instance : patternInstance->eventInstancesAsReference())
        if ((instance->baseEvent() != nullptr) && (instance->baseEvent()->name() == eventName))
            times.append(instance->startTime());
    // Sorted so that callers can compare with a literal list, whatever order the pattern instance
    // keeps its reference events in.
    std::sort(times.begin(), times.end());
    return times;
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase first and
// cleanupTestCase last. A slot ending in _data fills the table for the slot of the same name,
// which then runs once per row and reads its values with QFETCH.
class TstTimelineEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void newEventNames();
    void linesFollowItems();
    void deleteEventWithItsToolInstances_data();
    void deleteEventWithItsToolInstances();
    void snapshotsTellTimelinesOfOneNameApart_data();
    void snapshotsTellTimelinesOfOneNameApart();
    void duplicateEvent();
    void mergeIntoPattern();
    void moveEvents_data();
    void moveEvents();
    void movePatternBlocks_data();
    void movePatternBlocks();
    void deleteOnlyReferenceEventDeletesPattern();
    void deleteOneOfTwoReferenceEvents();
    void timelines();
    void renames();
    void refusedCallsAndGoneItems();
    void editsStopThePlayer();
    void editsStayWithinTheBounds();
};

void TstTimelineEditing::initTestCase()
{
    // QSettings and the application paths of Qt are derived from these two names, so they are set
    // before the plugins are loaded.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelineediting"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // A failed check here makes Qt Test skip the test functions. Without the plugin for the EVENT
    // family there would be no event tools to place, and the deletion tests would fail for a
    // misleading reason.
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::EVENT));
}

void TstTimelineEditing::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TstTimelineEditing::newEventNames()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    // The default timeline comes without an entry on the stack, so a user can't undo it. The later
    // count of 5 relies on that.
    board.createDefaultTimelineIfNeeded();
    QCOMPARE(board.timelinesAsReference().count(), 1);
    QCOMPARE(board.getTimeline(0)->name(), QStringLiteral("Timeline_1"));
    QCOMPARE(fixture.stack().count(), 0);
    for (int index = 0; index < 3; ++index)
        board.createEmptyEvent();
    QCOMPARE(fixture.itemsInOrder(),
             QStringList({"1:New Event", "2:New Event (1)", "3:New Event (2)"}));
    // Renaming event 1 leaves the plain name "New Event" unused, while "New Event (1)" and "New
    // Event (2)" still exist. The next creation takes the free plain name and doesn't continue
    // with "(3)".
    board.renameEvent(board.getEvent(1), QStringLiteral("Q"));
    board.createEmptyEvent();
    QCOMPARE(board.getEvent(4)->name(), QStringLiteral("New Event"));
    // Three creations, one rename and one more creation: one stack entry per call.
    QCOMPARE(fixture.stack().count(), 5);

    board.renameEvent(board.getEvent(2), QStringLiteral("E"));
    board.duplicateEvent(board.getTimeline(0), board.getEvent(2));
    QCOMPARE(board.getEvent(3)->name(), QStringLiteral("Copy of E"));
    // A copy goes directly behind its source. The second copy of event 2 therefore takes order id
    // 3 and pushes the first copy to 4, which is why the name with "(1)" is found at the lower id.
    board.duplicateEvent(board.getTimeline(0), board.getEvent(2));
    QCOMPARE(board.getEvent(3)->name(), QStringLiteral("Copy of E (1)"));
    QCOMPARE(board.getEvent(4)->name(), QStringLiteral("Copy of E"));
}

void TstTimelineEditing::linesFollowItems()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineEditingThreeEvents));
    board.createEmptyEvent();
    QCOMPARE(board.getEvent(4)->name(), QStringLiteral("New Event"));
    QVERIFY(fixture.linesMatchItems());

    // The pattern goes directly behind the last merged event, C at 3. It takes 4 and its two
    // reference events take 5 and 6, so "New Event" moves from 4 to 7.
    s_timelineEditingMerge(board.getTimeline(0), {1, 3});
    // A new timeline: the event lines, then per pattern its line and its reference-event lines.
    board.createEmptyTimeline(QStringLiteral("V"));
    Timeline* timeline = board.timelinesAsReference().toList().constLast();
    QCOMPARE(timeline->name(), QStringLiteral("V"));
    QCOMPARE(timeline->orderId(), 2);
    QVERIFY(fixture.linesMatchItems());
    QStringList kinds;
    for (AbstractLine* line : timeline->linesAsReference())
        kinds.append(QString::number(int(line->type())) + QLatin1Char('@') + QString::number(line->orderId()));
    // A line is written as its type number and its order id, so one comparison of string lists
    // checks both the sequence of lines and the item each belongs to.
    const auto kind = [](TimelineItemType::Value type, int id) { return QString("%1@%2").arg(int(type)).arg(id); };
    const Pattern* pattern = board.patternsAsReference().toList().constFirst();
    QCOMPARE(pattern->orderId(), 4);
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C", "4:=New pattern", "5:New pattern>A",
                                                  "6:New pattern>C", "7:New Event"}));
    QCOMPARE(kinds, QStringList({kind(TimelineItemType::EVENT, 1), kind(TimelineItemType::EVENT, 2),
                                 kind(TimelineItemType::EVENT, 3), kind(TimelineItemType::EVENT, 7),
                                 kind(TimelineItemType::PATTERN, 4), kind(TimelineItemType::REF_EVENT, 5),
                                 kind(TimelineItemType::REF_EVENT, 6)}));
    // Takes back the creation of timeline V, the newest entry, and leaves T and U.
    fixture.stack().undo();
    QCOMPARE(board.timelinesAsReference().count(), 2);

    // Undoing a creation deletes the event and its lines; the redo takes the next order id of then.
    fixture.stack().undo(); // the pattern
    // With the pattern gone, "New Event" is back at 4. The QPointer turns null when the object is
    // destroyed, which shows whether the undo really deletes the event or merely takes it off the
    // board.
    QPointer<Event> created = board.getEvent(4);
    QVERIFY(created);
    fixture.stack().undo();
    QVERIFY(created.isNull());
    QCOMPARE(board.eventsAsReference().count(), 3);
    QVERIFY(fixture.linesMatchItems());
    QCOMPARE(board.nextOrderId(), 4);
    fixture.stack().redo();
    // The redo builds another Event object. A raw pointer kept from before the undo would dangle,
    // so code has to fetch the event again by its order id.
    QVERIFY(created.isNull());
    QCOMPARE(board.getEvent(4)->name(), QStringLiteral("New Event"));
    QVERIFY(fixture.linesMatchItems());
}

void TstTimelineEditing::deleteEventWithItsToolInstances_data()
{
    // The number of event tools in the view that refer to the event to be deleted.
    QTest::addColumn<int>("naming");
    QTest::newRow("no tool instance") << 0;
    QTest::newRow("one tool instance") << 1;
    QTest::newRow("two tool instances") << 2;
}

void TstTimelineEditing::deleteEventWithItsToolInstances()
{
    QFETCH(int, naming);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({
        "events": [{"name": "A", "orderId": 1},
                   {"name": "B", "orderId": 2, "triggering": {"temporality": "DURATION", "duration": 5000}},
                   {"name": "C", "orderId": 3}],
        "timelines": [
            {"name": "T", "order": 0, "eventInstances": [{"refId": 2, "startTime": 1000}, {"refId": 2, "startTime": 2000}]},
            {"name": "U", "order": 1, "eventInstances": [{"refId": 2, "startTime": 500}, {"refId": 3, "startTime": 700}]}]})"));
    Event* b = board.getEvent(2);
    // An effect and a condition with a null agent give the event content beyond its name and
    // trigger, so the JSON comparison after the undo also covers these parts.
    b->addAgentOnOffEffect(nullptr, true);
    b->addAgentCondition(nullptr, true);
    const QJsonObject before = b->exportToJson();
    QCOMPARE(before.value("effects").toArray().size(), 1);

    // The tools are remembered by uuid and not by pointer, since the deletion removes them from
    // the view and the undo brings them back under the same uuid.
    QStringList named;
    for (int index = 0; index < naming; ++index)
        named.append(fixture.addEventTool(QJsonObject{{"event", 2}})->uuid());
    const QString other = fixture.addEventTool(QJsonObject{{"event", 3}})->uuid();
    // The text "2" and the fraction 2.5 don't count as references to event 2. A lenient conversion
    // to an integer would take both for 2 and remove these tools with the event.
    const QString text = fixture.addEventTool(QJsonObject{{"event", "2"}})->uuid();
    const QString fraction = fixture.addEventTool(QJsonObject{{"event", 2.5}})->uuid();
    // Emptied so that the deletion is entry 0 and the count of 1 speaks for the deletion alone.
    fixture.stack().clear();

    board.deleteEvent(b);
    // The event, its instances on both timelines and the tools naming it go in a single entry, so
    // one undo restores them together.
    QCOMPARE(fixture.stack().count(), 1);
    QCOMPARE(fixture.stack().text(0), QStringLiteral("Delete event"));
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:C"}));
    QVERIFY(fixture.linesMatchItems());
    // C has moved from 3 to 2, and its instance at 700 on U is now found under id 2. The instance
    // of B at 500 must not turn up there.
    QCOMPARE(fixture.startTimes(board.getTimeline(1), 2), QList<qint64>({700}));
    for (const QString& uuid : std::as_const(named))
        QVERIFY(!fixture.view->getInstanceByUuid(uuid));
    for (const QString& uuid : {other, text, fraction})
        QVERIFY(fixture.view->getInstanceByUuid(uuid));

    // The second round starts from a board that has already been restored once, so it shows that
    // the redo also works on restored items. The event is looked up by id throughout, never
    // through b, which pointed to the deleted one.
    for (int round = 0; round < 2; ++round) {
        fixture.stack().undo();
        QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C"}));
        QCOMPARE(board.getEvent(2)->exportToJson(), before);
        QCOMPARE(board.getEvent(2)->triggering()->duration(), 5000);
        QVERIFY(fixture.linesMatchItems());
        QCOMPARE(fixture.startTimes(board.getTimeline(0), 2), QList<qint64>({1000, 2000}));
        QCOMPARE(fixture.startTimes(board.getTimeline(1), 2), QList<qint64>({500}));
        QCOMPARE(fixture.startTimes(board.getTimeline(1), 3), QList<qint64>({700}));
        // The restored instances must point to the event now on the board. Times alone would also
        // match if they still referred to the deleted object.
        for (EventInstance* instance : board.getEventLine(board.getTimeline(0), 2)->instancesAsReference())
            QCOMPARE(instance->baseEvent(), board.getEvent(2));
        for (const QString& uuid : std::as_const(named))
            QVERIFY(fixture.view->getInstanceByUuid(uuid));
        fixture.stack().redo();
        QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:C"}));
        for (const QString& uuid : std::as_const(named))
            QVERIFY(!fixture.view->getInstanceByUuid(uuid));
    }
}

void TstTimelineEditing::snapshotsTellTimelinesOfOneNameApart_data()
{
    QTest::addColumn<bool>("pattern");
    QTest::newRow("event") << false;
    QTest::newRow("pattern") << true;
}

void TstTimelineEditing::snapshotsTellTimelinesOfOneNameApart()
{
    QFETCH(bool, pattern);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}],
        "timelines": [{"name": "Same", "order": 0, "eventInstances": [{"refId": 1, "startTime": 1000}]},
                      {"name": "Same", "order": 1, "eventInstances": [{"refId": 1, "startTime": 3000}]}]})"));
    // Both timelines are called "Same", so only their order ids 0 and 1 tell them apart. A
    // snapshot keyed by name would put the instances of one on the other, or mix 1000 and 3000.
    Timeline* first = board.getTimeline(0);
    Timeline* second = board.getTimeline(1);
    if (!pattern) {
        board.deleteEvent(board.getEvent(1));
        fixture.stack().undo();
        // The timeline pointers stay usable here, since deleting an event or a pattern leaves the
        // timelines themselves in place.
        QCOMPARE(fixture.startTimes(first, 1), QList<qint64>({1000}));
        QCOMPARE(fixture.startTimes(second, 1), QList<qint64>({3000}));
        return;
    }
    // The single event has id 1, so the new pattern takes 2 and its reference event 3. The pattern
    // instance on the first timeline starts at 1000, the time of the merged instance.
    s_timelineEditingMerge(first, {1});
    Pattern* made = board.getPattern(2);
    QVERIFY(made);
    // The merge placed an instance on the first timeline only. A different start on the second
    // makes a mix-up visible.
    second->getPatternLine(made)->createPatternInstanceAtTime(5000);
    board.deletePattern(made);
    QCOMPARE(board.patternsAsReference().count(), 0);
    fixture.stack().undo();
    // Fetched again after the undo, because the earlier pointer belonged to the deleted pattern.
    // The lambda below captures this new one.
    made = board.getPattern(2);
    QVERIFY(made);
    QVERIFY(fixture.linesMatchItems());
    const auto starts = [made](Timeline* timeline) {
        QList<qint64> times;
        for (PatternInstance* instance : timeline->getPatternLine(made)->instancesAsReference())
            times.append(instance->startTime());
        return times;
    };
    QCOMPARE(starts(first), QList<qint64>({1000}));
    QCOMPARE(starts(second), QList<qint64>({5000}));
    ReferenceEventLine* referenceLine =
        second->getReferenceEventLine(made->referenceEventsAsReference().toList().constFirst());
    QCOMPARE(referenceLine->instancesAsReference().count(), 1);
    // The reference event has offset 0 in the pattern, as its only instance at 1000 was also the
    // pattern's start. On the second timeline it therefore falls on 5000 itself.
    QCOMPARE(referenceLine->instancesAsReference().toList().constFirst()->startTime(), 5000);
}

void TstTimelineEditing::duplicateEvent()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({
        "events": [{"name": "A", "orderId": 1}, {"name": "B", "orderId": 2}, {"name": "C", "orderId": 3}],
        "timelines": [
            {"name": "T", "order": 0, "eventInstances": [{"refId": 2, "startTime": 100}, {"refId": 2, "startTime": 200}]},
            {"name": "U", "order": 1, "eventInstances": [{"refId": 2, "startTime": 300}]}]})"));
    // Only the instances on the timeline passed in are copied: the copy gets 100 and 200 on T,
    // while the instance at 300 on U remains with B alone.
    board.duplicateEvent(board.getTimeline(0), board.getEvent(2));
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:Copy of B", "4:C"}));
    QVERIFY(fixture.linesMatchItems());
    QCOMPARE(fixture.startTimes(board.getTimeline(0), 3), QList<qint64>({100, 200}));
    QCOMPARE(fixture.startTimes(board.getTimeline(1), 3), QList<qint64>());
    QCOMPARE(fixture.startTimes(board.getTimeline(1), 2), QList<qint64>({300}));
    // The copy takes 3 and C moves to 4, so the next free order id is 5. The undo closes the gap
    // again and brings it back to 4.
    QCOMPARE(board.nextOrderId(), 5);
    fixture.stack().undo();
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C"}));
    QVERIFY(fixture.linesMatchItems());
    QCOMPARE(board.nextOrderId(), 4);
}

void TstTimelineEditing::mergeIntoPattern()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineEditingThreeEvents));
    Timeline* timeline = board.getTimeline(0);
    s_timelineEditingMerge(timeline, {1, 3});
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C", "4:=New pattern", "5:New pattern>A",
                                                  "6:New pattern>C"}));
    Pattern* pattern = board.getPattern(4);
    // A new pattern starts with its name open for editing.
    QVERIFY(pattern->nameEditing());
    QVERIFY(fixture.linesMatchItems());
    PatternLine* line = timeline->getPatternLine(pattern);
    QCOMPARE(line->instancesAsReference().count(), 1);
    PatternInstance* placed = line->instancesAsReference().toList().constFirst();
    // The pattern starts at the earliest merged instance, 2500. Measured from there, C lies at
    // offsets 0 and 500 and A at 1500, which gives 2500, 3000 and 4000 again on the timeline.
    QCOMPARE(placed->startTime(), 2500);
    QCOMPARE(s_timelineEditingReferenceTimes(placed, "C"), QList<qint64>({2500, 3000}));
    QCOMPARE(s_timelineEditingReferenceTimes(placed, "A"), QList<qint64>({4000}));
    QCOMPARE(timeline->getReferenceEventLine(board.getReferenceEvent(6))->instancesAsReference().count(), 2);
    // The other timeline gets a line for the pattern but no instance, although C has an instance
    // there too.
    QCOMPARE(board.getTimeline(1)->getPatternLine(pattern)->instancesAsReference().count(), 0);
    // The merged instances stay.
    QCOMPARE(fixture.startTimes(timeline, 3), QList<qint64>({2500, 3000}));
    QCOMPARE(fixture.startTimes(timeline, 1), QList<qint64>({4000}));

    fixture.stack().undo();
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C"}));
    QCOMPARE(board.referenceEventsAsReference().count(), 0);
    QVERIFY(fixture.linesMatchItems());

    // None of the instances is on that timeline: nothing is made, and its undo changes nothing.
    const QJsonObject before = board.exportToJson();
    const QList<EventInstance*> elsewhere = board.getEventLine(board.getTimeline(1), 3)->instancesAsReference().toList();
    board.mergeEventsIntoNewPattern(timeline, elsewhere);
    QCOMPARE(fixture.stack().count(), 1);
    // After the undo above, the stack held one undone entry at index 0. An index of 1 with a count
    // of 1 shows that the call did push a command, which replaced the undone one and has no effect
    // on the board.
    QCOMPARE(fixture.stack().index(), 1);
    QCOMPARE(board.exportToJson(), before);
    fixture.stack().undo();
    QCOMPARE(board.exportToJson(), before);
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C"}));
}

void TstTimelineEditing::moveEvents_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("moved");
    // The destination is the order id the item has after the move. B goes from 2 to 4, so C and D
    // each move down by one, to 2 and 3.
    QTest::newRow("2 down to 4") << 2 << 4 << QStringList({"1:A", "2:C", "3:D", "4:B"});
    QTest::newRow("4 up to 1") << 4 << 1 << QStringList({"1:D", "2:A", "3:B", "4:C"});
    QTest::newRow("4 up to 2") << 4 << 2 << QStringList({"1:A", "2:D", "3:B", "4:C"});
    QTest::newRow("1 down to 2") << 1 << 2 << QStringList({"1:B", "2:A", "3:C", "4:D"});
}

void TstTimelineEditing::moveEvents()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, moved);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    // The timeline has no "order" here and is still found under id 0.
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}, {"name": "B", "orderId": 2},
        {"name": "C", "orderId": 3}, {"name": "D", "orderId": 4}], "timelines": [{"name": "T"}]})"));
    const QStringList before = fixture.itemsInOrder();
    // Moving an item onto itself must not leave an entry, or the user would have an undo step that
    // does nothing.
    board.moveTimelineItemInList(from, from);
    QCOMPARE(fixture.stack().count(), 0);
    board.moveTimelineItemInList(from, to);
    QCOMPARE(fixture.itemsInOrder(), moved);
    // Lines are looked up by the new order ids, so this fails if the events were renumbered but
    // their lines were not.
    for (Event* event : board.eventsAsReference())
        QCOMPARE(board.getEventLine(board.getTimeline(0), event->orderId())->baseEvent(), event);
    fixture.stack().undo();
    QCOMPARE(fixture.itemsInOrder(), before);
    fixture.stack().redo();
    QCOMPARE(fixture.itemsInOrder(), moved);
}

void TstTimelineEditing::movePatternBlocks_data()
{
    // A, B, C, then the pattern P of A and B (4, its reference events 5 and 6), then D (7).
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("moved");
    // The pattern moves with its reference events as one block. The block 4 to 6 lands on 2 to 4,
    // and B and C move up by three.
    QTest::newRow("pattern up to 2")
        << 4 << 2 << QStringList({"1:A", "2:=P", "3:P>A", "4:P>B", "5:B", "6:C", "7:D"});
    // Going down, the end of the block reaches the destination: D drops to 4 and the block fills 5
    // to 7.
    QTest::newRow("pattern down to 7")
        << 4 << 7 << QStringList({"1:A", "2:B", "3:C", "4:D", "5:=P", "6:P>A", "7:P>B"});
    // An event moved down onto a pattern passes its whole block. B leaves 2, the block closes up
    // to 3 to 5 and B lands on 6, not on the 4 asked for.
    QTest::newRow("event down onto the pattern")
        << 2 << 4 << QStringList({"1:A", "2:C", "3:=P", "4:P>A", "5:P>B", "6:B", "7:D"});
    // Going up, the event takes the pattern's own place, and the block moves from 4 to 6 down the
    // list to 5 to 7.
    QTest::newRow("event up onto the pattern")
        << 7 << 4 << QStringList({"1:A", "2:B", "3:C", "4:D", "5:=P", "6:P>A", "7:P>B"});
    // Order id 6 lies inside the block, and an event never splits a pattern from its reference
    // events. The order stays as it is.
    QTest::newRow("event up onto a reference event")
        << 7 << 6 << QStringList({"1:A", "2:B", "3:C", "4:=P", "5:P>A", "6:P>B", "7:D"});
}

void TstTimelineEditing::movePatternBlocks()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, moved);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}, {"name": "B", "orderId": 2},
        {"name": "C", "orderId": 3}],
        "timelines": [{"name": "T", "eventInstances": [{"refId": 1, "startTime": 0}, {"refId": 2, "startTime": 10}]}]})"));
    Timeline* timeline = board.getTimeline(0);
    // The last merged event is B at 2, so the pattern starts at 3 and C is pushed behind its block
    // to 6.
    s_timelineEditingMerge(timeline, {1, 2});
    board.renamePattern(board.getPattern(3), QStringLiteral("P"));
    // D goes after the pattern's block.
    board.createEmptyEvent();
    board.renameEvent(board.getEvent(7), QStringLiteral("D"));
    const QStringList before = fixture.itemsInOrder();
    QCOMPARE(before, QStringList({"1:A", "2:B", "3:=P", "4:P>A", "5:P>B", "6:C", "7:D"}));
    board.moveTimelineItemInList(6, 3); // C back above it
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C", "4:=P", "5:P>A", "6:P>B", "7:D"}));
    const QStringList start = fixture.itemsInOrder();

    board.moveTimelineItemInList(from, to);
    QCOMPARE(fixture.itemsInOrder(), moved);
    // Every order id names one item and the lines follow.
    for (qsizetype index = 0; index < moved.size(); ++index) {
        const qint64 id = index + 1;
        // The three lookups share one numbering. A sum of 0 would mean a gap and 2 an id given
        // twice, which the list of names alone might not show.
        const int found = (board.getEvent(id) ? 1 : 0) + (board.getPattern(id) ? 1 : 0)
                          + (board.getReferenceEvent(id) ? 1 : 0);
        QCOMPARE(found, 1);
    }
    QVERIFY(fixture.linesMatchItems());
    // A reference event line reports an order id for its reference event, and this must agree with
    // the event after the block has moved.
    for (ReferenceEvent* referenceEvent : board.referenceEventsAsReference())
        QCOMPARE(timeline->getReferenceEventLine(referenceEvent)->referenceEventOrderId(), referenceEvent->orderId());

    // The row that changes nothing must also have pushed a command. Otherwise this undo would take
    // back C's move from 6 to 3, and the order would no longer equal start.
    fixture.stack().undo();
    QCOMPARE(fixture.itemsInOrder(), start);
    fixture.stack().redo();
    QCOMPARE(fixture.itemsInOrder(), moved);
    fixture.stack().undo();
    // The second undo takes back C's move, which leads past start to the order in before.
    fixture.stack().undo();
    QCOMPARE(fixture.itemsInOrder(), before);
}

void TstTimelineEditing::deleteOnlyReferenceEventDeletesPattern()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineEditingThreeEvents));
    // Only C is merged: the pattern takes 4 and its single reference event 5, with instances at
    // 2500 and 3000.
    s_timelineEditingMerge(board.getTimeline(0), {3});
    Pattern* pattern = board.getPattern(4);
    QCOMPARE(pattern->referenceEventsAsReference().count(), 1);
    board.getTimeline(1)->getPatternLine(pattern)->createPatternInstanceAtTime(9000);
    // Taken after the instance at 9000 was added, so the undo has to restore the pattern on both
    // timelines to match it.
    const QJsonObject before = board.exportToJson();
    fixture.stack().clear();

    board.deleteReferenceEvent(board.getReferenceEvent(5));
    QCOMPARE(fixture.stack().count(), 1);
    // A pattern without reference events isn't kept. The call is turned into the deletion of the
    // whole pattern, so the stack holds that command and not one for the reference event.
    QVERIFY(dynamic_cast<const DeletePatternCommand*>(fixture.stack().command(0)));
    QCOMPARE(board.patternsAsReference().count(), 0);
    QCOMPARE(board.referenceEventsAsReference().count(), 0);
    QVERIFY(fixture.linesMatchItems());

    fixture.stack().undo();
    QCOMPARE(board.exportToJson(), before);
    QVERIFY(fixture.linesMatchItems());
    pattern = board.getPattern(4);
    QCOMPARE(board.getTimeline(0)->getPatternLine(pattern)->instancesAsReference().toList().constFirst()->startTime(),
             2500);
    ReferenceEventLine* line = board.getTimeline(1)->getReferenceEventLine(board.getReferenceEvent(5));
    // The offsets 0 and 500 apply to the instance at 9000 as well, which gives two reference
    // instances on this timeline.
    QCOMPARE(line->instancesAsReference().count(), 2);
}

void TstTimelineEditing::deleteOneOfTwoReferenceEvents()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineEditingThreeEvents));
    Timeline* timeline = board.getTimeline(0);
    s_timelineEditingMerge(timeline, {1, 3});
    Pattern* pattern = board.getPattern(4);
    PatternLine* line = timeline->getPatternLine(pattern);
    // The merged instance starts at 2500 and this one at 10000, so C is expected at 10000 and
    // 10500. Two instances show that the deletion reaches beyond the first.
    PatternInstance* second = line->createPatternInstanceAtTime(10000);
    QVERIFY(second);
    PatternInstance* first = line->getPatternInstanceAtTime(2500);
    QCOMPARE(s_timelineEditingReferenceTimes(second, "C"), QList<qint64>({10000, 10500}));
    board.createEmptyEvent(); // 7, after the pattern's block
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C", "4:=New pattern", "5:New pattern>A",
                                                  "6:New pattern>C", "7:New Event"}));

    // The reference event of C: its instances leave both pattern instances.
    board.deleteReferenceEvent(board.getReferenceEvent(6));
    // first and second are read across the deletions and undos below: removing a reference event
    // changes the contents of the pattern instances but keeps the objects.
    QCOMPARE(s_timelineEditingReferenceTimes(first, "C"), QList<qint64>());
    QCOMPARE(s_timelineEditingReferenceTimes(second, "C"), QList<qint64>());
    QCOMPARE(s_timelineEditingReferenceTimes(first, "A"), QList<qint64>({4000}));
    QCOMPARE(fixture.itemsInOrder(),
             QStringList({"1:A", "2:B", "3:C", "4:=New pattern", "5:New pattern>A", "6:New Event"}));
    QVERIFY(fixture.linesMatchItems());
    fixture.stack().undo();
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C", "4:=New pattern", "5:New pattern>A",
                                                  "6:New pattern>C", "7:New Event"}));
    QVERIFY(fixture.linesMatchItems());
    QCOMPARE(s_timelineEditingReferenceTimes(first, "C"), QList<qint64>({2500, 3000}));
    QCOMPARE(s_timelineEditingReferenceTimes(second, "C"), QList<qint64>({10000, 10500}));
    QList<qint64> onLine;
    for (ReferenceEventInstance* instance :
         timeline->getReferenceEventLine(board.getReferenceEvent(6))->instancesAsReference())
        onLine.append(instance->startTime());
    // The times are not sorted here, so the line itself has to hold the restored instances in
    // order of time, across both pattern instances.
    QCOMPARE(onLine, QList<qint64>({2500, 3000, 10000, 10500}));

    // The first of the two: the later reference event takes its place, then gets its own back.
    board.deleteReferenceEvent(board.getReferenceEvent(5));
    QCOMPARE(fixture.itemsInOrder(),
             QStringList({"1:A", "2:B", "3:C", "4:=New pattern", "5:New pattern>C", "6:New Event"}));
    // With A's reference event gone, C's takes over order id 5. The empty result shows that the
    // instances of A left with it, and the undo brings back 4000.
    QCOMPARE(s_timelineEditingReferenceTimes(first, "A"), QList<qint64>());
    fixture.stack().undo();
    QCOMPARE(fixture.itemsInOrder(), QStringList({"1:A", "2:B", "3:C", "4:=New pattern", "5:New pattern>A",
                                                  "6:New pattern>C", "7:New Event"}));
    QCOMPARE(s_timelineEditingReferenceTimes(first, "A"), QList<qint64>({4000}));
    QVERIFY(fixture.linesMatchItems());
}

void TstTimelineEditing::timelines()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineEditingThreeEvents));
    board.createEmptyTimeline(QStringLiteral("W"));
    QCOMPARE(board.timelinesAsReference().count(), 3);
    // Exported before the deletion, since the object is gone afterwards.
    const QJsonObject t = board.getTimeline(0)->exportToJson();

    // Deleted and undone: appended at the end with its id and instances.
    board.deleteTimelineAction(board.getTimeline(0));
    QVERIFY(!board.getTimeline(0));
    fixture.stack().undo();
    // The position in the list and the order id are separate. The list now reads U, W, T, while T
    // is still found under 0, so a lookup must go by id and not by index.
    QCOMPARE(board.timelinesAsReference().toList().constLast()->orderId(), 0);
    QCOMPARE(board.getTimeline(0)->exportToJson(), t);
    QCOMPARE(fixture.startTimes(board.getTimeline(0), 3), QList<qint64>({2500, 3000}));
    // The restored instances must be tied to the event on the board, not just carry its order id.
    QCOMPARE(board.getEventLine(board.getTimeline(0), 3)->instancesAsReference().toList().constFirst()->baseEvent(),
             board.getEvent(3));
    QVERIFY(fixture.linesMatchItems());

    board.duplicateTimeline(board.getTimeline(0));
    // The ids 0, 1 and 2 are in use, so the copy gets 3, whatever the position of its source in
    // the list.
    Timeline* copy = board.getTimeline(3);
    QCOMPARE(copy->name(), QStringLiteral("Copy of T"));
    QCOMPARE(fixture.startTimes(copy, 3), QList<qint64>({2500, 3000}));
    fixture.stack().undo();
    QVERIFY(!board.getTimeline(3));
    // The undone deletion of T was discarded by the copy: W is next.
    fixture.stack().undo();
    QCOMPARE(board.timelinesAsReference().count(), 2);
    QVERIFY(!board.getTimeline(2));
}

void TstTimelineEditing::renames()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineEditingThreeEvents));
    Timeline* timeline = board.getTimeline(0);
    QSignalSpy timelineName(timeline, &Timeline::nameChanged);
    // Renaming to the present name must not emit nameChanged. The spy would catch a needless
    // notification.
    board.renameTimeline(timeline, QStringLiteral("T"));
    QCOMPARE(timelineName.count(), 0);
    board.renameTimeline(timeline, QStringLiteral("Main"));
    QCOMPARE(timeline->name(), QStringLiteral("Main"));
    fixture.stack().undo();
    QCOMPARE(timeline->name(), QStringLiteral("T"));

    Event* event = board.getEvent(1);
    QSignalSpy eventName(event, &AbstractTimelineItem::nameChanged);
    board.renameEvent(event, QStringLiteral("A"));
    QCOMPARE(eventName.count(), 0);
    board.renameEvent(event, QStringLiteral("Start"));
    // This changes the name directly, past the undo stack, between the rename and its undo.
    event->setname(QStringLiteral("Outside"));
    fixture.stack().undo();
    // The event's previous name is the one it had when the rename was asked for.
    QCOMPARE(event->name(), QStringLiteral("A"));

    s_timelineEditingMerge(timeline, {1});
    Pattern* pattern = board.getPattern(2);
    board.renamePattern(pattern, QStringLiteral("Loop"));
    fixture.stack().undo();
    QCOMPARE(pattern->name(), QStringLiteral("New pattern"));
    // Unlike the event's rename, the pattern's takes the previous name anew at each redo. The redo
    // finds "Outside" and stores it, so the following undo returns to "Outside" and not to "New
    // pattern".
    pattern->setname(QStringLiteral("Outside"));
    fixture.stack().redo();
    QCOMPARE(pattern->name(), QStringLiteral("Loop"));
    fixture.stack().undo();
    QCOMPARE(pattern->name(), QStringLiteral("Outside"));
}

void TstTimelineEditing::refusedCallsAndGoneItems()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineEditingThreeEvents));
    s_timelineEditingMerge(board.getTimeline(0), {1, 3});
    fixture.stack().clear();
    const QJsonObject before = board.exportToJson();

    // Qt Test fails the function if an announced message doesn't arrive, so these lines require
    // the critical message and don't merely tolerate it.
    QTest::ignoreMessage(QtCriticalMsg, "Cannot delete a null Event");
    board.deleteEvent(nullptr);
    QTest::ignoreMessage(QtCriticalMsg, "Cannot duplicate a null Event");
    board.duplicateEvent(board.getTimeline(0), nullptr);
    QTest::ignoreMessage(QtCriticalMsg, "Cannot duplicate a null Event");
    // A missing timeline is reported with the same text as a missing event.
    board.duplicateEvent(nullptr, board.getEvent(1));

    // From here to the end of the function any warning is a failure, so the calls below have to
    // refuse quietly. The rule also covers the commands pushed later.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    board.renameEvent(nullptr, QStringLiteral("X"));
    board.deletePattern(nullptr);
    board.renamePattern(nullptr, QStringLiteral("X"));
    const QList<EventInstance*> instancesOfA = board.getEventLine(board.getTimeline(0), 1)->instancesAsReference().toList();
    board.mergeEventsIntoNewPattern(nullptr, instancesOfA);
    board.mergeEventsIntoNewPattern(board.getTimeline(0), {});
    board.deleteReferenceEvent(nullptr);
    // Made here and not by the board, so it belongs to no pattern there. The call has to notice
    // this from the board's own data, since the pointer itself is valid.
    ReferenceEvent loose(1, 99, 4);
    board.deleteReferenceEvent(&loose);
    board.renameTimeline(nullptr, QStringLiteral("X"));
    board.duplicateTimeline(nullptr);
    board.deleteTimelineAction(nullptr);
    // A refused call leaves no entry, in contrast to the commands below, which are pushed directly
    // and have to cope on their own.
    QCOMPARE(fixture.stack().count(), 0);

    // Commands whose item is gone do nothing, in either direction.
    const QList<QUndoCommand*> commands{new DeleteEventCommand(99),
                                        new DuplicateEventCommand(0, 99),
                                        new RenameEventCommand(99, QStringLiteral("X")),
                                        new DeletePatternCommand(99),
                                        new DeleteReferenceEventFromPattern(99),
                                        new RenamePatternCommand(99, QStringLiteral("X")),
                                        new CreatePatternCommand(99, {{1, 4000}}),
                                        new CreatePatternCommand(0, {{99, 4000}, {1, 1}}),
                                        new DuplicateTimelineCommand(99),
                                        new DeleteTimelineCommand(99),
                                        new RenameTimelineCommand(99, QStringLiteral("X")),
                                        new MoveTimelineItemInListCommand(99, 1)};
    for (QUndoCommand* command : commands) {
        // The push runs the command's redo at once and hands its ownership to the stack, so
        // nothing here deletes the commands. Among the two pattern commands one names no existing
        // timeline; the other names an event that doesn't exist and a time, 1, at which event A
        // has no instance.
        fixture.stack().push(command);
        QCOMPARE(board.exportToJson(), before);
    }
    // Two full passes, so that a command which did nothing the first time is also tried after its
    // own undo.
    for (int index = 0; index < 2; ++index) {
        while (fixture.stack().canUndo())
            fixture.stack().undo();
        QCOMPARE(board.exportToJson(), before);
        while (fixture.stack().canRedo())
            fixture.stack().redo();
        QCOMPARE(board.exportToJson(), before);
    }
    QVERIFY(fixture.linesMatchItems());
}

void TstTimelineEditing::editsStopThePlayer()
{
    // Instances every 20 ms of three events: the player is busy with them when the edit comes.
    QJsonArray events;
    QJsonArray instances;
    for (int event = 1; event <= 3; ++event) {
        events.append(QJsonObject{{"name", QString("E%1").arg(event)}, {"orderId", event}});
        // Each event starts at its own number, so their instances interleave: 1, 2, 3, 21, 22, 23
        // and so on, 200 instances per event below 4000.
        for (int time = event; time < 4000; time += 20)
            instances.append(QJsonObject{{"refId", event}, {"startTime", time}});
    }
    const QJsonObject dense{{"events", events},
                            {"timelines", QJsonArray{QJsonObject{{"name", "T"}, {"eventInstances", instances}}}}};
    using Edit = std::function<void(Chronoboard&)>;
    // The edits look up their timeline and events when they run, because the board is loaded anew
    // for each row and earlier pointers would be gone.
    const QList<std::pair<const char*, Edit>> edits{
        {"delete event", [](Chronoboard& board) { board.deleteEvent(board.getEvent(2)); }},
        {"duplicate event", [](Chronoboard& board) { board.duplicateEvent(board.getTimeline(0), board.getEvent(1)); }},
        {"merge", [](Chronoboard& board) { s_timelineEditingMerge(board.getTimeline(0), {1, 3}); }},
        {"delete timeline", [](Chronoboard& board) { board.deleteTimelineAction(board.getTimeline(0)); }},
        {"undo", [](Chronoboard&) { UndoRedo::instance().undo(); }},
    };
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    TimeManager& manager = board.timeManagerAsReference();
    for (const auto& [name, edit] : edits) {
        QList<JsonDocumentError> errors;
        board.loadFrom(dense, errors);
        fixture.stack().clear();
        // The undo row needs an entry to take back, and it has to exist before the player starts.
        // The creation would otherwise itself be an edit during playback.
        if (QByteArray(name) == "undo")
            board.createEmptyEvent();
        board.startTimer(board.getTimeline(0));
        QVERIFY2(manager.running(), name);
        // The wait runs the event loop, so the player advances. At 200 it has passed about ten
        // instances of each event and is well inside the run, which ends near 4000.
        QTRY_VERIFY_WITH_TIMEOUT(manager.clock() >= 200, 5000);
        QTest::ignoreMessage(QtInfoMsg, "The timeline player stops: the timeline changes");
        edit(board);
        // Checked directly after the edit, with no event loop in between: the player has to stop
        // within the call, not at its next tick, when it could meet deleted instances.
        QVERIFY2(!manager.running(), name);
        QVERIFY2(!board.timerRunning(), name);
        QVERIFY2(manager.entities().isEmpty(), name);
        // Lets calls still queued by the stopped player run now, while this row's changed board is
        // in place, so that a late access to a deleted item shows up here.
        QCoreApplication::processEvents();
    }
}

void TstTimelineEditing::editsStayWithinTheBounds()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    // One event with half the instances a timeline may hold, and one more: a copy of its
    // timeline or of its event would pass the bound.
    QJsonArray instances;
    // With a maximum of 100000 this is 50001. One set of instances fits, but two make 100002, so a
    // copy of the timeline or of the event goes over the bound.
    const qint64 half = Chronoboard::MAXIMUM_INSTANCES / 2 + 1;
    for (qint64 time = 0; time < half; ++time)
        instances.append(QJsonObject{{"refId", 1}, {"startTime", time}});
    QList<JsonDocumentError> errors;
    board.loadFrom(QJsonObject{{"events", QJsonArray{QJsonObject{{"name", "E"}, {"orderId", 1}}}},
                               {"timelines", QJsonArray{QJsonObject{{"name", "T"}, {"eventInstances", instances}}}}},
                   errors);
    QVERIFY(errors.isEmpty());
    Timeline* timeline = board.getTimeline(0);
    // Confirms that the load itself kept every instance. A shortened list would leave room for a
    // copy, and the refusals below would not occur.
    QCOMPARE(board.instanceCount(), half);
    const QRegularExpression refused(QStringLiteral("^The timelines would hold more than 100000 instances"));
    QTest::ignoreMessage(QtWarningMsg, refused);
    board.duplicateTimeline(timeline);
    QTest::ignoreMessage(QtWarningMsg, refused);
    board.duplicateEvent(timeline, board.getEvent(1));
    // The refusal comes before anything is pushed or changed, so there is no half-made copy and no
    // entry to undo.
    QCOMPARE(fixture.stack().count(), 0);
    QCOMPARE(board.timelinesAsReference().count(), 1);
    QCOMPARE(board.eventsAsReference().count(), 1);
    // Within the bound the edits go on.
    board.createEventInstance(timeline, board.getEventLine(timeline, 1), half);
    board.createEmptyEvent();
    // The new instance and the new event are one entry each. Only the instance counts towards the
    // bound, hence 50002.
    QCOMPARE(fixture.stack().count(), 2);
    QCOMPARE(board.instanceCount(), half + 1);
}

// Supplies main and runs the class above. As that class is declared in a source file and not in a
// header, the moc output has to be included after it, or its meta-object would be missing at link
// time.
QTEST_MAIN(TstTimelineEditing)
#include "tst_timelineediting.moc"
