// The undoable editing of an event's triggering through the Chronoboard's editing methods.

#include <functional>

#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/chronoboard/triggering.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "timelineeditingfixture.h"

// Checks that changes to an event's triggering can be undone and redone as one command. Boards are
// loaded from JSON through the fixture, changed by the Chronoboard's update methods, and read back
// as a one-line text of the triggering's values. That text is compared before the edit, after it,
// and after moving through the undo stack. One test covers the temporality, whose change resets
// the other values; the other runs once per table row, each row carrying a callable and the text
// expected from it.
Q_IMPORT_PLUGIN(TimelineEventToolPlugin)

namespace {

// The seven parameters of @p triggering, in one line.
QString s_timelineTriggeringText(const Triggering* triggering)
{
    // The two booleans print as 0 or 1, and the range prints even while random is off, so a lost
    // bound shows up in a row such as r0 [10,90].
    return QStringLiteral("%1 d%2 r%3 [%4,%5] rep%6 i%7")
        .arg(Temporality::instance().enumToKey(triggering->temporality()))
        .arg(triggering->duration())
        .arg(triggering->random())
        .arg(triggering->randomMin())
        .arg(triggering->randomMax())
        .arg(triggering->repeat())
        .arg(triggering->repeatInterval());
}

} // namespace

using TimelineTriggeringUpdate = std::function<void(Chronoboard&, Event*)>;
// QtTest stores table cells by metatype, so a std::function needs this declaration before it can
// be a column or be fetched.
Q_DECLARE_METATYPE(TimelineTriggeringUpdate)

class TstTimelineTriggering : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void temporalityClearsTheOthers();
    void oneParameter_data();
    void oneParameter();
};

void TstTimelineTriggering::initTestCase()
{
    // A default-constructed QSettings takes its location from these two names, so they are set
    // before the plugins start.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelinetriggering"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}

void TstTimelineTriggering::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TstTimelineTriggering::temporalityClearsTheOthers()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1, "triggering": {"temporality": "PERMANENT",
        "duration": 5000, "random": true, "randomMin": 10, "randomMax": 90, "repeat": true, "repeatInterval": 250}}]})"));
    Triggering* triggering = board.getEvent(1)->triggering();
    const QString before = s_timelineTriggeringText(triggering);
    QCOMPARE(before, QStringLiteral("PERMANENT d5000 r1 [10,90] rep1 i250"));

    // A null event must push no command, which the unchanged stack count shows.
    board.updateTriggeringTemporality(nullptr, Temporality::DURATION);
    QCOMPARE(fixture.stack().count(), 0);
    // One command changes the temporality and zeroes the other six values, so a single undo has to
    // bring all seven back.
    board.updateTriggeringTemporality(board.getEvent(1), Temporality::DURATION);
    QCOMPARE(s_timelineTriggeringText(triggering), QStringLiteral("DURATION d0 r0 [0,0] rep0 i0"));
    fixture.stack().undo();
    QCOMPARE(s_timelineTriggeringText(triggering), before);

    // The same temporality: no change of it, the others are cleared all the same.
    QSignalSpy temporality(triggering, &Triggering::temporalityChanged);
    // The spy is created after the undo above, so it counts signals from this call on and misses
    // the earlier changes.
    board.updateTriggeringTemporality(board.getEvent(1), Temporality::PERMANENT);
    QCOMPARE(temporality.count(), 0);
    QCOMPARE(s_timelineTriggeringText(triggering), QStringLiteral("PERMANENT d0 r0 [0,0] rep0 i0"));
    fixture.stack().undo();
    QCOMPARE(s_timelineTriggeringText(triggering), before);

    // The previous values are those the redo finds.
    fixture.stack().redo();
    // This write goes straight to the object and not through the board. The next command must
    // therefore record 700 as the old duration, and its undo gives d700, not the 0 left by the
    // redo nor the 5000 of the file.
    triggering->setduration(700);
    board.updateTriggeringTemporality(board.getEvent(1), Temporality::IMMEDIATE);
    fixture.stack().undo();
    QCOMPARE(s_timelineTriggeringText(triggering), QStringLiteral("PERMANENT d700 r0 [0,0] rep0 i0"));
}

void TstTimelineTriggering::oneParameter_data()
{
    using Update = TimelineTriggeringUpdate;
    QTest::addColumn<Update>("update");
    QTest::addColumn<QString>("changed");
    const QString base = QStringLiteral("DURATION d5000 r0 [10,90] rep0 i250");
    // The lambda is wrapped in Update because the row's stream operator deduces the cell type from
    // its argument, and that type must be the column's.
    QTest::newRow("duration") << Update([](Chronoboard& b, Event* e) { b.updateTriggeringDuration(e, 100); })
                              << QStringLiteral("DURATION d100 r0 [10,90] rep0 i250");
    QTest::newRow("random") << Update([](Chronoboard& b, Event* e) { b.updateTriggeringRandom(e, true); })
                            << QStringLiteral("DURATION d5000 r1 [10,90] rep0 i250");
    QTest::newRow("random min") << Update([](Chronoboard& b, Event* e) { b.updateTriggeringRandomMin(e, 20); })
                                << QStringLiteral("DURATION d5000 r0 [20,90] rep0 i250");
    QTest::newRow("random max") << Update([](Chronoboard& b, Event* e) { b.updateTriggeringRandomMax(e, 80); })
                                << QStringLiteral("DURATION d5000 r0 [10,80] rep0 i250");
    QTest::newRow("repeat") << Update([](Chronoboard& b, Event* e) { b.updateTriggeringRepeat(e, true); })
                            << QStringLiteral("DURATION d5000 r0 [10,90] rep1 i250");
    QTest::newRow("repeat interval")
        << Update([](Chronoboard& b, Event* e) { b.updateTriggeringRepeatInterval(e, 400); })
        << QStringLiteral("DURATION d5000 r0 [10,90] rep0 i400");
}

void TstTimelineTriggering::oneParameter()
{
    QFETCH(TimelineTriggeringUpdate, update);
    QFETCH(QString, changed);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    // The JSON leaves out random and repeat; they have to load as 0, as the expected texts show
    // for the rows that change something else.
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1, "triggering": {"temporality": "DURATION",
        "duration": 5000, "randomMin": 10, "randomMax": 90, "repeatInterval": 250}}]})"));
    Triggering* triggering = board.getEvent(1)->triggering();
    const QString before = s_timelineTriggeringText(triggering);
    // Every row is first run with no event, so each update method is checked for ignoring null.
    update(board, nullptr);
    QCOMPARE(fixture.stack().count(), 0);
    update(board, board.getEvent(1));
    QCOMPARE(fixture.stack().count(), 1);
    QCOMPARE(s_timelineTriggeringText(triggering), changed);
    fixture.stack().undo();
    QCOMPARE(s_timelineTriggeringText(triggering), before);
    fixture.stack().redo();
    QCOMPARE(s_timelineTriggeringText(triggering), changed);
    // The event is gone: the command does nothing, either way.
    board.doDeleteEvent(1);
    // From here the test reads the event count alone and leaves the triggering pointer untouched,
    // as its event has been deleted.
    fixture.stack().undo();
    fixture.stack().redo();
    QCOMPARE(board.eventsAsReference().count(), 0);
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included at
// the end of the same file.
QTEST_MAIN(TstTimelineTriggering)
#include "tst_timelinetriggering.moc"
