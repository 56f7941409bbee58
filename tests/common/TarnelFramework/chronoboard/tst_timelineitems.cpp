// Items of the events timeline: events with their effects, conditions, triggering and
// free executions; event instances with the generation of their execution times and
// the marking of executions; pattern and reference-event instances; patterns and
// their reference events; and the JSON of all of them, written and read back.

#include <functional>
#include <limits>
#include <tuple>
#include <memory>
#include <thread>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/referenceevent.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>
#include <TarnelFramework/chronoboard/triggering.h>
#include <TarnelFramework/chronoboard/valuecondition.h>
#include <TarnelFramework/document/jsondocumenterror.h>

namespace {

// Warnings of the GUI thread, counted while a test asks for it.
QStringList s_itemsWarnings;
// Only ItemsWarningCounter changes this flag. While it is false, the handler below records nothing
// and passes every message on.
bool s_itemsCounting = false;
// Receives the handler that qInstallMessageHandler returns in initTestCase. It is null until then,
// hence the check before it is called.
QtMessageHandler s_itemsPreviousHandler = nullptr;

// Recorded warnings are still handed to the earlier handler, so Qt Test keeps seeing them and
// QTest::ignoreMessage in triggeringJsonDefaults goes on working. Debug messages are the only ones
// swallowed, and only while counting.
void s_itemsMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (s_itemsCounting) {
        if (type == QtWarningMsg)
            s_itemsWarnings.append(text);
        if (type == QtDebugMsg)
            return;
    }
    if (s_itemsPreviousHandler != nullptr)
        s_itemsPreviousHandler(type, context, text);
}

// Counts the warnings (and silences the debug steps) of its lifetime.
struct ItemsWarningCounter
{
    // Clearing first makes each counter start from zero. The list and the flag are global, so two
    // counters must not overlap: the second would wipe the warnings of the first, and the end of
    // either would stop the counting for both.
    ItemsWarningCounter()
    {
        s_itemsWarnings.clear();
        s_itemsCounting = true;
    }
    ~ItemsWarningCounter() { s_itemsCounting = false; }
    qsizetype count() const { return s_itemsWarnings.size(); }
};

// An effect that writes its name into a shared journal when applied.
class JournalEffect : public Effect
{
public:
    // The journal is borrowed, not owned, so it has to outlive the effect.
    JournalEffect(const QString& name, QStringList* journal)
        : _name(name)
        , _journal(journal)
    {
    }
    QJsonObject exportToJson() const override { return {{JSON_KEY_TYPE, QStringLiteral("IOP")}}; }
    void apply() override { _journal->append(_name); }

private:
    QString _name;
    QStringList* _journal;
};

// A condition with a fixed answer that counts how often it was asked.
class FixedCondition : public Condition
{
public:
    // The answer is fixed at construction; a test sees whether verify() was reached at all by
    // reading asked afterwards.
    explicit FixedCondition(bool answer)
        : _answer(answer)
    {
    }
    QJsonObject exportToJson() const override { return {}; }
    bool verify() const override
    {
        ++asked;
        return _answer;
    }
    // Mutable because verify() is const and still has to count its calls.
    mutable int asked = 0;

private:
    bool _answer;
};

// The orders come out by list position and are not sorted, which lets a test tell the position of
// an effect from its order. A result such as {2, 3, 1} means that the last effect in the list has
// order 1.
QList<qint64> s_itemsOrders(const ZqCustomItemListModel<Effect>& effects)
{
    QList<qint64> orders;
    for (const Effect* effect : effects)
        orders.append(effect->order());
    return orders;
}

QList<qint64> s_itemsTimes(const EventInstance& instance)
{
    QList<qint64> times;
    for (const EventExecution* execution : instance.executionsAsReference())
        times.append(execution->time());
    return times;
}

// Walks the same list as s_itemsTimes, so the state at an index belongs to the time at the same
// index there.
QList<EventExecutionState::Value> s_itemsStates(const EventInstance& instance)
{
    QList<EventExecutionState::Value> states;
    for (const EventExecution* execution : instance.executionsAsReference())
        states.append(execution->state());
    return states;
}

// Sets all seven properties, so nothing is left over from an earlier call on the same triggering.
// The temporality comes as an int and is cast, which lets a test pass -1, a value that stands for
// none of the temporalities. Changing a property empties the execution lists of the instances that
// follow this triggering, so call it before generating executions, not after.
void s_itemsSetTriggering(Triggering* triggering, int temporality, qint64 duration, bool random, qint64 randomMin,
                          qint64 randomMax, bool repeat, qint64 repeatInterval)
{
    triggering->settemporality(static_cast<Temporality::Value>(temporality));
    triggering->setduration(duration);
    triggering->setrandom(random);
    triggering->setrandomMin(randomMin);
    triggering->setrandomMax(randomMax);
    triggering->setrepeat(repeat);
    triggering->setrepeatInterval(repeatInterval);
}

// The keys and the type are spelled out as text here instead of taken from constants such as
// JSON_KEY_TYPE, so a changed key in the JSON format makes the tests that use this object fail.
QJsonObject s_itemsIOPEffectJson(qint64 order, const QString& agent)
{
    return {{QStringLiteral("type"), QStringLiteral("IOP")},
            {QStringLiteral("order"), order},
            {QStringLiteral("agent"), agent},
            {QStringLiteral("io"), QStringLiteral("in")},
            {QStringLiteral("value"), 3}};
}

} // namespace

// Each test builds its own events, patterns and instances; what the tests share is the message
// handler and its counting state. A slot whose name ends in _data fills the table for the test of
// the same name, which Qt Test then runs once per row.
class TstTimelineItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { s_itemsPreviousHandler = qInstallMessageHandler(&s_itemsMessageHandler); }
    // Puts the earlier handler back, so messages that come after the last test no longer pass
    // through this file's handler.
    void cleanupTestCase() { qInstallMessageHandler(s_itemsPreviousHandler); }

    void eventDefaultsAndIdentity();
    void effectOrders();
    void reinsertedItems();
    void conditionsFollowTheList();
    void runFollowsListPosition();
    void triggeringChangesAreAnnounced();
    void freeExecutions();

    void executionTimes_data();
    void executionTimes();
    void randomDrawsStayInTheirBounds();
    void generationEndsAtTheEndOfTime();
    void generationIsBounded();
    void permanentRepetitionSteps();
    void isAfterAndIsBetween_data();
    void isAfterAndIsBetween();
    void executionsAreMarkedAndCleared();
    void playerSignalsReachTheGuiThread();
    void conditionsAreVerifiedInOrder();
    void baseEventDestroyed();

    void patternInstanceMovesAndLasts();
    void referenceInstanceFollowsItsPattern();
    void patternFromEventInstances();
    void patternReferenceEvents();
    void patternDuration();

    void eventJson();
    void triggeringJsonDefaults();
    void patternJson();
    void patternInstanceJson();
};

// Covers the values a fresh event starts with, the data object that identifies it, and who owns
// its triggering.
void TstTimelineItems::eventDefaultsAndIdentity()
{
    Event event(QStringLiteral("open"), 3);
    QCOMPARE(event.type(), TimelineItemType::EVENT);
    QVERIFY(event.triggering() != nullptr);
    QCOMPARE(event.triggering()->temporality(), Temporality::IMMEDIATE);
    QCOMPARE(event.triggering()->duration(), 0);
    QCOMPARE(event.triggering()->random(), false);
    QCOMPARE(event.triggering()->randomMin(), 0);
    QCOMPARE(event.triggering()->randomMax(), 0);
    QCOMPARE(event.triggering()->repeat(), false);
    QCOMPARE(event.triggering()->repeatInterval(), 0);
    QCOMPARE(event.hoveredInList(), false);
    QCOMPARE(event.inEditionMode(), false);

    // The data object carries the order id under the key "event". It has to follow setorderId(),
    // so 3 becomes 9 below, both through the getter and through the Qt property.
    QCOMPARE(event.data(), QJsonObject({{QStringLiteral("event"), 3}}));
    event.setorderId(9);
    QCOMPARE(event.data(), QJsonObject({{QStringLiteral("event"), 9}}));
    QCOMPARE(event.property("data").toJsonObject(), QJsonObject({{QStringLiteral("event"), 9}}));

    // A given triggering is adopted and goes with the event.
    auto* triggering = new Triggering();
    triggering->setduration(700);
    // A QPointer turns null when its object is destroyed, so it can be asked after the owner is
    // gone, where a bare pointer would dangle.
    QPointer<Triggering> watched(triggering);
    {
        Event owner(QStringLiteral("close"), 4, triggering);
        QCOMPARE(owner.triggering(), triggering);
        QCOMPARE(owner.triggering()->duration(), 700);
    }
    QVERIFY(watched.isNull());

    // A triggering destroyed elsewhere leaves a null pointer, announced.
    QSignalSpy changed(&event, &Event::triggeringChanged);
    // The spy was created just before, so the one signal it counts comes from this deletion. The
    // event then lives on with no triggering, and code that reads triggering() has to expect null.
    delete event.triggering();
    QCOMPARE(event.triggering(), nullptr);
    QCOMPARE(changed.count(), 1);
}

// The add methods return the order given to the new effect, which is the number of effects after
// the addition. Null agents and operations are accepted, so the numbering can be tested without a
// real document behind it.
void TstTimelineItems::effectOrders()
{
    Event event(QStringLiteral("e"), 1);
    QCOMPARE(event.addAgentOnOffEffect(nullptr, true), 1);
    // An effect added this way starts in edition mode, which closeAllEffectsInEditionMode() has to
    // end further down.
    QCOMPARE(event.effectsAsReference().toList().constFirst()->inEditionMode(), true);
    QCOMPARE(event.addIOPEffect(nullptr, nullptr, 5), 2);
    QCOMPARE(event.addMappingEffect(nullptr, nullptr, nullptr, nullptr, true), 3);
    QCOMPARE(s_itemsOrders(event.effectsAsReference()), QList<qint64>({1, 2, 3}));
    QCOMPARE(event.effectsAsReference().count(), 3);

    QPointer<Effect> second = event.getEffect(2);
    // The third effect is watched so that, after the removal, it can be recognised as the same
    // object under its new order.
    QPointer<Effect> third = event.getEffect(3);
    QVERIFY(second != nullptr);
    QCOMPARE(event.getEffect(4), nullptr);

    // Removing order 2 from {1, 2, 3} deletes that effect and moves the later ones down by one.
    // The former third effect is then found under order 2, and the orders have no gap.
    event.removeEffect(2);
    QVERIFY(second.isNull());
    QCOMPARE(s_itemsOrders(event.effectsAsReference()), QList<qint64>({1, 2}));
    QCOMPARE(event.getEffect(2), third.data());

    // An order that no effect has leaves the list alone.
    event.removeEffect(42);
    QCOMPARE(event.effectsAsReference().count(), 2);

    event.closeAllEffectsInEditionMode();
    for (const Effect* effect : event.effectsAsReference())
        QCOMPARE(effect->inEditionMode(), false);

    // Service effects take over their arguments and follow the same rule.
    QCOMPARE(event.addServiceEffect(nullptr, nullptr, {}), 3);
}

// Putting an item back from its JSON restores its order but not its position in the list. The item
// is appended at the end, and the items whose order is equal or higher move up by one to make
// room.
void TstTimelineItems::reinsertedItems()
{
    Event event(QStringLiteral("e"), 1);
    event.addAgentOnOffEffect(nullptr, true);
    event.addAgentOnOffEffect(nullptr, false);
    // The two original effects are kept by pointer to show that they are renumbered in place and
    // not replaced by new objects.
    Effect* oldFirst = event.getEffect(1);
    Effect* oldSecond = event.getEffect(2);

    // Order 1 is put back into {1, 2}: the two present effects become 2 and 3, and the new one
    // goes to the end of the list with order 1, which reads {2, 3, 1}. The return value is the
    // order taken; 0 means that nothing was added.
    QCOMPARE(event.addEffect(s_itemsIOPEffectJson(1, QStringLiteral("tank"))), 1);
    QCOMPARE(s_itemsOrders(event.effectsAsReference()), QList<qint64>({2, 3, 1}));
    QCOMPARE(oldFirst->order(), 2);
    QCOMPARE(oldSecond->order(), 3);
    auto* added = qobject_cast<IOPEffect*>(event.effectsAsReference().toList().constLast());
    QVERIFY(added != nullptr);
    QCOMPARE(added->agentName(), QStringLiteral("tank"));

    // Nothing is added for an object without a type, of an unknown type or of a condition type.
    const QList<QJsonObject> refused = {
        QJsonObject{{QStringLiteral("order"), 1}},
        QJsonObject{{QStringLiteral("type"), QStringLiteral("iop")}, {QStringLiteral("order"), 1}},
        QJsonObject{{QStringLiteral("type"), QStringLiteral("VALUE")}, {QStringLiteral("order"), 1}},
        QJsonObject{{QStringLiteral("type"), 3}, {QStringLiteral("order"), 1}},
    };
    // The type is matched with its case, so "iop" is refused although "IOP" is known, and a type
    // that is a number is refused too.
    for (const QJsonObject& json : refused) {
        QCOMPARE(event.addEffect(json), 0);
        // "VALUE" is a real condition type and would be accepted here, so that entry is swapped
        // for "IOP", an effect type. Each of the two methods is thus offered a type that belongs
        // to the other.
        QCOMPARE(event.addCondition(json.value(QStringLiteral("type")) == QStringLiteral("VALUE")
                                        ? QJsonObject{{QStringLiteral("type"), QStringLiteral("IOP")}}
                                        : json),
                 0);
    }
    // A refused object must not have shifted the orders either: room may be made only once the
    // item is known to be valid.
    QCOMPARE(s_itemsOrders(event.effectsAsReference()), QList<qint64>({2, 3, 1}));
    QCOMPARE(event.conditionsAsReference().count(), 0);

    // Conditions are put back the same way.
    event.addAgentCondition(nullptr, true);
    event.addAgentCondition(nullptr, false);
    const QJsonObject condition{{QStringLiteral("type"), QStringLiteral("AGENT")},
                                {QStringLiteral("order"), 2},
                                {QStringLiteral("agent"), QStringLiteral("pump")},
                                {QStringLiteral("shallBeStarted"), true}};
    // With orders {1, 2} present, the first condition keeps 1, the second moves from 2 to 3, and
    // the new one is appended with 2. The list therefore reads {1, 3, 2}.
    QCOMPARE(event.addCondition(condition), 2);
    QList<qint64> orders;
    for (const Condition* item : event.conditionsAsReference())
        orders.append(item->order());
    QCOMPARE(orders, QList<qint64>({1, 3, 2}));
    // getCondition() looks up by order, not by position: order 2 belongs to the last item of the
    // list here.
    QCOMPARE(qobject_cast<AgentCondition*>(event.getCondition(2))->agentName(), QStringLiteral("pump"));
}

// hasConditions is derived from the condition list, and its signal is sent for every addition and
// removal, not just when the answer flips. Two additions and two removals give four signals,
// although the value changes only twice.
void TstTimelineItems::conditionsFollowTheList()
{
    Event event(QStringLiteral("e"), 1);
    QSignalSpy hasConditions(&event, &Event::hasConditionsChanged);
    QCOMPARE(event.hasConditions(), false);

    QCOMPARE(event.addAgentCondition(nullptr, true), 1);
    QCOMPARE(event.hasConditions(), true);
    QCOMPARE(event.getCondition(1)->inEditionMode(), true);
    QCOMPARE(event.addValueCondition(nullptr, nullptr, Operator::GREATER, 4), 2);
    QCOMPARE(event.hasConditions(), true);
    QCOMPARE(hasConditions.count(), 2);

    event.closeAllConditionsInEditionMode();
    QCOMPARE(event.getCondition(2)->inEditionMode(), false);

    // After this removal the value condition moves from order 2 to order 1. That is why the next
    // removal uses 1 again and empties the list.
    event.removeCondition(1);
    QCOMPARE(event.getCondition(1)->type(), ConditionType::VALUE);
    QCOMPARE(event.hasConditions(), true);
    event.removeCondition(1);
    QCOMPARE(event.hasConditions(), false);
    QCOMPARE(event.property("hasConditions").toBool(), false);
    QCOMPARE(hasConditions.count(), 4);
}

// Effects are applied in the order of the list. Their order numbers, which the editor shows and
// changes, do not affect a run.
void TstTimelineItems::runFollowsListPosition()
{
    // Declared before the event so that it is destroyed after it: the effects and the lambda below
    // refer to it without owning it.
    QStringList journal;
    Event event(QStringLiteral("e"), 1);
    QSignalSpy ran(&event, &Event::justRan);
    // A run without effects still announces itself once.
    event.run();
    QCOMPARE(ran.count(), 1);

    // Effects X, Y, Z in that order, then Z moved to the first order by the editor.
    auto* x = new JournalEffect(QStringLiteral("X"), &journal);
    auto* y = new JournalEffect(QStringLiteral("Y"), &journal);
    auto* z = new JournalEffect(QStringLiteral("Z"), &journal);
    event.effectsAsReference().append({x, y, z});
    z->setorder(1);
    x->setorder(2);
    y->setorder(3);

    // Connected after the first run, so the journal holds the second run only. With "ran" as the
    // last entry, justRan is shown to come after all effects have been applied.
    connect(&event, &Event::justRan, this, [&journal]() { journal.append(QStringLiteral("ran")); });
    event.run();
    // Z has order 1 and would come first if the orders decided, but it is third in the list and is
    // applied third.
    QCOMPARE(journal, QStringList({"X", "Y", "Z", "ran"}));
    QCOMPARE(ran.count(), 2);
}

// triggeringUpdated gathers the changes of all triggering properties into one signal of the event,
// so a listener need not follow the triggering itself.
void TstTimelineItems::triggeringChangesAreAnnounced()
{
    Event event(QStringLiteral("e"), 1);
    Triggering* triggering = event.triggering();
    QSignalSpy updated(&event, &Event::triggeringUpdated);

    triggering->setrandomMax(900);
    QCOMPARE(updated.count(), 1);
    // Setting the value that is already there sends nothing, so the count stays at 1.
    triggering->setrandomMax(900);
    QCOMPARE(updated.count(), 1);

    // Each of the seven properties counts once.
    triggering->settemporality(Temporality::DURATION);
    triggering->setduration(10);
    triggering->setrandom(true);
    triggering->setrandomMin(5);
    triggering->setrepeat(true);
    triggering->setrepeatInterval(3);
    // One signal from randomMax above plus six from the properties just set.
    QCOMPARE(updated.count(), 7);

    // Another triggering set on the event is followed instead of the first.
    Triggering other;
    // Replacing the triggering cuts the link to the first one but does not delete it. Its change
    // to 20 leaves the count at 7, while the same change on the new one raises it to 8.
    event.settriggering(&other);
    triggering->setduration(20);
    QCOMPARE(updated.count(), 7);
    other.setduration(20);
    QCOMPARE(updated.count(), 8);
    // The replacement is a local object, so the event lets go of it before it goes out of scope.
    // The first triggering belongs to the test by now and is deleted by hand below.
    event.settriggering(nullptr);
    QVERIFY(triggering != nullptr);
    delete triggering; // no longer the event's own
}

// Free executions are added to the event itself, with no instance involved.
void TstTimelineItems::freeExecutions()
{
    Event event(QStringLiteral("e"), 1);
    for (qint64 time : {500, 3000, 4500})
        event.addFreeExecution(time);
    QCOMPARE(event.freeExecutionsAsReference().count(), 3);
    // A free execution starts as EXECUTED, unlike the generated ones of an instance, which start
    // as NOMINAL.
    QCOMPARE(event.freeExecutionsAsReference().toList().constFirst()->state(), EventExecutionState::EXECUTED);

    // Removes the executions from the given time on, that time included: of 500, 3000 and 4500
    // only 500 stays.
    event.clearFreeExecutions(3000);
    QCOMPARE(event.freeExecutionsAsReference().count(), 1);
    QCOMPARE(event.freeExecutionsAsReference().toList().constFirst()->time(), 500);

    event.addFreeExecution(6000);
    event.clearFreeExecutions(0);
    QCOMPARE(event.freeExecutionsAsReference().count(), 0);
}

// One row per rule of the generation. The values are streamed in the order of the columns and must
// have exactly their types, which is why plain numbers are wrapped in qint64(). "start" is where
// the instance begins, and "from" is the time from which executions are asked for.
void TstTimelineItems::executionTimes_data()
{
    QTest::addColumn<int>("temporality");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("random");
    QTest::addColumn<qint64>("randomMin");
    QTest::addColumn<qint64>("randomMax");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<qint64>("repeatInterval");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<QList<qint64>>("expected");
    // Counts the warnings of generateExecutionsTimes() alone. The number is part of the expected
    // behaviour, so one message more or less in the generation fails the row.
    QTest::addColumn<int>("warnings");

    // The enum values are copied into ints to fit the int column, which also has to hold -1 for
    // the unknown temporality.
    const int immediate = Temporality::IMMEDIATE;
    const int duration = Temporality::DURATION;
    const int permanent = Temporality::PERMANENT;
    using Times = QList<qint64>;
    // clang-format off
    QTest::newRow("immediate") << immediate << qint64(0) << false << qint64(0) << qint64(0) << false << qint64(0)
                               << qint64(2500) << qint64(2500) << Times{2500} << 0;
    // The interval ends at 1000 + 3000 = 4000, and a time exactly on the end still counts, so
    // there are seven times and not six.
    QTest::newRow("duration repeating, end included")
        << duration << qint64(3000) << false << qint64(0) << qint64(0) << true << qint64(500)
        << qint64(1000) << qint64(1000) << Times{1000, 1500, 2000, 2500, 3000, 3500, 4000} << 0;
    // Steps are counted from the time asked for, not from the start of the instance: 2200 is no
    // multiple of 500 away from 1000 and still comes first. After 3700 the next step, 4200, is
    // past the end at 4000.
    QTest::newRow("duration repeating from inside")
        << duration << qint64(3000) << false << qint64(0) << qint64(0) << true << qint64(500)
        << qint64(1000) << qint64(2200) << Times{2200, 2700, 3200, 3700} << 0;
    // 4001 is one past the end at 4000. An empty answer is a normal result here, so no warning
    // goes with it.
    QTest::newRow("duration repeating from past the end")
        << duration << qint64(3000) << false << qint64(0) << qint64(0) << true << qint64(500)
        << qint64(1000) << qint64(4001) << Times{} << 0;
    // Without repetition the single time is the one asked for, 1800, and not the start.
    QTest::newRow("duration once") << duration << qint64(3000) << false << qint64(0) << qint64(0) << false << qint64(0)
                                   << qint64(1000) << qint64(1800) << Times{1800} << 0;
    // Equal bounds make a DURATION step of fixed size: 0, 400, 800, and 1200 would be past 1000.
    // With random on, the step comes from the bounds, so the repeat interval of 0 does no harm.
    // The case still warns.
    QTest::newRow("duration random, equal bounds repeating")
        << duration << qint64(1000) << true << qint64(400) << qint64(400) << true << qint64(0)
        << qint64(0) << qint64(0) << Times{0, 400, 800} << 2;
    // Random without repetition delays the single time by one draw: 100 + 250 = 350.
    QTest::newRow("duration random, equal bounds once")
        << duration << qint64(1000) << true << qint64(250) << qint64(250) << false << qint64(0)
        << qint64(0) << qint64(100) << Times{350} << 2;
    // A minimum above the maximum leaves nothing to draw from. No time is given at all, not even
    // the one asked for.
    QTest::newRow("duration random, inverted bounds")
        << duration << qint64(1000) << true << qint64(900) << qint64(100) << true << qint64(0)
        << qint64(0) << qint64(0) << Times{} << 3;
    // The same equal bounds that work for DURATION give no time for PERMANENT.
    QTest::newRow("permanent random, equal bounds")
        << permanent << qint64(0) << true << qint64(300) << qint64(300) << false << qint64(0)
        << qint64(0) << qint64(0) << Times{} << 3;
    // A permanent event has no end, so its repetitions cannot be listed. Only the first time is
    // given, and later ones are obtained one at a time from nextExecutionTime().
    QTest::newRow("permanent") << permanent << qint64(0) << false << qint64(0) << qint64(0) << true << qint64(50)
                               << qint64(0) << qint64(700) << Times{700} << 0;
    QTest::newRow("unknown temporality") << -1 << qint64(1000) << false << qint64(0) << qint64(0) << false << qint64(0)
                                         << qint64(0) << qint64(0) << Times{} << 0;
    // Steps that would never leave the interval give the first time only.
    QTest::newRow("repeat interval 0") << duration << qint64(3000) << false << qint64(0) << qint64(0) << true << qint64(0)
                                       << qint64(1000) << qint64(1000) << Times{1000} << 1;
    // A step of -5 would go from 1200 back to 1195 and stay in the interval for a very long time.
    // One warning replaces the stepping.
    QTest::newRow("repeat interval negative")
        << duration << qint64(3000) << false << qint64(0) << qint64(0) << true << qint64(-5)
        << qint64(1000) << qint64(1200) << Times{1200} << 1;
    QTest::newRow("equal random bounds at 0")
        << duration << qint64(3000) << true << qint64(0) << qint64(0) << true << qint64(0)
        << qint64(0) << qint64(0) << Times{0} << 3;
    // The upper bound is excluded, so with 0 and 1 each draw is 0 and the time would stand still.
    QTest::newRow("random steps that may be 0")
        << duration << qint64(3000) << true << qint64(0) << qint64(1) << true << qint64(0)
        << qint64(0) << qint64(0) << Times{0} << 1;
    // The bounds decide, not the drawn value. Many draws from -100 up to 200 would move forward,
    // but since one of them may not, no repetition is attempted.
    QTest::newRow("random steps that may go back")
        << duration << qint64(3000) << true << qint64(-100) << qint64(200) << true << qint64(0)
        << qint64(0) << qint64(10) << Times{10} << 1;
    // The warning about the step comes even though 3001 is already past the end and no time is
    // given.
    QTest::newRow("non-advancing step past the end")
        << duration << qint64(3000) << false << qint64(0) << qint64(0) << true << qint64(0)
        << qint64(0) << qint64(3001) << Times{} << 1;
    // clang-format on
}

// Checks the plain list of times first and then the execution objects made from the same
// triggering, which must be equal in number and all NOMINAL.
void TstTimelineItems::executionTimes()
{
    QFETCH(int, temporality);
    QFETCH(qint64, duration);
    QFETCH(bool, random);
    QFETCH(qint64, randomMin);
    QFETCH(qint64, randomMax);
    QFETCH(bool, repeat);
    QFETCH(qint64, repeatInterval);
    QFETCH(qint64, start);
    QFETCH(qint64, from);
    QFETCH(QList<qint64>, expected);
    QFETCH(int, warnings);

    Event event(QStringLiteral("e"), 1);
    s_itemsSetTriggering(event.triggering(), temporality, duration, random, randomMin, randomMax, repeat,
                         repeatInterval);
    EventInstance instance(&event, start);
    QList<qint64> times;
    {
        // The counter lives in its own block so that the warnings of generateExecutions() below,
        // which works from the same values, are not added to the count.
        const ItemsWarningCounter counter;
        times = instance.generateExecutionsTimes(from);
        QCOMPARE(counter.count(), warnings);
    }
    QCOMPARE(times, expected);

    instance.generateExecutions(from);
    QCOMPARE(s_itemsTimes(instance).size(), expected.size());
    for (EventExecutionState::Value state : s_itemsStates(instance))
        QCOMPARE(state, EventExecutionState::NOMINAL);
}

// Random results cannot be compared with fixed values, so each round checks their bounds instead:
// the minimum may be drawn, the maximum may not.
void TstTimelineItems::randomDrawsStayInTheirBounds()
{
    Event event(QStringLiteral("e"), 1);
    EventInstance instance(&event, 0);
    Triggering* triggering = event.triggering();
    const ItemsWarningCounter counter;
    for (int round = 0; round < 200; ++round) {
        s_itemsSetTriggering(triggering, Temporality::PERMANENT, 0, true, 50, 60, false, 0);
        const QList<qint64> permanent = instance.generateExecutionsTimes(100);
        QCOMPARE(permanent.size(), 1);
        // 100 plus a draw from 50 up to 59 gives 150 to 159.
        QVERIFY2(permanent.constFirst() >= 150 && permanent.constFirst() < 160,
                 qPrintable(QString::number(permanent.constFirst())));

        s_itemsSetTriggering(triggering, Temporality::DURATION, 2000, true, 100, 200, false, 0);
        const QList<qint64> once = instance.generateExecutionsTimes(1000);
        QCOMPARE(once.size(), 1);
        QVERIFY(once.constFirst() >= 1100 && once.constFirst() < 1200);

        // Every step within [100, 300), every time within the interval, and no room
        // left for one more step of the largest size.
        s_itemsSetTriggering(triggering, Temporality::DURATION, 2000, true, 100, 300, true, 0);
        const QList<qint64> repeated = instance.generateExecutionsTimes(0);
        QCOMPARE(repeated.constFirst(), 0);
        for (qsizetype i = 1; i < repeated.size(); ++i) {
            const qint64 step = repeated.at(i) - repeated.at(i - 1);
            QVERIFY2(step >= 100 && step < 300, qPrintable(QString::number(step)));
        }
        QVERIFY(repeated.constLast() <= 2000);
        // The largest step is 299. A list that ended at 1701 would be wrong, because 1701 + 299 =
        // 2000 still fits whatever is drawn; the earliest correct last time is 1702.
        QVERIFY(repeated.constLast() + 299 > 2000);
    }
    QCOMPARE(counter.count(), 0);

    // Bounds far apart on both sides of 0 are drawn without overflow, up to the whole range.
    const qint64 huge = std::numeric_limits<qint64>::max() / 2 + 1;
    // With the first bound, 2^62, the distance between the limits is 2^63 + 1, more than a qint64
    // can hold, so a plain "max - min" would overflow. With the second, the lower limit is the
    // smallest qint64 and the draw spans nearly the whole type.
    for (const qint64 bound : {huge, std::numeric_limits<qint64>::max()}) {
        s_itemsSetTriggering(triggering, Temporality::PERMANENT, 0, true, -bound - 1, bound, false, 0);
        for (int round = 0; round < 50; ++round) {
            const qint64 time = instance.generateExecutionsTimes(0).constFirst();
            // Times are asked for from 0, so the time is the draw itself and can be held directly
            // against the bounds.
            QVERIFY(time >= -bound - 1 && time < bound);
        }
    }
}

// Near the largest qint64, the sum of start and duration does not fit any more. The end has to
// stop at the largest value; if it wrapped to a negative one, the instance would seem to be over
// before it began.
void TstTimelineItems::generationEndsAtTheEndOfTime()
{
    const qint64 last = std::numeric_limits<qint64>::max();
    Event event(QStringLiteral("e"), 1);
    s_itemsSetTriggering(event.triggering(), Temporality::DURATION, 1000, false, 0, 0, true, 7);
    EventInstance instance(&event, last - 10);
    const ItemsWarningCounter counter;
    // Steps of 7 give last - 10 and last - 3. The next one would be last + 4, which does not
    // exist, so the repetition ends there and adds no shortened step.
    QCOMPARE(instance.generateExecutionsTimes(last - 10), QList<qint64>({last - 10, last - 3}));
    QVERIFY(instance.isAfter(last));
    QVERIFY(instance.isBetween(last, last));

    s_itemsSetTriggering(event.triggering(), Temporality::DURATION, 1000, true, 10, 10, false, 0);
    // A single random delay behaves differently from a repetition: last - 5 + 10 does not fit and
    // is held at the largest value instead of being dropped.
    QCOMPARE(instance.generateExecutionsTimes(last - 5), QList<qint64>({last}));
}

void TstTimelineItems::generationIsBounded()
{
    // A day repeated every millisecond, and a short interval asked for from far before
    // its start: both are cut at the bound, with one warning, and stepped one by one.
    Event event(QStringLiteral("e"), 1);
    // Unbounded, this would give 86400001 times, the end included.
    s_itemsSetTriggering(event.triggering(), Temporality::DURATION, 86400000, false, 0, 0, true, 1);
    for (const auto& [start, from] : {std::pair<qint64, qint64>{0, 0}, {300000000000, 0}}) {
        EventInstance instance(&event, start);
        // Created inside the loop, so that each of the two cases counts its own single warning
        // from zero.
        const ItemsWarningCounter counter;
        const QList<qint64> times = instance.generateExecutionsTimes(from);
        QCOMPARE(counter.count(), 1);
        QCOMPARE(times.size(), EventInstance::MAXIMUM_GENERATED_TIMES);
        // In the second case the time asked for lies far before the start of the instance. The
        // list begins at the time asked for all the same and does not skip ahead to the start.
        QCOMPARE(times.constFirst(), from);
        QCOMPARE(times.constLast(), from + EventInstance::MAXIMUM_GENERATED_TIMES - 1);
        // The stepping the player uses goes on where the list stops.
        QCOMPARE(instance.nextExecutionTime(times.constLast()), times.constLast() + 1);
    }
    EventInstance instance(&event, 0);
    // The end of the interval, 86400000, is still reached as a next time. From there the next step
    // would be past it, and the answer is empty.
    QCOMPARE(instance.nextExecutionTime(86399999), qint64(86400000));
    QCOMPARE(instance.nextExecutionTime(86400000), std::nullopt);
}

void TstTimelineItems::permanentRepetitionSteps()
{
    // The player steps a permanent event's runs with the instance's own rule: a fixed
    // interval, or a draw in [min, max); none when the run would not come later.
    const qint64 last = std::numeric_limits<qint64>::max();
    Event event(QStringLiteral("e"), 1);
    EventInstance instance(&event, 0);
    s_itemsSetTriggering(event.triggering(), Temporality::PERMANENT, 0, false, 0, 0, true, 300);
    QCOMPARE(instance.nextExecutionTime(400), qint64(700));
    // 300 more does not fit into a qint64, so the step is held at the largest value. That is still
    // later than the time given, so it counts as a run; from the largest value itself nothing
    // later is left.
    QCOMPARE(instance.nextExecutionTime(last - 10), last);
    QCOMPARE(instance.nextExecutionTime(last), std::nullopt);
    s_itemsSetTriggering(event.triggering(), Temporality::PERMANENT, 0, true, 50, 100, true, 0);
    for (int draw = 0; draw < 100; ++draw) {
        const std::optional<qint64> next = instance.nextExecutionTime(400);
        QVERIFY(next.has_value() && (*next >= 450) && (*next < 500));
    }
    // Each of these must answer "no next run" and not the same or an earlier time, on which a
    // caller stepping in a loop would hang. Equal bounds of 100 count as an empty range here,
    // although a step of 100 would move forward. The last case has a usable interval, but its
    // repetition is off.
    for (const auto& [random, randomMin, randomMax, repeat, interval] :
         {std::tuple<bool, qint64, qint64, bool, qint64>{false, 0, 0, true, 0},
          {false, 0, 0, true, -5},
          {true, 100, 100, true, 0},
          {true, 100, 50, true, 0},
          {false, 0, 0, false, 300}}) {
        s_itemsSetTriggering(event.triggering(), Temporality::PERMANENT, 0, random, randomMin, randomMax, repeat,
                             interval);
        QCOMPARE(instance.nextExecutionTime(400), std::nullopt);
    }
}

// isBetween() asks whether an instance touches a range with both ends included; isAfter() asks
// whether any of it lies at or after one time. The two can differ in either direction within a
// row, so each has its own column.
void TstTimelineItems::isAfterAndIsBetween_data()
{
    QTest::addColumn<int>("temporality");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<bool>("between");
    QTest::addColumn<bool>("after");

    const int immediate = Temporality::IMMEDIATE;
    const int duration = Temporality::DURATION;
    const int permanent = Temporality::PERMANENT;
    // DURATION instances last 2000 ms; "after" is asked at "from".
    // clang-format off
    QTest::newRow("inverted range, immediate") << immediate << qint64(4500) << qint64(5000) << qint64(4000) << false << false;
    // The instance runs from 4500 to 6500, so it is still there at 5000 and isAfter() holds. A
    // range that ends before it begins contains nothing, whatever the instance covers.
    QTest::newRow("inverted range, duration") << duration << qint64(4500) << qint64(5000) << qint64(4000) << false << true;
    QTest::newRow("inverted range, permanent") << permanent << qint64(4500) << qint64(5000) << qint64(4000) << false << true;
    QTest::newRow("immediate on the bounds") << immediate << qint64(1000) << qint64(1000) << qint64(1000) << true << true;
    QTest::newRow("immediate before") << immediate << qint64(1000) << qint64(1001) << qint64(2000) << false << false;
    // The instance, 1000 to 3000, begins before the range and ends behind it. Checking only
    // whether one of its ends lies inside the range would miss this case.
    QTest::newRow("duration covers the range") << duration << qint64(1000) << qint64(2500) << qint64(2600) << true << true;
    // The end at 3000 is part of the instance, so meeting the range in that single time is enough.
    // Row "duration over" starts one millisecond later and fails.
    QTest::newRow("duration ends inside") << duration << qint64(1000) << qint64(3000) << qint64(4000) << true << true;
    QTest::newRow("duration starts inside") << duration << qint64(1000) << qint64(0) << qint64(1000) << true << true;
    QTest::newRow("duration over") << duration << qint64(1000) << qint64(3001) << qint64(4000) << false << false;
    QTest::newRow("permanent started") << permanent << qint64(1000) << qint64(90000) << qint64(90001) << true << true;
    // The permanent instance begins one millisecond behind the range. It has no end, so it does
    // lie after 0.
    QTest::newRow("permanent not yet") << permanent << qint64(1000) << qint64(0) << qint64(999) << false << true;
    QTest::newRow("unknown temporality") << -1 << qint64(1000) << qint64(0) << qint64(5000) << false << false;
    // clang-format on
}

void TstTimelineItems::isAfterAndIsBetween()
{
    QFETCH(int, temporality);
    QFETCH(qint64, start);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(bool, between);
    QFETCH(bool, after);

    Event event(QStringLiteral("e"), 1);
    // Every row gets the duration of 2000, and only the DURATION rows depend on it.
    s_itemsSetTriggering(event.triggering(), temporality, 2000, false, 0, 0, false, 0);
    EventInstance instance(&event, start);
    QCOMPARE(instance.isBetween(from, to), between);
    QCOMPARE(instance.isAfter(from), after);

    // Without base event, or without triggering, the answer is always no.
    EventInstance unresolved(qint64(1), start);
    QCOMPARE(unresolved.isBetween(from, to), false);
    QCOMPARE(unresolved.isAfter(from), false);
    // The event itself stays, so the instance still has a base event, but one whose triggering is
    // null. Both methods have to check for the two cases separately.
    delete event.triggering();
    QCOMPARE(instance.isBetween(from, to), false);
    QCOMPARE(instance.isAfter(from), false);
}

// Follows one instance through marking, clearing and cloning. The later parts rely on the start
// time of 1500 that is set on the way.
void TstTimelineItems::executionsAreMarkedAndCleared()
{
    Event event(QStringLiteral("e"), 1);
    EventInstance instance(&event, 1000);

    instance.generateExecutionsFromTimes({1000, 2000, 2000, 3000});
    // Only the first execution at 2000 that matches is marked; its duplicate stays NOMINAL.
    instance.markExecutionAsNotExecuted(2000);
    instance.markExecutionAsExecuted(3000);
    // No execution has this time, so nothing is marked and nothing is added.
    instance.markExecutionAsExecuted(4242);
    QCOMPARE(s_itemsStates(instance),
             QList<EventExecutionState::Value>({EventExecutionState::NOMINAL, EventExecutionState::NOT_EXECUTED,
                                                EventExecutionState::NOMINAL, EventExecutionState::EXECUTED}));
    instance.addExecutionAtTime(5000);
    QCOMPARE(s_itemsTimes(instance), QList<qint64>({1000, 2000, 2000, 3000, 5000}));

    // A new start time empties the list; the same start does not.
    QPointer<EventExecution> first = instance.executionsAsReference().toList().constFirst();
    instance.setstartTime(1000);
    QCOMPARE(instance.executionsAsReference().count(), 5);
    // The executions belong to the old start and are deleted, not just taken out of the list, as
    // the watched first one shows. A caller must not keep bare pointers to executions across such
    // a change.
    instance.setstartTime(1500);
    QCOMPARE(instance.executionsAsReference().count(), 0);
    QVERIFY(first.isNull());

    // So does every triggering property.
    const QList<std::function<void(Triggering*)>> changes = {
        [](Triggering* t) { t->settemporality(Temporality::PERMANENT); },
        [](Triggering* t) { t->setduration(1); },
        [](Triggering* t) { t->setrandom(true); },
        [](Triggering* t) { t->setrandomMin(1); },
        [](Triggering* t) { t->setrandomMax(2); },
        [](Triggering* t) { t->setrepeat(true); },
        [](Triggering* t) { t->setrepeatInterval(3); },
    };
    // Each change sets a value that differs from the current one, since setting an equal value is
    // no change and would leave the list filled. The list is filled anew each time so that every
    // property is tested alone.
    for (const auto& change : changes) {
        instance.generateExecutionsFromTimes({1500});
        change(event.triggering());
        QCOMPARE(instance.executionsAsReference().count(), 0);
    }

    // The single execution of a whole instance moves to the start.
    instance.generateExecutionsFromTimes({4000});
    // The list is replaced by one execution at the start time, so 4000 gives way to 1500, marked
    // as not executed.
    instance.markWholeInstanceAsNotExecuted();
    QCOMPARE(s_itemsTimes(instance), QList<qint64>({1500}));
    QCOMPARE(s_itemsStates(instance), QList<EventExecutionState::Value>({EventExecutionState::NOT_EXECUTED}));

    // The clone has the start and the event, not the executions.
    std::unique_ptr<EventInstance> clone(instance.clone());
    QCOMPARE(clone->startTime(), 1500);
    QCOMPARE(clone->baseEvent(), &event);
    QCOMPARE(clone->baseEventId(), 1);
    // Without a parent, the unique_ptr is the only owner of the clone.
    QCOMPARE(clone->parent(), nullptr);
    QCOMPARE(clone->executionsAsReference().count(), 0);
}

// The instance's signals may be emitted from another thread, while its execution list is changed
// only in the thread the instance lives in. The emitting thread therefore does not touch the list
// itself.
void TstTimelineItems::playerSignalsReachTheGuiThread()
{
    Event event(QStringLiteral("e"), 1);
    EventInstance instance(&event, 0);
    // The order of the signals matters: the times have to arrive before the marks that refer to
    // them, and queued calls between the same two threads are delivered in the order in which they
    // were emitted.
    std::thread player([&instance]() {
        Q_EMIT instance.newExecutionTimes({0, 100, 200});
        Q_EMIT instance.newExecutionAt(300);
        Q_EMIT instance.executionRan(100);
        Q_EMIT instance.executionDidNotRan(200);
    });
    player.join();
    // The thread has ended, so all four signals are out, yet nothing has changed: the calls wait
    // for the event loop. QTRY_COMPARE below runs that loop until the list matches or its time is
    // up.
    QCOMPARE(instance.executionsAsReference().count(), 0);
    QTRY_COMPARE(s_itemsTimes(instance), QList<qint64>({0, 100, 200, 300}));
    QTRY_COMPARE(s_itemsStates(instance),
                 QList<EventExecutionState::Value>({EventExecutionState::NOMINAL, EventExecutionState::EXECUTED,
                                                    EventExecutionState::NOT_EXECUTED, EventExecutionState::NOMINAL}));
}

// verifyConditions() asks the conditions in list order and stops at the first that does not hold.
// An event without conditions passes.
void TstTimelineItems::conditionsAreVerifiedInOrder()
{
    Event event(QStringLiteral("e"), 1);
    EventInstance instance(&event, 0);
    QCOMPARE(instance.verifyConditions(), true);

    auto* holds = new FixedCondition(true);
    auto* fails = new FixedCondition(false);
    auto* never = new FixedCondition(true);
    event.conditionsAsReference().append({holds, fails, never});
    QCOMPARE(instance.verifyConditions(), false);
    QCOMPARE(holds->asked, 1);
    QCOMPARE(fails->asked, 1);
    // The condition behind the failing one is not asked at all, so a condition must not rely on
    // its verify() being called.
    QCOMPARE(never->asked, 0);

    // Removing a condition from the list hands it back without deleting it, so the test deletes
    // it.
    event.conditionsAsReference().remove(fails);
    delete fails;
    QCOMPARE(instance.verifyConditions(), true);

    EventInstance unresolved(qint64(1), 0);
    // No base event means that there is nothing to run, so the answer is no. This differs from an
    // event that merely has no conditions.
    QCOMPARE(unresolved.verifyConditions(), false);
}

// An instance remembers the id of its event apart from the pointer. When the event is destroyed
// the pointer becomes null, but the id stays, and the JSON still refers to the right event.
void TstTimelineItems::baseEventDestroyed()
{
    auto* event = new Event(QStringLiteral("e"), 6);
    EventInstance instance(event, 0);
    QCOMPARE(instance.baseEventId(), 6);
    QSignalSpy changed(&instance, &EventInstance::baseEventChanged);
    delete event;
    QCOMPARE(instance.baseEvent(), nullptr);
    QCOMPARE(instance.baseEventId(), 6);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(instance.exportToJson().value(QStringLiteral("refId")).toInteger(), 6);

    // Another event set later is followed, the first one no more.
    Event first(QStringLiteral("first"), 1);
    Event second(QStringLiteral("second"), 2);
    instance.setbaseEvent(&first);
    // Setting the second event has to drop the connections to the first. Otherwise the change of
    // the first one's duration below would empty the execution list of this instance.
    instance.setbaseEvent(&second);
    instance.generateExecutionsFromTimes({0});
    first.triggering()->setduration(5);
    QCOMPARE(instance.executionsAsReference().count(), 1);
    QCOMPARE(instance.exportToJson().value(QStringLiteral("refId")).toInteger(), 2);
}

// A pattern instance has no times of its own once it holds instances: its start is the earliest of
// theirs, and its duration reaches from there to the latest end.
void TstTimelineItems::patternInstanceMovesAndLasts()
{
    Event lasting(QStringLiteral("lasting"), 1);
    s_itemsSetTriggering(lasting.triggering(), Temporality::DURATION, 2500, false, 0, 0, false, 0);
    Event once(QStringLiteral("once"), 2);
    Pattern pattern(QStringLiteral("p"), 3);
    ReferenceEvent lastingReference(&lasting, 4, &pattern);
    ReferenceEvent onceReference(&once, 5, &pattern);

    auto* patternInstance = new PatternInstance(&pattern, 500);
    QPointer<PatternInstance> watchedPattern(patternInstance);
    QSignalSpy durationChanged(patternInstance, &PatternInstance::durationChanged);
    auto* a = new ReferenceEventInstance(&lastingReference, 500, patternInstance);
    auto* b = new ReferenceEventInstance(&onceReference, 4000, patternInstance);
    patternInstance->addReferenceEventInstance(a);
    patternInstance->addReferenceEventInstance(b);
    // A null instance is ignored; the count below stays at 2.
    patternInstance->addReferenceEventInstance(nullptr);
    QCOMPARE(durationChanged.count(), 3);
    QCOMPARE(patternInstance->eventInstancesAsReference().count(), 2);
    QCOMPARE(a->baseEvent(), &lasting);
    QCOMPARE(a->baseEventId(), 1);
    QCOMPARE(a->type(), TimelineItemType::REF_EVENT);
    QCOMPARE(patternInstance->startTime(), 500);
    // The first instance ends at 500 + 2500 = 3000 and the second, which has no length, at 4000.
    // The latest end less the earliest start gives 4000 - 500 = 3500.
    QCOMPARE(patternInstance->duration(), 3500);
    QCOMPARE(a->duration(), 2500);
    QCOMPARE(b->duration(), 0);

    // A change of the event's triggering reaches the pattern instance's duration.
    durationChanged.clear();
    lasting.triggering()->setduration(4000);
    QVERIFY(durationChanged.count() >= 1);
    // The first instance now ends at 500 + 4000 = 4500, behind the second, so it decides the
    // duration: 4500 - 500 = 4000.
    QCOMPARE(patternInstance->duration(), 4000);
    lasting.triggering()->setduration(2500);

    // A negative target is refused and nothing moves. 0 is the lowest one allowed, as the later
    // move shows.
    patternInstance->moveTo(-3);
    QCOMPARE(a->startTime(), 500);
    QCOMPARE(patternInstance->startTime(), 500);
    // All instances are shifted by the same distance, here 2500 - 500 = 2000. Their distances to
    // each other, and so their relative start times, stay as they were.
    patternInstance->moveTo(2500);
    QCOMPARE(a->startTime(), 2500);
    QCOMPARE(b->startTime(), 6000);
    QCOMPARE(patternInstance->startTime(), 2500);
    QCOMPARE(a->relativeStartTime(), 0);
    QCOMPARE(b->relativeStartTime(), 3500);
    patternInstance->moveTo(0);
    QCOMPARE(patternInstance->startTime(), 0);
    QCOMPARE(b->startTime(), 3500);

    // The earliest instance leads, also when it is the last one added.
    auto* early = new ReferenceEventInstance(&onceReference, -200, patternInstance);
    // The limit at 0 holds for moveTo() only: an instance created at -200 is taken and becomes the
    // start of the whole pattern instance.
    patternInstance->addReferenceEventInstance(early);
    QCOMPARE(patternInstance->startTime(), -200);

    a->generateExecutionsFromTimes({1});
    b->generateExecutionsFromTimes({2});
    patternInstance->clearExecutions();
    QCOMPARE(a->executionsAsReference().count() + b->executionsAsReference().count(), 0);

    // The pattern instance takes its reference-event instances with it.
    QPointer<ReferenceEventInstance> watched(a);
    delete patternInstance;
    QVERIFY(watched.isNull());
    QVERIFY(watchedPattern.isNull());
}

// The relative start of a reference-event instance is its own start less that of its pattern
// instance. It is computed against whatever pattern instance is set, and equals the plain start
// when there is none.
void TstTimelineItems::referenceInstanceFollowsItsPattern()
{
    Event event(QStringLiteral("e"), 1);
    Pattern pattern(QStringLiteral("p"), 2);
    // Built from ids alone, so the reference knows the number of its event but has no pointer to
    // it until setbaseEvent() is called.
    ReferenceEvent reference(qint64(1), 3, 2);
    PatternInstance patternInstance(&pattern, 5000);
    QCOMPARE(patternInstance.patternId(), 2);

    QSignalSpy indexMayHaveChanged(&pattern, &Pattern::referenceEventIndexMayHaveChangedChanged);
    ReferenceEventInstance instance(&reference, 6200, &patternInstance);
    QCOMPARE(indexMayHaveChanged.count(), 1);
    QCOMPARE(instance.relativeStartTime(), 1200);
    QCOMPARE(instance.qml_patternInstance(), &patternInstance);
    QCOMPARE(instance.baseEvent(), nullptr);

    QSignalSpy relative(&instance, &ReferenceEventInstance::relativeStartTimeChanged);
    // This changes the start of the pattern instance only. The reference-event instance stays at
    // 6200, so its relative start falls from 1200 to 6200 - 6000 = 200. moveTo(), in contrast,
    // takes the instances along.
    patternInstance.setstartTime(6000);
    QCOMPARE(relative.count(), 1);
    QCOMPARE(instance.relativeStartTime(), 200);

    // The base event follows the reference event's.
    reference.setbaseEvent(&event);
    QCOMPARE(instance.baseEvent(), &event);
    reference.setbaseEvent(nullptr);
    QCOMPARE(instance.baseEvent(), nullptr);

    // Anything but a pattern instance is refused.
    EventInstance notAPattern(qint64(1), 0);
    // An object of the wrong type does not leave the earlier pattern instance in place: it clears
    // it.
    instance.qml_setpatternInstance(&notAPattern);
    QCOMPARE(instance.patternInstance(), nullptr);
    QCOMPARE(instance.relativeStartTime(), 6200);

    ReferenceEventInstance loose(qint64(7), 6200, nullptr);
    QCOMPARE(loose.relativeStartTime(), 6200);
    QCOMPARE(loose.baseEventId(), 7);
    QCOMPARE(loose.type(), TimelineItemType::REF_EVENT);
}

// Making a pattern from instances copies them, shifts the copies so that the earliest starts at 0,
// and creates one reference event for each distinct base event.
void TstTimelineItems::patternFromEventInstances()
{
    QCOMPARE(Pattern::fromEventInstanceList(QStringLiteral("p"), 20, {}), nullptr);

    Event x(QStringLiteral("X"), 9);
    Event y(QStringLiteral("Y"), 4);
    EventInstance x1(&x, 8000);
    EventInstance y1(&y, 9500);
    EventInstance x2(&x, 8600);
    std::unique_ptr<Pattern> pattern(Pattern::fromEventInstanceList(QStringLiteral("p"), 20, {&x1, &y1, &x2}));
    QVERIFY(pattern != nullptr);
    QCOMPARE(pattern->name(), QStringLiteral("p"));
    QCOMPARE(pattern->type(), TimelineItemType::PATTERN);

    const QList<EventInstance*> master = pattern->masterPatternAsReference().toList();
    QCOMPARE(master.size(), 3);
    // The copies are grouped by the order id of their event: Y has 4 and comes before X with 9,
    // although X was passed first and starts earlier.
    QCOMPARE(master.at(0)->baseEvent(), &y);
    QCOMPARE(master.at(1)->baseEvent(), &x);
    QCOMPARE(master.at(2)->baseEvent(), &x);
    // The earliest start, 8000, is taken off each: 9500 becomes 1500, 8000 becomes 0 and 8600
    // becomes 600.
    QCOMPARE(master.at(0)->startTime(), 1500);
    QCOMPARE(master.at(1)->startTime(), 0);
    QCOMPARE(master.at(2)->startTime(), 600);
    // The instances passed in stay as they were.
    QCOMPARE(x1.startTime(), 8000);
    QCOMPARE(y1.startTime(), 9500);
    QVERIFY(!master.contains(&x1));

    const QList<ReferenceEvent*> references = pattern->referenceEventsAsReference().toList();
    QCOMPARE(references.size(), 2);
    QCOMPARE(references.at(0)->baseEventOrderId(), 4);
    // The reference events are numbered straight after the pattern, so the pattern with 20 gives
    // 21 and 22, in the order of their base events.
    QCOMPARE(references.at(0)->orderId(), 21);
    QCOMPARE(references.at(1)->baseEventOrderId(), 9);
    QCOMPARE(references.at(1)->orderId(), 22);
    QCOMPARE(references.at(0)->pattern(), pattern.get());
    QCOMPARE(references.at(0)->patternOrderId(), 20);
    QCOMPARE(pattern->indexOfReferenceEvent(references.at(1), false), 1);
}

void TstTimelineItems::patternReferenceEvents()
{
    Pattern empty(QStringLiteral("p"), 5);
    // On a pattern without reference events the numbering begins at 1, not after the order id of
    // the pattern, which is 5 here.
    QCOMPARE(empty.addReferenceEvent(8)->orderId(), 1);
    QCOMPARE(empty.addReferenceEvent(9)->orderId(), 2);
    QCOMPARE(empty.indexOfReferenceEvent(nullptr, true), -1);
    QCOMPARE(empty.referenceEventIndexMayHaveChanged(), false);
    ReferenceEvent stranger(qint64(1), 1, 1);
    // A reference event that is not in this pattern has no index, and -1 is the answer for it as
    // for null.
    QCOMPARE(empty.indexOfReferenceEvent(&stranger, false), -1);
    // A reference event writes nothing of its own. Those of a pattern are built again from its
    // master pattern when the pattern is read.
    QCOMPARE(stranger.exportToJson(), QJsonObject());

    QCOMPARE(empty.data(), QJsonObject({{QStringLiteral("pattern"), 5}}));
    empty.setorderId(6);
    QCOMPARE(empty.data(), QJsonObject({{QStringLiteral("pattern"), 6}}));

    // A master pattern that uses one event has one reference event, right after it.
    auto* x = new Event(QStringLiteral("X"), 9);
    EventInstance a(x, 100);
    EventInstance b(x, 300);
    std::unique_ptr<Pattern> pattern(Pattern::fromEventInstanceList(QStringLiteral("q"), 30, {&a, &b}));
    QCOMPARE(pattern->referenceEventsAsReference().count(), 1);
    ReferenceEvent* reference = pattern->referenceEventsAsReference().toList().constFirst();
    QCOMPARE(reference->orderId(), 31);
    // The reference event was made with the id of its base event only, so there is no event yet to
    // take a name from.
    QCOMPARE(reference->name(), QString());

    // Resolved, it carries the event's name and follows it until the event goes.
    reference->setbaseEvent(x);
    QCOMPARE(pattern->getReferenceEventFromBaseEvent(x), reference);
    QCOMPARE(reference->name(), QStringLiteral("X"));
    x->setname(QStringLiteral("X2"));
    QCOMPARE(reference->name(), QStringLiteral("X2"));
    QSignalSpy baseEventChanged(reference, &ReferenceEvent::baseEventChanged);
    // Deleting the event clears the pointer and the name with a single signal, but the id 9 stays,
    // so the reference can be resolved again later.
    delete x;
    QCOMPARE(reference->baseEvent(), nullptr);
    QCOMPARE(reference->name(), QString());
    QCOMPARE(reference->baseEventOrderId(), 9);
    QCOMPARE(baseEventChanged.count(), 1);
    // The lookup compares pointers. The reference event has lost its base event, so a search for
    // null finds it instead of finding nothing.
    QCOMPARE(pattern->getReferenceEventFromBaseEvent(nullptr), reference);

    // The QML setter of the pattern takes patterns only; a pattern destroyed is let go.
    Event notAPattern(QStringLiteral("e"), 1);
    // An object that is not a pattern clears the pattern instead of leaving the earlier one.
    reference->qml_setpattern(&notAPattern);
    QCOMPARE(reference->pattern(), nullptr);
    auto* other = new Pattern(QStringLiteral("o"), 40);
    reference->qml_setpattern(other);
    QCOMPARE(reference->qml_pattern(), other);
    delete other;
    QCOMPARE(reference->pattern(), nullptr);

    // The pattern takes its instances and reference events with it.
    QPointer<ReferenceEvent> watchedReference(reference);
    QPointer<EventInstance> watchedInstance(pattern->masterPatternAsReference().toList().constFirst());
    // The reference event no longer points to this pattern, because its pattern was changed above,
    // yet it is deleted with it. Ownership stays with the pattern that created it, whatever
    // pattern() returns.
    pattern.reset();
    QVERIFY(watchedReference.isNull());
    QVERIFY(watchedInstance.isNull());
}

// The duration of a pattern is the latest end among its instances, measured from 0 and not from
// the first start. Instances that have no known end are left out.
void TstTimelineItems::patternDuration()
{
    Event permanent(QStringLiteral("p"), 1);
    permanent.triggering()->settemporality(Temporality::PERMANENT);
    Event lasting(QStringLiteral("l"), 2);
    s_itemsSetTriggering(lasting.triggering(), Temporality::DURATION, 3000, false, 0, 0, false, 0);
    Event once(QStringLiteral("o"), 3);

    Pattern pattern(QStringLiteral("pattern"), 10);
    QCOMPARE(pattern.duration(), 0);
    QSignalSpy durationChanged(&pattern, &Pattern::durationChanged);
    pattern.masterPatternAsReference().append(new EventInstance(&permanent, 9000));
    QCOMPARE(durationChanged.count(), 1);
    // A permanent event has no end, so its start at 9000 does not count either.
    QCOMPARE(pattern.duration(), 0);
    pattern.masterPatternAsReference().append(new EventInstance(&lasting, 2000));
    // 2000 + 3000 = 5000; the empty time before 2000 is included.
    QCOMPARE(pattern.duration(), 5000);
    pattern.masterPatternAsReference().append(new EventInstance(&once, 6000));
    QCOMPARE(pattern.duration(), 6000);
    pattern.masterPatternAsReference().append(new EventInstance(qint64(99), 7000));
    // The event with id 99 is known by number only. Without its triggering no end can be worked
    // out, so 7000 is ignored although it is the latest start.
    QCOMPARE(pattern.duration(), 6000);
}

// Writes an event, reads it back and writes it again: equal JSON shows that nothing is lost on the
// way. Then a sparse object shows what the reader does with missing or malformed parts.
void TstTimelineItems::eventJson()
{
    QList<JsonDocumentError> errors;
    auto* triggering = new Triggering();
    // All seven values differ from the defaults, so a property that is not written or not read
    // shows up as a difference.
    s_itemsSetTriggering(triggering, Temporality::DURATION, 4000, true, 100, 900, true, 250);
    Event event(QStringLiteral("Fill"), 12, triggering);
    event.effectsAsReference().append(
        {new IOPEffect(QStringLiteral("tank"), QStringLiteral("in"), 3), new AgentOnOffEffect(QStringLiteral("pump"), true)});
    // Orders as the editor left them: 2 then 1.
    event.effectsAsReference().toList().at(0)->setorder(2);
    event.effectsAsReference().toList().at(1)->setorder(1);
    event.conditionsAsReference().append(new AgentCondition(QStringLiteral("pump"), true));
    event.conditionsAsReference().toList().constFirst()->setorder(1);

    const QJsonObject json = event.exportToJson();
    // Keys come out sorted in a file.
    QVERIFY(QJsonDocument(json).toJson(QJsonDocument::Compact)
                .startsWith(R"({"conditions":[{"agent":"pump","order":1,"shallBeStarted":true,"type":"AGENT"}],"effects":[)"));
    QCOMPARE(json.keys(), QStringList({"conditions", "effects", "name", "orderId", "triggering"}));

    std::unique_ptr<Event> read(Event::loadFrom(json, errors));
    QVERIFY(errors.isEmpty());
    QCOMPARE(read->name(), QStringLiteral("Fill"));
    QCOMPARE(read->orderId(), 12);
    const Triggering* readTriggering = read->triggering();
    QCOMPARE(readTriggering->temporality(), Temporality::DURATION);
    QCOMPARE(readTriggering->duration(), 4000);
    QCOMPARE(readTriggering->random(), true);
    QCOMPARE(readTriggering->randomMin(), 100);
    QCOMPARE(readTriggering->randomMax(), 900);
    QCOMPARE(readTriggering->repeat(), true);
    QCOMPARE(readTriggering->repeatInterval(), 250);
    QCOMPARE(read->effectsAsReference().count(), 2);
    QCOMPARE(read->effectsAsReference().toList().at(0)->type(), EffectType::IOP);
    // The effects come back in their list positions with the orders 2 and 1, not sorted by order.
    // Since effects run by position, sorting them here would change what the event does.
    QCOMPARE(s_itemsOrders(read->effectsAsReference()), QList<qint64>({2, 1}));
    QCOMPARE(read->conditionsAsReference().count(), 1);
    QCOMPARE(read->hasConditions(), true);
    QCOMPARE(read->data(), QJsonObject({{QStringLiteral("event"), 12}}));
    QCOMPARE(read->exportToJson(), json);

    // Elements without a known type are skipped; missing keys take their defaults.
    QJsonObject sparse{{QStringLiteral("effects"),
                        QJsonArray{QJsonObject{{QStringLiteral("order"), 1}}, 7,
                                   QJsonObject{{QStringLiteral("type"), QStringLiteral("AGENTONOFF")}}}},
                       {QStringLiteral("conditions"), QStringLiteral("not an array")},
                       {QStringLiteral("orderId"), QStringLiteral("12")}};
    std::unique_ptr<Event> defaults(Event::loadFrom(sparse, errors));
    // Malformed elements are passed over without an error, so an empty error list does not mean
    // that everything was taken.
    QVERIFY(errors.isEmpty());
    QCOMPARE(defaults->name(), QString());
    // The order id was given as the text "12". Text is not converted to a number, so the value
    // counts as missing and becomes -1.
    QCOMPARE(defaults->orderId(), -1);
    // Of the three elements, the object without a type and the bare number are dropped, and the
    // AGENTONOFF object is kept even though its other keys are missing.
    QCOMPARE(defaults->effectsAsReference().count(), 1);
    QCOMPARE(defaults->conditionsAsReference().count(), 0);
    QCOMPARE(defaults->triggering()->temporality(), Temporality::IMMEDIATE);
    QCOMPARE(defaults->triggering()->exportToJson(), Triggering().exportToJson());
}

void TstTimelineItems::triggeringJsonDefaults()
{
    QList<JsonDocumentError> errors;
    const QJsonObject written = Triggering().exportToJson();
    // All seven keys are written even when they hold their defaults.
    QCOMPARE(written,
             QJsonObject({{"temporality", "IMMEDIATE"}, {"duration", 0}, {"random", false}, {"randomMin", 0},
                          {"randomMax", 0}, {"repeat", false}, {"repeatInterval", 0}}));

    // Has to be set before the load that triggers the warning. Qt Test also fails the test if the
    // announced warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("enumFromKey warning: key .*Immediate")));
    std::unique_ptr<Triggering> unknown(
        Triggering::loadFrom({{"temporality", "Immediate"}, {"duration", "12"}, {"repeat", 1}}, errors));
    // The key is matched with its case, so "Immediate" is unknown and gives -1, which is not the
    // default IMMEDIATE that a missing key gives. By the rows of executionTimes, an event with it
    // generates no times.
    QCOMPARE(int(unknown->temporality()), -1);
    QCOMPARE(unknown->duration(), 0);
    // The number 1 is not a JSON boolean, so it falls back to false, as the text "12" above falls
    // back to 0.
    QCOMPARE(unknown->repeat(), false);

    std::unique_ptr<Triggering> permanent(
        Triggering::loadFrom({{"temporality", "PERMANENT"}, {"randomMax", 60}, {"random", true}}, errors));
    QCOMPARE(permanent->temporality(), Temporality::PERMANENT);
    QCOMPARE(permanent->randomMax(), 60);
    QCOMPARE(permanent->random(), true);
    QVERIFY(errors.isEmpty());
}

void TstTimelineItems::patternJson()
{
    QList<JsonDocumentError> errors;
    Event x(QStringLiteral("X"), 9);
    Event y(QStringLiteral("Y"), 4);
    EventInstance x1(&x, 8000);
    EventInstance y1(&y, 9500);
    EventInstance x2(&x, 8600);
    std::unique_ptr<Pattern> pattern(Pattern::fromEventInstanceList(QStringLiteral("p"), 20, {&x1, &y1, &x2}));

    const QJsonObject json = pattern->exportToJson();
    // The start times are the shifted ones and refId is the order id of the base event. The
    // reference events do not appear.
    QCOMPARE(json,
             QJsonObject({{"name", "p"},
                          {"orderId", 20},
                          {"masterPattern", QJsonArray{QJsonObject{{"startTime", 1500}, {"refId", 4}},
                                                       QJsonObject{{"startTime", 0}, {"refId", 9}},
                                                       QJsonObject{{"startTime", 600}, {"refId", 9}}}}}));

    std::unique_ptr<Pattern> read(Pattern::loadFrom(json, errors));
    QVERIFY(errors.isEmpty());
    QCOMPARE(read->exportToJson(), json);
    // Reading yields ids only; the pointers to the events have to be set afterwards by whoever
    // knows them.
    QCOMPARE(read->masterPatternAsReference().toList().at(0)->baseEvent(), nullptr);
    QList<qint64> positions;
    QList<qint64> events;
    // The reference events are absent from the JSON and still present here: they were derived from
    // the refIds 4 and 9, with the same numbers 21 and 22 as in the pattern that was written.
    for (const ReferenceEvent* reference : read->referenceEventsAsReference()) {
        positions.append(reference->orderId());
        events.append(reference->baseEventOrderId());
        QCOMPARE(reference->pattern(), read.get());
    }
    QCOMPARE(positions, QList<qint64>({21, 22}));
    QCOMPARE(events, QList<qint64>({4, 9}));

    std::unique_ptr<Pattern> sparse(Pattern::loadFrom({{"masterPattern", QJsonArray{3}}}, errors));
    QCOMPARE(sparse->orderId(), -1);
    // The element 3 is not an object but still becomes an instance, with start 0 and event id -1.
    // The reader of effects and conditions skips such elements instead.
    QCOMPARE(sparse->masterPatternAsReference().count(), 1);
    QCOMPARE(sparse->masterPatternAsReference().toList().constFirst()->baseEventId(), -1);
    QCOMPARE(sparse->masterPatternAsReference().toList().constFirst()->startTime(), 0);
}

void TstTimelineItems::patternInstanceJson()
{
    QList<JsonDocumentError> errors;
    Event lasting(QStringLiteral("lasting"), 1);
    Event once(QStringLiteral("once"), 2);
    Pattern pattern(QStringLiteral("p"), 3);
    ReferenceEvent lastingReference(&lasting, 4, &pattern);
    ReferenceEvent onceReference(&once, 5, &pattern);
    // Declared after the events, the pattern and the references, so it is destroyed before them,
    // together with the instances that point to them.
    PatternInstance instance(&pattern, 500);
    instance.addReferenceEventInstance(new ReferenceEventInstance(&lastingReference, 500, &instance));
    instance.addReferenceEventInstance(new ReferenceEventInstance(&onceReference, 3500, &instance));

    const QJsonObject json = instance.exportToJson();
    // The refId of each inner instance is the order id of its event, 1 and 2, and not that of its
    // reference event, 4 and 5. The inner start times are absolute, not relative to the pattern
    // instance.
    QCOMPARE(json, QJsonObject({{"startTime", 500},
                                {"refId", 3},
                                {"eventInstances", QJsonArray{QJsonObject{{"startTime", 500}, {"refId", 1}},
                                                              QJsonObject{{"startTime", 3500}, {"refId", 2}}}}}));

    std::unique_ptr<PatternInstance> read(PatternInstance::loadFrom(json, errors));
    QVERIFY(errors.isEmpty());
    QCOMPARE(read->pattern(), nullptr);
    QCOMPARE(read->patternId(), 3);
    QCOMPARE(read->startTime(), 500);
    const QList<ReferenceEventInstance*> instances = read->eventInstancesAsReference().toList();
    QCOMPARE(instances.size(), 2);
    // The link back to the pattern instance is set during reading. Without it the relative start
    // below would be 3500 instead of 3500 - 500 = 3000.
    QCOMPARE(instances.at(1)->patternInstance(), read.get());
    QCOMPARE(instances.at(1)->baseEventId(), 2);
    QCOMPARE(instances.at(1)->relativeStartTime(), 3000);
    QCOMPARE(read->exportToJson(), json);

    // The read instances move with their pattern instance.
    read->moveTo(2500);
    QCOMPARE(instances.at(0)->startTime(), 2500);
    // Both move by 2500 - 500 = 2000, so 3500 becomes 5500.
    QCOMPARE(instances.at(1)->startTime(), 5500);
    QCOMPARE(read->startTime(), 2500);

    std::unique_ptr<PatternInstance> empty(PatternInstance::loadFrom({}, errors));
    // An empty object is read without complaint: -1 stands for "no pattern", the start is 0 and
    // there are no instances.
    QCOMPARE(empty->patternId(), -1);
    QCOMPARE(empty->startTime(), 0);
    QCOMPARE(empty->eventInstancesAsReference().count(), 0);
}

// Provides main() with an application object, whose event loop playerSignalsReachTheGuiThread
// needs. The moc output is included below because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TstTimelineItems)

#include "tst_timelineitems.moc"
