// The module of a conflicts window on a real class instance whose running
// record holds a definition: what it lists, ticking, applying in one undo step,
// and the report block chosen for each kind of conflict.

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <StaticPlugins/Conflicts/conflictsmodule.h>
#include <StaticPlugins/OrvClass/orvclassconflicts.h>

#include "tarneltestplugins.h"

namespace {

// Runs a ConflictsModule against a real document built anew for every test. init() makes a class
// from JSON, an instance of it, a host, a peer and two running records, then recomputes so that
// agent U1 has four conflicts. The tests open a module on the first record, tick conflicts through
// their toBeApplied flag and watch the module's list, its canApplyToLibrary() state and the undo
// stack. The document handler and the undo stack are singletons shared by the tests, so init() and
// cleanup() reset them, and the pointers in the fields hold only between those two calls.
QJsonObject s_conflictsModuleJson(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The input speed is the same on both sides and gives no conflict. The tests address the four
// others by position: 0 is the version, 1 the input extra, 2 the type of level, 3 the output old.
const char* const s_conflictsModuleClass = R"({"name": "Pump", "version": "1",
    "inputs": [{"name": "speed", "type": "INTEGER"}],
    "outputs": [{"name": "level", "type": "DOUBLE"}, {"name": "old", "type": "BOOL"}]})";
// Four differences: the version, an agent-only input, the level's type, a class-only output.
const char* const s_conflictsModuleAgent = R"({"name": "Pump", "version": "2",
    "inputs": [{"name": "speed", "type": "INTEGER"}, {"name": "extra", "type": "STRING"}],
    "outputs": [{"name": "level", "type": "INTEGER"}]})";

} // namespace

class TestConflictsModule : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init(), so the plug-ins are loaded before any document is
    // built.
    void initTestCase() { TarnelTestPlugins::ensureLoaded(); }
    void init();
    void cleanup();

    void listsTheAgentsConflicts();
    void refusesOtherObjects();
    void ticking();
    void applyingIsOneUndoStep();
    void blockUrls();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }
    // Recomputes the instance's conflicts (queued) and lets it run.
    void recompute()
    {
        Q_EMIT _instance->recomputeConflictsRequest();
        QCoreApplication::processEvents();
    }

    // init() assigns all of these again for each test. cleanup() deletes only the peer and the
    // host, which the test creates with new; the others come from the library, the view and the
    // instance and are not deleted here.
    Class* _class = nullptr;
    SystemViewClassInstance* _instance = nullptr;
    Host* _host = nullptr;
    Peer* _peer = nullptr;
    RunningAgentInfo* _first = nullptr;
    RunningAgentInfo* _second = nullptr;
};


void TestConflictsModule::init()
{
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    Library* library = handler().library();
    _class = library->createClassFromOrvalinkDefinition(s_conflictsModuleJson(s_conflictsModuleClass), true);
    library->addClass(_class);
    SystemView* view = handler().document()->currentSystemView();
    const QString uuid = handler().createInstanceFromClass(view, view->patternRootInstance(), QPointF(10, 10), false,
                                                           _class, SystemDocumentColor::GREY,
                                                           SystemDocumentIcon::ICON_CLASS, QStringLiteral("pump"),
                                                           false);
    // The handler returns only a uuid, so the instance has to be looked up in the view; the cast
    // gives null if the uuid is unknown or names another kind of instance.
    _instance = qobject_cast<SystemViewClassInstance*>(view->getInstanceByUuid(uuid));
    QVERIFY(_instance != nullptr);
    _host = new Host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    _peer = new Peer(_host, QStringLiteral("pump --verbose"));
    _first = _instance->createRunningAgentInfo(_peer, _host, QStringLiteral("U1"), QStringLiteral("pump"),
                                               s_conflictsModuleJson(s_conflictsModuleAgent), false);
    // The second agent lets ticking() change another record's conflicts while the module shows
    // those of U1.
    _second = _instance->createRunningAgentInfo(_peer, _host, QStringLiteral("U2"), QStringLiteral("pump"),
                                                s_conflictsModuleJson(R"({"name": "Pump", "version": "3"})"), false);
    recompute();
    // Checked here because the tests index into this list; a different number would otherwise show
    // up later as a confusing failure or an index out of range.
    QCOMPARE(_instance->getConflictsForAgent(QStringLiteral("U1")).count(), 4);
}


void TestConflictsModule::cleanup()
{
    // The order matters: undo commands go before the document they act on, and the document before
    // the peer and host that its running records were created with. Deletions requested with
    // deleteLater() would wait for an event loop, so they are carried out explicitly in between.
    stack().clear();
    handler().clearCurrentDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete _peer;
    delete _host;
    // Qt Test runs cleanup() even when init() stopped at its QVERIFY, before a new host and peer
    // were made. Null pointers make the deletes harmless then, where old addresses would be freed
    // twice.
    _peer = nullptr;
    _host = nullptr;
}


void TestConflictsModule::listsTheAgentsConflicts()
{
    ConflictsModule module;
    QCOMPARE(module.conflictsAsReference().count(), 0);
    module.onOpened(_instance, {QVariant::fromValue(_first)});
    QCOMPARE(module.instance(), _instance);
    QCOMPARE(module.runningAgentInfo(), _first);
    QCOMPARE(module.conflictsAsReference().toList(), _instance->getConflictsForAgent(QStringLiteral("U1")));
    QVERIFY(!module.canApplyToLibrary());

    // Opened again on the same agent, the list grows but each conflict counts once.
    module.onOpened(_instance, {QVariant::fromValue(_first)});
    // The second opening appends the same four conflicts, so each is now listed twice.
    QCOMPARE(module.conflictsAsReference().count(), 8);
    _instance->getConflictsForAgent(QStringLiteral("U1")).first()->settoBeApplied(true);
    QVERIFY(module.canApplyToLibrary());
    const int entries = stack().count();
    module.applyToLibrary();
    QCOMPARE(stack().count(), entries + 1);
    // The ticked conflict stands in the list twice but must yield one child command; applying it
    // per list entry would give two.
    QCOMPARE(stack().command(stack().count() - 1)->childCount(), 1);
    _instance->getConflictsForAgent(QStringLiteral("U1")).first()->settoBeApplied(false);
    // Unticking once is enough to disable applying, so the duplicate entry has not been counted as
    // a second tick.
    QVERIFY(!module.canApplyToLibrary());

    // The record goes: its property turns null, and so does the list with its conflicts.
    QSignalSpy agentSpy(&module, &ConflictsModule::runningAgentInfoChanged);
    // The spy was created after both openings, so the single signal expected below is the change
    // to null. The posted deletion has to be delivered first, as no event loop runs here.
    _instance->deleteRunningAgentInfo(_first);
    _first = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(module.runningAgentInfo(), nullptr);
    QCOMPARE(agentSpy.count(), 1);
    QCOMPARE(module.conflictsAsReference().count(), 0);
}


void TestConflictsModule::refusesOtherObjects()
{
    ConflictsModule module;
    QObject other;
    // Qt Test fails the test if this warning does not appear. The wildcard stands for the object's
    // address, which differs between runs. The record passed along is a valid one, so the refusal
    // is due to the object alone.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^ConflictsModule::onOpened: object QObject\\(.*\\) "
                                                           "is not a SystemViewClassInstance$")));
    module.onOpened(&other, {QVariant::fromValue(_first)});
    QCOMPARE(module.instance(), nullptr);
    QCOMPARE(module.conflictsAsReference().count(), 0);
}


void TestConflictsModule::ticking()
{
    ConflictsModule module;
    module.onOpened(_instance, {QVariant::fromValue(_first)});
    const QList<Conflict*> conflicts = module.conflictsAsReference().toList();
    QSignalSpy canSpy(&module, &ConflictsModule::canApplyToLibraryChanged);

    // Each step: (conflict, new flag, button enabled afterwards).
    const QList<std::tuple<int, bool, bool>> steps{
        {0, true, true}, {1, true, true}, {1, false, true}, {0, false, false}, {0, false, false}, {1, false, false},
        {2, true, true}};
    // The number of ticked conflicts goes 1, 2, 1, 0, 0, 0, 1. The two steps that untick something
    // already unticked guard against a counter that drops below zero: it would stand at -2, and
    // the last tick would bring it only to -1.
    for (const auto& [index, flag, enabled] : steps) {
        conflicts.at(index)->settoBeApplied(flag);
        QCOMPARE(module.canApplyToLibrary(), enabled);
    }

    // New conflicts for the other agent reload the list: this agent's ticks stay
    // counted and the button stays enabled.
    _instance->registerConflicts(QStringLiteral("U2"), {new VersionConflict()});
    QCOMPARE(module.conflictsAsReference().toList(), _instance->getConflictsForAgent(QStringLiteral("U1")));
    QVERIFY(module.conflictsAsReference().toList().at(2)->toBeApplied());
    QVERIFY(module.canApplyToLibrary());
    module.conflictsAsReference().toList().at(2)->settoBeApplied(false);
    QVERIFY(!module.canApplyToLibrary());
    // The state flips at the first step (on), the fourth (off), the seventh (on) and the final
    // untick (off). Steps that leave it unchanged, and the reload for U2, must not emit.
    QCOMPARE(canSpy.count(), 4);
}


void TestConflictsModule::applyingIsOneUndoStep()
{
    ConflictsModule module;
    module.onOpened(_instance, {QVariant::fromValue(_first)});
    // Snapshot of the whole class, compared at the end to prove that undo restores everything.
    const QJsonObject before = _class->exportToJsonObject();
    const QList<Conflict*> conflicts = module.conflictsAsReference().toList();
    // The version, the agent-only input and the level's type; the class-only output stays.
    for (int index : {0, 1, 2})
        conflicts.at(index)->settoBeApplied(true);
    QVERIFY(module.canApplyToLibrary());

    // Building the document may already have left entries on the stack, so the test counts
    // relative to this value.
    const int entries = stack().count();
    module.applyToLibrary();
    QCOMPARE(stack().count(), entries + 1);
    QCOMPARE(stack().text(stack().count() - 1), QStringLiteral("Apply conflicts to Library"));
    // Conflict 0 moves the version from 1 to 2, conflict 1 adds the input extra and conflict 2
    // turns level from DOUBLE to INTEGER. The output old survives because conflict 3 was not
    // ticked.
    QCOMPARE(_class->version(), QStringLiteral("2"));
    QVERIFY(_class->getIO(IOType::INPUT, QStringLiteral("extra")) != nullptr);
    QCOMPARE(_class->getIO(IOType::OUTPUT, QStringLiteral("level"))->valueType(), IOValueType::INTEGER);
    QVERIFY(_class->getIO(IOType::OUTPUT, QStringLiteral("old")) != nullptr);
    // Applied once: nothing is left to apply until the list is recomputed.
    QVERIFY(!module.canApplyToLibrary());
    // A second call with nothing left to apply must not push an empty command.
    module.applyToLibrary();
    QCOMPARE(stack().count(), entries + 1);

    // The queued recomputation replaces the list: only the class-only output is left, unticked.
    QTRY_COMPARE_WITH_TIMEOUT(module.conflictsAsReference().count(), 1, 5000);
    QCOMPARE(module.conflictsAsReference().toList().first()->explanation(),
             QStringLiteral("Output old does not exist in the agent"));
    QVERIFY(!module.canApplyToLibrary());

    // One undo has to take back all three changes together; separate commands would leave the
    // class partly changed.
    stack().undo();
    QCOMPARE(_class->exportToJsonObject(), before);
}


void TestConflictsModule::blockUrls()
{
    ConflictsModule module;
    // These objects are shared between the rows below: io by three, service by nine, reply and
    // classArgument by several. They therefore belong to the test, not to one conflict.
    auto* service = new Service(QStringLiteral("s"));
    auto* reply = new Reply(QStringLiteral("r"));
    auto* io = new IO(IOType::INPUT, QStringLiteral("x"), IOValueType::BOOL);
    const auto argument = [](const char* name) { return new ServiceArgument(QString::fromLatin1(name), IOValueType::BOOL); };
    ServiceArgument* classArgument = argument("a");
    const QString blocks = QStringLiteral("qrc:/qml/Conflicts/Blocks/");

    // Related conflicts lead to the same block: a missing input or output, a differing value type
    // and a differing description all give IOABlock.qml, and the argument conflicts of services
    // and replies are grouped likewise. A null stands where the other side has no counterpart. A
    // new conflict class needs a row here.
    const QList<std::pair<Conflict*, QString>> rows{
        {new VersionConflict(), "VersionBlock.qml"},
        {new DescriptionConflict(), "DescriptionBlock.qml"},
        {new IOAConflict(io, nullptr, {}), "IOABlock.qml"},
        {new IOAValueTypeConflict(io, new IO(IOType::INPUT, "x", IOValueType::INTEGER)), "IOABlock.qml"},
        {new IOADescriptionConflict(io, new IO(IOType::INPUT, "x", IOValueType::BOOL)), "IOABlock.qml"},
        {new ServiceConflict(service, nullptr, {}), "ServiceBlock.qml"},
        {new ServiceArgumentConflict(service, classArgument, new Service("s"), nullptr, {}),
         "ServiceArgumentBlock.qml"},
        {new ServiceArgumentNameConflict(service, classArgument, new Service("s"), argument("b")),
         "ServiceArgumentBlock.qml"},
        {new ServiceArgumentValueTypeConflict(service, classArgument, new Service("s"), argument("a")),
         "ServiceArgumentBlock.qml"},
        {new ReplyConflict(service, reply, nullptr, {}), "ReplyBlock.qml"},
        {new ReplyArgumentConflict(service, reply, classArgument, new Reply("r"), nullptr, {}),
         "ReplyArgumentBlock.qml"},
        {new ReplyArgumentNameConflict(service, reply, classArgument, new Reply("r"), argument("b")),
         "ReplyArgumentBlock.qml"},
        {new ReplyArgumentValueTypeConflict(service, reply, classArgument, new Reply("r"), argument("a")),
         "ReplyArgumentBlock.qml"},
    };
    for (const auto& [conflict, block] : rows)
        QCOMPARE(module.getBlockUrlForConflict(conflict), QUrl(blocks + block));

    // A bare Conflict matches none of the known kinds, so the module must warn and return an empty
    // URL. The text is given as a plain string and has to match the warning exactly.
    Conflict plain;
    QTest::ignoreMessage(QtWarningMsg, "No url for this type of conflict");
    QCOMPARE(module.getBlockUrlForConflict(&plain), QUrl());

    // The conflicts were built on the shared objects, so they are deleted before them.
    for (const auto& [conflict, block] : rows)
        delete conflict;
    delete classArgument;
    delete io;
    delete reply;
    delete service;
}

QTEST_MAIN(TestConflictsModule)
#include "tst_conflictsmodule.moc"
