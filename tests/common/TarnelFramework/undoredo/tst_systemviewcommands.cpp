// Commands that create, delete, duplicate, select and rename the main system
// views of the document, pushed directly and through the document handler.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemview_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/systemviewtestinstances.h"
#include "orvtestports.h"

// Works on singletons shared by the whole process: document handler, undo stack, view manager and
// network configuration. init() therefore gives a test a fresh document with the single view "Main
// view" and a Pump class, and cleanup() empties the shared state again. Undo and redo may remake a
// view as a new object, so the tests recognise a view by UUID, name and position and fetch it
// again from views().
class TestSystemViewCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createdViewBecomesCurrentOnlyInADocumentWithoutViews();
    void duplicateKeepsInstancesAndLinksRightAfterTheSource();
    void deletedViewComesBackAtItsIndex();
    void deletingTheCurrentViewSelectsAnotherOneFirst();
    void selectionsMergeAndCountNoChange();
    void renaming();
    void commandsWarnWhenTheViewIsGone();
    void leavingTheCurrentViewDisconnects();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }
    static SystemDocument* document() { return handler().document(); }
    // Asks the document on each call. Positions follow the document's order, so views().at(1) also
    // checks where a view was inserted.
    static QList<SystemView*> views() { return document()->mainSystemViewsAsReference().toList(); }
    static QStringList names()
    {
        QStringList result;
        for (SystemView* view : views())
            result.append(view->name());
        return result;
    }
    static QStringList instanceUuids(SystemView* view)
    {
        QStringList result;
        for (SystemViewBaseInstance* instance : view->rootInstance()->instancesAsReference())
            result.append(instance->uuid());
        // Sorted so that two views compare equal when they hold the same instances, in whatever
        // order.
        result.sort();
        return result;
    }

    /// Two instances of Pump linked out -> in.
    void populate(SystemView* view)
    {
        // Both instances are in the view before the link is made, since the link needs their "out"
        // and "in"; those IOs come from the Pump class built in init().
        auto* a = view->createInstanceFromClass(document(), _pump, false, {}, QString(), false, QString());
        a->setname("A");
        view->addInstance(a, nullptr);
        auto* b = view->createInstanceFromClass(document(), _pump, false, {}, QString(), false, QString());
        b->setname("B");
        view->addInstance(b, nullptr);
        QVERIFY(view->createLink(a, a->getOutput("out"), b, b->getInput("in")));
    }
    /// Adds views named @p names after "Main view", without undo steps.
    void addViews(const QStringList& names)
    {
        // Index -1 appends: addViews({"B", "C"}) puts B at 1 and C at 2, behind "Main view".
        for (const QString& name : names)
            document()->addMainSystemView(document()->createMainSystemView(name), -1);
    }

    // Handed to the document's library in init(). cleanup() clears the document and then just
    // resets this pointer, without deleting the class.
    TestClassType* _pump = nullptr;
};


void TestSystemViewCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewcommands"));
}


void TestSystemViewCommands::init()
{
    // Commands refer to views of the document they were made for, so they go before that document
    // is replaced.
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    _pump = new TestClassType(QStringLiteral("Pump"));
    _pump->addIO(IOType::INPUT, QStringLiteral("in"));
    _pump->addIO(IOType::OUTPUT, QStringLiteral("out"));
    document()->library()->addClass(_pump);
    // Comes after the setup, so that tests can compare changesCount() with absolute numbers.
    handler().resetChangesCount();
    QCOMPARE(names(), QStringList({"Main view"}));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}


void TestSystemViewCommands::cleanup()
{
    // Commands first, then the interaction contexts made for views, and the document that holds
    // those views last.
    stack().clear();
    SystemViewManager::instance().clearAll();
    handler().clearCurrentDocument();
    _pump = nullptr;
}


void TestSystemViewCommands::createdViewBecomesCurrentOnlyInADocumentWithoutViews()
{
    SystemView* main = views().at(0);
    // The stack owns the command; the pointer is kept to read its UUID while the command is still
    // on the stack.
    auto* first = new CreateSystemViewCommand();
    stack().push(first);
    stack().push(new CreateSystemViewCommand());
    // A name already in use gets a number: the second "System view" becomes "System view_1".
    QCOMPARE(names(), QStringList({"Main view", "System view", "System view_1"}));
    QCOMPARE(document()->currentSystemView(), main);
    QCOMPARE(handler().changesCount(), 2);

    // Undo removes the view, redo makes it again under the same UUID.
    const QString uuid = first->uuid();
    // After two undos and one redo just the first creation is applied again, so its view is the
    // one at index 1. It must keep its UUID, because other commands find the view by it.
    stack().undo();
    stack().undo();
    QCOMPARE(names(), QStringList({"Main view"}));
    QCOMPARE(document()->currentSystemView(), main);
    stack().redo();
    QCOMPARE(views().at(1)->uuid(), uuid);

    // In a document without main views, the new view is current; undoing it leaves no current view.
    stack().clear();
    // Unlike createEmptySystemDocument(), this gives a document without main views: the creation
    // that follows brings the count to 1.
    handler().setdocument(new SystemDocument(false));
    handler().createSystemView();
    QCOMPARE(views().size(), 1);
    QCOMPARE(document()->currentSystemView(), views().at(0));
    stack().undo();
    QVERIFY(views().isEmpty());
    QCOMPARE(document()->currentSystemView(), nullptr);

    // Never pushed, so redo() has not run and there is no created view whose UUID undo() could
    // use.
    CreateSystemViewCommand neverDone;
    QTest::ignoreMessage(QtWarningMsg, "Can not delete systemview - UUID is empty");
    neverDone.undo();
}


void TestSystemViewCommands::duplicateKeepsInstancesAndLinksRightAfterTheSource()
{
    addViews({"Other"});
    SystemView* main = views().at(0);
    populate(main);

    const QString copyUuid = handler().duplicateSystemView(main);
    // The copy goes to index 1, directly behind its source, and moves "Other" to 2.
    QCOMPARE(names(), QStringList({"Main view", "Main view_1", "Other"}));
    SystemView* copy = views().at(1);
    QCOMPARE(copy->uuid(), copyUuid);
    QVERIFY(copyUuid != main->uuid());
    // The copied instances keep their UUIDs while the view gets a new one. An instance UUID is
    // thus unique within one view, not across the document, and a lookup needs the view as well.
    QCOMPARE(instanceUuids(copy), instanceUuids(main));
    QCOMPARE(copy->rootInstance()->linksAsReference().count(), 1);
    QCOMPARE(document()->currentSystemView(), main);

    handler().duplicateSystemView(copy);
    // The number goes on from the name's base: copying "Main view_1" gives "Main view_2", not
    // "Main view_1_1".
    QCOMPARE(names(), QStringList({"Main view", "Main view_1", "Main view_2", "Other"}));

    stack().undo();
    stack().undo();
    QCOMPARE(names(), QStringList({"Main view", "Other"}));
    // Two undos cancel the two duplications, and the views added by addViews() were not counted.
    QCOMPARE(handler().changesCount(), 0);
    stack().redo();
    QCOMPARE(views().at(1)->uuid(), copyUuid);
    QCOMPARE(instanceUuids(views().at(1)), instanceUuids(main));
}


void TestSystemViewCommands::deletedViewComesBackAtItsIndex()
{
    // The only main view is never deleted.
    handler().deleteSystemView(views().at(0));
    // The handler refuses without pushing anything, so there is no empty step to undo.
    QCOMPARE(stack().count(), 0);

    addViews({"Second", "Third"});
    SystemView* main = views().at(0);
    SystemView* second = views().at(1);
    // Filled so that the undo has instances and a link to restore, not just a name.
    populate(second);
    const QString uuid = second->uuid();
    const QStringList instances = instanceUuids(second);

    handler().deleteSystemView(second);
    QCOMPARE(names(), QStringList({"Main view", "Third"}));
    QCOMPARE(document()->currentSystemView(), main);
    // Deleting a view that is not current is a bare command without text. Deleting the current one
    // is a titled step, as the next test checks.
    QCOMPARE(stack().text(0), QString());

    stack().undo();
    QCOMPARE(names(), QStringList({"Main view", "Second", "Third"}));
    // Fetched again from the list, since second belongs to the view that was deleted.
    SystemView* restored = views().at(1);
    QCOMPARE(restored->uuid(), uuid);
    QCOMPARE(instanceUuids(restored), instances);
    QCOMPARE(restored->rootInstance()->linksAsReference().count(), 1);
    QCOMPARE(document()->currentSystemView(), main);
}


void TestSystemViewCommands::deletingTheCurrentViewSelectsAnotherOneFirst()
{
    addViews({"Second"});
    SystemView* main = views().at(0);
    populate(main);
    const QString uuid = main->uuid();
    // Creates the context up front, so that there is one whose end the spy can record. It may be
    // destroyed later through the event loop, which is why the check below waits.
    FullSystemViewInteractionContext* context = SystemViewManager::instance()._getOrCreateContextForSystemView(main);
    QSignalSpy contextDestroyed(context, &QObject::destroyed);

    handler().deleteSystemView(main);
    QCOMPARE(names(), QStringList({"Second"}));
    QCOMPARE(document()->currentSystemView(), views().at(0));
    // Selecting another view and deleting this one form a single entry, so one undo reverts both.
    QCOMPARE(stack().count(), 1);
    QCOMPARE(stack().text(0), QStringLiteral("Delete current system view"));
    // The deleted view's context goes with it.
    QTRY_COMPARE(contextDestroyed.count(), 1);

    // Undo goes backwards: the view must be back at index 0 before it can be made current again.
    stack().undo();
    QCOMPARE(names(), QStringList({"Main view", "Second"}));
    QCOMPARE(document()->currentSystemView(), views().at(0));
    QCOMPARE(views().at(0)->uuid(), uuid);
    QCOMPARE(views().at(0)->rootInstance()->linksAsReference().count(), 1);
    QCOMPARE(handler().changesCount(), 0);
}


void TestSystemViewCommands::selectionsMergeAndCountNoChange()
{
    addViews({"B", "C"});
    SystemView* a = views().at(0);
    SystemView* b = views().at(1);
    SystemView* c = views().at(2);

    SelectSystemViewCommand current(a);
    // Selecting the view that is already current is recognised in the constructor.
    QVERIFY(current.isObsolete());
    // QUndoStack tries to merge two neighbouring commands just when their ids are equal and not
    // -1, so selections need a fixed id of their own.
    QCOMPARE(current.id(), 1000);

    handler().selectSystemView(b);
    handler().selectSystemView(c);
    // a to b and b to c merge into a to c, so the undo below goes straight to a and skips b.
    QCOMPARE(stack().count(), 1);
    QCOMPARE(document()->currentSystemView(), c);
    // Which view is current does not count as a change of the document.
    QCOMPARE(handler().changesCount(), 0);
    stack().undo();
    QCOMPARE(document()->currentSystemView(), a);

    stack().clear();
    handler().selectSystemView(b);
    handler().selectSystemView(a);
    QCOMPARE(document()->currentSystemView(), a);
    // a to b and b to a merge into a to a, which changes nothing, so the merged command leaves the
    // stack.
    QCOMPARE(stack().count(), 0);

    // A selection never merges with another kind of command.
    auto* selection = new SelectSystemViewCommand(b);
    CreateSystemViewCommand creation;
    // Called directly, because the stack would not offer a command with another id. selection was
    // never pushed, so the test deletes it itself.
    QVERIFY(!selection->mergeWith(&creation));
    delete selection;
}


void TestSystemViewCommands::renaming()
{
    addViews({"Second"});
    SystemView* second = views().at(1);
    handler().updateSystemViewName(second, "Second");
    // The name is unchanged, so no step is made.
    QCOMPARE(stack().count(), 0);

    handler().updateSystemViewName(second, "Main view");
    // "Main view" is taken by the first view, so the requested name is stored with a number.
    QCOMPARE(second->name(), QStringLiteral("Main view_1"));
    QVERIFY(handler().isMainSystemViewNameAlreadyUsed("Main view_1"));
    QVERIFY(!handler().isMainSystemViewNameAlreadyUsed("Second"));
    // An empty name is reported as not used.
    QVERIFY(!handler().isMainSystemViewNameAlreadyUsed(QString()));
    stack().undo();
    QCOMPARE(second->name(), QStringLiteral("Second"));
    QCOMPARE(handler().currentSystemViewName(), QStringLiteral("Main view"));
}


void TestSystemViewCommands::commandsWarnWhenTheViewIsGone()
{
    addViews({"Second"});
    SystemView* second = views().at(1);
    const QString uuid = second->uuid();
    // Both commands are built while the view exists, and the view is then removed without a
    // command. redo() is called on them directly, so they stay with the test, which deletes them.
    auto* rename = new UpdateSystemViewNameCommand(second, "Renamed");
    auto* deletion = new DeleteSystemViewCommand(second, 1);
    document()->deleteMainSystemView(second);

    const QRegularExpression gone(QStringLiteral("SystemView \"%1\" does not exist").arg(uuid));
    // One ignoreMessage() covers one message, hence the second call before the second redo().
    QTest::ignoreMessage(QtWarningMsg, gone);
    rename->redo();
    QTest::ignoreMessage(QtWarningMsg, gone);
    deletion->redo();
    delete rename;
    delete deletion;
    QCOMPARE(names(), QStringList({"Main view"}));
}

void TestSystemViewCommands::leavingTheCurrentViewDisconnects()
{
    NetworkConfiguration& network = NetworkConfiguration::instance();
    // Uses the loopback device and a port chosen at run time, so the test does not depend on a
    // real network or a fixed port.
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentPort(orvtest::freeUdpPort());
    addViews({"Second"});
    SystemView* main = views().at(0);
    SystemView* second = views().at(1);

    // Switching views.
    QCOMPARE(network.connectToOrvalink(), ORV_SUCCESS);
    handler().selectSystemView(second);
    QVERIFY(!network.isConnected());
    QCOMPARE(document()->currentSystemView(), second);

    // Deleting a view that is not current keeps the connection.
    QCOMPARE(network.connectToOrvalink(), ORV_SUCCESS);
    // Pushed directly. second has been current since the switch above, so main can go without
    // touching the connection, and second moves to index 0.
    stack().push(new DeleteSystemViewCommand(main, 0));
    QVERIFY(network.isConnected());

    // Releasing the current view.
    stack().push(new CreateSystemViewCommand());
    stack().push(new DeleteSystemViewCommand(second, 0));
    QVERIFY(!network.isConnected());
    QCOMPARE(names(), QStringList({"System view"}));
    QCOMPARE(document()->currentSystemView(), views().at(0));
    network.disconnectFromOrvalink();
}

QTEST_MAIN(TestSystemViewCommands)
#include "tst_systemviewcommands.moc"
