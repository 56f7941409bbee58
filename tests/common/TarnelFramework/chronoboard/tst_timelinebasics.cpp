// Timeline basics: the enum wrappers (including their use after exit-time
// destruction), the text form of times, the speed choices and their proxy, and
// the QML names that the timeline and UI modules register for them.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/conditiontype.h>
#include <TarnelFramework/chronoboard/effecttype.h>
#include <TarnelFramework/chronoboard/eventexecutionstate.h>
#include <TarnelFramework/chronoboard/mappingeffectagentsortfilter.h>
#include <TarnelFramework/chronoboard/operator.h>
#include <TarnelFramework/chronoboard/qmlsortfilterspeeds.h>
#include <TarnelFramework/chronoboard/recorderevent.h>
#include <TarnelFramework/chronoboard/speed.h>
#include <TarnelFramework/chronoboard/temporality.h>
#include <TarnelFramework/chronoboard/timeformatutils.h>
#include <TarnelFramework/chronoboard/timelineitemtype.h>
#include <TarnelFramework/modules/chronoboardmodule.h>
#include <TarnelFramework/modules/uimodule.h>

namespace {

// --- Use of the enum singletons after exit-time destruction ---------------
//
// Registered before any wrapper exists (static initialisation of this file), so
// that it runs after their destructors: qmlSingleton must then answer null and
// warn on every call.

bool s_timelineEnumsWereLive = false;
// Has to stay above s_timelineEnumsAfterExitCheck. Statics of one file are initialised from top to
// bottom and exit-time work runs in reverse, so this list is still alive when the check appends to
// it.
QStringList s_timelineLateWarnings;

// A Qt message handler is a plain function pointer and cannot capture anything, hence the list at
// file level. Messages below or above warning level are dropped while it is installed.
void s_collectTimelineLateWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_timelineLateWarnings.append(message);
}

// Relies on static members of Wrapper alone, because no wrapper object exists any more at this
// point. Problems are appended to failures instead of being reported through QTest macros, which
// need a running test function.
template <typename Wrapper>
void s_checkTimelineEnumAfterExit(const char* name, QStringList& failures)
{
    // The name must match the class name in the warning exactly, since the whole text is compared.
    const QString expected = QStringLiteral("Trying to access destroyed singleton %1").arg(QLatin1String(name));
    // Two separate facts: no object exists now, and the wrapper knows that it was destroyed, which
    // is more than just being absent.
    if (Wrapper::exists() || !Wrapper::isDestroyed())
        failures << QStringLiteral("%1 destroyed flag not set").arg(QLatin1String(name));
    // The second call matters: a wrapper that warned only once would pass the first round and
    // leave an empty list in the second.
    for (int call = 1; call <= 2; ++call) {
        // Cleared before each call, so that the comparison below sees the messages of this call
        // and no others.
        s_timelineLateWarnings.clear();
        if (Wrapper::qmlSingleton(nullptr, nullptr) != nullptr)
            failures << QStringLiteral("%1::qmlSingleton did not return null").arg(QLatin1String(name));
        // Comparing whole lists catches a missing warning, a different text and a surplus message
        // alike.
        if (s_timelineLateWarnings != QStringList{expected})
            failures << QStringLiteral("%1: call %2 logged %3").arg(QLatin1String(name)).arg(call)
                            .arg(s_timelineLateWarnings.join(QLatin1String(" | ")));
    }
}

// Runs from std::atexit, after main() has returned. It goes through the wrappers one by one and
// gathers the problems of all seven before it decides on the result, so that one failing wrapper
// does not hide another.
void s_checkTimelineEnumsAfterExit()
{
    // The flag is a plain bool, which has no destructor and can still be read this late. It stays
    // false when the process ends without running initTestCase, for example when the program is
    // only asked to list its functions.
    if (!s_timelineEnumsWereLive)
        return; // the test function that creates the singletons did not run
    // Never restored, as the process is about to end. From here on Qt messages land in the list
    // and not on the console, which is why the results below are written with fprintf.
    qInstallMessageHandler(s_collectTimelineLateWarnings);
    QStringList failures;
    s_checkTimelineEnumAfterExit<TimelineItemType>("TimelineItemType", failures);
    s_checkTimelineEnumAfterExit<EffectType>("EffectType", failures);
    s_checkTimelineEnumAfterExit<ConditionType>("ConditionType", failures);
    s_checkTimelineEnumAfterExit<Operator>("Operator", failures);
    s_checkTimelineEnumAfterExit<Temporality>("Temporality", failures);
    s_checkTimelineEnumAfterExit<EventExecutionState>("EventExecutionState", failures);
    s_checkTimelineEnumAfterExit<RecorderEvent>("RecorderEvent", failures);
    if (!failures.isEmpty()) {
        std::fprintf(stderr, "FAIL! timeline enums after exit: %s\n", qPrintable(failures.join(QLatin1String("; "))));
        // Calling exit() from inside an exit handler is undefined, so _Exit ends the process at
        // once and replaces the status that main() returned. It skips the remaining handlers and
        // destructors; stderr is unbuffered, so the line above is already out.
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stdout, "PASS   : timeline enums after exit\n");
}

// The variable exists for its initialiser: the comma operator discards the result of std::atexit
// and yields 0, and so the registration happens during static initialisation, ahead of main().
const int s_timelineEnumsAfterExitCheck = (std::atexit(s_checkTimelineEnumsAfterExit), 0);

// Every wrapper, seen through the base class, for table-driven checks.
using EnumInstance = std::function<ZqAbstractQmlEnumClass&()>;

// Returns a factory and not the wrapper itself, so looking up a name creates no singleton. An
// unknown name gives an empty std::function, and calling that throws std::bad_function_call; a new
// wrapper in the test rows therefore needs an entry here too.
EnumInstance s_enumInstance(const QString& name)
{
    // The lambdas spell out their reference return type. With a deduced type they would try to
    // return the wrapper by value, and a QObject cannot be copied.
    static const QHash<QString, EnumInstance> instances = {
        {QStringLiteral("TimelineItemType"), [] () -> ZqAbstractQmlEnumClass& { return TimelineItemType::instance(); }},
        {QStringLiteral("EffectType"), [] () -> ZqAbstractQmlEnumClass& { return EffectType::instance(); }},
        {QStringLiteral("ConditionType"), [] () -> ZqAbstractQmlEnumClass& { return ConditionType::instance(); }},
        {QStringLiteral("Operator"), [] () -> ZqAbstractQmlEnumClass& { return Operator::instance(); }},
        {QStringLiteral("Temporality"), [] () -> ZqAbstractQmlEnumClass& { return Temporality::instance(); }},
        {QStringLiteral("EventExecutionState"), [] () -> ZqAbstractQmlEnumClass& { return EventExecutionState::instance(); }},
        {QStringLiteral("RecorderEvent"), [] () -> ZqAbstractQmlEnumClass& { return RecorderEvent::instance(); }},
    };
    return instances.value(name);
}

// One line per error, each with its URL and position, for use as the failure message of QVERIFY2.
// The result is empty when the component has no errors.
QString s_qmlErrors(const QQmlComponent& component)
{
    QStringList texts;
    for (const QQmlError& error : component.errors())
        texts.append(error.toString());
    return texts.join(QLatin1Char('\n'));
}

} // namespace

// QTest runs the private slots in the order of their declaration, with initTestCase first. A slot
// whose name ends in _data fills the table for the slot of the same name, which then runs once per
// row.
class TstTimelineBasics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void enumKeys_data();
    void enumKeys();
    void enumAllValues();
    void safeEnumFromKey_data();
    void safeEnumFromKey();

    void formatTime_data();
    void formatTime();
    void parseTime_data();
    void parseTime();
    void parseTimeReadsFormattedTimesBack();

    void speedLabels_data();
    void speedLabels();
    void sortFilterSpeedsListsOnlySpeedsByValue();

    void qmlRegistrations();
};

// Prepares the process-wide state that the other slots share. The seven wrappers named here have
// to match those checked in s_checkTimelineEnumsAfterExit; when one is added there, it must be
// created here as well.
void TstTimelineBasics::initTestCase()
{
    // Created now, so that the exit-time check above sees them destroyed.
    TimelineItemType::instance();
    EffectType::instance();
    ConditionType::instance();
    Operator::instance();
    Temporality::instance();
    EventExecutionState::instance();
    RecorderEvent::instance();
    // Set last, once every wrapper has been created, so the exit-time check never runs on a
    // half-finished set.
    s_timelineEnumsWereLive = true;

    // QML type registration is global to the process, so the engine that qmlRegistrations creates
    // later sees these names although both module objects are temporaries.
    ChronoboardModule().registerQmlTypes();
    UIModule().registerQmlTypes();
}

// An empty key marks a number without enumerator. The values must be streamed in the order of the
// columns; a string literal is stored as a QString, which suits the first and last column.
void TstTimelineBasics::enumKeys_data()
{
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");

    QTest::newRow("effect 2") << "EffectType" << 2 << "MAPPING";
    QTest::newRow("effect 3") << "EffectType" << 3 << "AGENTONOFF";
    QTest::newRow("execution state 2") << "EventExecutionState" << 2 << "NOT_EXECUTED";
    QTest::newRow("operator 3") << "Operator" << 3 << "LESS_OR_EQUAL";
    QTest::newRow("condition 1") << "ConditionType" << 1 << "AGENT";
    QTest::newRow("temporality 2") << "Temporality" << 2 << "PERMANENT";
    QTest::newRow("item type 2") << "TimelineItemType" << 2 << "REF_EVENT";
    QTest::newRow("recorder 17") << "RecorderEvent" << 17 << "REC_DEFINITION_T";
    QTest::newRow("item type 7: no value") << "TimelineItemType" << 7 << "";
    // The first number past the end: GREATER_OR_EQUAL is 5. The recorder row with 18 does the
    // same, its last value being 17, and the row with -1 covers the lower side.
    QTest::newRow("operator 6: no value") << "Operator" << 6 << "";
    QTest::newRow("condition -1: no value") << "ConditionType" << -1 << "";
    QTest::newRow("recorder 18: no value") << "RecorderEvent" << 18 << "";
}

void TstTimelineBasics::enumKeys()
{
    QFETCH(QString, wrapper);
    QFETCH(int, value);
    QFETCH(QString, key);

    // The first pair of parentheses looks up the factory, the second calls it and so creates the
    // singleton or returns the existing one.
    ZqAbstractQmlEnumClass& enumClass = s_enumInstance(wrapper)();
    QCOMPARE(enumClass.enumToString(value), key);
    QCOMPARE(enumClass.enumToKey(value), key);
    // The way back from key to value is tested just for numbers that have a key, since an empty
    // key identifies no value.
    if (!key.isEmpty()) {
        // Starts as false, so the check below passes only if enumFromKey really sets it.
        bool ok = false;
        QCOMPARE(enumClass.enumFromKey(key, &ok), value);
        QVERIFY(ok);
    }
}

void TstTimelineBasics::enumAllValues()
{
    // The parentheses around the expected list keep the commas inside its braces from being taken
    // as separators of macro arguments.
    QCOMPARE(TimelineItemType::instance().allValues(),
             (QList<TimelineItemType::Value>{TimelineItemType::EVENT, TimelineItemType::PATTERN,
                                             TimelineItemType::REF_EVENT}));
    QCOMPARE(Operator::instance().allValues(),
             (QList<Operator::Value>{Operator::EQUAL, Operator::NOT_EQUAL, Operator::LESS, Operator::LESS_OR_EQUAL,
                                     Operator::GREATER, Operator::GREATER_OR_EQUAL}));
    QCOMPARE(Temporality::instance().allKeys(),
             (QStringList{QStringLiteral("IMMEDIATE"), QStringLiteral("DURATION"), QStringLiteral("PERMANENT")}));

    const QList<RecorderEvent::Value> recorderValues = RecorderEvent::instance().allValues();
    // Checked before the loop: with a value missing at the end, the loop alone would simply run
    // fewer times and still pass. Together they prove that the values run from 0 to 17 without gap
    // and in ascending order.
    QCOMPARE(recorderValues.size(), 18);
    for (int i = 0; i < recorderValues.size(); ++i)
        QCOMPARE(int(recorderValues.at(i)), i);
    QCOMPARE(RecorderEvent::instance().allKeys().constLast(), QStringLiteral("REC_DEFINITION_T"));

    // allValues is a slot, so that QML can list the values.
    QVERIFY(Temporality::staticMetaObject.indexOfSlot("allValues()") >= 0);
}

// IMMEDIATE is the fallback in each row, so the rows that succeed use other values; a returned
// IMMEDIATE then always means that the fallback was taken.
void TstTimelineBasics::safeEnumFromKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("expectedOk");
    QTest::addColumn<bool>("warns");

    QTest::newRow("known key") << "PERMANENT" << int(Temporality::PERMANENT) << true << false;
    QTest::newRow("another known key") << "DURATION" << int(Temporality::DURATION) << true << false;
    QTest::newRow("keys are case-sensitive") << "Permanent" << int(Temporality::IMMEDIATE) << false << true;
    QTest::newRow("unknown key") << "LATER" << int(Temporality::IMMEDIATE) << false << true;
    // An empty key fails like an unknown one, but without a warning.
    QTest::newRow("empty key, silently") << "" << int(Temporality::IMMEDIATE) << false << false;
}

void TstTimelineBasics::safeEnumFromKey()
{
    QFETCH(QString, key);
    QFETCH(int, expected);
    QFETCH(bool, expectedOk);
    QFETCH(bool, warns);

    if (warns) {
        // An ignored message is also a required one: the test fails if it does not arrive. The key
        // is escaped because it becomes part of a regular expression.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Temporality ::enumFromKey warning: key '.*%1.*' does not exist")
                                                                  .arg(QRegularExpression::escape(key))));
    } else {
        // Turns an unexpected warning into a failure, which is what proves the silent case of the
        // empty key.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }
    // Seeded with the opposite of the expected result. For "PERMANENT" it starts as false and must
    // become true, for "LATER" it starts as true and must become false, so a call that leaves it
    // untouched is noticed.
    bool ok = !expectedOk;
    QCOMPARE(int(Temporality::safeEnumFromKey(key, Temporality::IMMEDIATE, &ok)), expected);
    QCOMPARE(ok, expectedOk);
    // The success flag is optional.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("enumFromKey warning")));
    QCOMPARE(int(Temporality::safeEnumFromKey(key, Temporality::IMMEDIATE)), expected);
}

// Minutes are the largest unit and keep growing past 59 and past two digits. Milliseconds are cut
// off, not rounded, and negative times show as zero. The casts are needed because the column is
// qint64 and QTest insists on the exact type.
void TstTimelineBasics::formatTime_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("withMilliseconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("0 with ms") << qint64(0) << true << "00:00.000";
    QTest::newRow("0 without ms") << qint64(0) << false << "00:00";
    QTest::newRow("-5 without ms") << qint64(-5) << false << "00:00";
    QTest::newRow("-1 with ms") << qint64(-1) << true << "00:00.000";
    QTest::newRow("5") << qint64(5) << true << "00:00.005";
    QTest::newRow("61 500") << qint64(61500) << true << "01:01.500";
    QTest::newRow("59 999") << qint64(59999) << true << "00:59.999";
    QTest::newRow("59 999 without ms") << qint64(59999) << false << "00:59";
    QTest::newRow("60 000 without ms") << qint64(60000) << false << "01:00";
    QTest::newRow("an hour and a half") << qint64(5400000) << false << "90:00";
    QTest::newRow("3 600 000 without ms") << qint64(3600000) << false << "60:00";
    QTest::newRow("6 000 000") << qint64(6000000) << true << "100:00.000";
    // 86399999 / 60000 gives 1439 whole minutes and leaves 59999 ms, which is 59 seconds and 999
    // ms.
    QTest::newRow("last ms of a day") << qint64(86399999) << true << "1439:59.999";
    // 2400000000 ms is above 2147483647, the largest signed 32-bit number.
    QTest::newRow("40 000 minutes") << qint64(2400000000) << true << "40000:00.000";
}

void TstTimelineBasics::formatTime()
{
    QFETCH(qint64, time);
    QFETCH(bool, withMilliseconds);
    QFETCH(QString, text);
    QCOMPARE(TimeFormatUtils::formatTime(time, withMilliseconds), text);
}

// Digits after the point are decimal places: ".5" is 500 ms and ".05" is 50 ms. Text that is not a
// time gives 0, the same result as a real zero, so callers cannot tell the two apart.
void TstTimelineBasics::parseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("time");

    QTest::newRow(".05") << ".05" << qint64(50);
    QTest::newRow(".5") << ".5" << qint64(500);
    QTest::newRow(".005") << ".005" << qint64(5);
    // Seconds may exceed 59 as long as they have at most two digits: 60000 + 75000 = 135000. With
    // three digits, as in "123" or "5:123", the text is rejected.
    QTest::newRow("1:75, seconds over 59") << "1:75" << qint64(135000);
    QTest::newRow("1:") << "1:" << qint64(60000);
    QTest::newRow("2:3.4") << "2:3.4" << qint64(123400);
    QTest::newRow("01:01.500") << "01:01.500" << qint64(61500);
    QTest::newRow("90 seconds") << "90" << qint64(90000);
    QTest::newRow("40000:00, beyond 32 bits") << "40000:00" << qint64(2400000000);
    QTest::newRow("123") << "123" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("-1") << "-1" << qint64(0);
    QTest::newRow("a:10") << "a:10" << qint64(0);
    QTest::newRow(":") << ":" << qint64(0);
    QTest::newRow("5:123") << "5:123" << qint64(0);
    QTest::newRow("hours 1:02:03") << "1:02:03" << qint64(0);
    QTest::newRow("four fraction digits") << "1.2345" << qint64(0);
    QTest::newRow("blank around") << " 1:00" << qint64(0);
    // A minute count whose milliseconds exceed 64 bits is no time (and no overflow).
    QTest::newRow("minutes beyond 64 bits") << "999999999999999999:00" << qint64(0);
    // Here the minute count itself is too large for 64 bits, whereas in the row above the count
    // still fits and only its product with 60000 does not.
    QTest::newRow("minutes beyond any integer") << "99999999999999999999999:00" << qint64(0);
}

void TstTimelineBasics::parseTime()
{
    QFETCH(QString, text);
    QFETCH(qint64, time);
    // Malformed text has to yield 0 quietly; a logged warning fails the row.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QCOMPARE(TimeFormatUtils::parseTime(text), time);
}

void TstTimelineBasics::parseTimeReadsFormattedTimesBack()
{
    // Every millisecond of the first minutes, then times spread over a day and far
    // beyond, each with all of its digits moving.
    QList<qint64> times;
    // 130000 ms is 2 minutes and 10 seconds, so this range passes the carry from seconds to
    // minutes twice, at 60000 and at 120000.
    for (qint64 t = 0; t < 130000; ++t)
        times.append(t);
    // The step shares no factor with 60000, so the position within the minute does not repeat
    // before 60000 steps, more than the roughly 32700 taken here.
    for (qint64 t = 130000; t < qint64(3) * 86400000; t += 7919)
        times.append(t);
    // Values at critical borders. A signed 32-bit count of milliseconds ends within minute 35791,
    // so the third value and the fourth lie just beyond it. The last one is odd and above 2^53,
    // where a double holds even integers only, so a detour through floating point would change it.
    for (qint64 t : {qint64(86399999), qint64(86400000), qint64(35791) * 60000 + 59999, qint64(35792) * 60000,
                     qint64(2400000000), qint64(1) << 40, (qint64(1) << 53) + 12345})
        times.append(t);

    for (qint64 t : std::as_const(times)) {
        const QString text = TimeFormatUtils::formatTime(t, true);
        // A plain comparison keeps this loop over more than 160000 values quick, and the message
        // with the time and both conversions is built for a failing value only.
        if (TimeFormatUtils::parseTime(text) != t)
            QFAIL(qPrintable(QStringLiteral("%1 formats as %2, read back as %3").arg(t).arg(text)
                                 .arg(TimeFormatUtils::parseTime(text))));
    }
}

// The label shows one decimal even for whole numbers, so 4 becomes "x4.0".
void TstTimelineBasics::speedLabels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");

    QTest::newRow("4") << 4.0 << "x4.0";
    QTest::newRow("0.5") << 0.5 << "x0.5";
    QTest::newRow("12.5") << 12.5 << "x12.5";
    QTest::newRow("1.5") << 1.5 << "x1.5";
    QTest::newRow("10") << 10.0 << "x10.0";
}

void TstTimelineBasics::speedLabels()
{
    QFETCH(double, value);
    QFETCH(QString, label);

    const Speed speed(value);
    QCOMPARE(speed.value(), value);
    QCOMPARE(speed.label(), label);
    // Read once more by property name, which is the way QML reaches the label.
    QCOMPARE(speed.property("label").toString(), label);
    // The speed lives on the stack, so a QML engine must never take it for its own and delete it.
    // The cast is there because objectOwnership takes a pointer to a non-const object.
    QCOMPARE(QQmlEngine::objectOwnership(const_cast<Speed*>(&speed)), QQmlEngine::CppOwnership);
}

void TstTimelineBasics::sortFilterSpeedsListsOnlySpeedsByValue()
{
    // Declared first and thus destroyed last: the proxy and the list are gone before the objects
    // they refer to.
    QObject owner;
    ZqCustomItemListModel<QObject> list;
    list.append(new Speed(4, &owner));
    list.append(new Speed(0.5, &owner));
    // Not a Speed, so the proxy has to leave it out: four objects go in and three rows are
    // expected.
    list.append(new QObject(&owner));
    list.append(new Speed(1, &owner));

    QmlSortFilterSpeeds proxy;
    proxy.setSourceModel(&list);

    // Reads the proxy from top to bottom. A row that is no Speed would show up as -1 in the
    // compared list instead of being dereferenced as null.
    auto values = [&proxy] {
        QList<double> result;
        for (qsizetype row = 0; row < proxy.count(); ++row) {
            auto* speed = qobject_cast<Speed*>(proxy.get(row));
            result.append(speed != nullptr ? speed->value() : -1);
        }
        return result;
    };
    QCOMPARE(proxy.count(), 3);
    QCOMPARE(values(), (QList<double>{0.5, 1, 4}));

    // The order follows later insertions.
    list.append(new Speed(2, &owner));
    // Neither source position matches the sorted one: 2 is appended last but belongs between 1 and
    // 4.
    list.prepend(new Speed(0.25, &owner));
    QCOMPARE(values(), (QList<double>{0.25, 0.5, 1, 2, 4}));
}

// Uses the names registered by initTestCase, each through a component compiled from a short inline
// source. Covered are enum values readable in QML, a wrapper without QML name, types that cannot
// be created, and two that can.
void TstTimelineBasics::qmlRegistrations()
{
    QQmlEngine engine;

    QQmlComponent enums(&engine);
    enums.setData("import QtQml\nimport OrvalinkTarnel\n"
                  "QtObject {\n"
                  "    property int duration: Temporality.DURATION\n"
                  "    property int agentOnOff: EffectType.AGENTONOFF\n"
                  "    property int refEvent: TimelineItemType.REF_EVENT\n"
                  "    property int greaterOrEqual: Operator.GREATER_OR_EQUAL\n"
                  "    property int agent: ConditionType.AGENT\n"
                  "    property int executed: EventExecutionState.EXECUTED\n"
                  "    property string key: EffectType.enumToString(EffectType.MAPPING)\n"
                  "    property var temporality: Temporality\n"
                  "}\n",
                  QUrl(QStringLiteral("qrc:/test/enums.qml")));
    // create() hands the new object to the caller, and the unique_ptr deletes it even when a check
    // below returns early. It is null when the source did not compile or an import failed.
    std::unique_ptr<QObject> values(enums.create());
    QVERIFY2(values != nullptr, qPrintable(s_qmlErrors(enums)));
    QCOMPARE(values->property("duration").toInt(), 1);
    QCOMPARE(values->property("agentOnOff").toInt(), 3);
    QCOMPARE(values->property("refEvent").toInt(), 2);
    QCOMPARE(values->property("greaterOrEqual").toInt(), 5);
    QCOMPARE(values->property("agent").toInt(), 1);
    QCOMPARE(values->property("executed").toInt(), 1);
    QCOMPARE(values->property("key").toString(), QStringLiteral("MAPPING"));
    // The QML name is the process-wide object.
    QCOMPARE(values->property("temporality").value<QObject*>(), static_cast<QObject*>(&Temporality::instance()));

    // The recorder's kinds are no QML name.
    QQmlComponent recorder(&engine);
    recorder.setData("import QtQml\nimport OrvalinkTarnel\nQtObject { property int v: RecorderEvent.REC_DATA_T }\n",
                     QUrl(QStringLiteral("qrc:/test/recorder.qml")));
    // Must be set before create(): the source compiles, and the unknown name is noticed only when
    // the binding is evaluated during creation.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("RecorderEvent is not defined")));
    std::unique_ptr<QObject> recorderObject(recorder.create());

    // Types that QML receives but never creates.
    for (const char* source : {"import Tarnel.UI\nSpeed {}\n", "import OrvalinkTarnel\nEffect {}\n",
                               "import OrvalinkTarnel\nServiceEffect {}\n",
                               "import OrvalinkTarnel\nServiceEffectArgument {}\n",
                               "import OrvalinkTarnel\nCondition {}\n",
                               "import OrvalinkTarnel\nAbstractTimelineInstance {}\n",
                               "import OrvalinkTarnel\nAbstractTimelineItem {}\n",
                               "import OrvalinkTarnel\nEvent {}\n", "import OrvalinkTarnel\nEventExecution {}\n",
                               "import OrvalinkTarnel\nEventInstance {}\n", "import OrvalinkTarnel\nPattern {}\n",
                               "import OrvalinkTarnel\nPatternInstance {}\n",
                               "import OrvalinkTarnel\nReferenceEvent {}\n",
                               "import OrvalinkTarnel\nReferenceEventInstance {}\n",
                               "import OrvalinkTarnel\nTriggering {}\n", "import OrvalinkTarnel\nAbstractLine {}\n",
                               "import OrvalinkTarnel\nEventLine {}\n", "import OrvalinkTarnel\nPatternLine {}\n",
                               "import OrvalinkTarnel\nReferenceEventLine {}\n",
                               "import OrvalinkTarnel\nTimeline {}\n"}) {
        QQmlComponent internal(&engine);
        internal.setData(source, QUrl(QStringLiteral("qrc:/test/internal.qml")));
        QVERIFY2(internal.isError(), source);
        // An unknown type name would be an error as well. The reason text given at registration
        // proves that the type is registered and merely not creatable.
        QVERIFY2(s_qmlErrors(internal).contains(QLatin1String("Internal class")), qPrintable(s_qmlErrors(internal)));
    }

    QQmlComponent proxy(&engine);
    proxy.setData("import Tarnel.UI\nSortFilterSpeeds {}\n", QUrl(QStringLiteral("qrc:/test/proxy.qml")));
    QPointer<QObject> proxyObject = proxy.create();
    // qobject_cast accepts null, so a failed create() ends here too and is reported with the
    // component's errors.
    QVERIFY2(qobject_cast<QmlSortFilterSpeeds*>(proxyObject) != nullptr, qPrintable(s_qmlErrors(proxy)));
    delete proxyObject;

    // The mapping effect's editor declares its agent lists.
    QQmlComponent agents(&engine);
    agents.setData("import OrvalinkTarnel\nMappingEffectAgentSortFilter {}\n",
                   QUrl(QStringLiteral("qrc:/test/agents.qml")));
    QPointer<QObject> agentsObject = agents.create();
    QVERIFY2(qobject_cast<MappingEffectAgentSortFilter*>(agentsObject) != nullptr, qPrintable(s_qmlErrors(agents)));
    QCOMPARE(agentsObject->property("instanceToFilter").value<QObject*>(), nullptr);
    delete agentsObject;
}

// The exit-time check runs after this main() has returned, so its outcome is missing from QTest's
// totals and shows in its own line and in the exit status.
QTEST_MAIN(TstTimelineBasics)

#include "tst_timelinebasics.moc"
