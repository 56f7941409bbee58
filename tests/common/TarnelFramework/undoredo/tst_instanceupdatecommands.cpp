// Commands that change one property of an instance: name, locked state, z,
// comment, colour, icon, agent flag and simulation duration.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_update_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/instanceeditfixture.h"

// Runs commands through the undo stack and reads the instance back after the steps. The document,
// _view, _type, make() and makeTool() are inherited from InstanceEditFixture; init() opens a
// document before a test and cleanup() closes it. Starting values are given with plain setters,
// which add no undo step, so the stack holds just the commands a test pushes.
class TestInstanceUpdateCommands : public QObject, private InstanceEditFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandsThatChangeNothingAreObsolete();
    void nameAlternatesWithUndoAndRedo();
    void lockAndZ();
    void explicitColourEqualToTheClassColour();
    void explicitColourToAnotherColour();
    void iconCommentDurationAndAgentFlag();
    void commandFindsTheInstanceAgainAndWarnsWhenItIsGone();

private:

};


void TestInstanceUpdateCommands::initTestCase()
{
    // A default-constructed QSettings derives its storage place from these two names, so they are
    // set before a document is opened.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_instanceupdatecommands"));
}


void TestInstanceUpdateCommands::init()
{
    openDocument();
    // The colour tests rely on this class colour: an instance without a colour of its own is
    // expected to show BLUE.
    _type->setcolor(SystemDocumentColor::BLUE);
    QVERIFY(_view != nullptr);
    // Qt forgets these patterns after each test function, so the call belongs in init() and not in
    // initTestCase(). The pattern matches any non-empty text; a test that expects a warning must
    // announce it with ignoreMessage().
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}


void TestInstanceUpdateCommands::cleanup()
{
    closeDocument();
}


void TestInstanceUpdateCommands::commandsThatChangeNothingAreObsolete()
{
    SystemViewClassInstance* a = make("a");
    // About 1e-13 away from the 3.0 used below: == tells the two apart, but a relative tolerance
    // such as the 1e-12 of qFuzzyCompare does not.
    a->setz(3.0000000000001);
    a->setcomment("note");
    a->setsimulationDuration(200);
    a->setcolor(SystemDocumentColor::PINK);
    // The two lock cases need different instances. Locking a changes nothing because a can not be
    // locked; unlocking this one changes nothing because it is already unlocked.
    SystemViewClassInstance* lockable = make("lockable");
    lockable->setcanBeLocked(true);
    SystemViewToolInstance* tool = makeTool();
    QVERIFY(!a->canBeLocked());

    using Make = std::function<QUndoCommand*()>;
    // Factories instead of ready commands: each command is built in its own round, and a check
    // that fails and returns early leaves no unused commands behind.
    const QList<std::pair<const char*, Make>> cases{
        {"same name", [&] { return new UpdateInstanceNameCommand(a, "a"); }},
        {"z within the fuzzy rule", [&] { return new UpdateInstanceZCommand(a, 3.0); }},
        {"lock an instance that can not be locked", [&] { return new UpdateInstanceLockedCommand(a, true); }},
        {"unlock an unlocked instance", [&] { return new UpdateInstanceLockedCommand(lockable, false); }},
        {"same comment", [&] { return new UpdateInstanceCommentCommand(a, "note"); }},
        {"same duration", [&] { return new UpdateInstanceSimulationDurationCommand(a, 200); }},
        {"same explicit colour", [&] { return new UpdateInstanceColorCommand(a, SystemDocumentColor::PINK); }},
        {"same agent flag", [&] { return new UpdateInstanceIsAgentCommand(a, false); }},
        {"comment of a tool", [&] { return new UpdateInstanceCommentCommand(tool, "note"); }},
        {"icon of a tool", [&] { return new UpdateInstanceIconCommand(tool, SystemDocumentIcon::ICON_CLASS); }},
        {"colour of a tool", [&] { return new UpdateInstanceColorCommand(tool, SystemDocumentColor::PINK); }},
        {"agent flag of a tool", [&] { return new UpdateInstanceIsAgentCommand(tool, true); }},
        {"duration of a tool", [&] { return new UpdateInstanceSimulationDurationCommand(tool, 100); }},
    };
    for (const auto& [name, makeCommand] : cases)
    {
        QUndoCommand* command = makeCommand();
        // Checked before the push, so the constructor itself must have compared the old and new
        // value. The command is not touched after the push, because the stack drops an obsolete
        // one.
        QVERIFY2(command->isObsolete(), name);
        stack().push(command);
        QVERIFY2(stack().count() == 0, name);
        QVERIFY2(handler().changesCount() == 0, name);
    }
    QCOMPARE(a->name(), QStringLiteral("a"));
    QCOMPARE(a->z(), 3.0000000000001);
}


void TestInstanceUpdateCommands::nameAlternatesWithUndoAndRedo()
{
    SystemViewClassInstance* a = make("a");
    stack().push(new UpdateInstanceNameCommand(a, "b"));
    QCOMPARE(a->name(), QStringLiteral("b"));
    // The second round shows that a step does not use up the stored names: after a redo, another
    // undo must still find "a".
    for (int round = 0; round < 2; ++round)
    {
        stack().undo();
        QCOMPARE(a->name(), QStringLiteral("a"));
        stack().redo();
        QCOMPARE(a->name(), QStringLiteral("b"));
    }
    // Push, undo, redo, undo, redo count as +1 -1 +1 -1 +1, which leaves 1.
    QCOMPARE(handler().changesCount(), 1);
}


void TestInstanceUpdateCommands::lockAndZ()
{
    SystemViewClassInstance* a = make("a");
    // Without this the lock command would be obsolete and locked() would stay false.
    a->setcanBeLocked(true);
    QSignalSpy locked(a, &SystemViewBaseInstance::lockedChanged);
    stack().push(new UpdateInstanceLockedCommand(a, true));
    QVERIFY(a->locked());
    stack().undo();
    QVERIFY(!a->locked());
    stack().redo();
    QVERIFY(a->locked());
    // One signal for each of push, undo and redo.
    QCOMPARE(locked.count(), 3);

    // The opposite direction: undo has to bring back the recorded state, here locked, and not
    // simply clear the lock.
    stack().push(new UpdateInstanceLockedCommand(a, false));
    QVERIFY(!a->locked());
    stack().undo();
    QVERIFY(a->locked());

    // Set before the spy is attached, so the spy counts just the command's steps, 1 to 4 and 4
    // back to 1.
    a->setz(1);
    QSignalSpy z(a, &SystemViewBaseInstance::zChanged);
    stack().push(new UpdateInstanceZCommand(a, 4));
    QCOMPARE(a->z(), 4.0);
    stack().undo();
    QCOMPARE(a->z(), 1.0);
    QCOMPARE(z.count(), 2);
}


void TestInstanceUpdateCommands::explicitColourEqualToTheClassColour()
{
    SystemViewClassInstance* a = make("a");
    QVERIFY(!a->colorIsExplicit());
    QCOMPARE(a->color(), SystemDocumentColor::BLUE);

    // The caller owns the returned command. The unique_ptr frees it if a check below returns
    // early, and release() hands it to the stack so that it is not deleted twice.
    std::unique_ptr<QUndoCommand> fromInstance(a->getUndoRedoCommandToSetColor(SystemDocumentColor::BLUE));
    QVERIFY(dynamic_cast<UpdateInstanceColorCommand*>(fromInstance.get()) != nullptr);
    // The colour shown is the same, but the instance goes from following its class to having its
    // own colour. Comparing color() alone would wrongly make this command obsolete.
    QVERIFY(!fromInstance->isObsolete());
    stack().push(fromInstance.release());
    QVERIFY(a->colorIsExplicit());
    QCOMPARE(a->color(), SystemDocumentColor::BLUE); // no visible change

    stack().undo();
    QVERIFY(!a->colorIsExplicit());
    // If undo had stored BLUE as the instance's own colour, this change of the class colour would
    // not show through.
    _type->setcolor(SystemDocumentColor::GREEN);
    QCOMPARE(a->color(), SystemDocumentColor::GREEN); // follows the class again
}


void TestInstanceUpdateCommands::explicitColourToAnotherColour()
{
    SystemViewClassInstance* a = make("a");
    // Makes the old colour explicit, so undo has to return to an explicit PINK and not to the
    // class colour.
    a->setcolor(SystemDocumentColor::PINK);
    stack().push(new UpdateInstanceColorCommand(a, SystemDocumentColor::ORANGE));
    QCOMPARE(a->color(), SystemDocumentColor::ORANGE);
    stack().undo();
    QCOMPARE(a->color(), SystemDocumentColor::PINK);
    QVERIFY(a->colorIsExplicit());
    stack().redo();
    QCOMPARE(a->color(), SystemDocumentColor::ORANGE);
}


void TestInstanceUpdateCommands::iconCommentDurationAndAgentFlag()
{
    SystemViewClassInstance* a = make("a");
    const SystemDocumentIcon::Value classIcon = a->icon();
    const int duration = a->simulationDuration();
    const auto otherIcon = static_cast<SystemDocumentIcon::Value>(3);
    // If both icons were equal, the icon command would change nothing and the comparisons below
    // would prove nothing.
    QVERIFY(classIcon != otherIcon);

    // The macro turns the three pushes into one stack entry, so the single undo() below reverts
    // icon, comment and duration together.
    stack().beginMacro("edit");
    stack().push(new UpdateInstanceIconCommand(a, otherIcon));
    stack().push(new UpdateInstanceCommentCommand(a, "hello"));
    stack().push(new UpdateInstanceSimulationDurationCommand(a, duration + 1500));
    stack().endMacro();
    QCOMPARE(a->icon(), otherIcon);
    QVERIFY(a->iconIsExplicit());
    QCOMPARE(a->comment(), QStringLiteral("hello"));
    QCOMPARE(a->simulationDuration(), duration + 1500);

    stack().undo();
    QCOMPARE(a->icon(), classIcon);
    QVERIFY(!a->iconIsExplicit());
    QCOMPARE(a->comment(), QString());
    QCOMPARE(a->simulationDuration(), duration);

    _type->setinstanceCanChangeIsAgent(true);
    // Pushed after an undo, so it replaces the undone macro; the undo and redo that follow concern
    // the agent flag alone.
    stack().push(new UpdateInstanceIsAgentCommand(a, true));
    QVERIFY(a->isAgent());
    stack().undo();
    QVERIFY(!a->isAgent());
    stack().redo();
    QVERIFY(a->isAgent());
}


void TestInstanceUpdateCommands::commandFindsTheInstanceAgainAndWarnsWhenItIsGone()
{
    SystemViewClassInstance* a = make("a");
    // Copied now, because a is not used again once the view has deleted it.
    const QString uuid = a->uuid();
    stack().push(new UpdateInstanceCommentCommand(a, "x"));
    // Deleted without a command, so the stack still holds a step for an instance the view no
    // longer has. Undo looks it up by UUID and must cope with finding nothing.
    _view->deleteInstance(a);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(uuid));
    stack().undo(); // nothing to change, only the warning

    // Same UUID, a different kind of instance: the class-instance command warns.
    auto* box = new TestInstance(uuid);
    // The lookup by UUID now succeeds, so the redo gets as far as the check of the instance's
    // kind.
    _view->addInstance(box, nullptr);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("is not a class instance - can not set comment"));
    stack().redo();
}

QTEST_MAIN(TestInstanceUpdateCommands)
#include "tst_instanceupdatecommands.moc"
