// Commands that keep the inputs and outputs of class instances in step with
// an edit of their class, and the edits of agent IOs. A class edit is played
// by a small command on the test class type, pushed in the same macro as the
// instance commands, in the order the document handler uses.
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/classinstance_io_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/link_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/instanceeditfixture.h"
#include "classeditcommand.h"

namespace {

// Builds the JSON a running agent describes itself with. The inputs {"a", "cmd"} become two
// objects named a and cmd, both of type INTEGER. An empty list still produces its key, with an
// empty array.
QJsonObject s_classinstanceio_definition(const QStringList& inputs, const QStringList& outputs)
{
    QJsonArray inputArray;
    for (const QString& name : inputs)
        inputArray.append(QJsonObject{{"name", name}, {"type", "INTEGER"}});
    QJsonArray outputArray;
    for (const QString& name : outputs)
        outputArray.append(QJsonObject{{"name", name}, {"type", "INTEGER"}});
    return QJsonObject{{"inputs", inputArray}, {"outputs", outputArray}};
}

// Keeps the order of the list, so comparing the result checks the positions of the IOs as well as
// their names.
QStringList s_classinstanceio_names(const ZqCustomItemListModel<SystemViewIO>& list)
{
    QStringList names;
    for (const SystemViewIO* io : list)
        names.append(io->name());
    return names;
}

} // namespace

// Each test starts from the document, the class and the view prepared by init() and the fixture.
// The class then has the input "a" and the output "out", which the expected lists below build on.
class TestClassInstanceIOCommands : public QObject, private InstanceEditFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void attributesAndUnchangedNamesAreObsolete();
    void classInputAddedOverARunningAgentInput();
    void classOutputAddedAndUndoneRestoresGeometry();
    void classInputRemovedWhileTheAgentHasIt();
    void classOutputRenamedOverAnAgentOutput();
    void classIOMoved();
    void agentIOEdits();
    void agentIORemovedWithItsLinks();

private:
    // Gives the instance a running agent with these IOs. It does not add agent IOs to the
    // instance: tests that need them call addAgentIO() or push a command afterwards.
    void run(SystemViewClassInstance* instance, const QStringList& inputs, const QStringList& outputs)
    {
        instance->createRunningAgentInfo(_peer, _host, TarnelUtils::generateUUID(), instance->name(),
                                         s_classinstanceio_definition(inputs, outputs), false);
    }
    // Works directly on the instance and not through the undo stack, so the IO belongs to the
    // starting state and no undo() takes it away. Index -1 appends: adding x, flow and y gives
    // that order.
    static SystemViewIO* addAgentIO(SystemViewClassInstance* instance, IOType::Value type, const QString& name)
    {
        SystemViewIO* io = instance->createAgentIO(type, name, IOValueType::INTEGER);
        instance->addAgentIO(io, -1);
        return io;
    }
    /// Pushes the class gaining @p io at @p index, then @p instanceCommand, in one macro.
    void pushClassIOAdded(IO* io, qsizetype index, const std::function<void()>& instanceCommands);

    // Created in init() and deleted in cleanup(); the tests only lend them to run().
    Host* _host = nullptr;
    Peer* _peer = nullptr;
};


void TestClassInstanceIOCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_classinstanceiocommands"));
}


void TestClassInstanceIOCommands::init()
{
    // The document is opened before _type and _view are used below.
    openDocument();
    _type->addIO(IOType::INPUT, QStringLiteral("a"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    _host = new Host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    _peer = new Peer(_host, QStringLiteral("agent"));
    QVERIFY(_view != nullptr);
    // The pattern "." matches a warning of at least one character, so an unexpected warning fails
    // the test. Qt drops this setting at the end of each test function, which is why it is made
    // here and not in initTestCase(). A test that expects a warning announces it with
    // ignoreMessage().
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}


void TestClassInstanceIOCommands::cleanup()
{
    // The document goes first, because its instances may still hold agent info made with the peer
    // and the host. The peer follows before the host it was constructed with.
    closeDocument();
    delete _peer;
    delete _host;
}


// Expects an IO that is already in the class, as addIO() leaves it, and plays its insertion again
// as an undoable step. The callback pushes the instance commands while the macro is open, so a
// single undo() takes back both sides.
void TestClassInstanceIOCommands::pushClassIOAdded(IO* io, qsizetype index,
                                                   const std::function<void()>& instanceCommands)
{
    TestClassType* type = _type;
    // A reference to the list inside the class type, not a copy: the two lambdas below outlive
    // this function and must change the real list.
    QList<IO*>& list = (io->type() == IOType::INPUT) ? type->inputs : type->outputs;
    // push() runs redo at once and inserts the IO, so it has to be taken out first or it would be
    // listed twice.
    list.removeAll(io);
    stack().beginMacro("Add IO to class");
    // The class edit comes before the instance commands, so these find the IO in the class when
    // they run. Undo goes backwards: the instances are undone while the class still has the IO.
    stack().push(new ClassEditCommand([&list, io, index] { list.insert(index, io); }, [&list, io] { list.removeAll(io); }));
    instanceCommands();
    stack().endMacro();
}


// Two reasons make a command obsolete here: the IO is an attribute, which is neither input nor
// output, or the new name equals the current one.
void TestClassInstanceIOCommands::attributesAndUnchangedNamesAreObsolete()
{
    SystemViewClassInstance* a = make("a");
    IO* attribute = _type->addIO(IOType::ATTRIBUTE, QStringLiteral("gain"));
    IO* out = _type->outputs.first();
    SystemViewIO* agentIO = addAgentIO(a, IOType::INPUT, "extra");

    using Make = std::function<QUndoCommand*()>;
    // Factories and not ready-made commands, because the stack takes ownership of what is pushed.
    // They capture the locals by reference and must not outlive this function.
    const QList<std::pair<const char*, Make>> cases{
        {"agent IO added", [&] { return new ClassInstanceAgentIOAddedCommand(a, IOType::ATTRIBUTE, "gain", IOValueType::INTEGER, 0); }},
        {"class IO added", [&] { return new ClassInstanceClassIOAddedCommand(a, IOType::ATTRIBUTE, "gain", 0); }},
        {"class IO removed", [&] { return new ClassInstanceClassIORemovedCommand(a, attribute, 0); }},
        {"class IO moved", [&] { return new ClassInstanceIOMovedCommand(a, attribute, 0, 1); }},
        {"replace", [&] { return new ClassInstanceReplaceAgentIOWithClassIOCommand(a, IOType::ATTRIBUTE, "gain", 0); }},
        {"rename attribute", [&] { return new ClassInstanceUpdateIONameCommand(a, attribute, "gain2"); }},
        {"rename to the current name", [&] { return new ClassInstanceUpdateIONameCommand(a, out, "out"); }},
    };
    for (const auto& [name, makeCommand] : cases)
    {
        QUndoCommand* command = makeCommand();
        // Checked before the push, since the stack deletes an obsolete command instead of keeping
        // it and the pointer is then dangling.
        QVERIFY2(command->isObsolete(), name);
        stack().push(command);
        QVERIFY2(stack().count() == 0, name);
    }
    // The counterpart: giving an agent input a new name is a real change. The command is a
    // temporary that is not pushed, so the change count below stays at zero.
    QVERIFY(!ClassInstanceAgentIORenameCommand(a, agentIO, "x").isObsolete());
    QCOMPARE(handler().changesCount(), 0);
}


// The two instances take different paths: target already has an agent input "cmd" and must turn
// that object into the class input, while source has none and gets a new one.
void TestClassInstanceIOCommands::classInputAddedOverARunningAgentInput()
{
    SystemViewClassInstance* source = make("source");
    SystemViewClassInstance* target = make("target");
    run(target, {"a", "cmd"}, {});
    SystemViewIO* cmd = addAgentIO(target, IOType::INPUT, "cmd");
    // The link shows whether the object is kept: had the agent input been replaced by a new one,
    // its link would not have survived.
    _view->createLink(source, source->outputsAsReference().toList().first(), target, cmd);
    QVERIFY(cmd->isInRunningInstance());

    // addIO() leaves the list as a, cmd; pushClassIOAdded() takes cmd out and inserts it at 0,
    // giving cmd, a.
    IO* classCmd = _type->addIO(IOType::INPUT, QStringLiteral("cmd"));
    pushClassIOAdded(classCmd, 0, [&] {
        stack().push(new ClassInstanceClassIOAddedCommand(source, IOType::INPUT, "cmd", 0));
        stack().push(new ClassInstanceClassIOAddedCommand(target, IOType::INPUT, "cmd", 0));
    });
    QCOMPARE(target->inputsAsReference().toList().first(), cmd); // the same object, at the class index
    // io() points to the class IO once the input belongs to the class, and is null while it is an
    // agent input, as checked after the undo.
    QCOMPARE(cmd->io(), classCmd);
    QVERIFY(target->agentInputsAsReference().isEmpty());
    QCOMPARE(cmd->linksCount(), 1);
    QCOMPARE(s_classinstanceio_names(source->inputsAsReference()), QStringList({"cmd", "a"}));

    // On target the input goes back to the agent list with its link; on source, where the command
    // had created it, it disappears.
    stack().undo();
    QCOMPARE(target->agentInputsAsReference().toList(), QList<SystemViewIO*>{cmd});
    QCOMPARE(cmd->io(), nullptr);
    QCOMPARE(cmd->linksCount(), 1);
    QCOMPARE(s_classinstanceio_names(target->inputsAsReference()), QStringList({"a"}));
    QCOMPARE(s_classinstanceio_names(source->inputsAsReference()), QStringList({"a"}));

    stack().redo();
    QCOMPARE(target->inputsAsReference().toList().first(), cmd);
}


void TestClassInstanceIOCommands::classOutputAddedAndUndoneRestoresGeometry()
{
    SystemViewClassInstance* a = make("a");
    const QRectF before = a->geometry();
    IO* extra = _type->addIO(IOType::OUTPUT, QStringLiteral("extra"));
    // The class list is down to "out" when the edit runs, so index 1 places "extra" behind it.
    pushClassIOAdded(extra, 1, [&] { stack().push(new ClassInstanceClassIOAddedCommand(a, IOType::OUTPUT, "extra", 1)); });
    QCOMPARE(s_classinstanceio_names(a->outputsAsReference()), QStringList({"out", "extra"}));
    QVERIFY(a->agentOutputsAsReference().isEmpty());
    QVERIFY(a->height() > before.height()); // one more row

    stack().undo();
    QCOMPARE(s_classinstanceio_names(a->outputsAsReference()), QStringList({"out"}));
    // This instance had no agent output "extra" before, so the undo must remove the new output and
    // not turn it into an agent output.
    QVERIFY(a->agentOutputsAsReference().isEmpty());
    QCOMPARE(a->geometry(), before);
}


// The agent still offers "a" when the class drops it, so the instance keeps the same object and
// moves it to its agent inputs.
void TestClassInstanceIOCommands::classInputRemovedWhileTheAgentHasIt()
{
    SystemViewClassInstance* a = make("a");
    run(a, {"a"}, {});
    IO* classA = _type->inputs.first();
    SystemViewIO* io = a->getClassIO(IOType::INPUT, "a");

    stack().beginMacro("Remove IO from class");
    // For a removal the instance command comes before the class edit: it is given the class IO and
    // its index 0 while both are still valid. On undo the class edit runs first, so the IO is back
    // in the class when the instance takes it up again.
    stack().push(new ClassInstanceClassIORemovedCommand(a, classA, 0));
    QList<IO*>& inputs = _type->inputs;
    stack().push(new ClassEditCommand([&inputs, classA] { inputs.removeAll(classA); },
                                      [&inputs, classA] { inputs.insert(0, classA); }));
    stack().endMacro();
    QVERIFY(a->inputsAsReference().isEmpty());
    QCOMPARE(a->agentInputsAsReference().toList(), QList<SystemViewIO*>{io});

    stack().undo();
    QVERIFY(a->agentInputsAsReference().isEmpty());
    QCOMPARE(a->inputsAsReference().toList(), QList<SystemViewIO*>{io});
    QCOMPARE(io->io(), classA);
}


void TestClassInstanceIOCommands::classOutputRenamedOverAnAgentOutput()
{
    SystemViewClassInstance* a = make("a");
    // The agent has both names, so neither output may get lost in the rename: "flow" merges into
    // the class output and "out" lives on as an agent output.
    run(a, {}, {"out", "flow"});
    addAgentIO(a, IOType::OUTPUT, "x");
    addAgentIO(a, IOType::OUTPUT, "flow");
    addAgentIO(a, IOType::OUTPUT, "y");
    IO* out = _type->outputs.first();

    stack().beginMacro("Update IO name");
    // Runs while the class output is still called "out"; the class edit that follows changes the
    // name.
    stack().push(new ClassInstanceUpdateIONameCommand(a, out, "flow"));
    stack().push(new ClassEditCommand([out] { out->setname("flow"); }, [out] { out->setname("out"); }));
    stack().endMacro();
    QCOMPARE(s_classinstanceio_names(a->outputsAsReference()), QStringList({"flow"}));
    // From x, flow, y the agent output "flow" is taken out and "out" is appended, which leaves x,
    // y, out.
    QCOMPARE(s_classinstanceio_names(a->agentOutputsAsReference()), QStringList({"x", "y", "out"}));

    stack().undo();
    QCOMPARE(s_classinstanceio_names(a->outputsAsReference()), QStringList({"out"}));
    // The undo must return "flow" to its former place between x and y, not to the end.
    QCOMPARE(s_classinstanceio_names(a->agentOutputsAsReference()), QStringList({"x", "flow", "y"}));

    stack().redo();
    QCOMPARE(s_classinstanceio_names(a->agentOutputsAsReference()), QStringList({"x", "y", "out"}));
}


void TestClassInstanceIOCommands::classIOMoved()
{
    // Added before the instance is made, so that the instance starts with the inputs a, b.
    IO* b = _type->addIO(IOType::INPUT, QStringLiteral("b"));
    SystemViewClassInstance* a = make("a");
    QList<IO*>& inputs = _type->inputs;
    stack().beginMacro("Move IO in class");
    // Undo is the inverse move: 1 to 0 turns a, b into b, a, and 0 to 1 turns it back.
    stack().push(new ClassEditCommand([&inputs] { inputs.move(1, 0); }, [&inputs] { inputs.move(0, 1); }));
    stack().push(new ClassInstanceIOMovedCommand(a, b, 1, 0));
    stack().endMacro();
    QCOMPARE(s_classinstanceio_names(a->inputsAsReference()), QStringList({"b", "a"}));
    stack().undo();
    QCOMPARE(s_classinstanceio_names(a->inputsAsReference()), QStringList({"a", "b"}));
}


void TestClassInstanceIOCommands::agentIOEdits()
{
    SystemViewClassInstance* a = make("a");
    run(a, {"p"}, {});
    addAgentIO(a, IOType::INPUT, "first");

    // The running agent's value type wins over the one given.
    stack().push(new ClassInstanceAgentIOAddedCommand(a, IOType::INPUT, "p", IOValueType::STRING, 0));
    QCOMPARE(s_classinstanceio_names(a->agentInputsAsReference()), QStringList({"p", "first"}));
    SystemViewIO* p = a->getAgentIO(IOType::INPUT, "p");
    QCOMPARE(p->valueType(), IOValueType::INTEGER);
    QVERIFY(p->isInRunningInstance());

    // The new name differs from the agent's "p"; the object p stays the same, so it can be
    // followed through the undos.
    stack().push(new ClassInstanceAgentIORenameCommand(a, p, "q"));
    QCOMPARE(p->name(), QStringLiteral("q"));
    // The agent's type decides when the IO is added; an explicit change made later still takes
    // effect, although the agent reports INTEGER.
    stack().push(new ClassInstanceAgentIOChangeTypeCommand(a, p, IOValueType::DOUBLE));
    QCOMPARE(p->valueType(), IOValueType::DOUBLE);

    // The three undos take back the type, then the name, then the added input.
    stack().undo();
    QCOMPARE(p->valueType(), IOValueType::INTEGER);
    stack().undo();
    QCOMPARE(p->name(), QStringLiteral("p"));
    stack().undo();
    QCOMPARE(s_classinstanceio_names(a->agentInputsAsReference()), QStringList({"first"}));

    // Undoing a rename whose IO is gone warns and changes nothing.
    SystemViewIO* first = a->getAgentIO(IOType::INPUT, "first");
    stack().push(new ClassInstanceAgentIORenameCommand(a, first, "second"));
    // Changes the name behind the stack's back. The undo looks for an input called "second", finds
    // none and leaves "third" alone.
    first->setname("third");
    // Must precede the undo: it exempts this one warning from the failOnWarning() of init(), and
    // fails the test if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not have an input named second"));
    stack().undo();
    QCOMPARE(first->name(), QStringLiteral("third"));
}


void TestClassInstanceIOCommands::agentIORemovedWithItsLinks()
{
    SystemViewClassInstance* s1 = make("s1");
    SystemViewClassInstance* s2 = make("s2");
    SystemViewClassInstance* a = make("a");
    addAgentIO(a, IOType::INPUT, "p");
    SystemViewIO* q = addAgentIO(a, IOType::INPUT, "q");
    addAgentIO(a, IOType::INPUT, "r");
    SystemViewLink* l1 = _view->createLink(s1, s1->outputsAsReference().toList().first(), a, q);
    SystemViewLink* l2 = _view->createLink(s2, s2->outputsAsReference().toList().first(), a, q);

    stack().beginMacro("Remove Agent IO from instance");
    // The links go before the input they end at, the later one first. Undo therefore restores the
    // input first and then l1 and l2, in the order they were created.
    stack().push(new DeleteLinkCommand(_view, l2));
    stack().push(new DeleteLinkCommand(_view, l1));
    // The index is 1, between p and r, and is read while q is still in the list; the undo puts the
    // input back there.
    stack().push(new ClassInstanceAgentIORemovedCommand(a, q, a->getAgentIOIndex(q)));
    stack().endMacro();
    QCOMPARE(s_classinstanceio_names(a->agentInputsAsReference()), QStringList({"p", "r"}));
    QVERIFY(_view->links().isEmpty());

    stack().undo();
    QCOMPARE(s_classinstanceio_names(a->agentInputsAsReference()), QStringList({"p", "q", "r"}));
    // Looked up by name, so the test does not depend on the pointer q surviving the removal.
    SystemViewIO* restored = a->getAgentIO(IOType::INPUT, "q");
    QCOMPARE(restored->linksCount(), 2);
    QCOMPARE(_view->links().size(), 2);

    stack().redo();
    QCOMPARE(s_classinstanceio_names(a->agentInputsAsReference()), QStringList({"p", "r"}));
    QVERIFY(_view->links().isEmpty());
}

QTEST_MAIN(TestClassInstanceIOCommands)
#include "tst_classinstanceiocommands.moc"
