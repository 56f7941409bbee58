// Undoable editing of library classes that reaches their instances in every
// system view: deleting classes and packages, patterns, and the members of a
// class (inputs, outputs, attributes, services, replies, arguments).

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/classiocommands.h>
#include <TarnelFramework/undoredo/systemdocument/library/class/removeclassservicecommand.h>
#include <TarnelFramework/undoredo/systemdocument/library/packageorclasscommands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/classinstance_io_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/link_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_createdelete_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassio.h>
#include <StaticPlugins/OrvClass/orvclassmanager.h>

#include "tarneltestplugins.h"

// Qt Test runs the private slots below as tests, in the order they are declared. The tests share
// the handler and undo stack singletons but no state of their own, since init() and cleanup()
// empty both around each test. A typical test builds classes with makeClass(), sets instances into
// views with place(), edits through the handler, and then inspects the newest undo step with the
// lastStep helpers.
class TestClassEditing : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first init(), so the plugin loading comes before any test creates a
    // document or a class.
    void initTestCase() { TarnelTestPlugins::ensureLoaded(); }
    void init();
    void cleanup();

    void deletingAClassTakesItsInstancesEverywhere();
    void deletingAPackageGoesInsideOut();
    void refusedDeletionsPushNothing();
    void patternCommandsKeepAnExistingPattern();

    void unchangedIOEditsPushNothing();
    void attributesAreEditedInTheLibraryAlone();
    void duplicatedInputsFollowOnInstances();
    void deletingAnInputTakesItsLinks();
    void agentClassValueTypeResetsTheConstraint();
    void takenIONamesAreMadeFree();
    void agentClassDeletesAnIOWithItsDetailedType();

    void servicesOfAClassWithoutInstances();
    void servicesFollowOnInstances();
    void removedServiceComesBackWhole();
    void argumentsAndReplies();
    void takenServiceMemberNamesAreMadeFree();

private:
    // Both accessors return process-wide singletons, which is why a step or document left behind
    // would leak into the next test if init() did not reset them.
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }
    // Asks the handler on each call instead of caching the pointer, because init() replaces the
    // document for every test.
    SystemDocument* document() const { return handler().document(); }

    // Gives a class with one INTEGER input "in" and one INTEGER output "out", the names that
    // link() calls and the expected name lists rely on. The two IOs are added on the class itself
    // rather than through the handler. Tests that compare step counts take their starting count
    // after calling this, so whatever the setup does to the stack does not matter to them.
    Class* makeClass(const QString& name, const QString& packagePath = QString())
    {
        Class* systemClass = handler().createClass(QString(), name, packagePath, SystemDocumentColor::GREY,
                                                   SystemDocumentIcon::ICON_CLASS);
        Q_ASSERT(systemClass != nullptr);
        systemClass->createIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER, -1);
        systemClass->createIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER, -1);
        return systemClass;
    }
    // Creates the instance under the view's pattern root and finds it again through the uuid the
    // handler returns. The result is null when no instance has that uuid or when it is not a
    // SystemViewClassInstance. All instances land on the same point, and a name may be used again
    // in another view.
    SystemViewClassInstance* place(SystemView* view, Class* systemClass, const QString& name)
    {
        SystemViewBaseGroupInstance* parent = view->patternRootInstance();
        const QString uuid = handler().createInstanceFromClass(view, parent, QPointF(10, 10), false, systemClass,
                                                               SystemDocumentColor::GREY,
                                                               SystemDocumentIcon::ICON_CLASS, name, false);
        return qobject_cast<SystemViewClassInstance*>(view->getInstanceByUuid(uuid));
    }
    // Looks the two IOs up by name at call time: the output on the source instance, the input on
    // the target. Nothing is returned, so callers check the outcome through the link count of the
    // view.
    static void link(SystemViewClassInstance* from, const char* output, SystemViewClassInstance* to,
                     const char* input)
    {
        handler().createLink(from, from->getOutput(QString::fromLatin1(output)), to,
                             to->getInput(QString::fromLatin1(input)));
    }
    /// The commands of the last step, in the order they ran.
    static QList<const QUndoCommand*> lastStepCommands()
    {
        // A macro is a command whose children are its parts, so those are listed; a command pushed
        // on its own has no children and is listed itself. Only one level is opened, so a macro
        // nested in another would show up as a single entry. The pointers belong to the stack and
        // must not be kept past a clear() or a push that discards undone steps.
        QList<const QUndoCommand*> commands;
        // index() is the position of the next command to redo, so the step that ran last is at
        // index() - 1. At least one step must have been executed and not undone, otherwise there
        // is nothing at that position.
        const QUndoCommand* step = stack().command(stack().index() - 1);
        if (step->childCount() == 0)
            commands.append(step);
        for (int i = 0; i < step->childCount(); ++i)
            commands.append(step->child(i));
        return commands;
    }
    // Macros carry a text such as "Delete class", while the commands these tests see pushed
    // outside a macro have an empty one. Comparing the text therefore also tells the two forms
    // apart.
    static QString lastStepText() { return stack().text(stack().index() - 1); }
    // The names() overloads turn a member list into plain strings, so that one QCOMPARE checks
    // content and order together. This one reads the members of the library class.
    static QStringList names(const QList<IO*>& ios)
    {
        QStringList result;
        for (IO* io : ios)
            result.append(io->name());
        return result;
    }
    // Reads the IOs held by an instance in a view, to be compared with the list of its class.
    static QStringList names(const ZqCustomItemListModel<SystemViewIO>& ios)
    {
        QStringList result;
        for (SystemViewIO* io : ios.toList())
            result.append(io->name());
        return result;
    }
    static QStringList names(const QList<Service*>& services)
    {
        QStringList result;
        for (Service* service : services)
            result.append(service->name());
        return result;
    }
    // Takes the common base of services and replies, so the same helper lists the arguments of
    // either one.
    static QStringList names(const ServiceCommon* owner)
    {
        QStringList result;
        for (ServiceArgument* argument : owner->argumentsAsReference().toList())
            result.append(argument->name());
        return result;
    }
    static QStringList replyNames(Service* service)
    {
        QStringList result;
        for (Reply* reply : service->repliesAsReference().toList())
            result.append(reply->name());
        return result;
    }
    /// A short name per command of the last step.
    static QStringList lastStepKinds()
    {
        // Adding and removing an IO on an instance both become "instance io", so the direction has
        // to be read from the library command in the same list. Commands without a branch here,
        // such as the one that clears a detailed type, are reported as "other" and still count
        // towards the length and order.
        QStringList kinds;
        for (const QUndoCommand* command : lastStepCommands()) {
            if (dynamic_cast<const DeleteLinkCommand*>(command))
                kinds.append(QStringLiteral("link"));
            else if (dynamic_cast<const ClassInstanceClassIORemovedCommand*>(command))
                kinds.append(QStringLiteral("instance io"));
            else if (dynamic_cast<const ClassInstanceClassIOAddedCommand*>(command))
                kinds.append(QStringLiteral("instance io"));
            else if (dynamic_cast<const RemoveClassIOCommand*>(command))
                kinds.append(QStringLiteral("remove io"));
            else if (dynamic_cast<const DuplicateClassIOCommand*>(command))
                kinds.append(QStringLiteral("duplicate io"));
            else if (dynamic_cast<const UpdateClassIOValueTypeCommand*>(command))
                kinds.append(QStringLiteral("value type"));
            else
                kinds.append(QStringLiteral("other"));
        }
        return kinds;
    }
};

void TestClassEditing::init()
{
    // Emptying the stack along with replacing the document keeps a step from the previous test
    // from being undone against the new one.
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    // Comes after the new document is set, so creating it does not count as a change. Tests that
    // compare the count with zero reset it again once their own setup is done.
    handler().resetChangesCount();
    // The tests place their instances in the current view, so an empty document has to come with
    // one. If this check fails, Qt Test skips the test function.
    QVERIFY(document()->currentSystemView() != nullptr);
}

void TestClassEditing::cleanup()
{
    // Same order as in init(): the steps go before the document they were made for.
    stack().clear();
    handler().clearCurrentDocument();
}

// Deleting classes and packages -----------------------------------------------

void TestClassEditing::deletingAClassTakesItsInstancesEverywhere()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    Class* tank = makeClass(QStringLiteral("Tank"));
    SystemView* first = document()->currentSystemView();
    SystemView* second = document()->createMainSystemView(QStringLiteral("Second"));
    document()->addMainSystemView(second, -1);
    // The third view is the pattern of another class rather than a main view, so the deletion must
    // also search inside patterns to find the instances there.
    Class* frame = makeClass(QStringLiteral("Frame"));
    handler().createClassPattern(frame);
    SystemView* framePattern = frame->pattern();
    QVERIFY(framePattern != nullptr);

    QList<SystemView*> views{first, second, framePattern};
    // Each view gets a link in both directions: p.out to t.in and t.out to p.in. The deleted class
    // is thus once the source and once the target, and links at either end have to go.
    for (SystemView* view : views) {
        SystemViewClassInstance* p = place(view, pump, QStringLiteral("p"));
        SystemViewClassInstance* t = place(view, tank, QStringLiteral("t"));
        QVERIFY(p != nullptr && t != nullptr);
        link(p, "out", t, "in");
        link(t, "out", p, "in");
        QCOMPARE(view->links().size(), 2);
    }
    // Its own pattern goes with the class, and comes back with it.
    handler().createClassPattern(pump);
    // An instance inside the pattern of the class to be deleted. It shows whether the content of
    // the pattern survives the round trip, not just the pattern itself.
    Class* valve = makeClass(QStringLiteral("Valve"));
    QVERIFY(place(pump->pattern(), valve, QStringLiteral("inner")) != nullptr);
    // The class is looked up by uuid from here on, so the test does not depend on undo bringing
    // back the same object at the same address.
    const QString pumpUuid = pump->uuid();
    const int stepsBefore = stack().count();

    handler().deleteClass(pump);
    QCOMPARE(stack().count(), stepsBefore + 1);
    QCOMPARE(lastStepText(), QStringLiteral("Delete class"));
    QVERIFY(document()->libraryAsReference().getClassWithUUID(pumpUuid) == nullptr);
    // Both links touched a pump, so none is left, while the tank instance in each view must stay.
    for (SystemView* view : views) {
        QCOMPARE(view->links().size(), 0);
        QCOMPARE(view->getAllInstancesOfClass(tank).size(), 1);
    }
    const QList<const QUndoCommand*> commands = lastStepCommands();
    // The class goes last, after its instances. A macro undoes its children in reverse, so the
    // class is back before the instances that need it are restored.
    QVERIFY(dynamic_cast<const DeleteClassCommand*>(commands.last()) != nullptr);
    // Three deletions for the three views, one "p" in each. The "inner" instance in the pump's own
    // pattern has no command of its own here; it leaves together with the pattern.
    QCOMPARE(std::count_if(commands.cbegin(), commands.cend(),
                           [](const QUndoCommand* c) { return dynamic_cast<const DeleteInstanceCommand*>(c); }),
             3);

    stack().undo();
    Class* back = document()->libraryAsReference().getClassWithUUID(pumpUuid);
    QVERIFY(back != nullptr);
    for (SystemView* view : views) {
        QCOMPARE(view->getAllInstancesOfClass(back).size(), 1);
        QCOMPARE(view->links().size(), 2);
    }
    QCOMPARE(back->getInputs().size(), 1);
    QVERIFY(back->pattern() != nullptr);
    QCOMPARE(back->pattern()->getAllInstancesOfClass(valve).size(), 1);

    // Redo runs the stored commands against the restored class and instances, so they must find
    // their targets again after the undo.
    stack().redo();
    QVERIFY(document()->libraryAsReference().getClassWithUUID(pumpUuid) == nullptr);
    QCOMPARE(first->links().size(), 0);
}

void TestClassEditing::deletingAPackageGoesInsideOut()
{
    // The path argument places C directly in A and D one level deeper in A::B, giving a tree with
    // a class and a nested package side by side.
    Class* c = makeClass(QStringLiteral("C"), QStringLiteral("A"));
    Class* d = makeClass(QStringLiteral("D"), QStringLiteral("A::B"));
    Library& library = document()->libraryAsReference();
    Package* a = library.getPackageWithPath(QStringLiteral("A"));
    Package* b = library.getPackageWithPath(QStringLiteral("A::B"));
    QVERIFY(a != nullptr && b != nullptr);
    // C first, then B in A's children.
    QCOMPARE(a->packagesAndElementsAsReference().toList().first(), c);
    SystemView* view = document()->currentSystemView();
    place(view, c, QStringLiteral("c1"));
    place(view, d, QStringLiteral("d1"));
    place(view, d, QStringLiteral("d2"));
    // Noted before the deletion, because the checks after it and after the undo search by uuid and
    // no longer use the pointers a, b, c and d.
    const QString cUuid = c->uuid(), dUuid = d->uuid(), aUuid = a->uuid(), bUuid = b->uuid();

    handler().deletePackage(a);
    QCOMPARE(lastStepText(), QStringLiteral("Delete package"));
    // Reduces the step to a list of readable labels. With two classes and two packages in play, a
    // uuid that is not C's means D, and one that is not A's means B.
    QStringList order;
    for (const QUndoCommand* command : lastStepCommands()) {
        if (dynamic_cast<const DeleteInstanceCommand*>(command))
            order.append(QStringLiteral("instance"));
        else if (auto* deleteClass = dynamic_cast<const DeleteClassCommand*>(command))
            order.append(deleteClass->uuid() == cUuid ? QStringLiteral("C") : QStringLiteral("D"));
        else if (auto* deletePackage = dynamic_cast<const DeletePackageCommand*>(command))
            order.append(deletePackage->uuid() == aUuid ? QStringLiteral("A") : QStringLiteral("B"));
    }
    // Traced through the tree: c1 goes and then C, d1 and d2 go and then D, after which B is empty
    // and goes, and A last. Nothing is removed while it still holds something. Undo runs this
    // backwards, so A exists before B and C are put into it, and B before D.
    QCOMPARE(order, QStringList({"instance", "C", "instance", "instance", "D", "B", "A"}));
    QVERIFY(library.getPackageWithUUID(aUuid) == nullptr);
    QVERIFY(library.getClassWithUUID(dUuid) == nullptr);
    QVERIFY(view->getInstanceByUuid(QString()) == nullptr);

    stack().undo();
    QVERIFY(library.getPackageWithUUID(aUuid) != nullptr);
    // The qualified names show that packages and classes returned to their old parents, which
    // finding them by uuid alone would not prove.
    QCOMPARE(library.getPackageWithUUID(bUuid)->fullyQualifiedName(), QStringLiteral("A::B"));
    QCOMPARE(library.getClassWithUUID(cUuid)->fullyQualifiedName(), QStringLiteral("A::C"));
    QCOMPARE(library.getClassWithUUID(dUuid)->fullyQualifiedName(), QStringLiteral("A::B::D"));
    QCOMPARE(view->getAllInstancesOfClass(library.getClassWithUUID(dUuid)).size(), 2);
    QCOMPARE(view->getAllInstancesOfClass(library.getClassWithUUID(cUuid)).size(), 1);
}

void TestClassEditing::refusedDeletionsPushNothing()
{
    Class* c = makeClass(QStringLiteral("C"));
    // Set directly on the class and followed by a reset of the change counter, so the final
    // comparison with zero covers the refused calls and not the setup.
    c->setimmutable(true);
    handler().resetChangesCount();
    const int steps = stack().count();
    // Has to be announced before the call that logs it. Qt Test also fails the test if the message
    // never arrives, so this line checks that the refusal is reported.
    QTest::ignoreMessage(QtWarningMsg, "Can not delete class \"C\"");
    handler().deleteClass(c);
    QTest::ignoreMessage(QtWarningMsg, "Can not delete package \"\"");
    // The root package cannot be deleted; it appears with an empty name in the expected warning.
    handler().deletePackage(document()->libraryAsReference().rootPackage());
    // A class without a pattern: nothing to delete.
    c->setimmutable(false);
    // The class is mutable again at this point, so the missing pattern is what stops the deletion.
    // No warning is announced for this case.
    handler().deleteClassPattern(c);
    QCOMPARE(stack().count(), steps);
    QCOMPARE(handler().changesCount(), 0);
}

void TestClassEditing::patternCommandsKeepAnExistingPattern()
{
    Class* c = makeClass(QStringLiteral("C"));
    const int steps = stack().count();
    handler().createClassPattern(c);
    SystemView* pattern = c->pattern();
    QVERIFY(pattern != nullptr);
    QTest::ignoreMessage(QtWarningMsg, "Class \"C\" already has a pattern. Cannot create another one.");
    handler().createClassPattern(c);
    // Two calls but one more step: the second call is refused with the warning and pushes nothing.
    QCOMPARE(stack().count(), steps + 1);

    // The document keeps a pattern it is asked to delete: undo, redo, and the
    // deletion's undo find the class still holding it and leave it alone.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CAN NOT DELETE PATTERN"));
    // One warning is expected for the pair, and it comes from undoing the creation, which asks the
    // document to delete the pattern. The redo then meets a class that still has its pattern and
    // must not create a second one.
    stack().undo();
    stack().redo();
    // Compares pointers, so a new pattern put in place of the old one would fail here even if it
    // looked the same.
    QCOMPARE(c->pattern(), pattern);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CAN NOT DELETE PATTERN"));
    handler().deleteClassPattern(c);
    stack().undo();
    QCOMPARE(c->pattern(), pattern);
}

// Inputs, outputs and attributes ------------------------------------------------

void TestClassEditing::unchangedIOEditsPushNothing()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    place(document()->currentSystemView(), pump, QStringLiteral("p"));
    IO* in = pump->getIO(IOType::INPUT, QStringLiteral("in"));
    handler().resetChangesCount();
    const int steps = stack().count();
    // The new name equals the current one. This has to be recognised before names are made free,
    // since "in" would otherwise collide with itself and come out with a number added.
    handler().updateIOName(pump, in, QStringLiteral("in"));
    // INTEGER is the type makeClass() gave the input, so this is a change to the same value.
    handler().updateIOValueType(pump, in, IOValueType::INTEGER);
    QCOMPARE(stack().count(), steps);
    QCOMPARE(handler().changesCount(), 0);
}

void TestClassEditing::attributesAreEditedInTheLibraryAlone()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    SystemViewClassInstance* p = place(document()->currentSystemView(), pump, QStringLiteral("p"));
    const QStringList inputsBefore = names(p->inputsAsReference());

    handler().createIO(pump, IOType::ATTRIBUTE, QStringLiteral("gain"), IOValueType::DOUBLE, -1);
    IO* gain = pump->getIO(IOType::ATTRIBUTE, QStringLiteral("gain"));
    QVERIFY(gain != nullptr);
    handler().duplicateIO(pump, gain, QStringLiteral("offset"));
    handler().moveIO(pump, gain, 0, 1);
    // Looks back over the three edits, the move at i = 0, the duplicate at 1 and the creation at
    // 2. Each is a bare command without children or text although the class has an instance,
    // because attributes have no counterpart to update among the instance's inputs.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(stack().command(stack().index() - 1 - i)->childCount(), 0);
        QCOMPARE(stack().text(stack().index() - 1 - i), QString());
    }
    // The duplicate is inserted right after its source, giving gain, offset; moving index 0 to 1
    // then yields offset, gain.
    QCOMPARE(names(pump->getAttributes()), QStringList({"offset", "gain"}));
    QCOMPARE(names(p->inputsAsReference()), inputsBefore);

    // Renaming an attribute of a class with instances: a macro with the library command alone.
    handler().updateIOName(pump, gain, QStringLiteral("factor"));
    QCOMPARE(lastStepText(), QStringLiteral("Update IO name"));
    // One entry would also be the answer for a command without a macro; it is the text checked
    // just before that shows this one is wrapped.
    QCOMPARE(lastStepCommands().size(), 1);
    // The first undo takes back the rename and the second the move. The duplicate stays, so both
    // attributes are still there in their order before the move.
    stack().undo();
    stack().undo();
    QCOMPARE(names(pump->getAttributes()), QStringList({"gain", "offset"}));
}

void TestClassEditing::duplicatedInputsFollowOnInstances()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    pump->createIO(IOType::INPUT, QStringLiteral("level"), IOValueType::DOUBLE, -1);
    SystemView* second = document()->createMainSystemView(QStringLiteral("Second"));
    document()->addMainSystemView(second, -1);
    SystemViewClassInstance* p1 = place(document()->currentSystemView(), pump, QStringLiteral("p"));
    SystemViewClassInstance* p2 = place(second, pump, QStringLiteral("p"));

    handler().duplicateIO(pump, pump->getIO(IOType::INPUT, QStringLiteral("in")), QStringLiteral("in_copy"));
    QCOMPARE(lastStepText(), QStringLiteral("Duplicate IO"));
    // The library command runs first and then one command per instance, the opposite of a
    // deletion: the class must own the new input before instances can follow it.
    QCOMPARE(lastStepKinds(), QStringList({"duplicate io", "instance io", "instance io"}));
    // The first duplicate went into the middle of the list, at index 1. This one copies the last
    // input and so lands at the end, which covers both ways of inserting.
    handler().duplicateIO(pump, pump->getIO(IOType::INPUT, QStringLiteral("level")), QStringLiteral("level_copy"));
    const QStringList expected{"in", "in_copy", "level", "level_copy"};
    QCOMPARE(names(pump->getInputs()), expected);
    QCOMPARE(names(p1->inputsAsReference()), expected);
    QCOMPARE(names(p2->inputsAsReference()), expected);

    // Moving an input reorders the instances' copies the same way.
    handler().moveIO(pump, pump->getIO(IOType::INPUT, QStringLiteral("level_copy")), 3, 0);
    QCOMPARE(lastStepText(), QStringLiteral("Move IO in class"));
    QCOMPARE(names(p2->inputsAsReference()).first(), QStringLiteral("level_copy"));
    // Three undos for three steps, the move and the two duplicates, which leads back to the two
    // inputs the class had when it was placed.
    stack().undo();
    stack().undo();
    stack().undo();
    QCOMPARE(names(pump->getInputs()), QStringList({"in", "level"}));
    QCOMPARE(names(p1->inputsAsReference()), QStringList({"in", "level"}));
}

void TestClassEditing::deletingAnInputTakesItsLinks()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    pump->createIO(IOType::INPUT, QStringLiteral("level"), IOValueType::DOUBLE, -1);
    Class* tank = makeClass(QStringLiteral("Tank"));
    SystemView* second = document()->createMainSystemView(QStringLiteral("Second"));
    document()->addMainSystemView(second, -1);
    const QList<SystemView*> views{document()->currentSystemView(), second};
    // In each view three tanks feed the same input, so removing one input has to remove several
    // links.
    for (SystemView* view : views) {
        SystemViewClassInstance* p = place(view, pump, QStringLiteral("p"));
        for (const char* source : {"a", "b", "c"})
            link(place(view, tank, QString::fromLatin1(source)), "out", p, "in");
        QCOMPARE(view->links().size(), 3);
    }
    // The setup is left out of the count, so that it can be compared with zero after the undo:
    // undoing the deletion must also take back what it added.
    handler().resetChangesCount();

    handler().deleteIO(pump, pump->getIO(IOType::INPUT, QStringLiteral("in")));
    QCOMPARE(lastStepText(), QStringLiteral("Remove IO from class"));
    // View by view, the three links go before the instance's input they end at, and the input of
    // the class goes after both instances are done. Undone in reverse, each input exists again
    // before links are attached to it.
    QCOMPARE(lastStepKinds(), QStringList({"link", "link", "link", "instance io", "link", "link", "link",
                                           "instance io", "remove io"}));
    QCOMPARE(names(pump->getInputs()), QStringList({"level"}));
    for (SystemView* view : views)
        QCOMPARE(view->links().size(), 0);

    stack().undo();
    QCOMPARE(handler().changesCount(), 0);
    QCOMPARE(names(pump->getInputs()), QStringList({"in", "level"}));
    for (SystemView* view : views) {
        QCOMPARE(view->links().size(), 3);
        SystemViewClassInstance* p = view->getAllInstancesOfClass(pump).first();
        QCOMPARE(names(p->inputsAsReference()), QStringList({"in", "level"}));
        // Counting the links of the view is not enough; this asks for those attached to the
        // restored input, so links that came back without their end would be noticed.
        QCOMPARE(view->getLinksForInstanceIO(p->getClassIO(IOType::INPUT, QStringLiteral("in"))).size(), 3);
    }

    // Called inside a caller's macro that was not opened: every command is a step of its own.
    const int steps = stack().index();
    // "level" has no links, so the deletion consists of one command for each of the two instances
    // and one for the class, which makes the three steps expected below.
    handler().deleteIO(pump, pump->getIO(IOType::INPUT, QStringLiteral("level")), true);
    QCOMPARE(stack().index(), steps + 3);
}

void TestClassEditing::agentClassValueTypeResetsTheConstraint()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    IO* in = pump->getIO(IOType::INPUT, QStringLiteral("in"));
    // No instance is placed, so the second command in this macro comes from the class itself. Its
    // kind is left open; only the value type command is pinned, and it has to come first.
    handler().updateIOValueType(pump, in, IOValueType::DOUBLE);
    QCOMPARE(lastStepText(), QStringLiteral("Change IO value type"));
    const QStringList kinds = lastStepKinds();
    QCOMPARE(kinds.size(), 2);
    QCOMPARE(kinds.first(), QStringLiteral("value type"));
    QCOMPARE(in->valueType(), IOValueType::DOUBLE);
    stack().undo();
    QCOMPARE(pump->getIO(IOType::INPUT, QStringLiteral("in"))->valueType(), IOValueType::INTEGER);
}

void TestClassEditing::takenIONamesAreMadeFree()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    // Occupies the first numbered name, so a request for "in" has to go on to "in_2".
    pump->createIO(IOType::INPUT, QStringLiteral("in_1"), IOValueType::DOUBLE, -1);
    SystemViewClassInstance* p = place(document()->currentSystemView(), pump, QStringLiteral("p"));

    // A taken name and a name with a tab: the undo removes what was made, never "in".
    handler().createIO(pump, IOType::INPUT, QStringLiteral("in"), IOValueType::BOOL, 0);
    handler().createIO(pump, IOType::INPUT, QStringLiteral("ta\tb"), IOValueType::BOOL, -1);
    // "in" was taken and became "in_2" at index 0; the tab was dropped from "ta\tb", giving "tab"
    // at the end. The instance must receive the final names, not the requested ones.
    QCOMPARE(names(pump->getInputs()), QStringList({"in_2", "in", "in_1", "tab"}));
    QCOMPARE(names(p->inputsAsReference()), QStringList({"in_2", "in", "in_1", "tab"}));
    handler().createIOFromJson(pump, IOType::INPUT, QJsonObject{{"name", "in_1"}, {"type", "STRING"}});
    // Asking for "in_1" gives "in_3" and not "in_1_1": the number is replaced by the next free
    // one, with "in_1" and "in_2" both in use.
    QCOMPARE(names(pump->getInputs()).last(), QStringLiteral("in_3"));
    // Without a name in the JSON a default for the IO type is used, here "new_output".
    handler().createIOFromJson(pump, IOType::OUTPUT, QJsonObject{{"type", "STRING"}});
    QCOMPARE(names(pump->getOutputs()).last(), QStringLiteral("new_output"));
    // A rename onto a taken name takes the next free one.
    handler().updateIOName(pump, pump->getIO(IOType::INPUT, QStringLiteral("tab")), QStringLiteral("in"));
    // By now "in", "in_1", "in_2" and "in_3" all exist, so the renamed input ends up as "in_4".
    QVERIFY(pump->getIO(IOType::INPUT, QStringLiteral("in_4")) != nullptr);
    // Four creations and one rename make five steps. An undo that removed by requested name
    // instead of the name actually given would take away the original "in" or "in_1".
    for (int i = 0; i < 5; ++i)
        stack().undo();
    QCOMPARE(names(pump->getInputs()), QStringList({"in", "in_1"}));
    QCOMPARE(names(p->inputsAsReference()), QStringList({"in", "in_1"}));
}

void TestClassEditing::agentClassDeletesAnIOWithItsDetailedType()
{
    // Also confirms that classes made through the handler are of the OrvClass type here, which the
    // manager calls below need.
    auto* pump = qobject_cast<OrvClass*>(makeClass(QStringLiteral("Pump")));
    QVERIFY(pump != nullptr);
    pump->createIO(IOType::OUTPUT, QStringLiteral("pose"), IOValueType::DATA, -1);
    auto* pose = qobject_cast<OrvClassIO*>(pump->getIO(IOType::OUTPUT, QStringLiteral("pose")));
    SystemViewClassInstance* p = place(document()->currentSystemView(), pump, QStringLiteral("p"));
    OrvClassManager& manager = OrvClassManager::instance();
    manager.createAndRegisterDetailedType(pump, pose, DetailedTypeCategory::PROTOBUF, QStringLiteral("Pose"),
                                          QStringLiteral("message Pose {}"));
    DetailedType* detailedType = pose->detailedType();
    QVERIFY(detailedType != nullptr);

    // With a detailed type: one macro, the detailed type cleared before the IO goes.
    manager.deleteIO(pump, pose);
    QCOMPARE(lastStepText(), QStringLiteral("Delete IO"));
    // "other" is the command that clears the detailed type, followed by the single instance and
    // then the class. The handler's commands are direct children of the manager's macro, not
    // wrapped in a second one, or they would not be listed here one by one.
    QCOMPARE(lastStepKinds(), QStringList({"other", "instance io", "remove io"}));
    QVERIFY(pump->getIO(IOType::OUTPUT, QStringLiteral("pose")) == nullptr);
    stack().undo();
    pose = qobject_cast<OrvClassIO*>(pump->getIO(IOType::OUTPUT, QStringLiteral("pose")));
    QVERIFY(pose != nullptr);
    // A pointer comparison: the IO is fetched again after the undo, but the detailed type must be
    // the very object it had before, so it has to outlive the deletion.
    QCOMPARE(pose->detailedType(), detailedType);
    QVERIFY(p->getClassIO(IOType::OUTPUT, QStringLiteral("pose")) != nullptr);

    // Without: the handler's own step.
    manager.deleteIO(pump, qobject_cast<OrvClassIO*>(pump->getIO(IOType::INPUT, QStringLiteral("in"))));
    QCOMPARE(lastStepText(), QStringLiteral("Remove IO from class"));
}

// Services, replies and arguments ----------------------------------------------

void TestClassEditing::servicesOfAClassWithoutInstances()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    handler().createService(pump, QStringLiteral("start"), -1);
    QCOMPARE(lastStepText(), QStringLiteral("Add service to class"));
    // Creating a service opens a macro even when there is no instance to update, unlike the rename
    // and the deletion further down, which push a bare command without text.
    QCOMPARE(lastStepCommands().size(), 1);
    Service* start = pump->getService(QStringLiteral("start"));
    QVERIFY(start != nullptr);

    const int steps = stack().index();
    handler().updateServiceName(pump, start, QStringLiteral("start"));
    QCOMPARE(stack().index(), steps);
    handler().updateServiceName(pump, start, QStringLiteral("run"));
    QCOMPARE(stack().index(), steps + 1);
    QCOMPARE(stack().command(stack().index() - 1)->childCount(), 0);
    QCOMPARE(lastStepText(), QString());
    // Fetched under the new name, which also proves that the rename reached the class.
    handler().deleteService(pump, pump->getService(QStringLiteral("run")));
    QCOMPARE(stack().index(), steps + 2);
    QCOMPARE(stack().command(stack().index() - 1)->childCount(), 0);
    QCOMPARE(lastStepText(), QString());
    QVERIFY(pump->getServices().isEmpty());
}

void TestClassEditing::servicesFollowOnInstances()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    SystemView* second = document()->createMainSystemView(QStringLiteral("Second"));
    document()->addMainSystemView(second, -1);
    SystemViewClassInstance* p1 = place(document()->currentSystemView(), pump, QStringLiteral("p"));
    SystemViewClassInstance* p2 = place(second, pump, QStringLiteral("p"));

    handler().createService(pump, QStringLiteral("start"), -1);
    // One command for the class and one for the instance in each of the two views.
    QCOMPARE(lastStepCommands().size(), 3);
    QVERIFY(p1->getClassService(QStringLiteral("start")) != nullptr);
    QVERIFY(p2->getClassService(QStringLiteral("start")) != nullptr);

    handler().updateServiceName(pump, pump->getService(QStringLiteral("start")), QStringLiteral("run"));
    QCOMPARE(lastStepText(), QStringLiteral("Update service name"));
    QVERIFY(p2->getClassService(QStringLiteral("run")) != nullptr);
    // The instance must have given up the old name; finding the new one alone could also mean that
    // a second service was added.
    QVERIFY(p2->getSystemViewService(QStringLiteral("start")) == nullptr);

    handler().duplicateService(pump, pump->getService(QStringLiteral("run")), QStringLiteral("run_again"));
    QVERIFY(p1->getClassService(QStringLiteral("run_again")) != nullptr);

    handler().deleteService(pump, pump->getService(QStringLiteral("run")));
    QCOMPARE(lastStepText(), QStringLiteral("Remove service from class"));
    const QList<const QUndoCommand*> commands = lastStepCommands();
    QCOMPARE(commands.size(), 3);
    // The class loses the service after both instances have, so an undo restores it in the class
    // first.
    QVERIFY(dynamic_cast<const RemoveClassServiceCommand*>(commands.last()) != nullptr);
    QVERIFY(p1->getSystemViewService(QStringLiteral("run")) == nullptr);

    stack().undo();
    QVERIFY(p1->getClassService(QStringLiteral("run")) != nullptr);
    QVERIFY(p2->getClassService(QStringLiteral("run")) != nullptr);
    // With the deletion already undone, the three remaining steps are the duplicate, the rename
    // and the creation.
    for (int i = 0; i < 3; ++i)
        stack().undo();
    QVERIFY(pump->getServices().isEmpty());
    QCOMPARE(p1->servicesAsReference().toList().size(), 0);
}

void TestClassEditing::removedServiceComesBackWhole()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    // The service to be removed sits in the middle, so an undo that merely appended it would give
    // a, c, b and be caught.
    for (const char* name : {"a", "b", "c"})
        handler().createService(pump, QString::fromLatin1(name), -1);
    Service* b = pump->getService(QStringLiteral("b"));
    // An argument, a reply and an argument of that reply give the service content on two levels,
    // all of which the deletion has to remember.
    handler().createServiceArgument(pump, b, QStringLiteral("speed"), IOValueType::DOUBLE, -1);
    handler().createReply(pump, b, QStringLiteral("done"), -1);
    handler().createReplyArgument(pump, b, b->getReply(QStringLiteral("done")), QStringLiteral("ok"),
                                  IOValueType::BOOL, -1);

    handler().deleteService(pump, b);
    QCOMPARE(names(pump->getServices()), QStringList({"a", "c"}));
    stack().undo();
    QCOMPARE(names(pump->getServices()), QStringList({"a", "b", "c"}));
    // Fetched anew, because the pointer from before the deletion need not refer to the restored
    // service.
    b = pump->getService(QStringLiteral("b"));
    QCOMPARE(names(b), QStringList({"speed"}));
    QCOMPARE(b->getArgument(QStringLiteral("speed"))->valueType(), IOValueType::DOUBLE);
    QCOMPARE(replyNames(b), QStringList({"done"}));
    QCOMPARE(names(b->getReply(QStringLiteral("done"))), QStringList({"ok"}));

    // Moving a service changes the class's order.
    handler().moveService(pump, 0, 2);
    // Moving index 0 to 2 takes "a" to the end and shifts the other two forward.
    QCOMPARE(names(pump->getServices()), QStringList({"b", "c", "a"}));
    stack().undo();
    QCOMPARE(names(pump->getServices()), QStringList({"a", "b", "c"}));
}

void TestClassEditing::argumentsAndReplies()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    handler().createService(pump, QStringLiteral("start"), -1);
    Service* start = pump->getService(QStringLiteral("start"));
    handler().createServiceArgument(pump, start, QStringLiteral("speed"), IOValueType::DOUBLE, -1);
    handler().createServiceArgument(pump, start, QStringLiteral("mode"), IOValueType::STRING, -1);
    ServiceArgument* speed = start->getArgument(QStringLiteral("speed"));
    // Set as a property and not through the handler, so it makes the point that deleting an
    // argument must keep more than its name and type. The check after the undo looks for the plain
    // words and does not depend on the markup around them.
    speed->setProperty("description", QStringLiteral("<p>revolutions per minute</p>"));

    // Each edit is one command outside any macro.
    handler().deleteServiceArgument(pump, start, speed);
    QCOMPARE(stack().command(stack().index() - 1)->childCount(), 0);
    QCOMPARE(names(start), QStringList({"mode"}));
    stack().undo();
    speed = start->getArgument(QStringLiteral("speed"));
    // "speed" is first again, so the argument returned to its old index and was not appended
    // behind "mode".
    QCOMPARE(names(start), QStringList({"speed", "mode"}));
    QCOMPARE(speed->valueType(), IOValueType::DOUBLE);
    QVERIFY(speed->property("description").toString().contains(QStringLiteral("revolutions per minute")));

    handler().updateServiceArgumentValueType(pump, start, speed, IOValueType::INTEGER);
    QCOMPARE(speed->valueType(), IOValueType::INTEGER);
    const int steps = stack().index();
    // Neither call changes anything, and neither may leave a step; the single undo at the end of
    // this test relies on that.
    handler().updateServiceArgumentValueType(pump, start, speed, IOValueType::INTEGER);
    handler().updateServiceArgumentName(pump, start, speed, QStringLiteral("speed"));
    QCOMPARE(stack().index(), steps);

    // Reply arguments: duplicating the first puts the copy at index 1, the last appends it.
    handler().createReply(pump, start, QStringLiteral("done"), -1);
    Reply* done = start->getReply(QStringLiteral("done"));
    handler().createReplyArgument(pump, start, done, QStringLiteral("ok"), IOValueType::BOOL, -1);
    handler().createReplyArgument(pump, start, done, QStringLiteral("code"), IOValueType::INTEGER, -1);
    handler().duplicateReplyArgument(pump, start, done, done->getArgument(QStringLiteral("ok")),
                                     QStringLiteral("ok_copy"));
    handler().duplicateReplyArgument(pump, start, done, done->getArgument(QStringLiteral("code")),
                                     QStringLiteral("code_copy"));
    QCOMPARE(names(done), QStringList({"ok", "ok_copy", "code", "code_copy"}));
    QCOMPARE(done->getArgument(QStringLiteral("code_copy"))->valueType(), IOValueType::INTEGER);
    handler().moveReplyArgument(pump, start, done, 3, 0);
    handler().updateReplyArgumentName(pump, start, done, done->getArgument(QStringLiteral("ok")),
                                      QStringLiteral("fine"));
    // Moving index 3 to 0 put "code_copy" in front, and the rename to "fine" changed the name of
    // "ok" without moving it.
    QCOMPARE(names(done), QStringList({"code_copy", "fine", "ok_copy", "code"}));

    // A reply removed comes back with its arguments; renaming, duplicating, moving replies.
    handler().duplicateReply(pump, start, done, QStringLiteral("done_again"));
    handler().updateReplyName(pump, start, done, QStringLiteral("finished"));
    handler().moveReply(pump, start, 1, 0);
    // Duplicating gave done, done_again; the rename turned the first into "finished", and the move
    // from 1 to 0 brought the copy to the front.
    QCOMPARE(replyNames(start), QStringList({"done_again", "finished"}));
    handler().deleteReply(pump, start, start->getReply(QStringLiteral("finished")));
    QCOMPARE(replyNames(start), QStringList({"done_again"}));
    stack().undo();
    QCOMPARE(names(start->getReply(QStringLiteral("finished"))), QStringList({"code_copy", "fine", "ok_copy", "code"}));

    // Back to the service with its two arguments, then to the value type it had.
    while (start->getReply(QStringLiteral("finished")) || start->getReply(QStringLiteral("done")))
        stack().undo();
    QVERIFY(start->repliesAsReference().toList().isEmpty());
    QCOMPARE(names(start), QStringList({"speed", "mode"}));
    // The newest step left is the change from DOUBLE to INTEGER.
    stack().undo();
    QCOMPARE(start->getArgument(QStringLiteral("speed"))->valueType(), IOValueType::DOUBLE);
}

void TestClassEditing::takenServiceMemberNamesAreMadeFree()
{
    Class* pump = makeClass(QStringLiteral("Pump"));
    handler().createService(pump, QStringLiteral("start"), -1);
    handler().createService(pump, QStringLiteral("start"), -1);
    QCOMPARE(names(pump->getServices()), QStringList({"start", "start_1"}));
    Service* start = pump->getService(QStringLiteral("start"));
    handler().createReply(pump, start, QStringLiteral("new_reply"), -1);
    // The empty object supplies no name, so the default "new_reply" is tried; it is taken, and the
    // reply becomes "new_reply_1". The next call asks for the same name at index 0 and gets
    // "new_reply_2" there.
    handler().createReplyFromJson(pump, start, QJsonObject());
    handler().createReply(pump, start, QStringLiteral("new_reply"), 0);
    QCOMPARE(replyNames(start), QStringList({"new_reply_2", "new_reply", "new_reply_1"}));
    handler().createServiceArgument(pump, start, QStringLiteral("x"), IOValueType::INTEGER, -1);
    handler().createServiceArgument(pump, start, QStringLiteral("x"), IOValueType::STRING, 0);
    // The second "x" was asked for at index 0, so the numbered name stands before the original.
    QCOMPARE(names(start), QStringList({"x_1", "x"}));
    // Each undo takes away what its own step made, never the element that held the name.
    for (int i = 0; i < 4; ++i)
        stack().undo();
    QCOMPARE(replyNames(start), QStringList({"new_reply"}));
    QVERIFY(start->argumentsAsReference().toList().isEmpty());
    // These two take back "new_reply" and then the second service, "start_1", while the first
    // "start" keeps its place.
    stack().undo();
    stack().undo();
    QCOMPARE(names(pump->getServices()), QStringList({"start"}));
}

// Generates main() for the test class. The .moc file has to be included after the class
// definition, because a class with Q_OBJECT declared in a .cpp file has its generated code
// compiled as part of that file.
QTEST_MAIN(TestClassEditing)
#include "tst_classediting.moc"
