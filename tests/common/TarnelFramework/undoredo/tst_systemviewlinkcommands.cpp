// The command bases of system views (finding the view again, the pattern
// view's update notification) and the link commands: creation, deletion and
// creation of pasted links, found again by key or by their ends.
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/link_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/systemviewinstanceundocommand.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/systemviewtestinstances.h"

namespace {

QRegularExpression s_linkCommandsWarning(const QString& pattern)
{
    return QRegularExpression(pattern);
}

/// A property command as the instance property commands are built: old and new name, one apply step.
class RenameForTestCommand : public BaseUpdateInstanceUndoCommand
{
public:
    // Stores both names when the command is built. The old one can not be read later, because the
    // instance may have been changed or remade by then.
    RenameForTestCommand(SystemViewBaseInstance* instance, QString name)
        : BaseUpdateInstanceUndoCommand(instance)
        , _previousName(instance->name())
        , _nextName(std::move(name))
    {
    }

protected:
    // The base class finds the instance and passes it in for both directions, so this class keeps
    // no instance pointer that could go stale.
    void _performAction(SystemViewBaseInstance* instance, bool isUndo) override
    {
        instance->setname(isUndo ? _previousName : _nextName);
    }

private:
    QString _previousName;
    QString _nextName;
};

} // namespace

// Builds small views of Pump instances, runs link commands on them and compares the view's links
// afterwards. Undoing a deletion or redoing a creation makes a new link object, so a pointer or
// key taken earlier may no longer fit; the commands then have to recognise the link by its two
// ends. Tests remove instances, links or the whole document behind a command's back to check that
// it warns and leaves other links alone.
class TestSystemViewLinkCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void instanceCommandFindsItsInstanceByUuid();
    void patternViewIsNotifiedOncePerStep();
    void commandOfAReplacedDocumentChangesNothing();
    void createUndoRedoFindsTheLinkAgain();
    void deleteLinkAndItsUndo();
    void redoAfterAnEndWasDeleted();
    void undoAfterTheLinkWentByOtherMeans();
    void staleKeyNamingAnotherLinkIsIgnored();
    void pastedLinksUndoExactlyWhatTheyCreated();
    void emptyPasteIsObsolete();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }

    // Adds the instance without an undo step, so changesCount() reflects just the commands a test
    // pushes.
    SystemViewClassInstance* make(SystemView* view, const QString& name, SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        view->addInstance(instance, parent);
        return instance;
    }
    static SystemViewBaseIO* in(SystemViewBaseInstance* instance) { return instance->getInput(QStringLiteral("in")); }
    static SystemViewBaseIO* out(SystemViewBaseInstance* instance) { return instance->getOutput(QStringLiteral("out")); }
    // Gives null for an instance whose class has no "flow", which one test uses after changing the
    // class to _valve.
    static SystemViewBaseIO* flow(SystemViewBaseInstance* instance)
    {
        return instance->getOutput(QStringLiteral("flow"));
    }

    // Neither class is put in a document library, so cleanup() deletes both itself.
    TestClassType* _type = nullptr;
    TestClassType* _valve = nullptr; // in and out, no flow
    SystemView* _view = nullptr;
};


void TestSystemViewLinkCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewlinkcommands"));
}


void TestSystemViewLinkCommands::init()
{
    stack().clear();
    _type = new TestClassType(QStringLiteral("Pump"));
    _type->addIO(IOType::INPUT, QStringLiteral("in"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    // Just Pump has this third IO. It lets a test take an IO away from an instance by changing its
    // class, and gives a second output to link from.
    _type->addIO(IOType::OUTPUT, QStringLiteral("flow"));
    _valve = new TestClassType(QStringLiteral("Valve"));
    _valve->addIO(IOType::INPUT, QStringLiteral("in"));
    _valve->addIO(IOType::OUTPUT, QStringLiteral("out"));
    handler().setdocument(handler().createEmptySystemDocument());
    handler().resetChangesCount();
    // Read again for each test, because the view belongs to the document just set.
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
    // Every warning a test does not expect is a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}


void TestSystemViewLinkCommands::cleanup()
{
    // The order matters: commands refer to the document's contents, and its instances were built
    // with _type, so the classes are deleted after both are gone.
    stack().clear();
    handler().clearCurrentDocument();
    delete _type;
    _type = nullptr;
    delete _valve;
    _valve = nullptr;
    _view = nullptr;
}


void TestSystemViewLinkCommands::instanceCommandFindsItsInstanceByUuid()
{
    SystemViewClassInstance* a = make(_view, "a");
    // Needed after the instance is deleted, for the expected warning and to build its successor.
    const QString uuid = a->uuid();
    stack().push(new RenameForTestCommand(a, QStringLiteral("renamed")));
    QCOMPARE(a->name(), QStringLiteral("renamed"));
    QVERIFY(_view->deleteInstance(a));

    // Anchored at both ends, so the warning must have exactly this text. It is announced before
    // the undo and again before the redo, since one call covers one message.
    const QRegularExpression missing(
        QStringLiteral("^Instance \"%1\" does not exist in SystemView \"%2\"$").arg(uuid, _view->uuid()));
    QTest::ignoreMessage(QtWarningMsg, missing);
    // The step does nothing but warn, yet the stack still moves. After the redo below the command
    // counts as done again, so it can be undone once more on the new instance.
    stack().undo();
    QTest::ignoreMessage(QtWarningMsg, missing);
    stack().redo();

    // Made again with the same UUID (as a deletion's undo does): the command applies to it.
    auto* again = new SystemViewClassInstance(uuid, _type);
    again->setname(QStringLiteral("again"));
    _view->addInstance(again);
    stack().undo();
    // The stored old name is applied, and "again" is overwritten.
    QCOMPARE(again->name(), QStringLiteral("a"));
    // Steps that found no instance are counted too: push, undo, redo, undo give +1 -1 +1 -1.
    QCOMPARE(handler().changesCount(), 0);
}


void TestSystemViewLinkCommands::patternViewIsNotifiedOncePerStep()
{
    SystemView* pattern = handler().document()->createPatternSystemView(_type);
    // Instances of a pattern view are placed in its default parent group, not at the top level as
    // in the main view.
    SystemViewClassInstance* p1 = make(pattern, "p1", pattern->defaultParentGroupInstance());
    SystemViewClassInstance* p2 = make(pattern, "p2", pattern->defaultParentGroupInstance());
    SystemViewClassInstance* m1 = make(_view, "m1");
    SystemViewClassInstance* m2 = make(_view, "m2");
    // The spies start after the instances are added, so they record just what the commands cause.
    QSignalSpy patternUpdated(pattern, &SystemView::updated);
    QSignalSpy mainUpdated(_view, &SystemView::updated);

    stack().push(new CreateLinkCommand(pattern, p1, out(p1), p2, in(p2)));
    // One notification for each of push, undo and redo: the count goes 1, 2, 3.
    QCOMPARE(patternUpdated.count(), 1);
    QVERIFY(pattern->linkExists(p1, out(p1), p2, in(p2)));
    stack().undo();
    QCOMPARE(patternUpdated.count(), 2);
    stack().redo();
    QCOMPARE(patternUpdated.count(), 3);

    stack().push(new CreateLinkCommand(_view, m1, out(m1), m2, in(m2)));
    // getLink() runs after the push above, so the link already exists when the deletion command
    // records it.
    stack().push(new DeleteLinkCommand(_view, _view->getLink(m1, out(m1), m2, in(m2))));
    stack().undo();
    stack().undo();
    stack().redo();
    // The same kinds of steps on a main view send no such notification.
    QCOMPARE(mainUpdated.count(), 0);
    QCOMPARE(patternUpdated.count(), 3);
    // The pattern steps leave 1 (+1 -1 +1). Creating and deleting in the main view gives 3, two
    // undos 1, and the last redo 2.
    QCOMPARE(handler().changesCount(), 2);
}


void TestSystemViewLinkCommands::commandOfAReplacedDocumentChangesNothing()
{
    SystemViewClassInstance* a = make(_view, "a");
    SystemViewClassInstance* b = make(_view, "b");
    stack().push(new CreateLinkCommand(_view, a, out(a), b, in(b)));
    // Saved because the view goes with its document, while the command stays on the stack.
    const QString oldViewUuid = _view->uuid();

    handler().clearCurrentDocument();
    handler().setdocument(handler().createEmptySystemDocument());
    SystemView* newView = handler().document()->currentSystemView();
    SystemViewClassInstance* c = make(newView, "c");
    SystemViewClassInstance* d = make(newView, "d");
    // Looks like the old link, with the same class and IO names, but lies in another view. It must
    // survive both steps.
    newView->createLink(c, out(c), d, in(d));

    // A main view is looked up once per step: no second warning from the notification.
    const QString missing = QStringLiteral("^SystemView \"%1\" does not exist$").arg(oldViewUuid);
    QTest::ignoreMessage(QtWarningMsg, s_linkCommandsWarning(missing));
    stack().undo();
    QTest::ignoreMessage(QtWarningMsg, s_linkCommandsWarning(missing));
    stack().redo();
    QCOMPARE(newView->links().size(), 1);
}


void TestSystemViewLinkCommands::createUndoRedoFindsTheLinkAgain()
{
    SystemViewClassInstance* a = make(_view, "a");
    SystemViewClassInstance* b = make(_view, "b");
    // Given from the input side: the view orients the link from the output.
    auto* command = new CreateLinkCommand(_view, b, in(b), a, out(a));
    // There is no link before the first redo, so there is no key yet.
    QVERIFY(command->key().isEmpty());
    stack().push(command);

    // A 64-bit value as 16 lower-case hex digits with leading zeros: 0x000000000000002a fits, 0x2a
    // does not.
    const QRegularExpression keyPattern(QStringLiteral("^0x[0-9a-f]{16}$"));
    SystemViewLink* link = _view->getLink(a, out(a), b, in(b));
    QVERIFY(link != nullptr);
    // The command was given b's input first, yet the source is a, the side with the output.
    QCOMPARE(link->source(), a);
    QCOMPARE(command->key(), link->key());
    QVERIFY(keyPattern.match(command->key()).hasMatch());

    stack().undo();
    QVERIFY(_view->links().isEmpty());
    // The link must also be taken off the IO, not just out of the view's list.
    QCOMPARE(in(b)->linksCount(), 0);

    stack().redo();
    link = _view->getLink(a, out(a), b, in(b));
    QVERIFY(link != nullptr);
    // Redo makes a new link that may have another key. Without taking that key over, the next undo
    // would look for the old one.
    QCOMPARE(command->key(), link->key());
    QVERIFY(keyPattern.match(command->key()).hasMatch());

    stack().undo();
    QVERIFY(_view->links().isEmpty());
    QCOMPARE(handler().changesCount(), 0);
}


void TestSystemViewLinkCommands::deleteLinkAndItsUndo()
{
    SystemViewClassInstance* a = make(_view, "a");
    SystemViewClassInstance* b = make(_view, "b");
    SystemViewClassInstance* group = make(_view, "group");
    SystemViewClassInstance* inner = make(_view, "inner", group);
    // Ends on the same input as the link below, so the deletion must pick the right one of two
    // links into b.
    SystemViewLink* plain = _view->createLink(a, out(a), b, in(b));
    // Through a group border: the link is cut into sub-links on implicit IOs.
    SystemViewLink* crossing = _view->createLink(inner, flow(inner), b, in(b));
    QVERIFY(plain && crossing);
    // The group gets one implicit output, where the link from inner leaves it.
    QCOMPARE(group->implicitOutputsAsReference().count(), 1);

    stack().push(new DeleteLinkCommand(_view, crossing));
    QCOMPARE(_view->links(), QList<SystemViewLink*>({plain}));
    // With the link gone nothing uses the implicit output, so it has to disappear too; the undo
    // brings both back.
    QCOMPARE(group->implicitOutputsAsReference().count(), 0);

    stack().undo();
    QCOMPARE(_view->links().size(), 2);
    QVERIFY(_view->linkExists(inner, flow(inner), b, in(b)));
    QCOMPARE(group->implicitOutputsAsReference().count(), 1);

    // The undo made a new link object: the redo finds it all the same.
    stack().redo();
    QCOMPARE(_view->links(), QList<SystemViewLink*>({plain}));
}


void TestSystemViewLinkCommands::redoAfterAnEndWasDeleted()
{
    SystemViewClassInstance* a = make(_view, "a");
    SystemViewClassInstance* b = make(_view, "b");
    const QString uuid = a->uuid();
    stack().push(new CreateLinkCommand(_view, a, out(a), b, in(b)));
    stack().undo();
    // Deleted while the creation is undone, so the redo finds one of its two ends missing.
    QVERIFY(_view->deleteInstance(a));

    QTest::ignoreMessage(QtWarningMsg,
                         s_linkCommandsWarning(QStringLiteral("^Failed to create link - instance \"%1\" does not exist$")
                                                   .arg(uuid)));
    stack().redo();
    QVERIFY(_view->links().isEmpty());
    // The failed redo created no link and left the key empty, so this undo stops at once instead
    // of searching the view.
    QTest::ignoreMessage(QtWarningMsg, "Can not delete link - key is empty");
    stack().undo();

    // An IO that is gone: the instance exists but no longer has it.
    SystemViewClassInstance* c = make(_view, "c");
    // flow(c) is valid here, since c is still a Pump. The command has to find the IO again by name
    // and direction on redo.
    stack().push(new CreateLinkCommand(_view, c, flow(c), b, in(b)));
    stack().undo();
    // Valve has no "flow", so the instance is still found but its IO is not.
    c->setclassObject(_valve);
    QVERIFY(flow(c) == nullptr);
    QTest::ignoreMessage(QtWarningMsg,
                         s_linkCommandsWarning(QStringLiteral("^Failed to create link - instance \"%1\" does not have an "
                                                              "IO named \"flow\" with type \"OUTPUT\"$")
                                                   .arg(c->uuid())));
    stack().redo();
    QVERIFY(_view->links().isEmpty());
}


void TestSystemViewLinkCommands::undoAfterTheLinkWentByOtherMeans()
{
    SystemViewClassInstance* a = make(_view, "a");
    SystemViewClassInstance* b = make(_view, "b");
    SystemViewClassInstance* c = make(_view, "c");
    stack().push(new CreateLinkCommand(_view, a, out(a), b, in(b)));
    // Removed without a command, so the stack still believes that its link exists.
    QVERIFY(_view->deleteLink(_view->getLink(a, out(a), b, in(b))));
    // Shares the output of a with the lost link. The undo must compare both ends, as a match on
    // the source alone would delete this one.
    SystemViewLink* other = _view->createLink(a, out(a), c, in(c));

    // The adjacent pieces form one pattern, filled with the UUIDs of a, b and the view; the
    // parentheses are escaped because the message contains them literally.
    QTest::ignoreMessage(QtWarningMsg,
                         s_linkCommandsWarning(QStringLiteral(R"(^Link \( "%1" , \( "OUTPUT" , "out" \)\) <=> \( "%2" )"
                                                              R"(, \( "INPUT" , "in" \) does not exists in SystemView "%3"$)")
                                                   .arg(a->uuid(), b->uuid(), _view->uuid())));
    stack().undo();
    QCOMPARE(_view->links(), QList<SystemViewLink*>({other}));
}


void TestSystemViewLinkCommands::staleKeyNamingAnotherLinkIsIgnored()
{
    SystemViewClassInstance* a = make(_view, "a");
    SystemViewClassInstance* b = make(_view, "b");
    SystemViewClassInstance* c = make(_view, "c");
    SystemViewLink* ab = _view->createLink(a, out(a), b, in(b));
    SystemViewLink* cb = _view->createLink(c, out(c), b, in(b));

    // As if ab's old object had been deleted and cb had taken its address.
    LinkCommandLinkInfo record(ab);
    QCOMPARE(record.firstInstanceUUID, a->uuid());
    QCOMPARE(record.secondIOSubType, SystemViewIOSubType::INPUT);
    record.key = cb->key();
    // The key now leads to cb, whose source is c and not a. The function must reject that match
    // and find ab by its ends; trusting the key alone would delete cb.
    s_link_commands_deleteLink(record, _view);
    QCOMPARE(_view->links(), QList<SystemViewLink*>({cb}));

    QTest::ignoreMessage(QtWarningMsg, s_linkCommandsWarning(QStringLiteral(R"(\)\) => \(.*\) does not exists in SystemView)")));
    // ab is gone and the key still names cb, so neither the key nor the ends lead to a fitting
    // link. It warns and deletes nothing.
    s_link_commands_deleteLink(record, _view);
    QCOMPARE(_view->links(), QList<SystemViewLink*>({cb}));
}


void TestSystemViewLinkCommands::pastedLinksUndoExactlyWhatTheyCreated()
{
    SystemViewClassInstance* a = make(_view, "a");
    SystemViewClassInstance* b = make(_view, "b");
    SystemViewClassInstance* c = make(_view, "c");
    SystemViewLink* ab = _view->createLink(a, out(a), b, in(b));
    SystemViewLink* ac = _view->createLink(a, flow(a), c, in(c));
    // Exported while the links exist; they are then deleted so that the paste can create them
    // anew.
    const QJsonObject abJson = ab->exportToJsonObject();
    const QJsonObject acJson = ac->exportToJsonObject();
    QVERIFY(_view->deleteLink(ab));
    QVERIFY(_view->deleteLink(ac));
    // Not part of the paste and also ending at b's input. It is there to show that the undo takes
    // back just the pasted links.
    SystemViewLink* kept = _view->createLink(c, out(c), b, in(b));

    QJsonObject missingIO = abJson;
    // toObject() returns a copy, so the changed object has to be inserted into missingIO again to
    // take effect.
    QJsonObject sourceIO = missingIO.value(SystemViewBaseLink::JSON_KEY_SOURCE_IO).toObject();
    sourceIO.insert(SystemViewBaseLink::JSON_KEY_IO_NAME, QStringLiteral("nowhere"));
    missingIO.insert(SystemViewBaseLink::JSON_KEY_SOURCE_IO, sourceIO);

    // Two entries are usable, one names an IO that does not exist and one is a number, not an
    // object. The two announced warnings belong to the missing IO; the number is passed over
    // silently, otherwise failOnWarning() would end the test in failure.
    auto* command = new CreateLinksFromJsonCommand(_view, QJsonArray{abJson, missingIO, QJsonValue(3), acJson});
    QTest::ignoreMessage(QtWarningMsg, "Failed to create link - SystemView::createLinkFromJson has failed");
    QTest::ignoreMessage(QtWarningMsg, s_linkCommandsWarning(QStringLiteral("nowhere")));
    stack().push(command);
    // kept plus the two pasted links: a failed entry does not stop the ones after it.
    QCOMPARE(_view->links().size(), 3);
    QVERIFY(_view->linkExists(a, out(a), b, in(b)));
    QVERIFY(_view->linkExists(a, flow(a), c, in(c)));
    QCOMPARE(command->createdLinks().size(), 2);

    stack().undo();
    QCOMPARE(_view->links(), QList<SystemViewLink*>({kept}));
    // Emptied so that a redo collects its new links from scratch and does not add to links already
    // deleted.
    QVERIFY(command->createdLinks().isEmpty());

    // The redo goes through the whole array again, including the bad entry, and the earlier
    // announcements are used up.
    QTest::ignoreMessage(QtWarningMsg, "Failed to create link - SystemView::createLinkFromJson has failed");
    QTest::ignoreMessage(QtWarningMsg, s_linkCommandsWarning(QStringLiteral("nowhere")));
    stack().redo();
    QCOMPARE(_view->links().size(), 3);
}


void TestSystemViewLinkCommands::emptyPasteIsObsolete()
{
    stack().push(new CreateLinksFromJsonCommand(_view, QJsonArray()));
    // With no entries the command can not do anything, so the stack does not keep it.
    QCOMPARE(stack().count(), 0);
    QCOMPARE(handler().changesCount(), 0);

    // A paste whose every link failed leaves nothing for its undo.
    SystemViewClassInstance* a = make(_view, "a");
    // "gone" is not the UUID of an instance in the view, so creating this link must fail.
    QJsonObject dangling{{SystemViewBaseLink::JSON_KEY_SOURCE, a->uuid()},
                         {SystemViewBaseLink::JSON_KEY_DESTINATION, QStringLiteral("gone")}};
    QTest::ignoreMessage(QtWarningMsg, "Failed to create link - SystemView::createLinkFromJson has failed");
    QTest::ignoreMessage(QtWarningMsg, s_linkCommandsWarning(QStringLiteral("gone")));
    // The array is not empty, so unlike the first command this one stays on the stack even though
    // it created nothing. That is why the undo below runs and warns about the empty list.
    stack().push(new CreateLinksFromJsonCommand(_view, QJsonArray{dangling}));
    QTest::ignoreMessage(QtWarningMsg, "Failed to delete link - _linksKeys is empty");
    stack().undo();
}

QTEST_MAIN(TestSystemViewLinkCommands)
#include "tst_systemviewlinkcommands.moc"
