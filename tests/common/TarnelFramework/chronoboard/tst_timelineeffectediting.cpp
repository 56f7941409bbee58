// The undoable creation, deletion and reordering of the effects and conditions of an
// event through the Chronoboard's editing methods.

#include <QRegularExpression>
#include <QTest>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/mappingeffect.h>
#include <TarnelFramework/chronoboard/valuecondition.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/undoredo/chronoboard/effectcondition_commands.h>

#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>

#include "../systemview/systemviewtestinstances.h"
#include "timelineeditingfixture.h"

Q_IMPORT_PLUGIN(TimelineEventToolPlugin)

namespace {

// The orders of the effects of @p event, in list order.
QList<qint64> s_effectEditingOrders(const Event* event)
{
    QList<qint64> orders;
    for (const Effect* effect : event->effectsAsReference())
        orders.append(effect->order());
    return orders;
}

} // namespace

class TstTimelineEffectEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void addingEffects();
    void addedEffectsNameAgents();
    void deleteEffectAndUndo();
    void conditions();
    void moveEffects_data();
    void moveEffects();
    void goneEvent();
};

void TstTimelineEffectEditing::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelineeffectediting"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}

void TstTimelineEffectEditing::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TstTimelineEffectEditing::addingEffects()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    event->addAgentOnOffEffect(nullptr, true);
    board.createEmptyIOPEffect(nullptr);
    board.createEmptyAgentOnOffEffect(nullptr);
    board.createEmptyMappingEffect(nullptr);
    QCOMPARE(fixture.stack().count(), 0);

    board.createEmptyIOPEffect(event);
    QCOMPARE(fixture.stack().count(), 1);
    Effect* made = event->getEffect(2);
    QVERIFY(qobject_cast<IOPEffect*>(made));
    QVERIFY(!made->isValid());
    QVERIFY(made->inEditionMode());
    board.createEmptyAgentOnOffEffect(event);
    QVERIFY(qobject_cast<AgentOnOffEffect*>(event->getEffect(3)));
    QVERIFY(!qobject_cast<AgentOnOffEffect*>(event->getEffect(3))->on());
    board.createEmptyMappingEffect(event);
    QVERIFY(qobject_cast<MappingEffect*>(event->getEffect(4)));
    for (int index = 0; index < 3; ++index)
        fixture.stack().undo();
    QCOMPARE(s_effectEditingOrders(event), QList<qint64>({1}));
    fixture.stack().redo();
    QVERIFY(qobject_cast<IOPEffect*>(event->getEffect(2)));
}

void TstTimelineEffectEditing::addedEffectsNameAgents()
{
    TestClassType type(QStringLiteral("Valve"));
    type.addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
    type.addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    auto* tank = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    tank->setname(QStringLiteral("tank"));
    tank->setisAgent(true);
    fixture.view->addInstance(tank);

    fixture.stack().push(new AddIOPEffectCommand(1, QStringLiteral("tank"), QStringLiteral("in"), 5));
    auto* iop = qobject_cast<IOPEffect*>(event->getEffect(1));
    QVERIFY(iop);
    QCOMPARE(iop->instance(), tank);
    QCOMPARE(iop->io()->name(), QStringLiteral("in"));
    fixture.stack().push(new AddMappingEffectCommand(1, QStringLiteral("tank"), QStringLiteral("in"),
                                                     QStringLiteral("tank"), QStringLiteral("out"), true));
    auto* mapping = qobject_cast<MappingEffect*>(event->getEffect(2));
    QVERIFY(mapping);
    QCOMPARE(mapping->input()->name(), QStringLiteral("in"));
    QCOMPARE(mapping->otherOutput()->name(), QStringLiteral("out"));
    fixture.stack().push(new AddAgentOnOffEffectCommand(1, QStringLiteral("nobody"), true));
    QVERIFY(!qobject_cast<AgentOnOffEffect*>(event->getEffect(3))->instance());

    // Without a current view nothing is added, with a warning, at every run.
    // (The effects that point to the view's agents go first.)
    fixture.stack().clear();
    board.clear();
    SystemDocumentHandler::instance().clearCurrentDocument();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    event = board.getEvent(1);
    QTest::ignoreMessage(QtWarningMsg, "No current system view: the effect is not added");
    fixture.stack().push(new AddAgentOnOffEffectCommand(1, QString(), true));
    QCOMPARE(event->effectsAsReference().count(), 0);
    fixture.stack().undo();
    QTest::ignoreMessage(QtWarningMsg, "No current system view: the effect is not added");
    fixture.stack().redo();
    QCOMPARE(event->effectsAsReference().count(), 0);
}

void TstTimelineEffectEditing::deleteEffectAndUndo()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    event->addAgentOnOffEffect(nullptr, true);
    event->addAgentOnOffEffect(nullptr, false);
    event->addAgentOnOffEffect(nullptr, true);
    Effect* third = event->getEffect(3);
    const QJsonObject second = event->getEffect(2)->exportToJson();

    board.deleteEffect(event, nullptr);
    board.deleteEffect(nullptr, third);
    QCOMPARE(fixture.stack().count(), 0);
    board.deleteEffect(event, event->getEffect(2));
    QCOMPARE(s_effectEditingOrders(event), QList<qint64>({1, 2}));
    QCOMPARE(event->getEffect(2), third);
    fixture.stack().undo();
    QCOMPARE(event->effectsAsReference().count(), 3);
    QCOMPARE(event->getEffect(3), third);
    QCOMPARE(event->getEffect(2)->exportToJson(), second);
    QVERIFY(!qobject_cast<AgentOnOffEffect*>(event->getEffect(2))->on());
    fixture.stack().redo();
    QCOMPARE(event->getEffect(2), third);
}

void TstTimelineEffectEditing::conditions()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    board.createEmptyAgentCondition(nullptr);
    board.createEmptyValueCondition(nullptr);
    QCOMPARE(fixture.stack().count(), 0);

    board.createEmptyAgentCondition(event);
    board.createEmptyValueCondition(event);
    board.createEmptyAgentCondition(event);
    QCOMPARE(event->conditionsAsReference().count(), 3);
    auto* agent = qobject_cast<AgentCondition*>(event->getCondition(1));
    QVERIFY(agent);
    QVERIFY(!agent->shallBeStarted());
    auto* value = qobject_cast<ValueCondition*>(event->getCondition(2));
    QVERIFY(value);
    QCOMPARE(value->valueOperator(), Operator::EQUAL);
    QVERIFY(!value->value().isValid());
    Condition* third = event->getCondition(3);

    board.deleteCondition(event, value);
    QCOMPARE(event->getCondition(2), third);
    fixture.stack().undo();
    QVERIFY(qobject_cast<ValueCondition*>(event->getCondition(2)));
    QCOMPARE(event->getCondition(3), third);

    // Undoing the creations removes them, the last first.
    fixture.stack().undo();
    QCOMPARE(event->conditionsAsReference().count(), 2);
    fixture.stack().undo();
    fixture.stack().undo();
    QCOMPARE(event->conditionsAsReference().count(), 0);
}

void TstTimelineEffectEditing::moveEffects_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<qint64>>("orders"); // of the effects made first to fourth
    QTest::newRow("1 down to 3") << 1 << 3 << QList<qint64>({3, 1, 2, 4});
    QTest::newRow("4 up to 2") << 4 << 2 << QList<qint64>({1, 3, 4, 2});
}

void TstTimelineEffectEditing::moveEffects()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<qint64>, orders);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    for (int index = 0; index < 4; ++index)
        event->addAgentOnOffEffect(nullptr, false);
    const QList<Effect*> effects = event->effectsAsReference().toList();
    board.moveEffectInList(event, 2, 2);
    QCOMPARE(fixture.stack().count(), 0);
    board.moveEffectInList(event, from, to);
    QCOMPARE(s_effectEditingOrders(event), orders);
    // The list keeps its order: only the orders change.
    QCOMPARE(event->effectsAsReference().toList(), effects);
    fixture.stack().undo();
    QCOMPARE(s_effectEditingOrders(event), QList<qint64>({1, 2, 3, 4}));
    fixture.stack().redo();
    QCOMPARE(s_effectEditingOrders(event), orders);
}

void TstTimelineEffectEditing::goneEvent()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    const QJsonObject before = board.exportToJson();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot move an effect of the missing event")));
    fixture.stack().push(new MoveEffectInListCommand(99, 1, 2));
    fixture.stack().push(new DeleteEffectCommand(99, 1));
    fixture.stack().push(new DeleteConditionCommand(99, 1));
    fixture.stack().push(new DeleteEffectCommand(1, 5));
    fixture.stack().push(new CreateEmptyAgentConditionCommand(99));
    fixture.stack().push(new CreateEmptyValueConditionCommand(99));
    QCOMPARE(board.exportToJson(), before);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot move an effect of the missing event")));
    while (fixture.stack().canUndo())
        fixture.stack().undo();
    QCOMPARE(board.exportToJson(), before);
}

QTEST_MAIN(TstTimelineEffectEditing)
#include "tst_timelineeffectediting.moc"
