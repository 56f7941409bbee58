// Undoable deletion of the launch records (encountered agents) that an agent
// instance keeps per host, and of their groups.
#include "networktestsupport.h"
#include "systemviewtestinstances.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

// Exercises undo and redo of record deletion against a small real document holding one agent
// instance and one host. The fixture rebuilds that document before each test function and empties
// the global undo stack and the captured log, so command counts and log searches concern that test
// alone. The tests delete a record through the view manager or the document handler, then drive
// the shared undo stack and look the group up again from the instance. Between them they cover a
// group that goes with its last record, a group that stays, a host that can no longer be found,
// and the group attached to Tarnel itself.
class TestEncounteredAgentCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lastRecordTakesItsGroup();
    void otherRecordsKeepTheGroup();
    void hostGoneMeanwhile();
    void attachedGroupComesBackOnTheLocalHost();

private:
    // Created once in initTestCase() and held for the whole run; the tests reach the captured
    // messages through the static clear() and find().
    std::unique_ptr<nettest::LogCapture> _logs;
    // Set anew by init() along with _host, because both belong to a document that lasts for one
    // test function.
    SystemViewClassInstance* _instance = nullptr;
    Host* _host = nullptr;
};

void TestEncounteredAgentCommands::initTestCase()
{
    // QSettings and QStandardPaths build their default locations from these two names, which keeps
    // such data apart from that of a normally named application.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_encounteredagentcommands"));
    _logs = std::make_unique<nettest::LogCapture>();
}

void TestEncounteredAgentCommands::init()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    SystemDocument* document = handler.document();
    auto* type = new TestClassType(QStringLiteral("Tank"));
    document->library()->addClass(type);
    _instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    _instance->setname(QStringLiteral("tank"));
    _instance->setisAgent(true);
    document->currentSystemView()->addInstance(_instance);
    _host = document->createHost(QStringLiteral("10.1.2.3"), QStringLiteral("plant"));
    // Building the document must leave nothing on the stack, since the tests expect the deletion
    // to be command 0 and the count to be exactly 1.
    UndoRedo::instance().clear();
    nettest::LogCapture::clear();
}

void TestEncounteredAgentCommands::cleanup()
{
    // The stack is emptied before the document goes, so no command outlives the objects it was
    // recorded against.
    UndoRedo::instance().clear();
    SystemDocumentHandler::instance().clearCurrentDocument();
}

void TestEncounteredAgentCommands::lastRecordTakesItsGroup()
{
    EncounteredAgentsOnHost* group = _instance->getOrCreateEncounteredAgentsOnHost(_host);
    EncounteredAgentInfo* record = _instance->createEncounteredAgentInfo(group, QStringLiteral("tank --name tank"));
    // A nested value, so that the comparison after undo covers the inner array and object as well
    // as the top-level name.
    const QJsonObject definition{{"name", "tank"}, {"outputs", QJsonArray{QJsonObject{{"name", "level"}}}}};
    record->loadDefinitionFromJson(definition);
    // Copied before the deletion, after which record must no longer be read.
    const QString oldUuid = record->uuid();

    SystemViewManager::instance().deleteEncounteredAgentInfo(_instance, group, record);
    UndoRedo& stack = UndoRedo::instance();
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.text(0), QStringLiteral("Delete EncounteredAgentsOnHost with his EncounteredAgentInfo"));
    // The two children are the deletion of the record and that of its group, bundled in one
    // command so that a single undo reverts both.
    QCOMPARE(stack.command(0)->childCount(), 2);
    QVERIFY(_instance->getExistingEncounteredAgentsOnHost(_host) == nullptr);

    // One undo: the group and the record, with its command line and definition, under a new uuid.
    stack.undo();
    // Looked up again through the host, as the group pointer from before the deletion cannot stand
    // for the restored group.
    EncounteredAgentsOnHost* restoredGroup = _instance->getExistingEncounteredAgentsOnHost(_host);
    QVERIFY(restoredGroup != nullptr);
    QCOMPARE(restoredGroup->encounteredAgentsInfoAsReference().count(), 1);
    EncounteredAgentInfo* restored = restoredGroup->encounteredAgentsInfoAsReference().toList().first();
    QCOMPARE(restored->commandLine(), QStringLiteral("tank --name tank"));
    QCOMPARE(restored->definitionJson(), definition);
    QVERIFY(restored->uuid() != oldUuid);

    // Redo deletes the record made by the undo, and the group with it.
    stack.redo();
    QVERIFY(_instance->getExistingEncounteredAgentsOnHost(_host) == nullptr);
    stack.undo();
    QVERIFY(_instance->getExistingEncounteredAgentsOnHost(_host) != nullptr);
    // Covers the whole undo, redo, undo sequence: a lookup still using an outdated uuid would be
    // expected to show up as such a message.
    QVERIFY(!nettest::LogCapture::find({"does not exist"}));
}

void TestEncounteredAgentCommands::otherRecordsKeepTheGroup()
{
    EncounteredAgentsOnHost* group = _instance->getOrCreateEncounteredAgentsOnHost(_host);
    EncounteredAgentInfo* first = _instance->createEncounteredAgentInfo(group, QStringLiteral("tank --name a"));
    _instance->createEncounteredAgentInfo(group, QStringLiteral("tank --name b"));
    SystemDocumentHandler::instance().deleteEncounteredAgentInfo(_instance, group, first);
    QCOMPARE(UndoRedo::instance().count(), 1);
    // No children here: with a second record left, the group is not deleted, which is also why the
    // group pointer stays usable below. The count goes from 2 to 1, then back to 2 on undo.
    QCOMPARE(UndoRedo::instance().command(0)->childCount(), 0);
    QCOMPARE(group->encounteredAgentsInfoAsReference().count(), 1);
    QCOMPARE(group->encounteredAgentsInfoAsReference().toList().first()->commandLine(), QStringLiteral("tank --name b"));
    UndoRedo::instance().undo();
    QCOMPARE(group->encounteredAgentsInfoAsReference().count(), 2);
}

void TestEncounteredAgentCommands::hostGoneMeanwhile()
{
    EncounteredAgentsOnHost* group = _instance->getOrCreateEncounteredAgentsOnHost(_host);
    EncounteredAgentInfo* record = _instance->createEncounteredAgentInfo(group, QStringLiteral("tank --name tank"));
    SystemDocumentHandler::instance().deleteEncounteredAgentInfo(_instance, group, record);
    // No host answers to the recorded address any more.
    _host->setipAddress(QStringLiteral("10.9.9.9"));
    UndoRedo::instance().undo();
    QVERIFY(nettest::LogCapture::find({"Host", "\"plant\"", "with ip", "\"10.1.2.3\"", "does not exist"}));
    QVERIFY(nettest::LogCapture::find({"EncounteredAgentOnHost for", "\"plant\"", "does not exist"}));
    QVERIFY(_instance->getExistingEncounteredAgentsOnHost(_host) == nullptr);
}

void TestEncounteredAgentCommands::attachedGroupComesBackOnTheLocalHost()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    EncounteredAgentsOnHost* group = _instance->getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
    // The group was created without passing a host; after this call, which takes the document, its
    // host() is expected to be the document's own tarnelHost().
    _instance->updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(document);
    Host* local = document->tarnelHost();
    QVERIFY(local != nullptr);
    QCOMPARE(group->host(), local);
    EncounteredAgentInfo* record = _instance->createEncounteredAgentInfo(group, QStringLiteral("tank --name tank"));
    SystemDocumentHandler::instance().deleteEncounteredAgentInfo(_instance, group, record);
    QVERIFY(_instance->getExistingEncounteredAgentsOnHostAttachedToTarnel() == nullptr);

    UndoRedo::instance().undo();
    EncounteredAgentsOnHost* restored = _instance->getExistingEncounteredAgentsOnHostAttachedToTarnel();
    QVERIFY(restored != nullptr);
    QVERIFY(restored->isAttachedToTarnel());
    // The backrefs update is not called again after the undo, so the restored group must already
    // have its host set.
    QCOMPARE(restored->host(), local);
    QCOMPARE(restored->encounteredAgentsInfoAsReference().count(), 1);
}

// Runs with a QCoreApplication, so no display is needed. The moc include must follow because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestEncounteredAgentCommands)
#include "tst_encounteredagentcommands.moc"
