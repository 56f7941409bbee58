// The undoable creation, deletion, reordering and updating of the effects and conditions
// of an event through the Chronoboard's editing methods.

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/mappingeffect.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/chronoboard/valuecondition.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/undoredo/chronoboard/agentonoffeffect/updateagentonoffeffectcommand.h>
#include <TarnelFramework/undoredo/chronoboard/conditionupdate_commands.h>
#include <TarnelFramework/undoredo/chronoboard/effectcondition_commands.h>
#include <TarnelFramework/undoredo/chronoboard/iopeffect/updateiopeffectcommand.h>
#include <TarnelFramework/undoredo/chronoboard/mappingeffect/updatemappingeffectcommand.h>
#include <TarnelFramework/undoredo/chronoboard/serviceeffect_commands.h>

#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>

#include "../systemview/systemviewtestinstances.h"
#include "timelineeditingfixture.h"

// Qt Test cases that edit one event's effects and conditions and check the model after push, undo
// and redo. Each case builds its own TimelineEditingFixture and loads event A with order 1, while
// the plugin manager and SystemDocumentHandler are singletons that outlive a case. Edits arrive by
// two routes: Chronoboard methods, which take pointers and push nothing when a needed one is null,
// and commands pushed directly, which take orders and names and so can refer to things that do not
// exist. Pushing a command runs its redo at once, so the checks can follow the push directly.
Q_IMPORT_PLUGIN(TimelineEventToolPlugin)

namespace {

// The orders of the effects of @p event, in list order.
QList<qint64> s_effectEditingOrders(const Event* event)
{
    // An effect's position in the list and its order() are separate, so the result need not be
    // sorted: after a move from 1 to 3 it reads 3, 1, 2, 4.
    QList<qint64> orders;
    for (const Effect* effect : event->effectsAsReference())
        orders.append(effect->order());
    return orders;
}

// A class type with the input "in" and the output "out", both integers.
void s_effectEditingAddIOs(TestClassType& type)
{
    // The cases look these up by the literal names "in" and "out", so renaming one here breaks
    // lookups in the cases and in the commands they push.
    type.addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
    type.addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER);
}

// A new agent instance of @p type named @p name in @p view.
SystemViewClassInstance* s_effectEditingAgent(SystemView* view, TestClassType& type, const QString& name)
{
    // The instance is built on the address of the type, so the type must outlive it. The callers
    // declare their type before the fixture, and locals are destroyed in reverse order, so the
    // fixture goes first.
    auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    // This name is what commands given an agent name are matched against, so two agents in one
    // view need different names for a case to tell them apart.
    agent->setname(name);
    agent->setisAgent(true);
    view->addInstance(agent);
    return agent;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, initTestCase before the first case
// and cleanupTestCase after the last. The slot ending in _data is not a case itself: it supplies
// the rows for moveEffects.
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
    void agentRelatedUpdates();
    void namesResolveAtEveryRun();
    void conditionUpdates();
    void updatesOfGoneOrOtherTargets();
    void serviceEffects();
};

void TstTimelineEffectEditing::initTestCase()
{
    // The names are set before the plugins start, so that whatever reads them while loading, such
    // as a default QSettings, sees those of this test and not those of an installed application.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelineeffectediting"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}

// Runs once after the last case, so the plugins stay loaded across the cases and no case may
// unload them.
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
    // Called on the event itself, this bypasses the undo stack. It takes order 1, so the effects
    // created below get orders 2, 3 and 4, and the count of commands is still 0 after the three
    // calls with a null event.
    event->addAgentOnOffEffect(nullptr, true);
    board.createEmptyIOPEffect(nullptr);
    board.createEmptyAgentOnOffEffect(nullptr);
    board.createEmptyMappingEffect(nullptr);
    QCOMPARE(fixture.stack().count(), 0);

    board.createEmptyIOPEffect(event);
    QCOMPARE(fixture.stack().count(), 1);
    Effect* made = event->getEffect(2);
    QVERIFY(qobject_cast<IOPEffect*>(made));
    // A freshly created effect is incomplete, hence invalid, and starts in edition mode so that it
    // can be filled in.
    QVERIFY(!made->isValid());
    QVERIFY(made->inEditionMode());
    board.createEmptyAgentOnOffEffect(event);
    QVERIFY(qobject_cast<AgentOnOffEffect*>(event->getEffect(3)));
    QVERIFY(!qobject_cast<AgentOnOffEffect*>(event->getEffect(3))->on());
    board.createEmptyMappingEffect(event);
    QVERIFY(qobject_cast<MappingEffect*>(event->getEffect(4)));
    // Three undos match the three creations. The effect with order 1 stays because no command on
    // the stack made it.
    for (int index = 0; index < 3; ++index)
        fixture.stack().undo();
    QCOMPARE(s_effectEditingOrders(event), QList<qint64>({1}));
    // One redo brings back the first creation. The effect is looked up again by order and not
    // through the earlier pointer, as an undone creation need not return the same object.
    fixture.stack().redo();
    QVERIFY(qobject_cast<IOPEffect*>(event->getEffect(2)));
}

// The add commands take the event's order and the names of agent and IO, and resolve those names
// in the current system view while they run. Effects are numbered as they are added: IOP 1,
// mapping 2, on/off 3.
void TstTimelineEffectEditing::addedEffectsNameAgents()
{
    TestClassType type(QStringLiteral("Valve"));
    type.addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
    type.addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    // The one agent has both an input and an output, so it can stand on both sides of the mapping
    // effect added below.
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
    // An agent name that matches nothing does not stop the addition: the effect still gets order
    // 3, but is tied to no instance.
    fixture.stack().push(new AddAgentOnOffEffectCommand(1, QStringLiteral("nobody"), true));
    QVERIFY(!qobject_cast<AgentOnOffEffect*>(event->getEffect(3))->instance());

    // Without a current view nothing is added, with a warning, at every run.
    // (The effects that point to the view's agents go first.)
    fixture.stack().clear();
    board.clear();
    // Clearing the current document leaves no current view. The board was emptied just before, so
    // the event has to be loaded and fetched anew, the old pointer being of no use.
    SystemDocumentHandler::instance().clearCurrentDocument();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    event = board.getEvent(1);
    // ignoreMessage covers one message and must come before the call that emits it; the case fails
    // if the message never arrives. That is why it is repeated before the redo.
    QTest::ignoreMessage(QtWarningMsg, "No current system view: the effect is not added");
    fixture.stack().push(new AddAgentOnOffEffectCommand(1, QString(), true));
    QCOMPARE(event->effectsAsReference().count(), 0);
    // Undoing a command that added nothing must leave the event empty. It also puts the command
    // back in a state where redo can run it a second time.
    fixture.stack().undo();
    QTest::ignoreMessage(QtWarningMsg, "No current system view: the effect is not added");
    fixture.stack().redo();
    QCOMPARE(event->effectsAsReference().count(), 0);
}

// Deleting closes the gap in the orders and undoing opens it again. The effects are made on, off,
// on, so the middle one can be told from its neighbours by its state.
void TstTimelineEffectEditing::deleteEffectAndUndo()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    event->addAgentOnOffEffect(nullptr, true);
    event->addAgentOnOffEffect(nullptr, false);
    event->addAgentOnOffEffect(nullptr, true);
    // The third effect is kept as a pointer, to prove that the survivor is the same object under a
    // new order. The second is kept as JSON, since its object is about to be deleted and just its
    // content can be compared.
    Effect* third = event->getEffect(3);
    const QJsonObject second = event->getEffect(2)->exportToJson();

    board.deleteEffect(event, nullptr);
    board.deleteEffect(nullptr, third);
    QCOMPARE(fixture.stack().count(), 0);
    // With order 2 deleted, the third effect moves from 3 to 2, so the orders read 1, 2 without a
    // gap.
    board.deleteEffect(event, event->getEffect(2));
    QCOMPARE(s_effectEditingOrders(event), QList<qint64>({1, 2}));
    QCOMPARE(event->getEffect(2), third);
    // The undo puts the second effect back in its old place and not at the end, which pushes the
    // third from 2 to 3 again.
    fixture.stack().undo();
    QCOMPARE(event->effectsAsReference().count(), 3);
    QCOMPARE(event->getEffect(3), third);
    QCOMPARE(event->getEffect(2)->exportToJson(), second);
    QVERIFY(!qobject_cast<AgentOnOffEffect*>(event->getEffect(2))->on());
    fixture.stack().redo();
    QCOMPARE(event->getEffect(2), third);
}

// Conditions have their own orders, handled like those of effects: agent condition 1, value
// condition 2, agent condition 3. Deleting the second moves the third to 2, and undoing moves it
// back to 3.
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
    // A new value condition compares with EQUAL and holds an invalid QVariant, so no value has
    // been chosen yet.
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
    // The deletion is already undone, so the undo just made took back the third creation, leaving
    // two. The next two undos take back the others.
    QCOMPARE(event->conditionsAsReference().count(), 2);
    fixture.stack().undo();
    fixture.stack().undo();
    QCOMPARE(event->conditionsAsReference().count(), 0);
}

// In the orders column the position tells which effect it is, by creation, and the number is the
// order it ends with.
void TstTimelineEffectEditing::moveEffects_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<qint64>>("orders"); // of the effects made first to fourth
    // The first effect goes from 1 to 3, those at 2 and 3 step up to 1 and 2, and the fourth is
    // untouched: 3, 1, 2, 4.
    QTest::newRow("1 down to 3") << 1 << 3 << QList<qint64>({3, 1, 2, 4});
    // The fourth effect goes from 4 to 2, and those at 2 and 3 step down to 3 and 4: 1, 3, 4, 2.
    QTest::newRow("4 up to 2") << 4 << 2 << QList<qint64>({1, 3, 4, 2});
}

// Runs once for each data row with a new fixture, so a row starts from the orders 1, 2, 3, 4 and
// an empty stack.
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
    // A move to the place the effect already has pushes no command, so the user gets no undo step
    // without an effect.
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

// Commands hold orders and not pointers, so they can outlive their target. Here event 99 does not
// exist, and event 1 has no effect 5; each command must leave the board as it was, in redo and in
// undo.
void TstTimelineEffectEditing::goneEvent()
{
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    const QJsonObject before = board.exportToJson();
    // The move is the one command here whose warning is required. The pattern fixes just the start
    // of the text, so the rest of the message may change freely.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot move an effect of the missing event")));
    fixture.stack().push(new MoveEffectInListCommand(99, 1, 2));
    fixture.stack().push(new DeleteEffectCommand(99, 1));
    fixture.stack().push(new DeleteConditionCommand(99, 1));
    fixture.stack().push(new DeleteEffectCommand(1, 5));
    fixture.stack().push(new CreateEmptyAgentConditionCommand(99));
    fixture.stack().push(new CreateEmptyValueConditionCommand(99));
    // The whole board is compared as JSON, so a stray change to any exported part would show, not
    // just one to the event named.
    QCOMPARE(board.exportToJson(), before);
    // A move whose redo found nothing has nothing to undo.
    while (fixture.stack().canUndo())
        fixture.stack().undo();
    QCOMPARE(board.exportToJson(), before);
}

// Shows how updates behave when a name cannot be resolved, and that undo restores both the stored
// names and the links. The effects are built up in one event: IOP 1, on/off 2 and 3, mapping 4.
void TstTimelineEffectEditing::agentRelatedUpdates()
{
    TestClassType type(QStringLiteral("Valve"));
    s_effectEditingAddIOs(type);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    SystemViewClassInstance* tank = s_effectEditingAgent(fixture.view, type, QStringLiteral("tank"));

    // IOP: a name no instance bears changes the stored names and the value, not the links.
    fixture.stack().push(new AddIOPEffectCommand(1, QStringLiteral("tank"), QStringLiteral("in"), 5));
    auto* iop = qobject_cast<IOPEffect*>(event->getEffect(1));
    // Kept so that the check after the failed lookup can prove that the effect still points to the
    // same IO object.
    SystemViewBaseIO* tankIn = iop->io();
    QVERIFY(tankIn != nullptr);
    fixture.stack().push(new UpdateIOPEffectCommand(1, 1, QStringLiteral("nobody"), QStringLiteral("x"), 9));
    QCOMPARE(iop->agentName(), QStringLiteral("nobody"));
    QCOMPARE(iop->ioName(), QStringLiteral("x"));
    QCOMPARE(iop->value(), QVariant(9));
    QCOMPARE(iop->instance(), tank);
    QCOMPARE(iop->io(), tankIn);
    fixture.stack().undo();
    QCOMPARE(iop->agentName(), QStringLiteral("tank"));
    QCOMPARE(iop->ioName(), QStringLiteral("in"));
    QCOMPARE(iop->value(), QVariant(5));

    // Agent on/off: an unknown name changes only the stored name.
    fixture.stack().push(new AddAgentOnOffEffectCommand(1, QStringLiteral("tank"), true));
    auto* onOff = qobject_cast<AgentOnOffEffect*>(event->getEffect(2));
    // Unlike the IOP update above, which takes its new value 9 even with an unknown agent, this
    // one drops the new state: false is passed, yet the effect stays on.
    fixture.stack().push(new UpdateAgentOnOffEffectCommand(1, 2, QStringLiteral("nobody"), false));
    QCOMPARE(onOff->agentName(), QStringLiteral("nobody"));
    QCOMPARE(onOff->instance(), tank);
    QVERIFY(onOff->on());
    fixture.stack().undo();
    QCOMPARE(onOff->agentName(), QStringLiteral("tank"));

    // The first choice of agent on a new on/off effect: undo gives back the effect as it
    // was, with the empty name, tied to no agent and off.
    board.createEmptyAgentOnOffEffect(event);
    auto* fresh = qobject_cast<AgentOnOffEffect*>(event->getEffect(3));
    // The stack already holds commands, so the count is compared with this baseline. Null
    // arguments leave it alone and the real update adds exactly one.
    const int steps = fixture.stack().count();
    board.updateAgentOnOffEffect(event, nullptr, tank, true);
    board.updateAgentOnOffEffect(event, fresh, nullptr, true);
    QCOMPARE(fixture.stack().count(), steps);
    board.updateAgentOnOffEffect(event, fresh, tank, true);
    QCOMPARE(fixture.stack().count(), steps + 1);
    QCOMPARE(fresh->agentName(), QStringLiteral("tank"));
    QCOMPARE(fresh->instance(), tank);
    QVERIFY(fresh->on());
    // Undo must go back to having no agent, not just to an empty name; an implementation that
    // merely looked the old name up would leave the effect tied to the tank.
    fixture.stack().undo();
    QCOMPARE(fresh->agentName(), QString());
    QCOMPARE(fresh->instance(), nullptr);
    QVERIFY(!fresh->on());
    fixture.stack().redo();
    QCOMPARE(fresh->instance(), tank);
    QVERIFY(fresh->on());

    // Mapping linked to an input but not to an other output: the stored other output is the previous one.
    QCOMPARE(board.doAddEffect(1, QJsonObject{{"type", "MAPPING"}, {"order", 4}, {"agent", "tank"}, {"input", "in"},
                                              {"otherAgent", "ghost"}, {"otherOutput", "gone"}, {"on", true}}),
             4);
    // The mapping starts half linked: "tank" and "in" exist in the view, while "ghost" and "gone"
    // do not and survive just as stored names.
    auto* mapping = qobject_cast<MappingEffect*>(event->getEffect(4));
    QVERIFY(mapping->input() != nullptr);
    QCOMPARE(mapping->otherOutput(), nullptr);
    // The other side now gets a real agent and output, and the state goes from on to off, so
    // names, links and flag all change in one command.
    board.updateMappingEffect(event, mapping, tank, tankIn, tank, tank->getIO(SystemViewIOSubType::OUTPUT,
                                                                               QStringLiteral("out"), false),
                              false);
    QCOMPARE(mapping->otherInstance(), tank);
    QCOMPARE(mapping->otherOutput()->name(), QStringLiteral("out"));
    QCOMPARE(mapping->otherAgentName(), QStringLiteral("tank"));
    QVERIFY(!mapping->on());
    // The stored names "ghost" and "gone" must return although they match nothing. Falling back on
    // the names of linked objects would lose them.
    fixture.stack().undo();
    QCOMPARE(mapping->otherAgentName(), QStringLiteral("ghost"));
    QCOMPARE(mapping->otherOutputName(), QStringLiteral("gone"));
    QVERIFY(mapping->on());
    // The other agent was tied to none before the update: the undo unties it again.
    QCOMPARE(mapping->otherInstance(), nullptr);
    QCOMPARE(mapping->otherOutput(), nullptr);
    QVERIFY(mapping->input() != nullptr);
    fixture.stack().redo();
    QCOMPARE(mapping->otherOutputName(), QStringLiteral("out"));
    QVERIFY(!mapping->on());
}

// An update command resolves its names each time it runs and does not keep the instance it found
// first. Otherwise a redo would link to an agent that has since been deleted.
void TstTimelineEffectEditing::namesResolveAtEveryRun()
{
    TestClassType type(QStringLiteral("Valve"));
    s_effectEditingAddIOs(type);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    SystemViewClassInstance* tank = s_effectEditingAgent(fixture.view, type, QStringLiteral("tank"));

    board.createEmptyIOPEffect(event);
    auto* iop = qobject_cast<IOPEffect*>(event->getEffect(1));
    board.updateIOPEffect(event, iop, tank, tank->getIO(SystemViewIOSubType::INPUT, QStringLiteral("in"), false), 4);
    QCOMPARE(iop->instance(), tank);

    // The instance goes and another of that name comes: undo then redo link the new one.
    QVERIFY(fixture.view->deleteInstance(tank));
    // Objects released with deleteLater are destroyed by the event loop, which does not run in the
    // middle of a case. Sending the deferred deletions by hand makes the agent really go, after
    // which the old pointer must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(iop->instance(), nullptr);
    SystemViewClassInstance* newTank = s_effectEditingAgent(fixture.view, type, QStringLiteral("tank"));
    // The undo restores the empty name from before the update. The redo then searches for "tank",
    // finds the new instance and links its input, again with the value 4.
    fixture.stack().undo();
    QCOMPARE(iop->agentName(), QString());
    fixture.stack().redo();
    QCOMPARE(iop->instance(), newTank);
    QVERIFY(iop->io() != nullptr);
    QCOMPARE(iop->io()->name(), QStringLiteral("in"));
    QCOMPARE(iop->value(), QVariant(4));
}

void TstTimelineEffectEditing::conditionUpdates()
{
    TestClassType type(QStringLiteral("Valve"));
    s_effectEditingAddIOs(type);
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    SystemViewClassInstance* tank = s_effectEditingAgent(fixture.view, type, QStringLiteral("tank"));
    SystemViewBaseIO* out = tank->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("out"), false);

    board.createEmptyValueCondition(event);
    board.createEmptyAgentCondition(event);
    auto* value = qobject_cast<ValueCondition*>(event->getCondition(1));
    auto* agent = qobject_cast<AgentCondition*>(event->getCondition(2));
    QVERIFY(value != nullptr && agent != nullptr);
    // The starting values are read from the new conditions and not written out, so the undo checks
    // still hold if the defaults change.
    const Operator::Value initialOperator = value->valueOperator();
    const QVariant initialValue = value->value();
    const bool initiallyStarted = agent->shallBeStarted();

    board.updateValueCondition(event, value, tank, out, Operator::GREATER, 3);
    QCOMPARE(value->instance(), tank);
    QCOMPARE(value->output(), out);
    QCOMPARE(value->agentName(), QStringLiteral("tank"));
    QCOMPARE(value->outputName(), QStringLiteral("out"));
    QCOMPARE(value->valueOperator(), Operator::GREATER);
    QCOMPARE(value->value(), QVariant(3));
    // Passing the opposite of the initial flag guarantees a visible change, whichever default a
    // new condition has.
    board.updateAgentCondition(event, agent, tank, !initiallyStarted);
    QCOMPARE(agent->instance(), tank);
    QCOMPARE(agent->agentName(), QStringLiteral("tank"));
    QCOMPARE(agent->shallBeStarted(), !initiallyStarted);

    // The stack undoes the latest first: the agent condition, then the value condition. The two
    // redos further down run the other way round.
    fixture.stack().undo();
    QCOMPARE(agent->agentName(), QString());
    QCOMPARE(agent->shallBeStarted(), initiallyStarted);
    fixture.stack().undo();
    QCOMPARE(value->agentName(), QString());
    QCOMPARE(value->outputName(), QString());
    QCOMPARE(value->valueOperator(), initialOperator);
    QCOMPARE(value->value(), initialValue);
    fixture.stack().redo();
    fixture.stack().redo();
    QCOMPARE(value->valueOperator(), Operator::GREATER);
    QCOMPARE(agent->shallBeStarted(), !initiallyStarted);

    // Null arguments push nothing.
    const int steps = fixture.stack().count();
    // Each call lacks a different piece: the output, the agent condition, both event and effect,
    // and the mapping effect. The other arguments are real, so the null alone stops the push.
    board.updateValueCondition(event, value, tank, nullptr, Operator::LESS, 1);
    board.updateAgentCondition(event, nullptr, tank, true);
    board.updateIOPEffect(nullptr, nullptr, tank, out, 1);
    board.updateMappingEffect(event, nullptr, tank, out, tank, out, true);
    QCOMPARE(fixture.stack().count(), steps);
}

void TstTimelineEffectEditing::updatesOfGoneOrOtherTargets()
{
    TestClassType type(QStringLiteral("Valve"));
    s_effectEditingAddIOs(type);
    TimelineEditingFixture fixture;
    // Both targets have order 1, an on/off effect and an agent condition, so the orders used below
    // can hit something of the wrong class.
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1,
        "effects": [{"type": "AGENTONOFF", "order": 1, "agent": "tank", "on": true}],
        "conditions": [{"type": "AGENT", "order": 1, "agent": "tank", "shallBeStarted": true}]}]})"));
    Event* event = fixture.board().getEvent(1);
    // The agent and its IOs really exist, so the names in the commands can be resolved and the
    // unsuitable target is what keeps the event unchanged.
    s_effectEditingAgent(fixture.view, type, QStringLiteral("tank"));
    const QJsonObject before = event->exportToJson();

    // Of another class, or gone: nothing at redo and at undo.
    fixture.stack().push(new UpdateIOPEffectCommand(1, 1, QStringLiteral("tank"), QStringLiteral("in"), 1));
    fixture.stack().push(new UpdateMappingEffectCommand(1, 1, QStringLiteral("tank"), QStringLiteral("in"),
                                                        QStringLiteral("tank"), QStringLiteral("out"), false));
    // Condition 1 exists but is an agent condition, so a value update must not touch it.
    fixture.stack().push(new UpdateValueConditionCommand(1, 1, QStringLiteral("tank"), QStringLiteral("out"),
                                                         Operator::LESS, 1));
    // These two miss altogether: event 1 has no effect 5, and there is no event 9.
    fixture.stack().push(new UpdateAgentOnOffEffectCommand(1, 5, QStringLiteral("tank"), false));
    fixture.stack().push(new UpdateAgentConditionCommand(9, 1, QStringLiteral("tank"), false));
    QCOMPARE(event->exportToJson(), before);
    // Five undos for the five pushes. An undo that wrote back values never read from a target
    // would show up in the JSON.
    for (int index = 0; index < 5; ++index)
        fixture.stack().undo();
    QCOMPARE(event->exportToJson(), before);

    // Without a current view: a warning, nothing changed.
    fixture.stack().clear();
    SystemDocumentHandler::instance().clearCurrentDocument();
    QTest::ignoreMessage(QtWarningMsg, "No current system view: the effect or condition is not updated");
    // This time the target is right, an agent condition with order 1, so the absent view is what
    // prevents the change from true to false.
    fixture.stack().push(new UpdateAgentConditionCommand(1, 1, QStringLiteral("tank"), false));
    QCOMPARE(event->exportToJson(), before);
}

// Covers service effects from empty creation to binding by name, including what happens to the
// argument objects when the service changes. Argument values are matched to the service's
// arguments by position.
void TstTimelineEffectEditing::serviceEffects()
{
    TestClassType valve(QStringLiteral("Valve"));
    Service* reset = valve.addService(QStringLiteral("reset"));
    // The service "reset" has two arguments of different types, which shows mixed-up positions,
    // and "halt" has none. The type "Plain" has no service at all, so an agent of it lacks
    // "reset".
    reset->createArgument(IOValueType::INTEGER, QStringLiteral("count"), -1);
    reset->createArgument(IOValueType::STRING, QStringLiteral("label"), -1);
    valve.addService(QStringLiteral("halt"));
    TestClassType plain(QStringLiteral("Plain"));
    TimelineEditingFixture fixture;
    Chronoboard& board = fixture.board();
    QVERIFY(fixture.load(R"({"events": [{"name": "A", "orderId": 1}]})"));
    Event* event = board.getEvent(1);
    SystemViewClassInstance* tank = s_effectEditingAgent(fixture.view, valve, QStringLiteral("tank"));
    s_effectEditingAgent(fixture.view, plain, QStringLiteral("pipe"));

    // An empty service effect: one command, no agent, no service, in edition mode.
    board.createEmptyServiceEffect(nullptr);
    QCOMPARE(fixture.stack().count(), 0);
    board.createEmptyServiceEffect(event);
    QCOMPARE(fixture.stack().count(), 1);
    auto* effect = qobject_cast<ServiceEffect*>(event->getEffect(1));
    QVERIFY(effect != nullptr);
    QVERIFY(!effect->isValid());
    QVERIFY(effect->inEditionMode());
    QCOMPARE(effect->instance(), nullptr);
    fixture.stack().undo();
    QCOMPARE(event->effectsAsReference().count(), 0);
    fixture.stack().redo();
    // The undo removed the first effect, so it is fetched again here. The lambda below copies this
    // pointer, which stays good because the creation is not undone again.
    effect = qobject_cast<ServiceEffect*>(event->getEffect(1));
    QVERIFY(effect != nullptr);

    // Named agents and services are looked up; the arguments take the values given.
    auto values = [effect]() {
        QList<QVariant> list;
        for (const ServiceEffectArgument* argument : effect->argumentsAsReference())
            list.append(argument->value());
        return list;
    };
    SystemViewService* tankReset = tank->getSystemViewService(QStringLiteral("reset"));
    QVERIFY(tankReset != nullptr);
    // A null service pushes nothing, so the count stays at 1, the creation alone.
    board.updateServiceEffect(event, effect, tank, nullptr, {7, QStringLiteral("x")});
    QCOMPARE(fixture.stack().count(), 1);
    board.updateServiceEffect(event, effect, tank, tankReset, {7, QStringLiteral("x")});
    QCOMPARE(effect->instance(), tank);
    QCOMPARE(effect->systemViewService(), tankReset);
    QCOMPARE(values(), QList<QVariant>({7, QStringLiteral("x")}));
    QVERIFY(effect->isValid());

    // A service the new agent lacks: the names and the agent change, the service and arguments stay.
    QPointer<ServiceEffectArgument> first = effect->argumentsAsReference().toList().constFirst();
    // The values 1 and 2 are ignored because "pipe" has no "reset" to take them. Comparing the
    // first argument by pointer shows that the arguments were left alone and not rebuilt with
    // equal values.
    fixture.stack().push(new UpdateServiceEffectCommand(1, 1, QStringLiteral("pipe"), QStringLiteral("reset"), {1, 2}));
    QCOMPARE(effect->agentName(), QStringLiteral("pipe"));
    QCOMPARE(effect->instance()->name(), QStringLiteral("pipe"));
    QCOMPARE(effect->systemViewService(), tankReset);
    QCOMPARE(first.data(), effect->argumentsAsReference().toList().constFirst());
    QCOMPARE(values(), QList<QVariant>({7, QStringLiteral("x")}));
    fixture.stack().undo();
    QCOMPARE(effect->instance(), tank);

    // Another service, then undo: the previous service's arguments come back anew with their values.
    board.updateServiceEffect(event, effect, tank, tank->getSystemViewService(QStringLiteral("halt")), {});
    QCOMPARE(effect->systemViewService()->name(), QStringLiteral("halt"));
    QCOMPARE(effect->argumentsAsReference().count(), 0);
    // The QPointer turns null when its object is destroyed, which proves that a change of service
    // deletes the old arguments. The undo therefore has to rebuild them from the values the
    // command kept, 7 and "x".
    QVERIFY(first.isNull());
    fixture.stack().undo();
    QCOMPARE(effect->systemViewService(), tankReset);
    QCOMPARE(values(), QList<QVariant>({7, QStringLiteral("x")}));

    // Fewer values than arguments: the others take their type's default value.
    const QVariant defaultLabel = ServiceEffectArgument(reset->getArgument(QStringLiteral("label"))).value();
    fixture.stack().push(new UpdateServiceEffectCommand(1, 1, QStringLiteral("tank"), QStringLiteral("reset"), {5}));
    QCOMPARE(values(), QList<QVariant>({5, defaultLabel}));
    fixture.stack().undo();
    QCOMPARE(values(), QList<QVariant>({7, QStringLiteral("x")}));

    // An added service effect naming its agent and service is bound to them.
    fixture.stack().push(new AddServiceEffectCommand(1, QStringLiteral("tank"), QStringLiteral("reset"), {}));
    // The stack holds a single service effect creation before this one, so the new effect gets
    // order 2.
    auto* named = qobject_cast<ServiceEffect*>(event->getEffect(2));
    QVERIFY(named != nullptr);
    QCOMPARE(named->instance(), tank);
    QCOMPARE(named->systemViewService(), tankReset);

    // Without a current view: a warning, nothing added.
    fixture.stack().clear();
    // The stack is cleared but the board is not, so the two effects remain and the final count of
    // 2 shows that the third was not added.
    SystemDocumentHandler::instance().clearCurrentDocument();
    QTest::ignoreMessage(QtWarningMsg, "No current system view: the effect is not added");
    fixture.stack().push(new AddServiceEffectCommand(1, QString(), QString(), {}));
    QCOMPARE(event->effectsAsReference().count(), 2);
}

// Provides main, which creates the application object and runs the slots. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstTimelineEffectEditing)
#include "tst_timelineeffectediting.moc"
