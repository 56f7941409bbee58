// Timelines and their lines: placing and removing event and pattern instances, the
// reference-event instances a pattern instance brings, the order ids the lines keep,
// what each object deletes, and the drop target that turns a drag of an event or a
// pattern onto its own line into a time.

#include <limits>
#include <memory>

#include <QDropEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <ZqQuick/dragndrop/zqdropareaevent.h>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceevent.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/chronoboard/timeline.h>
#include <TarnelFramework/chronoboard/timelinedragndropmanager.h>

namespace {

// A timeline with the line of event X (order 1) and of pattern P (order 3) whose
// master pattern holds X at 0 and Y (order 2) at 2500, with P's two reference-event
// lines, and a third event Z (order 9) that the pattern does not know.
struct LinesFixture
{
    // Builds its objects in dependency order: events, pattern, lines, then the lookups. The two
    // instances are given absolute times, 100 and 2600, and the pattern keeps the offsets from the
    // first: 100 - 100 = 0 for X and 2600 - 100 = 2500 for Y.
    LinesFixture()
    {
        EventInstance xAt0(&x, 100);
        EventInstance yAt2500(&y, 2600);
        // The order id passed here, 3, is what instances later report as their patternId. The loop
        // below then points each reference event at the fixture's own x or y, telling them apart
        // by X's order id 1; the lookups at the end of the constructor search by those event
        // pointers.
        pattern.reset(Pattern::fromEventInstanceList(QStringLiteral("P"), 3, {&xAt0, &yAt2500}));
        for (ReferenceEvent* reference : pattern->referenceEventsAsReference())
            reference->setbaseEvent(reference->baseEventOrderId() == 1 ? &x : &y);
        // An instance of an event without reference event in the pattern.
        pattern->masterPatternAsReference().append(new EventInstance(&z, 700));

        eventLine = new EventLine();
        eventLine->setbaseEvent(&x);
        patternLine = new PatternLine();
        patternLine->setpattern(pattern.get());
        // From here the timeline owns the lines and deletes them, which is why the fixture keeps
        // plain pointers and has no destructor.
        timeline.linesAsReference().append({eventLine, patternLine});
        // Each reference-event line is registered twice. The pattern line's list ties it to the
        // pattern whose instances fill it, and the timeline's list lets getReferenceEventLine()
        // find it and makes the timeline its owner.
        for (ReferenceEvent* reference : pattern->referenceEventsAsReference()) {
            auto* line = new ReferenceEventLine();
            line->setreferenceEvent(reference);
            patternLine->referenceEventLinesAsReference().append(line);
            timeline.linesAsReference().append(line);
        }
        xLine = timeline.getReferenceEventLine(pattern->getReferenceEventFromBaseEvent(&x));
        yLine = timeline.getReferenceEventLine(pattern->getReferenceEventFromBaseEvent(&y));
    }

    // Members are destroyed in reverse order of declaration: the timeline with its lines goes
    // first, then the pattern, then the events. Keep the timeline last among the owning members,
    // so that lines and instances end before the items they refer to.
    Event x{QStringLiteral("X"), 1};
    Event y{QStringLiteral("Y"), 2};
    Event z{QStringLiteral("Z"), 9};
    std::unique_ptr<Pattern> pattern;
    Timeline timeline{QStringLiteral("main"), 1};
    EventLine* eventLine = nullptr;
    PatternLine* patternLine = nullptr;
    ReferenceEventLine* xLine = nullptr;
    ReferenceEventLine* yLine = nullptr;
};

// Returns the start times in the order in which the line holds its instances, so comparing the
// result with a list checks the order and the count as well as the values.
QList<qint64> s_linesTimes(const ReferenceEventLine& line)
{
    QList<qint64> times;
    for (const ReferenceEventInstance* instance : line.instancesAsReference())
        times.append(instance->startTime());
    return times;
}

} // namespace

class TstTimelineLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots as test functions, in the order of declaration. A slot ending
    // in _data is not a test itself: it fills the table for the function of the same name, here
    // drops().
    void eventInstancesOnTheirLine();
    void patternInstancesBringReferenceInstances();
    void orderIdsFollowTheItems();
    void ownership();
    void drops_data();
    void drops();
    void dropTargetLosesItsItem();
};

void TstTimelineLines::eventInstancesOnTheirLine()
{
    LinesFixture fixture;
    EventLine& line = *fixture.eventLine;
    QCOMPARE(line.type(), TimelineItemType::EVENT);

    // An ignored message must be announced before the call that logs it, and the test fails if the
    // message never comes. Each announcement covers one message, so it is repeated before every
    // creation.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Creating an event instance at \"")));
    EventInstance* first = line.createEventInstance(7000);
    QVERIFY(first != nullptr);
    QCOMPARE(first->baseEvent(), &fixture.x);
    QCOMPARE(first->baseEventId(), 1);
    QCOMPARE(first->startTime(), 7000);

    QTest::ignoreMessage(QtWarningMsg,
                         "An event instance is already present at that time. A new instance won't be created.");
    // A line holds one instance per start time: a second request for 7000 gives null and leaves
    // the count at 1, while 7001 below is already a different time.
    QCOMPARE(line.createEventInstance(7000), nullptr);
    QCOMPARE(line.instancesAsReference().count(), 1);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Creating an event instance at")));
    QVERIFY(line.createEventInstance(7001) != nullptr);
    QCOMPARE(line.getEventInstanceAtTime(7001)->startTime(), 7001);
    QCOMPARE(line.getEventInstanceAtTime(7002), nullptr);

    // Removing at a time without an instance changes nothing, so both 7000 and 7001 are still
    // there.
    line.removeEventInstanceAtTime(9999);
    QCOMPARE(line.instancesAsReference().count(), 2);
    // QPointer turns null when its object is destroyed, which shows that the removal deletes the
    // instance at once rather than just taking it off the line.
    QPointer<EventInstance> removed(first);
    line.removeEventInstanceAtTime(7000);
    QVERIFY(removed.isNull());
    QCOMPARE(line.instancesAsReference().count(), 1);

    // Reading from JSON is a second way in. The refId is the event's order id, 1 for X, and the
    // instance ends up on the line like a created one.
    line.addEventInstance(QJsonObject{{QStringLiteral("startTime"), 300}, {QStringLiteral("refId"), 1}});
    QCOMPARE(line.getEventInstanceAtTime(300)->baseEventId(), 1);
    QCOMPARE(fixture.timeline.getEventLine(&fixture.x), &line);
    QCOMPARE(fixture.timeline.getEventLine(&fixture.z), nullptr);
    QCOMPARE(fixture.timeline.getPatternLine(fixture.pattern.get()), fixture.patternLine);
}

void TstTimelineLines::patternInstancesBringReferenceInstances()
{
    LinesFixture fixture;
    PatternLine& line = *fixture.patternLine;
    QCOMPARE(line.type(), TimelineItemType::PATTERN);

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Creating a pattern instance at")));
    PatternInstance* first = line.createPatternInstanceAtTime(20000);
    QVERIFY(first != nullptr);
    QCOMPARE(first->pattern(), fixture.pattern.get());
    QCOMPARE(first->patternId(), 3);
    // X and Y only: Z has no reference event in the pattern.
    QCOMPARE(first->eventInstancesAsReference().count(), 2);
    // An instance of the pattern at 20000 places its events at that start plus their offset: X at
    // 20000 + 0 and Y at 20000 + 2500 = 22500. The reference lines show absolute times, while
    // relativeStartTime() keeps the offset of 2500.
    QCOMPARE(s_linesTimes(*fixture.xLine), QList<qint64>({20000}));
    QCOMPARE(s_linesTimes(*fixture.yLine), QList<qint64>({22500}));
    QCOMPARE(fixture.yLine->getInstanceAt(22500)->baseEvent(), &fixture.y);
    QCOMPARE(fixture.yLine->getInstanceAt(22500)->relativeStartTime(), 2500);

    QTest::ignoreMessage(QtWarningMsg,
                         "A pattern instance is already present at that time. A new instance won't be created.");
    QCOMPARE(line.createPatternInstanceAtTime(20000), nullptr);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Creating a pattern instance at")));
    PatternInstance* second = line.createPatternInstanceAtTime(40000);
    QVERIFY(second != nullptr);
    QCOMPARE(s_linesTimes(*fixture.yLine), QList<qint64>({22500, 42500}));

    // No pattern instance starts at 1, so nothing is deleted.
    line.deletePatternInstanceAtTime(1);
    QCOMPARE(line.instancesAsReference().count(), 2);
    QPointer<PatternInstance> deleted(first);
    // The reference instance has to be fetched before the deletion, since its line no longer holds
    // it afterwards.
    QPointer<ReferenceEventInstance> deletedReference(fixture.xLine->getInstanceAt(20000));
    line.deletePatternInstanceAtTime(20000);
    QVERIFY(deleted.isNull());
    QVERIFY(deletedReference.isNull());
    // Deleting the pattern instance at 20000 took its reference instances off both lines; those of
    // the instance at 40000 stay, at 40000 and 42500.
    QCOMPARE(s_linesTimes(*fixture.xLine), QList<qint64>({40000}));
    QCOMPARE(s_linesTimes(*fixture.yLine), QList<qint64>({42500}));
    QCOMPARE(line.getPatternInstanceAtTime(40000), second);

    // An instance read from JSON takes its event instances from the array and not from the master
    // pattern: one entry gives one event instance, where creating it by time gave two. The line
    // then holds this one and the one at 40000.
    PatternInstance* read = line.addPatternInstance(
        QJsonObject{{QStringLiteral("startTime"), 500},
                    {QStringLiteral("refId"), 3},
                    {QStringLiteral("eventInstances"),
                     QJsonArray{QJsonObject{{QStringLiteral("startTime"), 500}, {QStringLiteral("refId"), 1}}}}});
    QVERIFY(read != nullptr);
    QCOMPARE(read->eventInstancesAsReference().count(), 1);
    QCOMPARE(line.instancesAsReference().count(), 2);
}

void TstTimelineLines::orderIdsFollowTheItems()
{
    LinesFixture fixture;
    // Allocated on the heap so that the test can delete it while the line still refers to it.
    auto* event = new Event(QStringLiteral("E"), 5);
    EventLine eventLine;
    // The spy is attached before the event is set, so the single signal counted below covers both
    // setbaseEvent() and the change of order id from 5 to 6.
    QSignalSpy eventUpdate(&eventLine, &AbstractLine::forceUpdateChanged);
    eventLine.setbaseEvent(event);
    QCOMPARE(eventLine.orderId(), 5);
    QCOMPARE(eventLine.baseEventOrderId(), 5);
    event->setorderId(6);
    QCOMPARE(eventLine.orderId(), 6);
    QCOMPARE(eventUpdate.count(), 1);
    QSignalSpy baseEventChanged(&eventLine, &EventLine::baseEventChanged);
    delete event;
    // When the event is destroyed the line clears its pointer and signals that once, but keeps the
    // last order id, 6, so its sort position does not jump.
    QCOMPARE(eventLine.baseEvent(), nullptr);
    QCOMPARE(baseEventChanged.count(), 1);
    QCOMPARE(eventLine.orderId(), 6);

    QSignalSpy patternUpdate(fixture.patternLine, &AbstractLine::forceUpdateChanged);
    fixture.pattern->setorderId(30);
    QCOMPARE(fixture.patternLine->orderId(), 30);
    QCOMPARE(fixture.patternLine->patternOrderId(), 30);
    QCOMPARE(patternUpdate.count(), 1);

    // A reference event follows its pattern's order id and its event's; its line follows
    // its three ids, each with its signal, and re-sorts only when its own id changes.
    ReferenceEventLine& line = *fixture.yLine;
    ReferenceEvent* reference = line.referenceEvent();
    QCOMPARE(line.referenceEventOrderId(), 5);
    QCOMPARE(line.baseEventId(), 2);
    QCOMPARE(reference->patternOrderId(), 30);
    QCOMPARE(line.patternId(), 30);
    QCOMPARE(line.type(), TimelineItemType::REF_EVENT);
    // These spies start after the pattern's move to 30, so they count only the changes below: the
    // pattern to 31, Y's event from 2 to 20, and the reference event from 5 to 32.
    QSignalSpy patternId(&line, &ReferenceEventLine::patternIdChanged);
    QSignalSpy baseEventId(&line, &ReferenceEventLine::baseEventIdChanged);
    QSignalSpy referenceOrderId(&line, &ReferenceEventLine::referenceEventOrderIdChanged);
    QSignalSpy update(&line, &AbstractLine::forceUpdateChanged);
    fixture.pattern->setorderId(31);
    reference->baseEvent()->setorderId(20);
    QCOMPARE(reference->baseEventOrderId(), 20);
    QCOMPARE(update.count(), 0);
    reference->setorderId(32);
    QCOMPARE(line.orderId(), 32);
    QCOMPARE(line.referenceEventOrderId(), 32);
    QCOMPARE(line.baseEventId(), 20);
    QCOMPARE(line.patternId(), 31);
    QCOMPARE(patternId.count(), 1);
    QCOMPARE(baseEventId.count(), 1);
    QCOMPARE(referenceOrderId.count(), 1);
    QCOMPARE(update.count(), 1);

    // A fresh reference-event line starts at 0 and keeps its ids once the item is gone.
    ReferenceEventLine fresh;
    QCOMPARE(fresh.orderId(), 0);
    QCOMPARE(fresh.patternId(), 0);
    // Destroying the pattern also destroys its reference events, so the local pointer named
    // reference must not be used past this point. The lines outlive their items here and keep the
    // last ids: 32 for the reference line, 31 for the pattern line.
    fixture.pattern.reset();
    QCOMPARE(line.referenceEvent(), nullptr);
    QCOMPARE(line.orderId(), 32);
    QCOMPARE(fixture.patternLine->pattern(), nullptr);
    QCOMPARE(fixture.patternLine->orderId(), 31);
}

void TstTimelineLines::ownership()
{
    // Declared outside the inner block so that they can still be read after the fixture is gone.
    QPointer<EventInstance> eventInstance;
    QPointer<PatternInstance> patternInstance;
    QPointer<ReferenceEventInstance> referenceInstance;
    QPointer<AbstractLine> referenceLine;
    {
        LinesFixture fixture;
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Creating an event instance at")));
        eventInstance = fixture.eventLine->createEventInstance(100);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Creating a pattern instance at")));
        patternInstance = fixture.patternLine->createPatternInstanceAtTime(1000);
        referenceInstance = fixture.xLine->getInstanceAt(1000);
        referenceLine = fixture.xLine;

        // A reference-event line deletes none of the instances it shows.
        fixture.timeline.linesAsReference().remove(fixture.yLine);
        // The line has just been taken out of the timeline's list, so the timeline will not delete
        // it again. It was not taken out of the pattern line's list by hand, yet that count drops
        // to 1: the list lets go of a destroyed line by itself.
        delete fixture.yLine;
        // The Y instance was shown on the deleted line and still counts here, because it belongs
        // to the pattern instance.
        QCOMPARE(patternInstance->eventInstancesAsReference().count(), 2);
        QCOMPARE(fixture.patternLine->referenceEventLinesAsReference().count(), 1);
        QVERIFY(!referenceInstance.isNull());
    }
    // The timeline took its lines, and they their instances.
    QVERIFY(eventInstance.isNull());
    QVERIFY(patternInstance.isNull());
    QVERIFY(referenceInstance.isNull());
    QVERIFY(referenceLine.isNull());
}

void TstTimelineLines::drops_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("onPatternLine");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("signal");
    // A value streamed into a row must have exactly its column's type, hence the qint64 casts;
    // plain string literals are stored as QString. In rejected rows the signal is empty and the
    // date is a filler that drops() does not compare.
    QTest::addColumn<qint64>("date");

    const QString type = TimelineDragNDropManager::EVENTORPATTERN_MIMETYPE;
    // The event line is event 12's, the pattern line pattern 4's.
    // clang-format off
    QTest::newRow("event, half up") << type << QByteArray(R"({"event":12})") << false << 2000.5 << true << "event" << qint64(2001);
    QTest::newRow("event, below half") << type << QByteArray(R"({"event":12})") << false << 2000.49 << true << "event" << qint64(2000);
    // Halves round away from zero: 2000.5 gives 2001 and -2.5 gives -3, while 2000.49 gives 2000.
    QTest::newRow("event, negative half") << type << QByteArray(R"({"event":12})") << false << -2.5 << true << "event" << qint64(-3);
    // 5e12 does not fit in 32 bits, so this row fails if the time is narrowed on its way. The next
    // row, 1e30, exceeds even qint64 and is expected to stop at its maximum.
    QTest::newRow("event, far right") << type << QByteArray(R"({"event":12})") << false << 5e12 << true << "event" << qint64(5000000000000);
    QTest::newRow("event, past 64 bits") << type << QByteArray(R"({"event":12})") << false << 1e30 << true << "event"
                                         << std::numeric_limits<qint64>::max();
    QTest::newRow("another event") << type << QByteArray(R"({"event":13})") << false << 10.0 << false << "" << qint64(0);
    QTest::newRow("pattern") << type << QByteArray(R"({"pattern":4})") << true << 700.2 << true << "pattern" << qint64(700);
    // The number is matched against the order id of the line's item whatever its kind, and the key
    // in the payload chooses the signal. So event 4 is accepted on the line of pattern 4 and asks
    // for an event instance.
    QTest::newRow("event id of the pattern") << type << QByteArray(R"({"event":4})") << true << 1.0 << true << "event" << qint64(1);
    QTest::newRow("another pattern") << type << QByteArray(R"({"pattern":12})") << true << 1.0 << false << "" << qint64(0);
    // The closing brace is left out on purpose, so parsing fails. The next two rows do parse, but
    // hold an array and an object with neither of the two keys.
    QTest::newRow("not JSON") << type << QByteArray(R"({"event":12)") << false << 1.0 << false << "" << qint64(0);
    QTest::newRow("not an object") << type << QByteArray("[12]") << false << 1.0 << false << "" << qint64(0);
    QTest::newRow("no identity") << type << QByteArray(R"({"tool":12})") << false << 1.0 << false << "" << qint64(0);
    // The payload alone would be accepted on this line; only the format name differs.
    QTest::newRow("other MIME type") << "application/json" << QByteArray(R"({"event":12})") << false << 1.0 << false << "" << qint64(0);
    // clang-format on
}

void TstTimelineLines::drops()
{
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, payload);
    QFETCH(bool, onPatternLine);
    QFETCH(double, position);
    QFETCH(bool, accepted);
    QFETCH(QString, signal);
    QFETCH(qint64, date);

    Event event(QStringLiteral("E"), 12);
    Pattern pattern(QStringLiteral("P"), 4);
    EventLine eventLine;
    eventLine.setbaseEvent(&event);
    PatternLine patternLine;
    patternLine.setpattern(&pattern);
    TimelineDragNDropManager& manager =
        onPatternLine ? patternLine.dragNDropManagerAsReference() : eventLine.dragNDropManagerAsReference();
    // The cast gives both branches of the conditional a common type, as Event and Pattern pointers
    // do not convert to each other.
    QCOMPARE(manager.timelineItem(), onPatternLine ? static_cast<AbstractTimelineItem*>(&pattern) : &event);

    QMimeData mimeData;
    mimeData.setData(mimeType, payload);
    mimeData.setText(QStringLiteral("other formats are ignored"));
    // The drop event keeps only a pointer to the MIME data, and the area event is built from a
    // pointer to the drop, so the three must be declared in this order to outlive one another.
    QDropEvent drop(QPointF(position, 5), Qt::CopyAction, &mimeData, Qt::LeftButton, Qt::NoModifier);
    ZqDropAreaEvent event2(&drop, QPointF(position, 5));

    QSignalSpy events(&manager, &TimelineDragNDropManager::createEventInstance);
    QSignalSpy patterns(&manager, &TimelineDragNDropManager::createPatternInstance);
    QCOMPARE(manager.canHandleDragNDropEvent(&event2), accepted);
    QCOMPARE(manager.canHandleMimeData(&mimeData), accepted);
    // Called for rejected rows too, without regard to the answers above: the handler has to check
    // the data itself and emit nothing.
    manager.handleDropEvent(&event2, position);
    QCOMPARE(events.count(), signal == QLatin1String("event") ? 1 : 0);
    QCOMPARE(patterns.count(), signal == QLatin1String("pattern") ? 1 : 0);
    QSignalSpy& emitted = (signal == QLatin1String("pattern")) ? patterns : events;
    // Rejected rows leave both spies empty, and constFirst() on an empty list is not allowed, so
    // the time is read only when a signal is expected. It is the signal's first argument.
    if (!signal.isEmpty())
        QCOMPARE(emitted.constFirst().constFirst().value<qint64>(), date);
}

void TstTimelineLines::dropTargetLosesItsItem()
{
    auto* event = new Event(QStringLiteral("E"), 12);
    EventLine line;
    line.setbaseEvent(event);
    TimelineDragNDropManager* manager = line.dragNDropManager();
    QMimeData mimeData;
    mimeData.setData(TimelineDragNDropManager::EVENTORPATTERN_MIMETYPE, R"({"event":12})");
    // The same data is accepted now and refused after the event is deleted, so the missing item is
    // the only difference between the two checks.
    QVERIFY(manager->canHandleMimeData(&mimeData));
    QVERIFY(TimelineDragNDropManager::isEventMimeDataType(&mimeData));
    QVERIFY(!TimelineDragNDropManager::isPatternMimeDataType(&mimeData));

    QSignalSpy itemChanged(manager, &TimelineDragNDropManager::timelineItemChanged);
    delete event;
    QCOMPARE(manager->timelineItem(), nullptr);
    QCOMPARE(itemChanged.count(), 1);
    QVERIFY(!manager->canHandleMimeData(&mimeData));
    QSignalSpy events(manager, &TimelineDragNDropManager::createEventInstance);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &mimeData, Qt::LeftButton, Qt::NoModifier);
    ZqDropAreaEvent dropEvent(&drop, QPointF(1, 1));
    QVERIFY(!manager->canHandleDragNDropEvent(&dropEvent));
    // A drop delivered despite the refusal must still create nothing when the manager has no item.
    manager->handleDropEvent(&dropEvent, 10.0);
    QCOMPARE(events.count(), 0);

    // A synthetic event carries no MIME data.
    ZqDropAreaEvent synthetic(static_cast<QObject*>(nullptr), QPointF(1, 1));
    QVERIFY(!manager->canHandleDragNDropEvent(&synthetic));
}

QTEST_MAIN(TstTimelineLines)

#include "tst_timelinelines.moc"
