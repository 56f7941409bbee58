// The undoable placing, moving and deleting of event and pattern instances on the
// lines of a timeline, through the Chronoboard's editing methods.

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/undoredo/chronoboard/instance_commands.h>

#include "timelineeditingfixture.h"

// Checks each edit twice: on the lines of the timeline, and on the undo stack, whose count shows
// whether a call was refused or pushed a command. Each test builds its own fixture and loads its
// own data, so no edits carry over, while the plugins are loaded once around all of them. Most
// edits go through the board's methods; goneItems pushes commands directly to give them targets
// that do not exist, and editsStopThePlayer repeats edits while a timeline is playing.
Q_IMPORT_PLUGIN(TimelineEventToolPlugin)

namespace {

// Events A and B (1, 2) and the pattern P of A at 0 and B at 500 (3, reference events 4
// and 5) with one instance at 8000 on the timeline T (0); A has an instance at 4500.
const char* const s_timelineInstancesData = R"({
    "events": [{"name": "A", "orderId": 1}, {"name": "B", "orderId": 2}],
    "patterns": [{"name": "P", "orderId": 3, "masterPattern": [
        {"refId": 1, "startTime": 0}, {"refId": 2, "startTime": 500}]}],
    "timelines": [{"name": "T", "order": 0,
        "eventInstances": [{"refId": 1, "startTime": 4500}],
        "patternInstances": [{"refId": 3, "startTime": 8000, "eventInstances": [
            {"refId": 1, "startTime": 8000}, {"refId": 2, "startTime": 8500}]}]}]})";

// The start times of the reference-event instances on @p line.
QList<qint64> s_timelineInstancesTimes(const ReferenceEventLine* line)
{
    QList<qint64> times;
    for (ReferenceEventInstance* instance : line->instancesAsReference())
        times.append(instance->startTime());
    // Sorted so that comparisons depend on the times alone and not on the order in which the line
    // stores its instances.
    std::sort(times.begin(), times.end());
    return times;
}

} // namespace

class TstTimelineInstances : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void placing();
    void moving();
    void deletingTheSelection();
    void goneItems();
    void editsStopThePlayer();
};

void TstTimelineInstances::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelineinstances"));
    // Plugins are initialised before they are loaded, and both happen before the first fixture is
    // built.
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}

void TstTimelineInstances::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TstTimelineInstances::placing()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineInstancesData));
    Timeline* timeline = board.getTimeline(0);
    // B has no instance of its own on T, only the one inside the pattern, so its event line starts
    // out empty.
    EventLine* line = board.getEventLine(timeline, 2);
    PatternLine* patternLine = timeline->getPatternLine(board.getPattern(3));
    QVERIFY(patternLine);

    board.createEventInstance(timeline, line, -1);
    // A pattern instance is refused at 0 as well as at negative times, whereas an event instance
    // is accepted at 0 further down.
    board.createPatternInstance(timeline, patternLine, 0);
    board.createPatternInstance(timeline, patternLine, -5);
    // A line that belongs to no timeline must be refused even though the time is valid.
    EventLine orphan;
    board.createEventInstance(timeline, &orphan, 10);
    PatternLine orphanPattern;
    board.createPatternInstance(timeline, &orphanPattern, 10);
    board.createEventInstance(nullptr, line, 10);
    // None of the refused calls may leave an entry, or the user would get an undo step that does
    // nothing.
    QCOMPARE(fixture.stack().count(), 0);

    board.createEventInstance(timeline, line, 0);
    QCOMPARE(fixture.stack().count(), 1);
    QCOMPARE(fixture.startTimes(timeline, 2), QList<qint64>({0}));
    QSignalSpy selection(&board, &Chronoboard::selectionUpdated);
    // A selection change on the new instance must reach the board, which shows that an instance
    // made by a command is wired up like a loaded one.
    line->getEventInstanceAtTime(0)->setselected(true);
    QCOMPARE(selection.count(), 1);
    fixture.stack().undo();
    QCOMPARE(fixture.startTimes(timeline, 2), QList<qint64>());
    fixture.stack().redo();
    QCOMPARE(fixture.startTimes(timeline, 2), QList<qint64>({0}));

    board.createPatternInstance(timeline, patternLine, 20000);
    PatternInstance* placed = patternLine->getPatternInstanceAtTime(20000);
    QVERIFY(placed);
    QCOMPARE(placed->eventInstancesAsReference().count(), 2);
    ReferenceEventLine* bLine = timeline->getReferenceEventLine(board.getReferenceEvent(5));
    // Reference event 5 lies 500 after the start of its pattern, so an instance at 20000 adds
    // 20500 next to the existing 8500.
    QCOMPARE(s_timelineInstancesTimes(bLine), QList<qint64>({8500, 20500}));
    selection.clear();
    placed->setselected(true);
    QCOMPARE(selection.count(), 1);
    fixture.stack().undo();
    QVERIFY(!patternLine->getPatternInstanceAtTime(20000));
    // Undo must take the reference-event instances away together with their pattern instance.
    QCOMPARE(s_timelineInstancesTimes(bLine), QList<qint64>({8500}));
    fixture.stack().redo();
    QCOMPARE(s_timelineInstancesTimes(bLine), QList<qint64>({8500, 20500}));
}

void TstTimelineInstances::moving()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineInstancesData));
    Timeline* timeline = board.getTimeline(0);
    EventLine* line = board.getEventLine(timeline, 1);
    EventInstance* instance = line->getEventInstanceAtTime(4500);

    // The current time as a number, the same time as text (4.5 seconds is 4500 ms) and a negative
    // time must all leave the stack untouched.
    board.changeInstanceStartTime(timeline, line, instance, qint64(4500));
    board.changeInstanceStartTime(timeline, line, instance, QStringLiteral("0:04.5"));
    board.changeInstanceStartTime(timeline, line, instance, qint64(-1));
    QCOMPARE(fixture.stack().count(), 0);
    board.changeInstanceStartTime(timeline, line, instance, QStringLiteral("0:06"));
    QCOMPARE(fixture.stack().count(), 1);
    QCOMPARE(instance->startTime(), 6000);
    fixture.stack().undo();
    QCOMPARE(instance->startTime(), 4500);

    // A pattern instance moves with its reference-event instances.
    PatternLine* patternLine = timeline->getPatternLine(board.getPattern(3));
    PatternInstance* patternInstance = patternLine->getPatternInstanceAtTime(8000);
    ReferenceEventLine* aLine = timeline->getReferenceEventLine(board.getReferenceEvent(4));
    ReferenceEventLine* bLine = timeline->getReferenceEventLine(board.getReferenceEvent(5));
    board.changeInstanceStartTime(timeline, patternLine, patternInstance, qint64(9000));
    QCOMPARE(patternInstance->startTime(), 9000);
    QCOMPARE(s_timelineInstancesTimes(aLine), QList<qint64>({9000}));
    // The offsets within the pattern are kept: 9000 + 0 for A and 9000 + 500 for B.
    QCOMPARE(s_timelineInstancesTimes(bLine), QList<qint64>({9500}));
    fixture.stack().undo();
    QCOMPARE(patternInstance->startTime(), 8000);
    QCOMPARE(s_timelineInstancesTimes(bLine), QList<qint64>({8500}));

    // A reference-event instance takes a time relative to its pattern instance.
    ReferenceEventInstance* b = bLine->getInstanceAt(8500);
    // Earlier moves are already on the stack, so the next check compares with this count instead
    // of zero.
    const int pushed = fixture.stack().count();
    // The pattern instance is back at 8000, so a relative 500 is the present 8500 and nothing is
    // pushed.
    board.changeInstanceStartTime(timeline, patternLine, b, qint64(500));
    QCOMPARE(fixture.stack().count(), pushed);
    // A relative 250 gives 8000 + 250 = 8250.
    board.changeInstanceStartTime(timeline, patternLine, b, qint64(250));
    QCOMPARE(b->startTime(), 8250);
    QCOMPARE(b->relativeStartTime(), 250);
    fixture.stack().undo();
    QCOMPARE(b->startTime(), 8500);
    fixture.stack().redo();
    QCOMPARE(b->startTime(), 8250);
}

void TstTimelineInstances::deletingTheSelection()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineInstancesData));
    Timeline* timeline = board.getTimeline(0);
    EventLine* line = board.getEventLine(timeline, 1);
    board.createEventInstance(timeline, line, 100);
    board.createEventInstance(timeline, line, 200);
    // Clearing forgets the two additions without undoing them, so the instances at 100 and 200
    // stay and the count restarts at zero.
    fixture.stack().clear();

    // With nothing selected a command is still pushed, but it has no children.
    board.deleteSelectedTimelineItemInstances(timeline);
    QCOMPARE(fixture.stack().count(), 1);
    QCOMPARE(fixture.stack().command(0)->childCount(), 0);
    QCOMPARE(fixture.stack().text(0), QStringLiteral("Delete selected instances"));
    fixture.stack().clear();

    line->getEventInstanceAtTime(100)->setselected(true);
    line->getEventInstanceAtTime(4500)->setselected(true);
    PatternLine* patternLine = timeline->getPatternLine(board.getPattern(3));
    patternLine->getPatternInstanceAtTime(8000)->setselected(true);
    ReferenceEventLine* bLine = timeline->getReferenceEventLine(board.getReferenceEvent(5));
    // Selected along with the pattern instance that contains it, to see that it does not get a
    // deletion of its own.
    bLine->getInstanceAt(8500)->setselected(true);
    board.deleteSelectedTimelineItemInstances(timeline);
    QCOMPARE(fixture.stack().count(), 1);
    // Four items are selected but only three commands result: two event instances and one pattern
    // instance. The reference-event instance disappears with its pattern instance.
    QCOMPARE(fixture.stack().command(0)->childCount(), 3);
    QCOMPARE(fixture.startTimes(timeline, 1), QList<qint64>({200}));
    QCOMPARE(patternLine->instancesAsReference().count(), 0);
    QCOMPARE(bLine->instancesAsReference().count(), 0);

    // The deletions are children of one command, so a single undo restores all of them.
    fixture.stack().undo();
    QCOMPARE(fixture.startTimes(timeline, 1), QList<qint64>({100, 200, 4500}));
    QVERIFY(patternLine->getPatternInstanceAtTime(8000));
    QCOMPARE(s_timelineInstancesTimes(bLine), QList<qint64>({8500}));

    // One by one.
    board.deleteEventInstance(timeline, line, line->getEventInstanceAtTime(200));
    QCOMPARE(fixture.startTimes(timeline, 1), QList<qint64>({100, 4500}));
    fixture.stack().undo();
    QCOMPARE(fixture.startTimes(timeline, 1), QList<qint64>({100, 200, 4500}));
}

void TstTimelineInstances::goneItems()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(s_timelineInstancesData));
    const QJsonObject before = board.exportToJson();

    QSignalSpy selection(&board, &Chronoboard::selectionUpdated);
    // Nothing lies at 777. The board still announces a selection update, but its exported content
    // must not change.
    board.doRemoveEventInstance(0, 1, 777);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(board.exportToJson(), before);

    // From here to the end of this test any warning is a failure, so the commands below must cope
    // with missing targets silently.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Deletions of instances that are not there delete nothing.
    fixture.stack().push(new DeleteEventInstanceCommand(0, 1, 777));
    fixture.stack().push(new DeleteEventInstanceCommand(0, 99, 4500));
    fixture.stack().push(new DeletePatternInstanceCommand(0, 3, 777));
    fixture.stack().push(new DeletePatternInstanceCommand(99, 3, 8000));
    QCOMPARE(board.exportToJson(), before);
    fixture.stack().clear();

    // Every command names something the data lacks: id 99 or time 777. The time changes at 777 go
    // through ids 1, 3 and 5, so an event, a pattern and a reference event are each tried.
    const QList<QUndoCommand*> commands{new AddEventInstanceToEventLineCommand(1, 99, 10),
                                        new AddEventInstanceToEventLineCommand(99, 0, 10),
                                        new AddPatternInstanceToPatternLineCommand(99, 3, 10),
                                        new AddPatternInstanceToPatternLineCommand(0, 99, 10),
                                        new ChangeInstanceStartTimeCommand(0, 1, 777, 10),
                                        new ChangeInstanceStartTimeCommand(0, 3, 777, 10),
                                        new ChangeInstanceStartTimeCommand(0, 5, 777, 10),
                                        new ChangeInstanceStartTimeCommand(0, 99, 4500, 10),
                                        new ChangeInstanceStartTimeCommand(99, 1, 4500, 10)};
    for (QUndoCommand* command : commands)
        fixture.stack().push(command);
    QCOMPARE(board.exportToJson(), before);
    // Undoing a command that found nothing must do nothing either; one that blindly removed or
    // restored an instance would show up in the export.
    while (fixture.stack().canUndo())
        fixture.stack().undo();
    QCOMPARE(board.exportToJson(), before);
}

void TstTimelineInstances::editsStopThePlayer()
{
    QJsonArray instances;
    // Makes 200 instances, at 1, 21, 41 and so on up to 3981, so the player still has plenty ahead
    // of it when an edit comes.
    for (int time = 1; time < 4000; time += 20)
        instances.append(QJsonObject{{"refId", 1}, {"startTime", time}});
    const QJsonObject dense{{"events", QJsonArray{QJsonObject{{"name", "E"}, {"orderId", 1}}}},
                            {"timelines", QJsonArray{QJsonObject{{"name", "T"}, {"eventInstances", instances}}}}};
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    TimeManager& manager = board.timeManagerAsReference();
    const auto play = [&]() {
        board.startTimer(board.getTimeline(0));
        // Waits until the clock has really advanced, so the edit that follows meets a running
        // player.
        QTRY_VERIFY_WITH_TIMEOUT(manager.clock() >= 100, 5000);
        // Registered for the edit made right after play(); the test fails if that edit does not
        // produce the message.
        QTest::ignoreMessage(QtInfoMsg, "The timeline player stops: the timeline changes");
    };
    // Looks the line up again at every use, so no pointer is kept across edits and undos.
    const auto line = [&board]() { return board.getEventLine(board.getTimeline(0), 1); };
    QList<JsonDocumentError> errors;
    board.loadFrom(dense, errors);

    play();
    board.createEventInstance(board.getTimeline(0), line(), 5000);
    QVERIFY(!manager.running());
    play();
    // 3981 is the last instance, far ahead of the clock when play() returns.
    board.changeInstanceStartTime(board.getTimeline(0), line(), line()->getEventInstanceAtTime(3981), qint64(6000));
    QVERIFY(!manager.running());
    // An instance that the schedule held is deleted, then put back while playing.
    play();
    // 2001 is 1 + 100 * 20, one of the loaded times and still to come when the clock has just
    // passed 100.
    board.deleteEventInstance(board.getTimeline(0), line(), line()->getEventInstanceAtTime(2001));
    QVERIFY(!manager.running());
    play();
    // Undo changes the timeline too, so it must stop the player just as a direct edit does.
    fixture.stack().undo();
    QVERIFY(!manager.running());
    QVERIFY(line()->getEventInstanceAtTime(2001));
    // A stopped player must not hold on to scheduled entries, which could refer to instances that
    // later edits remove.
    QVERIFY(manager.entities().isEmpty());
}

QTEST_MAIN(TstTimelineInstances)
#include "tst_timelineinstances.moc"
