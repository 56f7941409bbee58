// Conditions of timeline events: the comparisons of value conditions, labels and
// validity, agent conditions over running records, their JSON, verify() on another
// thread while the GUI thread changes and deletes what they test, and the agent lists
// of the effect and condition editors.

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/agentinstancesortfilter.h>
#include <TarnelFramework/chronoboard/mappingeffectagentsortfilter.h>
#include <TarnelFramework/chronoboard/valuecondition.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/systemviewtestinstances.h"

namespace {

// An open document whose current view holds the agent "tank" of a class with the
// outputs "count" (INTEGER), "level" (DOUBLE), "label" (STRING), "full" (BOOL),
// "blob" (DATA) and "fire" (IMPULSION).
struct ConditionsFixture
{
    // The order matters: the class gets its outputs before make() builds an instance of it, and
    // the document has to be current before its view can be asked for.
    ConditionsFixture()
    {
        // The undo history and the document handler are process-wide, so whatever an earlier test
        // left in the history is dropped first.
        UndoRedo::instance().clear();
        type.addIO(IOType::OUTPUT, QStringLiteral("count"), IOValueType::INTEGER);
        type.addIO(IOType::OUTPUT, QStringLiteral("level"), IOValueType::DOUBLE);
        type.addIO(IOType::OUTPUT, QStringLiteral("label"), IOValueType::STRING);
        type.addIO(IOType::OUTPUT, QStringLiteral("full"), IOValueType::BOOL);
        type.addIO(IOType::OUTPUT, QStringLiteral("blob"), IOValueType::DATA);
        type.addIO(IOType::OUTPUT, QStringLiteral("fire"), IOValueType::IMPULSION);
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.setdocument(handler.createEmptySystemDocument());
        view = handler.document()->currentSystemView();
        tank = make(QStringLiteral("tank"));
    }
    // The document is closed in the destructor's body, while the member type still exists; its
    // instances were built with a pointer to that member.
    ~ConditionsFixture()
    {
        UndoRedo::instance().clear();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }
    // The instance gets its name and agent flag before it joins the view, so a list over the
    // view's instances meets it complete. It belongs to the view from then on and is removed with
    // deleteInstance(), not with delete.
    SystemViewClassInstance* make(const QString& name, bool isAgent = true)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(name);
        instance->setisAgent(isAgent);
        view->addInstance(instance);
        return instance;
    }
    // Looks in tank, so it may not be called after a test has deleted that instance.
    SystemViewBaseIO* output(const QString& name) const
    {
        return tank->getIO(SystemViewIOSubType::OUTPUT, name, false);
    }

    // Held by value, because the instances refer to it by address for as long as the document is
    // open.
    TestClassType type{QStringLiteral("Tank")};
    // This pointer and the next are borrowed from the open document and dangle once it is closed;
    // tank also does after deleteInstance().
    SystemView* view = nullptr;
    SystemViewClassInstance* tank = nullptr;
};

// The names in row order, which lets a single comparison check filter and sorting together. Every
// row must be a SystemViewClassInstance, as the result of the cast is used directly.
QStringList s_conditionsNames(const ZqSortFilterProxyModel& list)
{
    QStringList names;
    for (qsizetype i = 0; i < list.count(); ++i)
        names.append(qobject_cast<SystemViewClassInstance*>(list.get(i))->name());
    return names;
}

} // namespace

// Each test function, and each data row, builds its own ConditionsFixture, so a test may rename or
// delete the agent without affecting the next one.
class TstTimelineConditions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void valueComparisons_data();
    void valueComparisons();
    void impulsionOutputs();
    void valueLabelsAndValidity();
    void agentConditions();

    void jsonRoundTrips();
    void jsonUnresolvedAndUnknownOperator();

    void agentLists();

    void verifyOnAnotherThreadWhileTheModelChanges();
};

// QSettings derives its storage location from these two names, so they are set before the first
// fixture uses the handlers.
void TstTimelineConditions::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelineconditions"));
}

// A row reads as "current operator expected". The output selects the value type by which both
// sides are compared, and the operator is a plain int so that numbers outside the enum can be
// passed as well.
void TstTimelineConditions::valueComparisons_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<int>("valueOperator");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("result");

    const QString count = QStringLiteral("count");
    const QString level = QStringLiteral("level");
    const QString label = QStringLiteral("label");
    const QString full = QStringLiteral("full");
    const QString blob = QStringLiteral("blob");

    QTest::newRow("int -3 < -2") << count << QVariant(-3) << int(Operator::LESS) << QVariant(-2) << true;
    QTest::newRow("int -3 > -2") << count << QVariant(-3) << int(Operator::GREATER) << QVariant(-2) << false;
    QTest::newRow("int -3 >= -3") << count << QVariant(-3) << int(Operator::GREATER_OR_EQUAL) << QVariant(-3) << true;
    QTest::newRow("int -3 > -3") << count << QVariant(-3) << int(Operator::GREATER) << QVariant(-3) << false;
    QTest::newRow("int -3 != -3") << count << QVariant(-3) << int(Operator::NOT_EQUAL) << QVariant(-3) << false;
    // Values read from the timeline data are doubles; the current value may be text.
    QTest::newRow("int 5 = 5.0") << count << QVariant(5) << int(Operator::EQUAL) << QVariant(5.0) << true;
    QTest::newRow("int \"6\" > 5") << count << QVariant(QStringLiteral("6")) << int(Operator::GREATER) << QVariant(5)
                                  << true;
    // 1e30 fits no integer type. The comparison must still place it above 5, and -1e30 below,
    // instead of wrapping around.
    QTest::newRow("int 5 < 1e30") << count << QVariant(5) << int(Operator::LESS) << QVariant(1e30) << true;
    QTest::newRow("int 5 > -1e30") << count << QVariant(5) << int(Operator::GREATER) << QVariant(-1e30) << true;
    // For an INTEGER output a NaN counts as equal to 0, unlike in floating-point arithmetic, where
    // it equals nothing.
    QTest::newRow("int 0 = NaN") << count << QVariant(0) << int(Operator::EQUAL) << QVariant(std::nan("")) << true;

    // Off from 1 by 1e-13. Equality tolerates that difference while ordering does not, so the same
    // pair is both EQUAL and GREATER, and LESS_OR_EQUAL is false.
    const double nearlyOne = 1.0000000000001;
    QTest::newRow("double near = 1") << level << QVariant(nearlyOne) << int(Operator::EQUAL) << QVariant(1) << true;
    QTest::newRow("double near > 1") << level << QVariant(nearlyOne) << int(Operator::GREATER) << QVariant(1) << true;
    QTest::newRow("double near <= 1") << level << QVariant(nearlyOne) << int(Operator::LESS_OR_EQUAL) << QVariant(1)
                                      << false;
    // The tolerance is relative to the operands, as in qFuzzyCompare, so next to 0 it shrinks to
    // nothing and even 1e-13 counts as different.
    QTest::newRow("double 1e-13 = 0") << level << QVariant(1e-13) << int(Operator::EQUAL) << QVariant(0) << false;
    QTest::newRow("double 0 = 0") << level << QVariant(0.0) << int(Operator::EQUAL) << QVariant(0) << true;
    // In binary floating point the sum is 0.30000000000000004, which an exact comparison would
    // call different from 0.3.
    QTest::newRow("double 0.1+0.2 = 0.3") << level << QVariant(0.1 + 0.2) << int(Operator::EQUAL) << QVariant(0.3)
                                          << true;
    QTest::newRow("double 2.5 >= 2.5") << level << QVariant(2.5) << int(Operator::GREATER_OR_EQUAL)
                                       << QVariant(QStringLiteral("2.5")) << true;

    // Strings compare by character code and case counts: 'b' is 0x62 and 'B' is 0x42. A text that
    // is the beginning of another one is the smaller, as the next row shows.
    QTest::newRow("string b > B") << label << QVariant(QStringLiteral("b")) << int(Operator::GREATER)
                                  << QVariant(QStringLiteral("B")) << true;
    QTest::newRow("string ab < abc") << label << QVariant(QStringLiteral("ab")) << int(Operator::LESS)
                                     << QVariant(QStringLiteral("abc")) << true;
    QTest::newRow("string abc < ABC") << label << QVariant(QStringLiteral("abc")) << int(Operator::LESS)
                                      << QVariant(QStringLiteral("ABC")) << false;
    QTest::newRow("string abc = abc") << label << QVariant(QStringLiteral("abc")) << int(Operator::EQUAL)
                                      << QVariant(QStringLiteral("abc")) << true;

    QTest::newRow("bool false < true") << full << QVariant(false) << int(Operator::LESS) << QVariant(true) << true;
    QTest::newRow("bool false >= true") << full << QVariant(false) << int(Operator::GREATER_OR_EQUAL) << QVariant(true)
                                        << false;
    QTest::newRow("bool true > false") << full << QVariant(true) << int(Operator::GREATER) << QVariant(false) << true;

    // Bytes compare as unsigned numbers. As a signed char, 0x80 would be -128 and so below 0x7f.
    QTest::newRow("data 80 > 7f") << blob << QVariant(QByteArray("\x80", 1)) << int(Operator::GREATER)
                                  << QVariant(QByteArray("\x7f", 1)) << true;
    // The explicit length of 2 is required: without it QByteArray would stop at the zero byte and
    // both sides would be equal.
    QTest::newRow("data ff < ff 00") << blob << QVariant(QByteArray("\xff", 1)) << int(Operator::LESS)
                                     << QVariant(QByteArray("\xff\x00", 2)) << true;
    QTest::newRow("data ab = text ab") << blob << QVariant(QByteArray("ab")) << int(Operator::EQUAL)
                                       << QVariant(QStringLiteral("ab")) << true;

    // The valid operators run from 0 to 5. With any other number the condition is false, even
    // though the two values are the same.
    QTest::newRow("operator 6") << count << QVariant(1) << 6 << QVariant(1) << false;
    QTest::newRow("operator -1") << count << QVariant(1) << -1 << QVariant(1) << false;
}

void TstTimelineConditions::valueComparisons()
{
    QFETCH(QString, output);
    QFETCH(QVariant, current);
    QFETCH(int, valueOperator);
    QFETCH(QVariant, expected);
    QFETCH(bool, result);

    // Built anew for every row, so no current value carries over from the row before.
    ConditionsFixture f;
    SystemViewBaseIO* io = f.output(output);
    QVERIFY(io != nullptr);
    io->setcurrentValue(current);
    ValueCondition condition(f.tank, io, static_cast<Operator::Value>(valueOperator), expected);
    QCOMPARE(condition.verify(), result);
}

// An impulsion has no value to compare, so the result depends on the operator alone.
// GREATER_OR_EQUAL holds although neither GREATER nor EQUAL does: it behaves as the negation of
// LESS, and LESS_OR_EQUAL as that of GREATER.
void TstTimelineConditions::impulsionOutputs()
{
    ConditionsFixture f;
    SystemViewBaseIO* fire = f.output(QStringLiteral("fire"));
    fire->setcurrentValue(QVariant());
    ValueCondition condition(f.tank, fire, Operator::EQUAL, QVariant());
    const QList<QPair<Operator::Value, bool>> expected{
        {Operator::EQUAL, false},         {Operator::LESS, false},
        {Operator::GREATER, false},       {Operator::NOT_EQUAL, true},
        {Operator::GREATER_OR_EQUAL, true}, {Operator::LESS_OR_EQUAL, true}};
    for (const QVariant& value : {QVariant(), QVariant(1), QVariant(QStringLiteral("x"))}) {
        fire->setcurrentValue(value);
        // The same value on both sides, so EQUAL would hold here for any ordinary output.
        condition.setvalue(value);
        for (const auto& [valueOperator, result] : expected) {
            condition.setvalueOperator(valueOperator);
            QVERIFY2(condition.verify() == result, qPrintable(Operator::instance().enumToKey(valueOperator)));
        }
    }
    // The label of an impulsion names agent and output only, without operator or value.
    QCOMPARE(condition.shortLabel(), QStringLiteral("tank.fire"));
}

void TstTimelineConditions::valueLabelsAndValidity()
{
    ConditionsFixture f;
    SystemViewBaseIO* level = f.output(QStringLiteral("level"));
    level->setcurrentValue(3.0);

    // Without output: invalid, and false whatever the operator.
    ValueCondition incomplete(f.tank, nullptr, Operator::NOT_EQUAL, 2.5);
    QVERIFY(!incomplete.isValid());
    QCOMPARE(incomplete.shortLabel(), QStringLiteral("Unknown condition"));
    QCOMPARE(incomplete.type(), ConditionType::VALUE);
    // -1 stands for a condition that was given no order. One read from JSON without that key gets
    // 0 instead.
    QCOMPARE(incomplete.order(), -1);
    // NOT_EQUAL is the telling case of this loop: a missing output might be taken as different
    // from 2.5, yet the condition must not hold.
    for (int valueOperator = Operator::EQUAL; valueOperator <= Operator::GREATER_OR_EQUAL; ++valueOperator) {
        incomplete.setvalueOperator(static_cast<Operator::Value>(valueOperator));
        QVERIFY(!incomplete.verify());
    }

    ValueCondition condition(f.tank, level, Operator::GREATER_OR_EQUAL, 2.5);
    QVERIFY(condition.isValid());
    QCOMPARE(condition.shortLabel(), QStringLiteral("tank.level >= 2.5"));
    QCOMPARE(condition.agentName(), QStringLiteral("tank"));
    QCOMPARE(condition.outputName(), QStringLiteral("level"));
    QCOMPARE(condition.outputValueType(), QStringLiteral("DOUBLE"));
    QVERIFY(condition.verify());

    // The label follows the operator, the value and the instance's name; the stored name stays.
    QSignalSpy labels(&condition, &Condition::shortLabelChanged);
    // This change, the new value and the renaming each emit the signal once, which makes up the
    // count of 3 checked below. The spy was created after the first label checks, so nothing
    // earlier is counted.
    condition.setvalueOperator(Operator::NOT_EQUAL);
    QCOMPARE(condition.shortLabel(), QStringLiteral("tank.level != 2.5"));
    condition.setvalue(4);
    QCOMPARE(condition.shortLabel(), QStringLiteral("tank.level != 4"));
    f.tank->setname(QStringLiteral("silo"));
    QCOMPARE(condition.shortLabel(), QStringLiteral("silo.level != 4"));
    QCOMPARE(labels.count(), 3);
    QCOMPARE(condition.agentName(), QStringLiteral("tank"));

    // A new current value is what verify() compares next.
    condition.setvalueOperator(Operator::LESS);
    // 3.0 < 4 holds. With the current value at 4.5 in the next step it no longer does, and the
    // condition itself was not touched in between.
    QVERIFY(condition.verify());
    level->setcurrentValue(4.5);
    QVERIFY(!condition.verify());

    // Losing the output makes it invalid again.
    QSignalSpy outputs(&condition, &ValueCondition::outputChanged);
    condition.setoutput(nullptr);
    QCOMPARE(outputs.count(), 1);
    QVERIFY(!condition.isValid());
    QCOMPARE(condition.shortLabel(), QStringLiteral("Unknown condition"));
    QVERIFY(!condition.verify());
}

// Running agents are simulated by adding and deleting records in the view; no process is started.
// The conditions are never told about it, so verify() has to look at the records at the time of
// the call.
void TstTimelineConditions::agentConditions()
{
    ConditionsFixture f;
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("loopback"));
    Peer peer(&host, QStringLiteral("peer-1"), QString(), QString(), QString(), QString());

    AgentCondition started(f.tank, true);
    AgentCondition stopped(f.tank, false);
    QCOMPARE(started.type(), ConditionType::AGENT);
    QCOMPARE(started.agentName(), QStringLiteral("tank"));
    QCOMPARE(started.shortLabel(), QStringLiteral("tank => ON"));
    QCOMPARE(stopped.shortLabel(), QStringLiteral("tank => OFF"));
    QVERIFY(started.isValid() && stopped.isValid());

    QVERIFY(!started.verify());
    QVERIFY(stopped.verify());

    // One record is enough to reverse both conditions, which are built as opposites over the same
    // instance.
    f.view->getOrCreateRunningAgentInfo(f.tank, &peer, &host, QStringLiteral("agent-1"), f.tank->name(), {}, false);
    QVERIFY(started.verify());
    QVERIFY(!stopped.verify());
    f.view->getOrCreateRunningAgentInfo(f.tank, &peer, &host, QStringLiteral("agent-2"), f.tank->name(), {}, false);
    // Two agents were running and one is left, so the instance still counts as started. Only
    // removing the last record turns the result round.
    QVERIFY(f.view->deleteRunningAgentInfo(QStringLiteral("agent-1")));
    QVERIFY(started.verify());
    QVERIFY(f.view->deleteRunningAgentInfo(QStringLiteral("agent-2")));
    QVERIFY(!started.verify());
    QVERIFY(stopped.verify());

    // The switch and the instance's name show in the label.
    started.setshallBeStarted(false);
    // No agent is running at this point, so the switched condition holds.
    QVERIFY(started.verify());
    f.tank->setname(QStringLiteral("silo"));
    QCOMPARE(started.shortLabel(), QStringLiteral("silo => OFF"));

    // Without instance neither holds.
    AgentCondition empty(static_cast<SystemViewClassInstance*>(nullptr), false);
    QCOMPARE(empty.agentName(), QString());
    QVERIFY(!empty.isValid());
    QCOMPARE(empty.shortLabel(), QStringLiteral("Unknown condition"));
    // shallBeStarted is false and nothing runs, which would satisfy a condition with an instance.
    // Without one, the result is false for both settings of the switch.
    QVERIFY(!empty.verify());
    empty.setshallBeStarted(true);
    QVERIFY(!empty.verify());

    // Deleting the instance clears the pointer; the stored name stays.
    QSignalSpy instances(&stopped, &AgentCondition::instanceChanged);
    f.view->deleteInstance(f.tank);
    // The instance is deleted with deleteLater(), and such events are not handled until an event
    // loop runs. Sending them explicitly makes the deletion happen now, before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(instances.count(), 1);
    QCOMPARE(stopped.instance(), nullptr);
    QCOMPARE(stopped.agentName(), QStringLiteral("tank"));
    QVERIFY(!stopped.isValid());
    QVERIFY(!stopped.verify());
}

// Writes a condition, reads it back and compares, for a number, for binary data and for an agent
// condition.
void TstTimelineConditions::jsonRoundTrips()
{
    ConditionsFixture f;
    SystemViewBaseIO* level = f.output(QStringLiteral("level"));
    SystemViewBaseIO* blob = f.output(QStringLiteral("blob"));

    ValueCondition condition(f.tank, level, Operator::GREATER_OR_EQUAL, 2.5);
    condition.setorder(3);
    const QJsonObject json = condition.exportToJson();
    QCOMPARE(json.value(QStringLiteral("type")).toString(), QStringLiteral("VALUE"));
    QCOMPARE(json.value(QStringLiteral("order")).toInteger(), 3);
    QCOMPARE(json.value(QStringLiteral("agent")).toString(), QStringLiteral("tank"));
    QCOMPARE(json.value(QStringLiteral("output")).toString(), QStringLiteral("level"));
    QCOMPARE(json.value(QStringLiteral("outputValueType")).toString(), QStringLiteral("DOUBLE"));
    QCOMPARE(json.value(QStringLiteral("operator")).toString(), QStringLiteral("GREATER_OR_EQUAL"));
    QCOMPARE(json.value(QStringLiteral("value")).toDouble(), 2.5);

    // loadFrom() returns a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<Condition> read(ValueCondition::loadFrom(json));
    auto* readValue = qobject_cast<ValueCondition*>(read.get());
    QVERIFY(readValue != nullptr);
    QCOMPARE(readValue->order(), 3);
    QCOMPARE(readValue->agentName(), QStringLiteral("tank"));
    QCOMPARE(readValue->outputName(), QStringLiteral("level"));
    QCOMPARE(readValue->outputValueType(), QStringLiteral("DOUBLE"));
    QCOMPARE(readValue->valueOperator(), Operator::GREATER_OR_EQUAL);
    QCOMPARE(readValue->value(), QVariant(2.5));
    // Reading restores the names but does not look anything up, so the condition stays invalid
    // until instance and output are set.
    QVERIFY(readValue->instance() == nullptr && readValue->output() == nullptr);
    QVERIFY(!readValue->isValid());
    // Resolved again, it writes what was read.
    readValue->setinstance(f.tank);
    readValue->setoutput(level);
    QCOMPARE(readValue->exportToJson(), json);

    // Data values go as Base64 and come back as hexadecimal text.
    ValueCondition data(f.tank, blob, Operator::EQUAL, QStringLiteral("00ff"));
    const QJsonObject dataJson = data.exportToJson();
    // The text "00ff" is taken as hexadecimal for the bytes 00 and FF, whose Base64 form is
    // "AP8=". Encoding the four characters themselves would give a longer text.
    QCOMPARE(dataJson.value(QStringLiteral("value")).toString(), QStringLiteral("AP8="));
    std::unique_ptr<Condition> readData(ValueCondition::loadFrom(dataJson));
    QCOMPARE(static_cast<ValueCondition*>(readData.get())->value(), QVariant(QStringLiteral("00ff")));

    // Agent conditions.
    AgentCondition agent(f.tank, true);
    agent.setorder(1);
    const QJsonObject agentJson = agent.exportToJson();
    // Comparing the whole object also proves that no further key is written.
    QCOMPARE(agentJson, QJsonObject({{QStringLiteral("type"), QStringLiteral("AGENT")},
                                     {QStringLiteral("order"), 1},
                                     {QStringLiteral("agent"), QStringLiteral("tank")},
                                     {QStringLiteral("shallBeStarted"), true}}));
    std::unique_ptr<Condition> readAgent(AgentCondition::loadFrom(agentJson));
    auto* readAgentCondition = qobject_cast<AgentCondition*>(readAgent.get());
    QVERIFY(readAgentCondition != nullptr);
    QCOMPARE(readAgentCondition->type(), ConditionType::AGENT);
    QVERIFY(readAgentCondition->shallBeStarted());
    QCOMPARE(readAgentCondition->agentName(), QStringLiteral("tank"));
    QCOMPARE(readAgentCondition->exportToJson(), agentJson);
}

void TstTimelineConditions::jsonUnresolvedAndUnknownOperator()
{
    // Unresolved: the stored names, a null value and no value type.
    ValueCondition unresolved(QStringLiteral("tank"), QStringLiteral("level"), QStringLiteral("DOUBLE"),
                              Operator::LESS, 2.5);
    const QJsonObject json = unresolved.exportToJson();
    QCOMPARE(json.value(QStringLiteral("agent")).toString(), QStringLiteral("tank"));
    QCOMPARE(json.value(QStringLiteral("output")).toString(), QStringLiteral("level"));
    QVERIFY(json.contains(QStringLiteral("value")));
    // The condition holds 2.5, but without an output the value is written as null, so exporting an
    // unresolved condition loses it. The key itself remains.
    QVERIFY(json.value(QStringLiteral("value")).isNull());
    QVERIFY(!json.contains(QStringLiteral("outputValueType")));
    QCOMPARE(json.value(QStringLiteral("operator")).toString(), QStringLiteral("LESS"));

    // A misspelt operator reads as -1, a missing one as EQUAL; other keys default.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("enumFromKey.*Less")));
    std::unique_ptr<Condition> misspelt(ValueCondition::loadFrom(
        QJsonObject({{QStringLiteral("type"), QStringLiteral("VALUE")}, {QStringLiteral("operator"), QStringLiteral("Less")}})));
    // -1 is no enumerator, and verify() treats it like other unknown operators: the condition
    // never holds. A misspelt operator thus does not quietly turn into EQUAL.
    QCOMPARE(int(static_cast<ValueCondition*>(misspelt.get())->valueOperator()), -1);
    QCOMPARE(misspelt->order(), 0);
    QVERIFY(!misspelt->verify());

    // An empty object is accepted, even without the "type" key, and leads to a condition with
    // defaults.
    std::unique_ptr<Condition> bare(ValueCondition::loadFrom(QJsonObject()));
    auto* bareValue = static_cast<ValueCondition*>(bare.get());
    QCOMPARE(bareValue->valueOperator(), Operator::EQUAL);
    QCOMPARE(bareValue->agentName(), QString());
    QVERIFY(!bareValue->value().isValid());
    std::unique_ptr<Condition> bareAgent(AgentCondition::loadFrom(
        QJsonObject({{QStringLiteral("shallBeStarted"), QStringLiteral("yes")}, {QStringLiteral("order"), 1.5}})));
    // Values of the wrong kind fall back to defaults and are not converted: the text "yes" is no
    // boolean and gives false, and 1.5 is no whole number and gives 0.
    QVERIFY(!static_cast<AgentCondition*>(bareAgent.get())->shallBeStarted());
    QCOMPARE(bareAgent->order(), 0);
}

void TstTimelineConditions::agentLists()
{
    ConditionsFixture f;
    // The fixture's own agent is removed, so that the lists below hold just the instances made
    // here.
    f.view->deleteInstance(f.tank);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The creation order b, B, c, A differs from the sorted order, and c is no agent, so an
    // unfiltered or unsorted list cannot match the expected names.
    SystemViewClassInstance* lowerB = f.make(QStringLiteral("b"));
    SystemViewClassInstance* upperB = f.make(QStringLiteral("B"));
    f.make(QStringLiteral("c"), false);
    SystemViewClassInstance* upperA = f.make(QStringLiteral("A"));

    AgentInstanceSortFilter agents;
    agents.setSourceModel(f.view->classInstances());
    QCOMPARE(s_conditionsNames(agents), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("b")}));

    // The list follows the view: a new agent, a renamed one.
    SystemViewClassInstance* added = f.make(QStringLiteral("Aa"));
    QCOMPARE(s_conditionsNames(agents),
             QStringList({QStringLiteral("A"), QStringLiteral("Aa"), QStringLiteral("B"), QStringLiteral("b")}));
    // Taken out again, so that the second list starts with three agents.
    f.view->deleteInstance(added);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    MappingEffectAgentSortFilter others;
    QSignalSpy changes(&others, &MappingEffectAgentSortFilter::instanceToFilterChanged);
    // Stacked on the first list, so the second one takes over its sorting and its choice of agents
    // and merely hides one instance.
    others.setSourceModel(&agents);
    QCOMPARE(others.count(), 3);
    others.setinstanceToFilter(upperB);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(s_conditionsNames(others), QStringList({QStringLiteral("A"), QStringLiteral("b")}));
    QCOMPARE(others.count(), 2);
    others.setinstanceToFilter(upperB);
    // Setting the same instance again emits nothing, so the count stays at 1.
    QCOMPARE(changes.count(), 1);
    others.setinstanceToFilter(nullptr);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(s_conditionsNames(others), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("b")}));

    // Destroying the hidden instance clears the property.
    others.setinstanceToFilter(upperA);
    QCOMPARE(s_conditionsNames(others), QStringList({QStringLiteral("B"), QStringLiteral("b")}));
    // Reset, so that the count below covers the destruction alone.
    changes.clear();
    f.view->deleteInstance(upperA);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(others.instanceToFilter(), nullptr);
    QCOMPARE(changes.count(), 1);
    // The names are the same as before: the instance that was hidden has now left the source too,
    // and clearing the property brings no row back.
    QCOMPARE(s_conditionsNames(others), QStringList({QStringLiteral("B"), QStringLiteral("b")}));
    QCOMPARE(lowerB->name(), QStringLiteral("b"));

    // Agents of one name keep their source order, whichever comes first.
    TestClassType type(QStringLiteral("Twin"));
    // These instances belong to no view and live on the stack; they serve a list model that the
    // test fills itself, which gives full control over the row order.
    SystemViewClassInstance first(TarnelUtils::generateUUID(), &type);
    SystemViewClassInstance second(TarnelUtils::generateUUID(), &type);
    SystemViewClassInstance zed(TarnelUtils::generateUUID(), &type);
    for (const auto& [instance, name] : {std::pair{&first, "twin"}, std::pair{&second, "twin"}, std::pair{&zed, "Z"}}) {
        instance->setname(QString::fromLatin1(name));
        instance->setisAgent(true);
    }
    // Both relative orders of the twins are tried, since a sort that falls back on addresses or
    // identifiers could pass with one of them by chance.
    for (const QList<SystemViewClassInstance*>& order :
         {QList<SystemViewClassInstance*>{&first, &zed, &second}, QList<SystemViewClassInstance*>{&second, &first, &zed}}) {
        ZqCustomItemListModel<SystemViewClassInstance> source;
        source.append(order);
        AgentInstanceSortFilter twins;
        twins.setSourceModel(&source);
        QCOMPARE(twins.count(), 3);
        // "Z" comes before "twin" because capital letters have the smaller character codes;
        // ignoring case would put it last.
        QCOMPARE(twins.get(0), &zed);
        // In the first round the rows are 0 and 2, so first leads. In the second round first has
        // row 1 and second has row 0, so second leads.
        const qsizetype firstRow = order.indexOf(&first);
        const qsizetype secondRow = order.indexOf(&second);
        QCOMPARE(twins.get(1), firstRow < secondRow ? &first : &second);
        QCOMPARE(twins.get(2), firstRow < secondRow ? &second : &first);
    }
}

void TstTimelineConditions::verifyOnAnotherThreadWhileTheModelChanges()
{
    // The player verifies conditions while the GUI thread writes the output's value,
    // adds and removes running agents, renames and finally deletes the instance:
    // under AddressSanitizer any read of a deleted record or value fails here.
    ConditionsFixture f;
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("loopback"));
    Peer peer(&host, QStringLiteral("peer-1"), QString(), QString(), QString(), QString());
    SystemViewBaseIO* label = f.output(QStringLiteral("label"));
    SystemViewBaseIO* count = f.output(QStringLiteral("count"));

    // The loop ends with "value 199", so this condition is false afterwards until the text is
    // written once more below. The next condition holds from i = 100 on.
    ValueCondition text(f.tank, label, Operator::EQUAL, QStringLiteral("value 198"));
    ValueCondition number(f.tank, count, Operator::GREATER_OR_EQUAL, 100);
    AgentCondition running(f.tank, true);
    AgentCondition notRunning(f.tank, false);

    // The only variables that both threads write or read directly are atomic; everything else
    // passes through the conditions.
    std::atomic<bool> stopPlayer{false};
    std::atomic<int> rounds{0};
    std::atomic<int> held{0};
    // The lambda captures by reference, so the thread has to be joined before the conditions and
    // counters go out of scope.
    std::thread player([&] {
        while (!stopPlayer) {
            // Summing the results shows at the end that conditions really held at times, and that
            // the player did not just collect false.
            held += int(text.verify()) + int(number.verify()) + int(running.verify()) + int(notRunning.verify());
            ++rounds;
        }
    });

    for (int i = 0; i < 200; ++i) {
        // Each round adds an agent, and each odd round deletes the one added before it. After i =
        // 199 the agents 1, 3, 5 and so on up to 199 are left, so at least one is running from the
        // first round on.
        f.view->getOrCreateRunningAgentInfo(f.tank, &peer, &host, QStringLiteral("agent-%1").arg(i), f.tank->name(),
                                            {}, false);
        label->setcurrentValue(QStringLiteral("value %1").arg(i));
        count->setcurrentValue(i);
        if (i % 3 == 0)
            f.tank->setname(QStringLiteral("tank%1").arg(i));
        if (i % 2 == 1)
            f.view->deleteRunningAgentInfo(QStringLiteral("agent-%1").arg(i - 1));
        // Delivers queued events between the writes, as the event loop of an application would.
        QCoreApplication::processEvents();
    }
    // What the GUI thread wrote last is what the player reads.
    QTRY_VERIFY(text.verify() == false && number.verify() && running.verify() && !notRunning.verify());
    label->setcurrentValue(QStringLiteral("value 198"));
    // No waiting is needed here: the value was written by this same thread, so verify() must see
    // it at once.
    QVERIFY(text.verify());

    // Closing the document deletes the instance with its running agents.
    SystemDocumentHandler::instance().clearCurrentDocument();
    // Carries out the deletions that closing the document has only scheduled, while the player is
    // still calling verify().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int before = rounds;
    // Waits until the player has gone through further rounds after the deletion; stopping it right
    // away could end the test before it ever met the cleared pointers.
    QTRY_VERIFY(rounds > before + 10);
    stopPlayer = true;
    player.join();
    QVERIFY(held > 0);
    // The list type is spelt out because the four pointers have two different types, from which no
    // common one is deduced. With the instance gone all four are false, including notRunning,
    // although no agent runs any more.
    for (const Condition* condition : std::initializer_list<const Condition*>{&text, &number, &running, &notRunning}) {
        QVERIFY(!condition->isValid());
        QVERIFY(!condition->verify());
    }
}

QTEST_MAIN(TstTimelineConditions)

#include "tst_timelineconditions.moc"
