// Class instances: binding to the class, colour, name and agent flag; class and
// agent IOs, services and the simulated task; running and encountered agents;
// controllers and the minimum height; what groups read of class instances.

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>

#include "systemviewtestinstances.h"

namespace {

// Builds the JSON definition a running agent declares: two arrays of name and type pairs. One type
// serves both lists, so a single call cannot mix types. Empty lists still give the two keys, with
// empty arrays: s_definition({}, {"level"}, "DOUBLE") declares no input and one DOUBLE output.
QJsonObject s_definition(const QStringList& inputs, const QStringList& outputs, const QString& type = "INTEGER")
{
    QJsonArray inputArray;
    for (const QString& name : inputs)
        inputArray.append(QJsonObject{{"name", name}, {"type", type}});
    QJsonArray outputArray;
    for (const QString& name : outputs)
        outputArray.append(QJsonObject{{"name", name}, {"type", type}});
    return QJsonObject{{"inputs", inputArray}, {"outputs", outputArray}};
}

// Collects the names in row order, so comparing the result with a literal list checks the order of
// the rows as well as their content.
QStringList s_names(const ZqCustomItemListModel<SystemViewIO>& list)
{
    QStringList names;
    for (const SystemViewIO* io : list)
        names.append(io->name());
    return names;
}

// Keeps the message of each error and drops its other members, in the order the errors were
// reported. Tests that compare the result therefore also fix the order in which a reader reports
// problems.
QStringList s_messages(const QList<JsonDocumentError>& errors)
{
    QStringList messages;
    for (const JsonDocumentError& error : errors)
        messages.append(error.message);
    return messages;
}

// A log entry is a pair and its second half is the text. The first half is left out so that
// expected logs can be written as plain lists of strings.
QStringList s_logTexts(const SystemSimulationContext& context)
{
    QStringList texts;
    for (const auto& entry : context.log())
        texts.append(entry.second);
    return texts;
}

// Controller whose answers a test chooses through public fields. As constructed it defines the
// minimum height, offers no fallback input, accepts links on any IO but a null one, and counts
// turn-on requests instead of starting anything.
class TestController : public SystemViewClassInstanceController
{
    Q_OBJECT

public:
    using SystemViewClassInstanceController::SystemViewClassInstanceController;

    // Read on each call of definesMinimumHeight(). Tests that want the instance's own height rule
    // while a controller is attached set it to false before calling setcontroller().
    bool definesHeight = true;
    SystemViewIO* fallbackInput = nullptr;
    // Compared by address in acceptsLinksOn() and not dereferenced there, so a test can name one
    // IO to refuse while the others stay accepted.
    SystemViewBaseIO* refusedIO = nullptr;
    // Lets a test tell that the instance handed the start over to its controller, since turnOn()
    // has no other effect here.
    int turnOnCalls = 0;

    bool definesMinimumHeight() const override { return definesHeight; }
    // Answers for the single name "onDemand" and gives null for other names, so a lookup of some
    // unknown input still fails with this controller attached. The same object comes back at each
    // call; nothing is created here.
    SystemViewIO* fallbackMissingInput(const QString& name) override
    {
        return (name == QLatin1String("onDemand")) ? fallbackInput : nullptr;
    }
    bool acceptsLinksOn(SystemViewBaseIO* io) const override { return io != refusedIO; }
    void turnOn() override { ++turnOnCalls; }
    // Gives tests a way to move the controller's minimum height from outside, before or after it
    // is attached to an instance.
    void setHeight(double value) { setminimumHeight(value); }
};

} // namespace

// Qt Test runs each private slot as a test, in the order of declaration. A slot whose name ends in
// _data is not a test of its own: it fills the rows for the slot of the same name, which then runs
// once per row.
class TestSystemViewClassInstances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newInstance();
    void colour();
    void rebindingToAnotherClass();
    void destroyingTheClass_data();
    void destroyingTheClass();
    void agentFlag();

    void classIOs();
    void transformingIOs();
    void getIOAndFallback();
    void services();
    void instancesFollowTheirClass();

    void taskOfZeroDuration();
    void taskCarriedByDescendants();
    void triggersFollowedWhileTheyAreTheInstances();
    void durationIsClamped();

    void muteAndPresence();
    void runningRecordsAndGroups();
    void encounteredGroups();
    void turningOnAndOff();
    void keepOnlyThisEncounteredInfo();

    void minimumHeightAndLinkEnds();
    void controllerAttachment();
    void listsMadeOnFirstUse();
    void classMembersMadeWhenAskedFor();
    void ownChangesComeBeforeOtherReceivers();
    void countsFollowedBeforeOtherReceivers();

    void jsonSimulationTime_data();
    void jsonSimulationTime();
    void jsonClassColourAndData();
    void jsonAgentFlag();
    void jsonAgentEntries();
    void jsonAgentsRoundTrip();

    void serviceConflictModel();
    void conflictsPerAgent();
    void agentOnlyServiceIsShown();
    void immutableClassKeepsItsConflicts();
};


// Checks the values an instance has before anything is changed, first for a class whose instances
// have no triggers, then for one whose instances have them, then for a pattern root of that second
// class.
void TestSystemViewClassInstances::newInstance()
{
    TestClassType plain;
    // With this flag cleared on the class, both trigger getters give null. The second class below
    // keeps the default and its instance has both triggers.
    plain.setinstanceHasTriggers(false);
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &plain);
    QCOMPARE(instance.triggerIn(), nullptr);
    QCOMPARE(instance.triggerOut(), nullptr);
    QCOMPARE(instance.width(), 250.0);
    QCOMPARE(instance.height(), 100.0);
    QCOMPARE(instance.minimumWidth(), 110.0);
    QCOMPARE(instance.minimumHeight(), 100.0);
    QCOMPARE(instance.simulationDuration(), 5000);
    // The text is the same duration as the number above: 5000 ms shown as hours, minutes, seconds
    // and milliseconds.
    QCOMPARE(instance.simulationDurationStr(), QStringLiteral("00:00:05.000"));
    // Before any task: one context, the same at every read.
    const SystemSimulationContext context = instance.currentSimulationContext();
    QCOMPARE(context.uuid().size(), 36);
    // Two reads must give the same context. If each read built a new one, a caller could log into
    // or pass on a context that the next read no longer knows, and the two UUIDs would differ
    // here.
    QCOMPARE(instance.currentSimulationContext().uuid(), context.uuid());
    QCOMPARE(s_logTexts(instance.currentSimulationContext()), QStringList{"New context initialized"});
    QCOMPARE(instance.iosTopMargin(), 8.0);
    QCOMPARE(instance.contentTopMargin(), 62.0);
    QVERIFY(instance.canOpenPalette() && instance.canOpenLibrary() && instance.canOpenCodeGeneration());

    // Tabs and line breaks are dropped from a name, so "a\tb\nc" becomes "abc". Ordinary spaces
    // are kept, even leading, trailing and doubled ones, as the next name shows.
    instance.setname(QStringLiteral("a\tb\nc"));
    QCOMPARE(instance.name(), QStringLiteral("abc"));
    instance.setname(QStringLiteral("  tank  one "));
    QCOMPARE(instance.name(), QStringLiteral("  tank  one "));

    TestClassType withTriggers;
    // Built from the class alone, an instance has an empty UUID; none is generated for it.
    SystemViewClassInstance triggered(&withTriggers);
    QVERIFY(triggered.uuid().isEmpty());
    QVERIFY(triggered.triggerIn() != nullptr && triggered.triggerIn()->isInput());
    QVERIFY(triggered.triggerOut() != nullptr && !triggered.triggerOut()->isInput());
    // The triggers are reachable through getIO() too. They are found by subtype, so the name
    // passed is empty.
    QCOMPARE(triggered.getIO(SystemViewIOSubType::TRIGGER_IN, QString(), false), triggered.triggerIn());
    QCOMPARE(triggered.getIO(SystemViewIOSubType::TRIGGER_OUT, QString(), false), triggered.triggerOut());

    // A pattern root starts taller than a plain instance, 125 instead of 100, and does not open
    // the palette. Being the root does not make it a pattern instance.
    SystemViewClassPatternRootInstance root(TarnelUtils::generateUUID(), &withTriggers);
    QVERIFY(root.isPatternRoot());
    QVERIFY(!root.isPatternInstance());
    QCOMPARE(root.height(), 125.0);
    QVERIFY(!root.canOpenPalette());
}


// Three things decide the colour: the stored value, whether it is explicit, and the class's
// colour, which shows while the stored one is not explicit. The spy must count changes of the
// colour shown, not of the stored value or the flag.
void TestSystemViewClassInstances::colour()
{
    TestClassType type;
    type.setcolor(SystemDocumentColor::DARK_GREY);
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    QSignalSpy spy(&instance, &SystemViewClassInstance::colorChanged);
    QCOMPARE(instance.color(), SystemDocumentColor::DARK_GREY);

    // Stored 0 (GREY) but not explicit: making it explicit changes what is shown.
    instance.setcolor(SystemDocumentColor::GREY);
    QVERIFY(instance.colorIsExplicit());
    QCOMPARE(instance.color(), SystemDocumentColor::GREY);
    QCOMPARE(spy.count(), 1);
    // The same explicit colour again changes neither the flag nor the colour shown, so the count
    // stays at 1.
    instance.setcolor(SystemDocumentColor::GREY);
    QCOMPARE(spy.count(), 1);
    // Resetting drops the explicit flag, and the class's DARK_GREY shows again. That is a visible
    // change, the second signal. A further reset has nothing to drop and stays silent.
    instance.resetcolor();
    QCOMPARE(instance.color(), SystemDocumentColor::DARK_GREY);
    QCOMPARE(spy.count(), 2);
    instance.resetcolor();
    QCOMPARE(spy.count(), 2);

    // The class's colour equals the stored one: explicit, nothing shown changes.
    type.setcolor(SystemDocumentColor::GREY);
    QCOMPARE(spy.count(), 3);
    instance.setcolor(SystemDocumentColor::GREY);
    QVERIFY(instance.colorIsExplicit());
    QCOMPARE(spy.count(), 3);

    // Icons follow the same rules, -1 without explicit icon nor class.
    QSignalSpy iconSpy(&instance, &SystemViewClassInstance::iconChanged);
    // The icon shown goes from the class's to ICON_3 and back. The expected two signals rely on
    // the test class having an icon other than ICON_3.
    instance.seticon(SystemDocumentIcon::ICON_3);
    QCOMPARE(instance.icon(), SystemDocumentIcon::ICON_3);
    QCOMPARE(iconSpy.count(), 1);
    instance.reseticon();
    QCOMPARE(instance.icon(), type.icon());
    QCOMPARE(iconSpy.count(), 2);
}


// Binding an instance to another class must replace what came from the first class and also drop
// the agent's own service. The old rows are deleted, not reused, and the new lists follow the
// order of the second class.
void TestSystemViewClassInstances::rebindingToAnotherClass()
{
    TestClassType first(QStringLiteral("First"));
    first.addIO(IOType::INPUT, QStringLiteral("in"));
    first.addIO(IOType::OUTPUT, QStringLiteral("out"));
    first.addService(QStringLiteral("reset"));
    TestClassType second(QStringLiteral("Second"));
    second.addIO(IOType::INPUT, QStringLiteral("a"));
    second.addIO(IOType::INPUT, QStringLiteral("b"));
    second.addService(QStringLiteral("go"));

    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &first);
    QCOMPARE(s_names(instance.inputsAsReference()), QStringList{"in"});
    QCOMPARE(s_names(instance.outputsAsReference()), QStringList{"out"});
    QCOMPARE(instance.servicesAsReference().count(), 1);
    // Puts an agent service after the class's own, so that the list holds row 0 from the class and
    // row 1 from the agent when the class is changed below.
    QVERIFY(instance.addAgentService(new Service(QStringLiteral("extra"))));

    QSignalSpy classSpy(&instance, &SystemViewClassInstance::classObjectChanged);
    // Setting the class already in place must do nothing. Were it treated as a change, the IOs and
    // services would be deleted and rebuilt, and pointers held to them would go stale.
    instance.setclassObject(&first);
    QCOMPARE(classSpy.count(), 0);

    // Guarded pointers taken before the change turn null when their objects are deleted. The test
    // can thus check the deletion without reading freed memory.
    QPointer<SystemViewIO> oldInput(instance.inputsAsReference().toList().first());
    QPointer<SystemViewService> oldClassService(instance.servicesAsReference().toList().at(0));
    QPointer<SystemViewService> oldAgentService(instance.servicesAsReference().toList().at(1));
    instance.setclassObject(&second);
    QCOMPARE(classSpy.count(), 1);
    QVERIFY(oldInput.isNull());
    QVERIFY(oldClassService.isNull());
    QVERIFY(oldAgentService.isNull());
    QCOMPARE(s_names(instance.inputsAsReference()), (QStringList{"a", "b"}));
    QVERIFY(instance.outputsAsReference().isEmpty());
    QCOMPARE(instance.servicesAsReference().count(), 1);
    // getService() gives the class's own Service object, not a copy, so the two pointers can be
    // compared.
    QCOMPARE(instance.getService(QStringLiteral("go")), second.services.first());
    // The full name is the instance's name, a dot and the service's name. This instance was given
    // no name, which leaves ".go"; one named tank would show "tank.go".
    QCOMPARE(instance.servicesAsReference().toList().first()->instanceServiceName(), QStringLiteral(".go"));
}


// The class is DARK_GREY in both rows and only the explicit flag differs. Once the class is gone,
// an explicit colour must stay DARK_GREY and a colour that followed the class falls back to GREY.
void TestSystemViewClassInstances::destroyingTheClass_data()
{
    QTest::addColumn<bool>("explicitColour");
    QTest::newRow("colour of the class") << false;
    QTest::newRow("explicit colour") << true;
}


void TestSystemViewClassInstances::destroyingTheClass()
{
    QFETCH(bool, explicitColour);
    // On the heap, because the test deletes the class while the instance bound to it lives on.
    auto* type = new TestClassType();
    type->setinstanceIsAgentByDefault(true);
    type->setcolor(SystemDocumentColor::DARK_GREY);
    type->addIO(IOType::INPUT, QStringLiteral("in"));
    type->addService(QStringLiteral("reset"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), type);
    if (explicitColour)
        instance.setcolor(SystemDocumentColor::DARK_GREY);
    QVERIFY(instance.isAgent());

    // The expected warning has to be announced before the code that causes it. Qt Test then
    // swallows it, and fails the test if it does not come. The same order holds for the other
    // ignoreMessage() calls.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Something went wrong: class of instance (uuid=%1) "
                                                                 "has been destroyed")
                                                      .arg(instance.uuid())));
    delete type;
    QCOMPARE(instance.classObject(), nullptr);
    QVERIFY(instance.inputsAsReference().isEmpty());
    QVERIFY(instance.servicesAsReference().isEmpty());
    // The agent flag came from the class's default, yet it stays true once the class is gone. The
    // IOs, the services, the icon and the right to hold children do go back to the state of an
    // instance without class.
    QVERIFY(instance.isAgent());
    QCOMPARE(instance.color(), explicitColour ? SystemDocumentColor::DARK_GREY : SystemDocumentColor::GREY);
    QCOMPARE(instance.icon(), SystemDocumentIcon::ICON_CLASS);
    QVERIFY(!instance.canHaveInstances());
}


// A class can make its instances agents by default and can also forbid changing the flag. The
// first class does both, which gives a pure agent; the second leaves the flag free.
void TestSystemViewClassInstances::agentFlag()
{
    TestClassType pure;
    pure.setinstanceIsAgentByDefault(true);
    pure.setinstanceCanChangeIsAgent(false);
    SystemViewClassInstance agent(TarnelUtils::generateUUID(), &pure);
    QVERIFY(agent.isAgent());
    QVERIFY(agent.isPureAgent());
    QVERIFY(!agent.canChangeIsAgent());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not change isAgent flag of instance"));
    // The refusal is a warning and an unchanged flag, so a caller has to read isAgent() again to
    // know whether the change was made.
    agent.setisAgent(false);
    QVERIFY(agent.isAgent());

    TestClassType free;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &free);
    QVERIFY(!instance.isAgent());
    QSignalSpy toggled(&instance, &SystemViewClassInstance::isAgentToggled);
    instance.setisAgent(true);
    QVERIFY(instance.isAgent());
    QVERIFY(!instance.isPureAgent());
    QCOMPARE(toggled.count(), 1);
    // The signal carries the old value and then the new one. A change from plain instance to agent
    // therefore arrives as false, true.
    QCOMPARE(toggled.first(), (QVariantList{false, true}));
}


// The instance keeps its own order of class IOs, which may differ from the class's for a time. The
// test edits that order through the instance and checks that lookups go by identity or name and
// not by a shared index.
void TestSystemViewClassInstances::classIOs()
{
    TestClassType type;
    for (const char* name : {"a", "b", "c"})
        type.addIO(IOType::INPUT, QString::fromLatin1(name));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    QCOMPARE(s_names(instance.inputsAsReference()), (QStringList{"a", "b", "c"}));

    // The class gets the IOs before the instance is told of them, because addClassIO() looks the
    // name up in the class. A name the class does not have, such as "ghost" below, gives a warning
    // and no row.
    type.addIO(IOType::INPUT, QStringLiteral("last"));
    type.addIO(IOType::INPUT, QStringLiteral("far"));
    type.addIO(IOType::INPUT, QStringLiteral("first"));
    // An index of -1 appends, and one past the end, such as 42, appends too. From a, b, c the
    // three calls give a, b, c, last, then a, b, c, last, far, then first, a, b, c, last, far.
    instance.addClassIO(IOType::INPUT, QStringLiteral("last"), -1);
    instance.addClassIO(IOType::INPUT, QStringLiteral("far"), 42);
    instance.addClassIO(IOType::INPUT, QStringLiteral("first"), 0);
    QCOMPARE(s_names(instance.inputsAsReference()), (QStringList{"first", "a", "b", "c", "last", "far"}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Class does not have an .* named \"ghost\""));
    instance.addClassIO(IOType::INPUT, QStringLiteral("ghost"), 0);
    QCOMPARE(instance.inputsAsReference().count(), 6);

    instance.removeClassIO(IOType::INPUT, QStringLiteral("last"));
    instance.removeClassIO(IOType::INPUT, QStringLiteral("far"));
    instance.removeClassIO(IOType::INPUT, QStringLiteral("first"));
    QCOMPARE(s_names(instance.inputsAsReference()), (QStringList{"a", "b", "c"}));

    // With three inputs the valid targets are 0 to 2. A move to 3 is refused with a message and
    // leaves the order as it was, rather than being clamped as it is for an added IO.
    QTest::ignoreMessage(QtWarningMsg, "Can't move input from index 0 to 3 class has only 3 inputs");
    instance.moveClassIO(IOType::INPUT, 0, 3);
    QCOMPARE(s_names(instance.inputsAsReference()), (QStringList{"a", "b", "c"}));
    // The target is the index the IO has after the move: a leaves position 0, b and c shift down,
    // and a lands at 2.
    instance.moveClassIO(IOType::INPUT, 0, 2);
    QCOMPARE(s_names(instance.inputsAsReference()), (QStringList{"b", "c", "a"}));

    // The instance's order now differs from the class's: each IO is still found, by class IO and by name.
    const QList<SystemViewIO*> shown = instance.inputsAsReference().toList();
    // The class's first input is still a while the instance's first row is now b. A lookup that
    // took the class's index as the instance's row would return b here.
    QCOMPARE(instance.getClassIO(type.inputs.first())->name(), QStringLiteral("a"));
    QCOMPARE(instance.getClassIO(IOType::INPUT, QStringLiteral("b")), shown.first());
    for (SystemViewIO* io : shown) {
        QCOMPARE(instance.getClassIO(io->io()), io);
        QCOMPARE(instance.getIO(SystemViewIOSubType::INPUT, io->name(), false), io);
    }
    // The class follows the move: the same again, each found at its class index.
    type.inputs.move(0, 2);
    for (SystemViewIO* io : shown) {
        QCOMPARE(instance.getClassIO(io->io()), io);
        QCOMPARE(instance.getIO(SystemViewIOSubType::INPUT, io->name(), false), io);
    }
}


// When a class loses an IO that agents still have, or gains one they already had, the shown IO
// changes kind without being replaced. Links and pointers to it must survive both conversions.
void TestSystemViewClassInstances::transformingIOs()
{
    TestClassType type;
    IO* classOutput = type.addIO(IOType::OUTPUT, QStringLiteral("level"), IOValueType::INTEGER);
    IO* other = type.addIO(IOType::OUTPUT, QStringLiteral("other"), IOValueType::INTEGER);
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    SystemViewIO* level = instance.getClassIO(classOutput);
    SystemViewIO* otherIO = instance.getClassIO(other);
    // Gives the output one link, so the test can see that the count is still 1 after each
    // conversion. An IO made anew would start without it.
    level->incrementLinksCountAsSource();
    QSignalSpy typeSpy(&instance, &SystemViewClassInstance::outputValueTypeChanged);

    // Two running agents; only the second declares the output, as a double.
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    // The first agent does not declare the output and the second declares it as DOUBLE. The
    // conversion has to go past the first agent to find the type, which then replaces the class's
    // INTEGER.
    instance.createRunningAgentInfo(&peer, &host, "U1", "a", s_definition({}, {}), false);
    instance.createRunningAgentInfo(&peer, &host, "U2", "b", s_definition({}, {"level"}, "DOUBLE"), false);

    instance.transformClassIoIntoAgentIO(level);
    QVERIFY(instance.outputsAsReference().count() == 1);
    QCOMPARE(instance.agentOutputsAsReference().toList(), QList<SystemViewIO*>{level});
    // An agent IO has no class IO behind it, so io() is null; name and value type are then the
    // shown object's own.
    QCOMPARE(level->io(), nullptr);
    QCOMPARE(level->name(), QStringLiteral("level"));
    QCOMPARE(level->valueType(), IOValueType::DOUBLE);
    QCOMPARE(level->linksCount(), 1);
    QVERIFY(level->isInRunningInstance());
    QVERIFY(typeSpy.count() >= 1);

    // The class still has "level", but the instance shows it as an agent IO now: found there, by name.
    QCOMPARE(instance.getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("level"), false), level);
    // The second output is still a class IO at this point, so lookups by name must cover both
    // lists at once.
    QCOMPARE(instance.getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("other"), false), otherIO);

    // No running agent declares it: the class IO's value type stays.
    instance.transformClassIoIntoAgentIO(otherIO);
    QCOMPARE(otherIO->valueType(), IOValueType::INTEGER);

    // And back: the same object, at the index asked for.
    instance.transformAgentIoIntoClassIo(level, classOutput, 0);
    QCOMPARE(instance.outputsAsReference().toList().first(), level);
    QCOMPARE(level->io(), classOutput);
    QCOMPARE(level->linksCount(), 1);
    QCOMPARE(instance.getAgentIOIndex(otherIO), 0);
    QCOMPARE(instance.getAgentIOIndex(level), -1);
}


// The last argument of getIO() says whether the controller may supply an input that neither the
// class nor the agent has. The test looks up a class input, an agent input and then one that the
// controller alone knows.
void TestSystemViewClassInstances::getIOAndFallback()
{
    TestClassType type;
    type.addIO(IOType::INPUT, QStringLiteral("in"));
    SystemDocument document;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    SystemViewIO* agentInput = instance.createAgentIO(IOType::INPUT, QStringLiteral("extra"), IOValueType::STRING);
    instance.addAgentIO(agentInput, -1);
    QCOMPARE(instance.getIO(SystemViewIOSubType::INPUT, QStringLiteral("in"), false),
             instance.inputsAsReference().toList().first());
    QCOMPARE(instance.getIO(SystemViewIOSubType::INPUT, QStringLiteral("extra"), false), agentInput);
    // The kind is part of the lookup: "in" exists as an input, so asking for an output of that
    // name gives null, even with the fallback allowed.
    QCOMPARE(instance.getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("in"), true), nullptr);

    auto* controller = new TestController(&document, &instance);
    // Made but not added to any list, so the instance's own lookup cannot find it. With the
    // fallback it comes from the controller; without it, the same name gives null.
    auto* onDemand = instance.createAgentIO(IOType::INPUT, QStringLiteral("onDemand"), IOValueType::INTEGER);
    controller->fallbackInput = onDemand;
    controller->refusedIO = agentInput;
    instance.setcontroller(controller);
    QCOMPARE(instance.getIO(SystemViewIOSubType::INPUT, QStringLiteral("onDemand"), true), onDemand);
    QCOMPARE(instance.getIO(SystemViewIOSubType::INPUT, QStringLiteral("onDemand"), false), nullptr);
    QVERIFY(!instance.controller()->acceptsLinksOn(agentInput));
    QVERIFY(instance.controller()->acceptsLinksOn(instance.inputsAsReference().toList().first()));

    instance.removeAgentIO(IOType::INPUT, QStringLiteral("extra"));
    QVERIFY(instance.agentInputsAsReference().isEmpty());
}


// Service names are unique within an instance, whether the service comes from the class or from an
// agent. When the class gains a service the agent already had, the row is kept and its source
// changes.
void TestSystemViewClassInstances::services()
{
    TestClassType type;
    type.addService(QStringLiteral("start"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setname(QStringLiteral("tank"));

    // An agent service of a name already listed is refused.
    auto* duplicate = new Service(QStringLiteral("start"));
    QPointer<Service> duplicateGuard(duplicate);
    QTest::ignoreMessage(QtWarningMsg, "Service \"start\" already exists");
    QVERIFY(!instance.addAgentService(duplicate));
    // A refused service stays with the caller, who has to delete it. An accepted one belongs to
    // the instance, which deletes it further down once the class has its own.
    delete duplicate;

    auto* agentOnly = new Service(QStringLiteral("flush"));
    QPointer<Service> agentGuard(agentOnly);
    QVERIFY(instance.addAgentService(agentOnly));
    SystemViewService* shown = instance.getSystemViewAgentService(QStringLiteral("flush"));
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->instanceServiceName(), QStringLiteral("tank.flush"));

    // The class gains that service: the same row now shows the class's, and the agent's goes.
    Service* classFlush = type.addService(QStringLiteral("flush"));
    instance.addClassService(QStringLiteral("flush"));
    QCOMPARE(instance.servicesAsReference().count(), 2);
    QCOMPARE(instance.getSystemViewClassService(classFlush), shown);
    QVERIFY(!shown->isAgentService());
    QVERIFY(agentGuard.isNull());

    // Removes the row from this instance alone: the class object still has "start". The instance
    // follows what it is told and does not put the service back by itself.
    instance.removeClassService(QStringLiteral("start"));
    QCOMPARE(instance.servicesAsReference().count(), 1);
    QCOMPARE(instance.getSystemViewService(QStringLiteral("start")), nullptr);
    // An unknown name gives a warning and no new row. "Pump" is the name the test class carries
    // when it is built without one.
    QTest::ignoreMessage(QtWarningMsg, "Class \"Pump\" does not have a service named \"nothing\"");
    instance.addClassService(QStringLiteral("nothing"));
    QCOMPARE(instance.servicesAsReference().count(), 1);
}


// The instances of a class follow the class, its IOs and its services together (one set of connections
// per library object): instances that come and go, one of them while the others are being told, leave
// each remaining instance told once, about its own IO or service.
void TestSystemViewClassInstances::instancesFollowTheirClass()
{
    // Deleted by hand at the end of the test, while two instances are still bound to it.
    auto* type = new TestClassType();
    QPointer<TestClassType> typeGuard(type);
    IO* level = type->addIO(IOType::OUTPUT, QStringLiteral("level"));
    IO* command = type->addIO(IOType::INPUT, QStringLiteral("command"));
    Service* start = type->addService(QStringLiteral("start"));
    std::vector<std::unique_ptr<SystemViewClassInstance>> instances;
    for (int index = 0; index < 4; ++index) {
        instances.push_back(std::make_unique<SystemViewClassInstance>(TarnelUtils::generateUUID(), type));
        instances.back()->setname(QStringLiteral("tank%1").arg(index));
    }
    // The instance that goes sits between others that stay, so a connection kept by position
    // rather than by instance would now reach the wrong one.
    instances.erase(instances.begin() + 1);
    // tank0, tank2, tank3: the first, while told of a colour, deletes the last.
    connect(instances.front().get(), &SystemViewClassInstance::colorChanged, this,
            [&instances]() { instances.back().reset(); }, Qt::SingleShotConnection);
    // Spies can be neither copied nor moved, so each sits behind a pointer. The vector runs
    // parallel to the instances, which is why an entry dropped from one has to be dropped from the
    // other.
    std::vector<std::unique_ptr<QSignalSpy>> colourSpies;
    for (const auto& instance : instances)
        colourSpies.push_back(std::make_unique<QSignalSpy>(instance.get(), &SystemViewClassInstance::colorChanged));
    // This change reaches tank0, whose receiver deletes tank3 while the class is still telling its
    // instances. The receiver is connected for a single call; otherwise the next colour change
    // would delete tank2, by then the last in the vector.
    type->setcolor(SystemDocumentColor::DARK_GREY);
    QVERIFY(!instances.back());
    instances.pop_back();
    colourSpies.pop_back();
    type->setcolor(SystemDocumentColor::GREY);
    // Two colour changes, two signals for each of tank0 and tank2. A duplicate connection would
    // give more, and a connection lost when another instance went away would give fewer.
    for (const auto& spy : colourSpies)
        QCOMPARE(spy->count(), 2);

    // Each instance hears of its own output's value type (once it made the output) and of its own service's
    // changes.
    std::vector<std::unique_ptr<QSignalSpy>> typeSpies;
    std::vector<std::unique_ptr<QSignalSpy>> argumentSpies;
    for (const auto& instance : instances) {
        QVERIFY(instance->getClassIO(level) != nullptr);
        typeSpies.push_back(
            std::make_unique<QSignalSpy>(instance.get(), &SystemViewClassInstance::outputValueTypeChanged));
        argumentSpies.push_back(std::make_unique<QSignalSpy>(instance->servicesAsReference().toList().first(),
                                                             &SystemViewService::argumentsCountChanged));
    }
    // All the changes are made before anything is checked, so the loop below can require exactly
    // one signal of each kind per instance.
    level->setvalueType(IOValueType::DOUBLE);
    start->setname(QStringLiteral("go"));
    start->createArgument(IOValueType::DOUBLE, QStringLiteral("speed"), -1);
    instances.front()->setname(QStringLiteral("pump"));
    // The service's new name comes from the class and reaches both instances. The prefix is each
    // instance's own, and only the first was renamed, which gives pump.go beside tank2.go.
    const QStringList serviceNames{QStringLiteral("pump.go"), QStringLiteral("tank2.go")};
    for (std::size_t index = 0; index < instances.size(); ++index) {
        SystemViewClassInstance* instance = instances.at(index).get();
        QCOMPARE(typeSpies.at(index)->count(), 1);
        // The signal must carry the IO of the instance that sends it. Since the instances share
        // one set of connections per class IO, sending another instance's IO is the mistake this
        // comparison would show.
        QCOMPARE(typeSpies.at(index)->first().at(0).value<SystemViewIO*>(), instance->getClassIO(level));
        QCOMPARE(typeSpies.at(index)->first().at(1).value<IOValueType::Value>(), IOValueType::DOUBLE);
        QCOMPARE(argumentSpies.at(index)->count(), 1);
        QCOMPARE(instance->servicesAsReference().toList().first()->argumentsCount(), 1);
        QCOMPARE(instance->servicesAsReference().toList().first()->instanceServiceName(), serviceNames.at(index));
    }

    // A renamed input is looked for again in the running agents, of its own instance only.
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    // The agent declares "cmd" while the class input is still called "command", so the two do not
    // match yet. The rename below makes them match with no new message from the agent.
    instances.front()->createRunningAgentInfo(&peer, &host, "U1", "a", s_definition({"cmd"}, {}), false);
    QVERIFY(!instances.front()->getClassIO(command)->isInRunningInstance());
    command->setname(QStringLiteral("cmd"));
    QVERIFY(instances.front()->getClassIO(command)->isInRunningInstance());
    QVERIFY(!instances.back()->getClassIO(command)->isInRunningInstance());

    // The library deletes the service, then the class: the instances stay, without them.
    type->services.removeOne(start);
    delete start;
    // The row stays in the list after its service is deleted, with service() null, so code that
    // walks the rows has to allow for that.
    for (const auto& instance : instances)
        QCOMPARE(instance->servicesAsReference().toList().first()->service(), nullptr);
    // One warning is expected per instance still bound to the class. Two are left, so the message
    // is announced twice.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("class of instance .* has been destroyed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("class of instance .* has been destroyed"));
    delete type;
    for (const auto& instance : instances) {
        QCOMPARE(instance->classObject(), nullptr);
        QCOMPARE(instance->outputsAsReference().count(), 0);
    }
}


// Follows a simulated task from one trigger to the other: the signal on the input trigger starts
// it, the timer ends it, and the output trigger passes on the context the task received. Zero is
// the shortest duration and still has to go through the timer.
void TestSystemViewClassInstances::taskOfZeroDuration()
{
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setname(QStringLiteral("mixer"));
    instance.setsimulationDuration(0);
    SystemViewTriggerIO* in = instance.triggerIn();
    SystemViewTriggerIO* out = instance.triggerOut();
    SystemSimulationContext received;
    // Adds a recognisable entry, so that the log read at the output shows whether the received
    // context was carried through or replaced by a new one.
    received.logEntry(QStringLiteral("upstream"));
    // The context has to be on the trigger before the signal is sent, because the task takes it
    // over when it starts.
    in->setcurrentSimulationContext(received);
    QSignalSpy outWritten(out, &SystemViewBaseIO::written);

    in->emitWrittenSignal();
    // The task is active as soon as the signal returns, but the output has not been written: even
    // with a duration of 0 the end waits for the event loop.
    QVERIFY(instance.simulationActive());
    QVERIFY(instance.isSimulationTimerRunning());
    QVERIFY(instance.handleSimulationTimer());
    // Runs the event loop until the output is written. The 5000 ms are an upper limit, not a
    // delay; a task of zero length ends well before it.
    QTRY_COMPARE_WITH_TIMEOUT(outWritten.count(), 1, 5000);
    QVERIFY(!instance.isSimulationTimerRunning());
    // Past its end, the countdown shows nothing.
    QVERIFY(instance.simulationCountdownStr().isEmpty());

    const SystemSimulationContext passed = out->currentSimulationContext();
    QCOMPARE(passed.uuid(), received.uuid());
    // The passed context keeps the received UUID, and its log grows in order: the entry of a new
    // context, the one from upstream, then the start and the end of this task.
    QCOMPARE(s_logTexts(passed), (QStringList{"New context initialized", "upstream", "Task mixer started",
                                              "Task mixer finished"}));
    QCOMPARE(instance.currentSimulationContext().uuid(), received.uuid());
    // The end reaches the instance from the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!instance.simulationActive(), 5000);
}


// When both triggers are linked to descendants, the children carry the task and the instance runs
// no timer of its own. It is then active through them alone.
void TestSystemViewClassInstances::taskCarriedByDescendants()
{
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.triggerIn()->incrementLinksToDescendantCount();
    instance.triggerOut()->incrementLinksToDescendantCount();
    instance.triggerIn()->incrementLinksCountAsDestination();
    QVERIFY(!instance.handleSimulationTimer());

    // The signal makes the instance active without starting its timer, as there are links to
    // descendants on both sides.
    instance.triggerIn()->emitWrittenSignal();
    QVERIFY(instance.simulationActive());
    QVERIFY(!instance.isSimulationTimerRunning());

    // One trigger no longer goes to a descendant: without running task nor active child, it stops.
    instance.triggerOut()->decrementLinksToDescendantCount();
    QVERIFY(!instance.simulationActive());
    QVERIFY(instance.handleSimulationTimer());
}


// The instance listens to the triggers it currently holds. The test replaces one, deletes the old
// one and then the new one, and checks which of these the instance reacts to.
void TestSystemViewClassInstances::triggersFollowedWhileTheyAreTheInstances()
{
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    QPointer<SystemViewTriggerIO> first = instance.triggerIn();
    QVERIFY(first);

    // A trigger put in place of the first: only the one in place drives the task.
    auto* second = new SystemViewTriggerIO(true, &instance);
    QSignalSpy inChanged(&instance, &SystemViewClassInstance::triggerInChanged);
    instance.settriggerIn(second);
    QCOMPARE(inChanged.count(), 1);
    // The replaced trigger still exists and can still send signals, so the instance must have
    // stopped listening to it. A leftover connection would start a task here.
    first->emitWrittenSignal();
    QVERIFY(!instance.simulationActive());
    QSignalSpy handled(&instance, &SystemViewClassInstance::handleSimulationTimerChanged);
    first->incrementLinksCountAsDestination();
    QCOMPARE(handled.count(), 0);
    second->incrementLinksCountAsDestination();
    QCOMPARE(handled.count(), 1);
    second->emitWrittenSignal();
    QVERIFY(instance.simulationActive());
    QVERIFY(instance.isSimulationTimerRunning());

    // Deleted by someone else, the trigger in place leaves the instance; the old one goes unnoticed.
    delete first;
    QCOMPARE(instance.triggerIn(), second);
    QCOMPARE(inChanged.count(), 1);
    delete second;
    QCOMPARE(instance.triggerIn(), nullptr);
    QCOMPARE(inChanged.count(), 2);
    QSignalSpy outChanged(&instance, &SystemViewClassInstance::triggerOutChanged);
    delete instance.triggerOut();
    QCOMPARE(instance.triggerOut(), nullptr);
    QCOMPARE(outChanged.count(), 1);
}


// A duration is held between zero and one millisecond less than a day. The cases run in one
// instance, one after the other, so each one also starts from the value left by the case before.
void TestSystemViewClassInstances::durationIsClamped()
{
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    // -5 is raised to 0. 90000000 ms is 25 hours and is cut to 23:59:59.999. 3723004 ms is inside
    // the range: 3600000 + 120000 + 3000 + 4, shown as 01:02:03.004.
    const QList<QPair<int, QString>> cases = {{-5, "00:00:00.000"},
                                              {90000000, "23:59:59.999"},
                                              {3723004, "01:02:03.004"}};
    for (const auto& [duration, text] : cases) {
        instance.setsimulationDuration(duration);
        QCOMPARE(instance.simulationDurationStr(), text);
    }
    QCOMPARE(instance.simulationDuration(), 3723004);
    // Back to the default, and a second instance keeping it.
    instance.setsimulationDuration(SystemViewClassInstance::DEFAULT_SIMULATION_DURATION);
    QCOMPARE(instance.simulationDurationStr(), QStringLiteral("00:00:05.000"));
    SystemViewClassInstance other(TarnelUtils::generateUUID(), &type);
    QCOMPARE(other.simulationDurationStr(), QStringLiteral("00:00:05.000"));
}


// An instance is muted when it has running agents and all of them are muted. An input is present
// when a running agent declares it. Both have to be worked out again when a record comes, changes
// or goes.
void TestSystemViewClassInstances::muteAndPresence()
{
    TestClassType type;
    IO* classOutput = type.addIO(IOType::OUTPUT, QStringLiteral("level"));
    type.addIO(IOType::INPUT, QStringLiteral("command"));
    type.addIO(IOType::INPUT, QStringLiteral("missing"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setisAgent(true);
    for (const SystemViewIO* io : instance.inputsAsReference())
        QVERIFY(!io->isInRunningInstance());
    QVERIFY(!instance.isMuted());

    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    // Leaves out the class's third input, "missing", so one of the two inputs is present and the
    // other is not.
    const QJsonObject definition = s_definition({"command"}, {"level"});
    RunningAgentInfo* first = instance.createRunningAgentInfo(&peer, &host, "U1", "a", definition, false);
    RunningAgentInfo* second = instance.createRunningAgentInfo(&peer, &host, "U2", "b", definition, false);
    // Read by property name, which works on the type getIO() returns without a cast to the IO's
    // own class.
    QVERIFY(instance.getIO(SystemViewIOSubType::INPUT, "command", false)->property("isInRunningInstance").toBool());
    QVERIFY(!instance.getIO(SystemViewIOSubType::INPUT, "missing", false)->property("isInRunningInstance").toBool());

    QSignalSpy mutedSpy(&instance, &SystemViewClassInstance::isMutedChanged);
    // Written as (first, second), the states are: no, yes; no, no; yes, no; yes, yes; no, yes.
    // Only the fourth mutes the instance. Deleting the first record then leaves one muted agent,
    // which mutes it again: three changes in all.
    second->setisMuted(true);
    QVERIFY(!instance.isMuted());
    first->setisMuted(false);
    second->setisMuted(false);
    first->setisMuted(true);
    QVERIFY(!instance.isMuted());
    second->setisMuted(true);
    QVERIFY(instance.isMuted());
    first->setisMuted(false);
    QVERIFY(!instance.isMuted());
    second->setisMuted(true);
    // The unmuted one goes: the muted one is left alone.
    instance.deleteRunningAgentInfo(first);
    QVERIFY(instance.isMuted());
    QCOMPARE(mutedSpy.count(), 3);

    // An output is muted when every running agent mutes it.
    second->updateOutputIsMuted(QStringLiteral("level"), true);
    QVERIFY(classOutput->isMuted());
    second->updateOutputIsMuted(QStringLiteral("level"), false);
    QVERIFY(!classOutput->isMuted());

    // No running agent left: nothing is in a running agent and nothing is muted.
    instance.deleteRunningAgentInfo(second);
    QVERIFY(!instance.isMuted());
    for (const SystemViewIO* io : instance.inputsAsReference())
        QVERIFY(!io->isInRunningInstance());
    QVERIFY(!instance.outputsAsReference().toList().first()->isInRunningInstance());
}


// The tree is a group holding an agent and a plain instance. The agent holds a child, and the
// plain instance holds a second agent. Running state must travel up to the containers, down to the
// descendants and across to the count kept by the class.
void TestSystemViewClassInstances::runningRecordsAndGroups()
{
    TestClassType type;
    // Declared after the class, so it is destroyed first and takes its instances along while their
    // class still exists.
    TestGroup group;
    auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    agent->setisAgent(true);
    auto* plain = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    auto* inner = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    inner->setisAgent(true);
    group.addInstance(agent);
    group.addInstance(plain);
    plain->addInstance(inner);
    auto* child = new TestInstance();
    agent->addInstance(child);
    // The inner agent is found through the plain instance, which is not an agent itself and so is
    // not in the result.
    QCOMPARE(group.getAgentDescendants(), (QList<SystemViewClassInstance*>{agent, inner}));
    QVERIFY(agent->canHaveAgentInstances());
    QVERIFY(!child->hasARunningAgentAncestor());

    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    QSignalSpy ancestorSpy(child, &SystemViewBaseInstance::hasARunningAgentAncestorChanged);
    QSignalSpy createdSpy(agent, &SystemViewClassInstance::runningAgentInfoCreated);
    // One record is enough to change several things: the agent runs, its class has a running
    // instance, the group contains a running agent, and the child has a running ancestor.
    RunningAgentInfo* record =
        agent->createRunningAgentInfo(&peer, &host, QStringLiteral("AbC-1"), "pump", s_definition({}, {}), true);
    QCOMPARE(createdSpy.count(), 1);
    QVERIFY(record->isAttachedToTarnel());
    QVERIFY(agent->agentIsRunning());
    QCOMPARE(agent->numberOfRunningInstances(), 1);
    QVERIFY(type.hasRunningClassInstances());
    // Agent UUIDs are compared without regard to letter case: the record made as AbC-1 is found as
    // aBc-1. An empty UUID finds nothing.
    QCOMPARE(agent->getRunningAgentInfo(QStringLiteral("aBc-1")), record);
    QCOMPARE(agent->getRunningAgentInfo(QString()), nullptr);
    QVERIFY(group.containsRunningAgents());
    QVERIFY(child->hasARunningAgentAncestor());
    QVERIFY(ancestorSpy.count() >= 1);
    // A running agent can no longer take in agents. The same question was answered with yes above,
    // before the record was made.
    QVERIFY(!agent->canHaveAgentInstances());

    // A running agent inside a plain instance: its container follows.
    RunningAgentInfo* innerRecord =
        inner->createRunningAgentInfo(&peer, &host, QStringLiteral("U9"), "valve", s_definition({}, {}), false);
    QVERIFY(plain->containsRunningAgents());
    inner->deleteRunningAgentInfo(innerRecord);
    QVERIFY(!plain->containsRunningAgents());

    QSignalSpy removedSpy(agent, &SystemViewClassInstance::runningAgentInfoRemoved);
    // Deleting the last record undoes each effect of its creation, including the count in the
    // class.
    agent->deleteRunningAgentInfo(record);
    QCOMPARE(removedSpy.count(), 1);
    QVERIFY(!group.containsRunningAgents());
    QVERIFY(!child->hasARunningAgentAncestor());
    QVERIFY(!type.hasRunningClassInstances());

    // Simulation state of a class-instance child reaches its group.
    plain->triggerIn()->emitWrittenSignal();
    QVERIFY(group.containsActiveSimulations());

    // A conflicting record is announced, and a destroyed instance gives its running count back.
    TestClassType agentClass(QStringLiteral("Other"));
    QSignalSpy conflictingSpy(agent, &SystemViewClassInstance::hasConflictingAgentsChanged);
    // The agent found is of another class, "Other", yet the record counts as a running instance of
    // the class this instance is bound to.
    agent->createConflictingRunningAgentInfo(&peer, &host, "U3", "x", s_definition({}, {}), false, &agentClass, false);
    QCOMPARE(conflictingSpy.count(), 1);
    QVERIFY(agent->hasConflictingAgents());
    QVERIFY(type.hasRunningClassInstances());
    // The second argument asks for the instance to be deleted as well. Its conflicting record was
    // not removed beforehand, so the class's count can only fall if the instance gives it back on
    // its way out.
    group.removeInstance(agent, true);
    QVERIFY(!type.hasRunningClassInstances());
}


// Encountered agents are grouped by host. Groups read from a saved document know only an address
// and a host name at first, and stay pending until updateEncounteredAgentsOnHostBackrefs() gives
// them a Host of the document.
void TestSystemViewClassInstances::encounteredGroups()
{
    TestClassType type;
    SystemDocument document;
    // One of the two addresses used below is already known to the document and the other is not,
    // so attaching covers both reusing a host and creating one.
    Host* known = document.createHost(QStringLiteral("10.0.0.5"), QStringLiteral("box"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setisAgent(true);

    // Two saved groups of the same address and host name share one pending group, listed only once attached.
    EncounteredAgentsOnHost* pending = instance.getOrCreateEncounteredAgentsOnHost("10.0.0.5", "box");
    QCOMPARE(instance.getOrCreateEncounteredAgentsOnHost("10.0.0.5", "box"), pending);
    QVERIFY(instance.getOrCreateEncounteredAgentsOnHost("10.0.0.6", "box") != pending);
    QVERIFY(instance.getAllEncounteredAgentsOnHost().isEmpty());

    EncounteredAgentsOnHost* attached = instance.getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
    QVERIFY(attached->isAttachedToTarnel());
    QCOMPARE(instance.getOrCreateEncounteredAgentsOnHostAttachedToTarnel(), attached);
    // The attached group needs no address and is listed at once; the two pending groups are not
    // yet counted.
    QCOMPARE(instance.getAllEncounteredAgentsOnHost().count(), 1);

    instance.updateEncounteredAgentsOnHostBackrefs(&document);
    QCOMPARE(pending->host(), known);
    QCOMPARE(instance.getExistingEncounteredAgentsOnHost(known), pending);
    QVERIFY(document.getHost(QStringLiteral("10.0.0.6")) != nullptr);
    QCOMPARE(instance.getAllEncounteredAgentsOnHost().count(), 3);
    QCOMPARE(attached->host(), document.getOrCreateTarnelHost());

    // Records: a command line met again is returned with a warning.
    QSignalSpy createdSpy(&instance, &SystemViewClassInstance::encounteredAgentInfoCreated);
    EncounteredAgentInfo* record = instance.createEncounteredAgentInfo(pending, QStringLiteral("pump --port 5"));
    QCOMPARE(createdSpy.count(), 1);
    QTest::ignoreMessage(QtWarningMsg,
                         "Command line \"pump --port 5\" already exists for host \"box\"");
    // A command line is unique within its group. The existing record comes back and no creation is
    // announced, so receivers do not see the same record twice.
    QCOMPARE(instance.getOrCreateEncounteredAgentInfo(pending, QStringLiteral("pump --port 5")), record);
    QCOMPARE(createdSpy.count(), 1);

    // Moving a group to another host, then deleting groups.
    Host* other = document.createHost(QStringLiteral("10.0.0.7"), QStringLiteral("other"));
    // The group keeps its identity and its record and changes its key: it is found under the new
    // host and no longer under the old one.
    instance.updateHostOfEncounteredAgentsOnHost(pending, other);
    QCOMPARE(instance.getExistingEncounteredAgentsOnHost(other), pending);
    QCOMPARE(instance.getExistingEncounteredAgentsOnHost(known), nullptr);
    QSignalSpy launchSpy(&instance, &SystemViewClassInstance::canBeLaunchedChanged);
    instance.deleteEncounteredAgentsOnHost(other);
    QCOMPARE(launchSpy.count(), 1);
    QSignalSpy attachedSpy(&instance, &SystemViewClassInstance::encounteredAgentsOnHostAttachedToTarnelDeleted);
    instance.deleteEncounteredAgentsOnHostAttachedToTarnel();
    QCOMPARE(attachedSpy.count(), 1);
    QCOMPARE(instance.getExistingEncounteredAgentsOnHostAttachedToTarnel(), nullptr);
    QCOMPARE(instance.getAllEncounteredAgentsOnHost().count(), 1);
}


// Turning on asks for the start of each encountered agent and turning off asks for the stop of
// each running one. The instance does this by signals, so the spies show the requests without any
// process being started.
void TestSystemViewClassInstances::turningOnAndOff()
{
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    Host first(QStringLiteral("10.0.0.1"), QStringLiteral("one"));
    Host second(QStringLiteral("10.0.0.2"), QStringLiteral("two"));
    // Two hosts with two command lines each. The host's name is part of the command line, so the
    // requests show which group they came from.
    for (Host* host : {&first, &second}) {
        EncounteredAgentsOnHost* group = instance.getOrCreateEncounteredAgentsOnHost(host);
        instance.createEncounteredAgentInfo(group, host->hostName() + QStringLiteral(" --a"));
        instance.createEncounteredAgentInfo(group, host->hostName() + QStringLiteral(" --b"));
    }
    QSignalSpy startSpy(&instance, &SystemViewClassInstance::startAgentRequested);
    // A plain instance refuses both requests with a warning and sends no signal, even though it
    // has encountered agents.
    QTest::ignoreMessage(QtWarningMsg, "SystemViewClassInstance: can not turn on - it is not an agent");
    instance.turnOn();
    QTest::ignoreMessage(QtWarningMsg, "SystemViewClassInstance: can not turn off - it is not an agent");
    instance.turnOff();
    QCOMPARE(startSpy.count(), 0);

    instance.setisAgent(true);
    instance.turnOn();
    QStringList started;
    for (const QList<QVariant>& arguments : std::as_const(startSpy))
        started.append(arguments.first().value<EncounteredAgentInfo*>()->commandLine());
    // Requests follow the order of the groups and, inside a group, the order of the records.
    QCOMPARE(started, (QStringList{"one --a", "one --b", "two --a", "two --b"}));

    Peer peer(&first, QStringLiteral("agent"));
    // The instance now has four encountered agents and two running ones. Stopping concerns the
    // running ones, hence two requests.
    instance.createRunningAgentInfo(&peer, &first, "U1", "a", s_definition({}, {}), false);
    instance.createRunningAgentInfo(&peer, &first, "U2", "b", s_definition({}, {}), false);
    QSignalSpy stopSpy(&instance, &SystemViewClassInstance::stopAgentRequested);
    instance.turnOff();
    QCOMPARE(stopSpy.count(), 2);

    // With a controller, it decides how the agent starts.
    SystemDocument document;
    auto* controller = new TestController(&document, &instance);
    instance.setcontroller(controller);
    // Empties the spy of the four earlier requests, so that a count of 0 below means the instance
    // sent none of its own.
    startSpy.clear();
    instance.turnOn();
    QCOMPARE(controller->turnOnCalls, 1);
    QCOMPARE(startSpy.count(), 0);
}


// Reduces the encountered agents to one host and one command line. Groups of other hosts are
// deleted, and so are the other records of the kept host, while the attached group is not touched.
void TestSystemViewClassInstances::keepOnlyThisEncounteredInfo()
{
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    Host kept(QStringLiteral("10.0.0.1"), QStringLiteral("h"));
    Host dropped(QStringLiteral("10.0.0.2"), QStringLiteral("k"));
    EncounteredAgentsOnHost* keptGroup = instance.getOrCreateEncounteredAgentsOnHost(&kept);
    QPointer<EncounteredAgentsOnHost> droppedGroup(instance.getOrCreateEncounteredAgentsOnHost(&dropped));
    instance.createEncounteredAgentInfo(keptGroup, QStringLiteral("pump --x"));
    instance.createEncounteredAgentInfo(keptGroup, QStringLiteral("pump --y"));
    // The same command line on another host: it must go all the same, because host and command
    // line have to match together.
    instance.createEncounteredAgentInfo(droppedGroup, QStringLiteral("pump --x"));
    EncounteredAgentsOnHost* attached = instance.getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
    instance.createEncounteredAgentInfo(attached, QStringLiteral("pump --z"));

    instance.keepOnlyThisEncounteredInfo(&kept, QStringLiteral("pump --x"));
    QVERIFY(droppedGroup.isNull());
    QCOMPARE(keptGroup->encounteredAgentsInfoAsReference().count(), 1);
    QCOMPARE(keptGroup->encounteredAgentsInfoAsReference().toList().first()->commandLine(), QStringLiteral("pump --x"));
    // Its "pump --z" matches neither the host nor the command line and is still there: the
    // reduction concerns groups bound to a host.
    QCOMPARE(attached->encounteredAgentsInfoAsReference().count(), 1);

    // No record of that command line left: the group goes too.
    QPointer<EncounteredAgentsOnHost> keptGuard(keptGroup);
    instance.keepOnlyThisEncounteredInfo(&kept, QStringLiteral("pump --w"));
    QVERIFY(keptGuard.isNull());
    QCOMPARE(instance.getAllEncounteredAgentsOnHost(), QList<EncounteredAgentsOnHost*>{attached});
}


// The minimum height is the margins plus 22 for each row of the taller side, and at least 100.
// Link ends are computed from the same rows, so a change in the row height or the margins moves
// both.
void TestSystemViewClassInstances::minimumHeightAndLinkEnds()
{
    TestClassType type;
    for (const char* name : {"a", "b", "c"})
        type.addIO(IOType::INPUT, QString::fromLatin1(name));
    type.addIO(IOType::OUTPUT, QStringLiteral("out"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    const double margins =
        instance.iosTopMargin() + instance.contentTopMargin() + instance.iosBottomMargin() + instance.contentBottomMargin();
    // Three inputs stand beside one output, so the input side decides: 3 x 22 = 66.
    QCOMPARE(instance.minimumHeight(), margins + 66);
    instance.addAgentIO(instance.createAgentIO(IOType::INPUT, "x", IOValueType::INTEGER), -1);
    SystemViewIO* secondAgentInput = instance.createAgentIO(IOType::INPUT, "y", IOValueType::INTEGER);
    instance.addAgentIO(secondAgentInput, -1);
    // Two agent inputs come below the three class inputs on the same side: 5 x 22 = 110.
    const double expected = margins + 110;
    QCOMPARE(instance.minimumHeight(), std::max(expected, 100.0));
    QVERIFY(instance.height() >= instance.minimumHeight());

    // Link ends: the second agent input is on row 4, outputs on the right edge, triggers on the header's edge.
    QCOMPARE(instance.getPaintPositionOfTriggerOrIO(secondAgentInput),
             QPointF(0, instance.iosTopMargin() + instance.contentTopMargin() + 99));
    QCOMPARE(instance.getPaintPositionOfTriggerOrIO(instance.outputsAsReference().toList().first()),
             QPointF(instance.width(), instance.iosTopMargin() + instance.contentTopMargin() + 11));
    QCOMPARE(instance.getPaintPositionOfTriggerOrIO(instance.triggerOut()), QPointF(instance.width(), 60));
    QCOMPARE(instance.getPaintPositionOfTriggerOrIO(instance.triggerIn()), QPointF(0, 60));

    // A controller that defines the minimum height: at least 100, and IO rows no longer count.
    SystemDocument document;
    auto* controller = new TestController(&document, &instance);
    // 40 is below the floor and is shown as 100 once the controller is attached. 180 is above it,
    // and the instance follows that change while the controller stays in place.
    controller->setHeight(40);
    instance.setcontroller(controller);
    QCOMPARE(instance.minimumHeight(), 100.0);
    controller->setHeight(180);
    QCOMPARE(instance.minimumHeight(), 180.0);
    instance.addAgentIO(instance.createAgentIO(IOType::INPUT, "z", IOValueType::INTEGER), -1);
    instance.addAgentIO(instance.createAgentIO(IOType::INPUT, "w", IOValueType::INTEGER), -1);
    QCOMPARE(instance.minimumHeight(), 180.0);

    // Detached: the IO rows count again.
    instance.setcontroller(nullptr);
    delete controller;
    QCOMPARE(instance.minimumHeight(), expected + 2 * 22);
}


// Covers the two lifetimes a controller depends on: its document may go before it, and its
// instance takes it along when it goes. The inner block exists to end the instance's life while
// the guarded pointer can still be read.
void TestSystemViewClassInstances::controllerAttachment()
{
    TestClassType type;
    QPointer<TestController> controller;
    {
        // On the heap, so that it can be deleted while the controller that refers to it is still
        // attached.
        auto* document = new SystemDocument();
        SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
        controller = new TestController(document, &instance);
        controller->definesHeight = false;
        QSignalSpy launchSpy(&instance, &SystemViewClassInstance::canBeLaunchedChanged);
        instance.setcontroller(controller);
        QCOMPARE(instance.controller(), controller.data());
        // Attaching a controller can change whether the instance can be launched, so the signal is
        // sent once even though the answer here is still no.
        QCOMPARE(launchSpy.count(), 1);
        QVERIFY(!instance.canBeLaunched());
        QSignalSpy documentSpy(controller.data(), &SystemViewClassInstanceController::documentChanged);
        delete document;
        // The controller outlives its document and must not keep pointing at it. It is left with a
        // null document and announces the change once.
        QCOMPARE(controller->document(), nullptr);
        QCOMPARE(documentSpy.count(), 1);
    }
    // The instance owns and deletes its controller.
    QVERIFY(controller.isNull());
}


// Models, records and triggers are made when first needed. For each of them the test checks that
// reading before creation works, that one object is handed out afterwards, and that entries added
// before and after its creation are both there.
void TestSystemViewClassInstances::listsMadeOnFirstUse()
{
    TestClassType type;
    type.addIO(IOType::INPUT, QStringLiteral("in"));
    type.addIO(IOType::OUTPUT, QStringLiteral("out"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setisAgent(true);

    // Readers work on lists no one asked for yet.
    QCOMPARE(instance.getAgentIO(IOType::INPUT, QStringLiteral("x")), nullptr);
    QVERIFY(!instance.agentIsRunning());
    QCOMPARE(instance.numberOfRunningInstances(), 0);
    QVERIFY(instance.getAllRunningAgentInfo().isEmpty());
    QVERIFY(instance.getAllEncounteredAgentsOnHost().isEmpty());
    QVERIFY(!instance.canBeLaunched());
    // An agent without IOs of its own writes no "agentIOs" key at all, rather than an empty one.
    QVERIFY(!instance.exportToJsonObject(false).contains(QStringLiteral("agentIOs")));

    // Asked first, then filled: the same object through the property every time, and it tells of its rows.
    auto* inputs = instance.property("agentInputs").value<AbstractZqCustomItemListModel*>();
    QVERIFY(inputs != nullptr);
    QCOMPARE(instance.agentInputs(), inputs);
    QCOMPARE(&instance.agentInputsAsReference(), inputs);
    QSignalSpy inputRows(inputs, &QAbstractItemModel::rowsInserted);
    QSignalSpy inputCount(inputs, &AbstractZqCustomItemListModel::countChanged);
    SystemViewIO* x = instance.createAgentIO(IOType::INPUT, QStringLiteral("x"), IOValueType::INTEGER);
    instance.addAgentIO(x, -1);
    QCOMPARE(inputRows.count(), 1);
    // One added IO, one inserted row and one change of count: receivers of either signal see a
    // single step.
    QCOMPARE(inputCount.count(), 1);
    QCOMPARE(inputs->rowCount(), 1);
    QCOMPARE(instance.property("agentInputs").value<AbstractZqCustomItemListModel*>(), inputs);

    // Filled first, then asked: the rows are there, and later changes are told.
    instance.addAgentIO(instance.createAgentIO(IOType::OUTPUT, QStringLiteral("y"), IOValueType::INTEGER), -1);
    SystemViewIO* z = instance.createAgentIO(IOType::OUTPUT, QStringLiteral("z"), IOValueType::INTEGER);
    // Added second but at index 0, so the model made afterwards must show z before y. This tells a
    // kept order from mere order of arrival.
    instance.addAgentIO(z, 0);
    QCOMPARE(instance.getAgentIOIndex(z), 0);
    auto* outputs = instance.property("agentOutputs").value<AbstractZqCustomItemListModel*>();
    QVERIFY(outputs != nullptr);
    QCOMPARE(instance.agentOutputs(), outputs);
    QCOMPARE(s_names(instance.agentOutputsAsReference()), (QStringList{"z", "y"}));
    QSignalSpy outputRows(outputs, &QAbstractItemModel::rowsRemoved);
    instance.removeAgentIO(IOType::OUTPUT, QStringLiteral("y"));
    QCOMPARE(outputRows.count(), 1);
    QCOMPARE(outputs->rowCount(), 1);
    // An agent IO deleted by someone else leaves its list.
    delete z;
    QCOMPARE(outputs->rowCount(), 0);
    QCOMPARE(instance.agentOutputsList().count(), 0);

    // The running records and the encountered groups, made by their first entry, are the property's objects.
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    instance.createRunningAgentInfo(&peer, &host, QStringLiteral("U1"), "pump", s_definition({}, {}), false);
    auto* running = instance.property("runningAgentsInfo").value<AbstractZqCustomItemListModel*>();
    QVERIFY(running != nullptr);
    QCOMPARE(instance.runningAgentsInfo(), running);
    QCOMPARE(running->rowCount(), 1);
    EncounteredAgentsOnHost* group = instance.getOrCreateEncounteredAgentsOnHost(&host);
    auto* groups = instance.property("allEncounteredAgentsOnHost").value<AbstractZqCustomItemListModel*>();
    QVERIFY(groups != nullptr);
    QCOMPARE(instance.allEncounteredAgentsOnHost(), groups);
    QCOMPARE(groups->rowCount(), 1);
    QCOMPARE(instance.getAllEncounteredAgentsOnHost(), (QList<EncounteredAgentsOnHost*>{group}));

    // Implicit IOs: the list made by the first one is the property's object and grows the box.
    const double heightBefore = instance.minimumHeight();
    SystemViewIO* implicit = nullptr;
    // The same pair of IOs is passed four times and gives four rows: the calls are not merged into
    // one.
    for (int row = 0; row < 4; ++row)
        implicit = instance.addImplicitIO(x, instance.getClassIO(IOType::INPUT, QStringLiteral("in")));
    auto* implicitInputs = instance.property("implicitInputs").value<AbstractZqCustomItemListModel*>();
    QVERIFY(implicitInputs != nullptr);
    QCOMPARE(instance.implicitInputs(), implicitInputs);
    QCOMPARE(implicitInputs->rowCount(), 4);
    QVERIFY(instance.minimumHeight() > heightBefore);
    instance.removeImplicitIO(implicit);
    QCOMPARE(implicitInputs->rowCount(), 3);
    QCOMPARE(instance.implicitInputsList().count(), 3);
    QCOMPARE(instance.implicitOutputsList().count(), 0);

    // Agent IO rows made while a controller set the height count again once it is detached.
    TestClassType other;
    SystemViewClassInstance sized(TarnelUtils::generateUUID(), &other);
    SystemDocument document;
    auto* controller = new TestController(&document, &sized);
    controller->setHeight(150);
    sized.setcontroller(controller);
    // Five outputs are added while the controller holds the height at 150, so none of them shows
    // in it. They are all counted after the controller is detached, as 5 x 22.
    for (const char* name : {"a", "b", "c", "d", "e"})
        sized.addAgentIO(sized.createAgentIO(IOType::OUTPUT, QString::fromLatin1(name), IOValueType::INTEGER), -1);
    QCOMPARE(sized.minimumHeight(), 150.0);
    sized.setcontroller(nullptr);
    delete controller;
    const double margins =
        sized.iosTopMargin() + sized.contentTopMargin() + sized.iosBottomMargin() + sized.contentBottomMargin();
    QCOMPARE(sized.minimumHeight(), margins + 5 * 22);
    // Once the instance's own rule is back, a further row counts at once, without the controller
    // being involved.
    sized.addAgentIO(sized.createAgentIO(IOType::OUTPUT, QStringLiteral("f"), IOValueType::INTEGER), -1);
    QCOMPARE(sized.minimumHeight(), margins + 6 * 22);

    // Class IOs and services: listed before anyone asks for their models, the height following them; the
    // models, once asked for, hold them in their order and tell of later changes.
    TestClassType parts;
    for (const char* name : {"a", "b", "c", "d", "e"})
        parts.addIO(IOType::INPUT, QString::fromLatin1(name));
    parts.addIO(IOType::OUTPUT, QStringLiteral("out"));
    parts.addService(QStringLiteral("start"));
    parts.addService(QStringLiteral("stop"));
    SystemViewClassInstance shown(TarnelUtils::generateUUID(), &parts);
    const double partsMargins =
        shown.iosTopMargin() + shown.contentTopMargin() + shown.iosBottomMargin() + shown.contentBottomMargin();
    QCOMPARE(shown.minimumHeight(), partsMargins + 5 * 22);
    parts.addIO(IOType::INPUT, QStringLiteral("first"));
    // From a, b, c, d, e the steps give: first, a, b, c, d, e; then without c; then a moved from 1
    // to 4, so first, b, d, e, a; then last at the end. Six rows, all of this before the model
    // exists.
    shown.addClassIO(IOType::INPUT, QStringLiteral("first"), 0);
    shown.removeClassIO(IOType::INPUT, QStringLiteral("c"));
    shown.moveClassIO(IOType::INPUT, 1, 4);
    parts.addIO(IOType::INPUT, QStringLiteral("last"));
    shown.addClassIO(IOType::INPUT, QStringLiteral("last"), -1);
    QCOMPARE(shown.minimumHeight(), partsMargins + 6 * 22);
    QCOMPARE(shown.classIOs(IOType::INPUT).count(), 6);
    auto* classInputs = shown.property("inputs").value<AbstractZqCustomItemListModel*>();
    QVERIFY(classInputs != nullptr);
    QCOMPARE(shown.inputs(), classInputs);
    QCOMPARE(s_names(shown.inputsAsReference()), (QStringList{"first", "b", "d", "e", "a", "last"}));
    QCOMPARE(classInputs->rowCount(), 6);
    QCOMPARE(shown.classIOs(IOType::INPUT), shown.inputsAsReference().toList());
    // In the class, a is still at index 0, while in the instance it is at 4. The lookup by name
    // has to give the instance's own row.
    QCOMPARE(shown.getIO(SystemViewIOSubType::INPUT, QStringLiteral("a"), false), shown.classIOs(IOType::INPUT).at(4));
    QSignalSpy classInputRows(classInputs, &QAbstractItemModel::rowsRemoved);
    QSignalSpy classInputCount(classInputs, &AbstractZqCustomItemListModel::countChanged);
    // With the model now in use, a removal shows as one removed row and one change of count, and
    // the height falls back to five rows.
    shown.removeClassIO(IOType::INPUT, QStringLiteral("first"));
    QCOMPARE(classInputRows.count(), 1);
    QCOMPARE(classInputCount.count(), 1);
    QCOMPARE(shown.minimumHeight(), partsMargins + 5 * 22);
    auto* services = shown.property("services").value<AbstractZqCustomItemListModel*>();
    QVERIFY(services != nullptr);
    QCOMPARE(services->rowCount(), 2);
    QCOMPARE(shown.servicesAsReference().toList().first()->name(), QStringLiteral("start"));

    // The triggers are made when first asked for, both at once, as the instance's own.
    QVERIFY(shown.findChildren<SystemViewTriggerIO*>().isEmpty());
    QVERIFY(!shown.handleSimulationTimer());
    SystemViewTriggerIO* triggerOut = shown.triggerOut();
    QVERIFY(triggerOut != nullptr);
    QVERIFY(!triggerOut->isInput());
    QCOMPARE(shown.findChildren<SystemViewTriggerIO*>().count(), 2);
    QCOMPARE(shown.getIO(SystemViewIOSubType::TRIGGER_OUT, QString(), false), triggerOut);
    SystemViewTriggerIO* triggerIn = shown.triggerIn();
    QCOMPARE(triggerIn->parent(), &shown);
    QCOMPARE(shown.getIO(SystemViewIOSubType::TRIGGER_IN, QString(), false), triggerIn);
    // A link arriving at the input trigger is what makes the instance handle its own timer: the
    // same question was answered with no before any link existed.
    triggerIn->incrementLinksCountAsDestination();
    QVERIFY(shown.handleSimulationTimer());
    triggerIn->emitWrittenSignal();
    QVERIFY(shown.simulationActive());
    // Replaced before ever asked for: the other one is made all the same.
    SystemViewClassInstance replaced(TarnelUtils::generateUUID(), &parts);
    QSignalSpy replacedIn(&replaced, &SystemViewClassInstance::triggerInChanged);
    replaced.settriggerIn(nullptr);
    QCOMPARE(replacedIn.count(), 1);
    // A trigger set to null on purpose stays null when asked for; the creation on first use must
    // not bring it back.
    QCOMPARE(replaced.triggerIn(), nullptr);
    QVERIFY(replaced.triggerOut() != nullptr);
}


// An instance knows which class IOs and services it should show before it creates the objects that
// show them. The class may change its lists in between, so each place has to stand for a given
// class IO and not for an index.
void TestSystemViewClassInstances::classMembersMadeWhenAskedFor()
{
    TestClassType type;
    IO* a = type.addIO(IOType::INPUT, QStringLiteral("a"));
    IO* b = type.addIO(IOType::INPUT, QStringLiteral("b"));
    IO* c = type.addIO(IOType::INPUT, QStringLiteral("c"));
    type.addIO(IOType::OUTPUT, QStringLiteral("out"));
    type.addService(QStringLiteral("start"));
    Service* stop = type.addService(QStringLiteral("stop"));
    // Turns a list of shown IOs into the class IOs behind them. A null entry stays null, so a gap
    // shows up in the comparison instead of crashing the test.
    const auto ios = [](const QList<SystemViewIO*>& list) {
        QList<IO*> result;
        for (const SystemViewIO* io : list)
            result.append((io != nullptr) ? io->io() : nullptr);
        return result;
    };
    // Counts the IOs that exist as direct children of the instance. Asking the instance for its
    // lists would create them, so the count has to be taken from outside.
    const auto made = [](const QObject& instance) {
        return instance.findChildren<SystemViewIO*>(Qt::FindDirectChildrenOnly).count();
    };

    // Listed, counted, not made.
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    // The class has three inputs and an output, and none of them has an object yet. The count and
    // the height are still right, as they rest on the places and not on the objects.
    QCOMPARE(made(instance), 0);
    QVERIFY(instance.findChildren<SystemViewService*>().isEmpty());
    QCOMPARE(instance.classIOCount(IOType::INPUT), 3);
    const double margins = instance.iosTopMargin() + instance.contentTopMargin() + instance.iosBottomMargin()
                           + instance.contentBottomMargin();
    QCOMPARE(instance.minimumHeight(), margins + 3 * 22);

    // Asked by name or by class IO: that one alone, the same object each time, at its place in the list.
    auto* shownB = qobject_cast<SystemViewIO*>(instance.getIO(SystemViewIOSubType::INPUT, QStringLiteral("b"), false));
    QVERIFY(shownB != nullptr);
    QCOMPARE(shownB->io(), b);
    QCOMPARE(shownB->parent(), &instance);
    QCOMPARE(instance.getClassIO(b), shownB);
    QCOMPARE(instance.getClassIO(IOType::INPUT, QStringLiteral("b")), shownB);
    // Three different lookups of b have created one object. The other places are still without
    // theirs.
    QCOMPARE(made(instance), 1);

    // The class changes its list before telling the instance: each place still stands for its own class IO.
    IO* first = type.addIO(IOType::INPUT, QStringLiteral("first"));
    // The class is now first, a, b, c while the instance still lists a, b, c. In the class c has
    // index 3 and in the instance place 2, so a lookup by the class's index would miss it.
    type.inputs.move(type.inputs.size() - 1, 0);
    QCOMPARE(instance.getClassIO(c)->io(), c);
    QCOMPARE(made(instance), 2);
    instance.addClassIO(IOType::INPUT, QStringLiteral("first"), 0);
    QCOMPARE(ios(instance.classIOs(IOType::INPUT)), (QList<IO*>{first, a, b, c}));
    // Creating the remaining IOs must leave those already made alone: b is the same object as
    // before and has moved from place 1 to 2, because first went in ahead of it.
    QCOMPARE(instance.classIOs(IOType::INPUT).at(2), shownB);
    QCOMPARE(s_names(instance.inputsAsReference()), (QStringList{"first", "a", "b", "c"}));

    // A class IO going before its IO is made leaves the list; the other places keep theirs.
    SystemViewClassInstance other(TarnelUtils::generateUUID(), &type);
    SystemViewIO* otherC = other.getClassIO(c);
    type.inputs.removeOne(a);
    // The instance is not called: it learns of the loss from the destruction of the class IO. Four
    // places become three, and c keeps its object while moving from place 3 to 2.
    delete a;
    QCOMPARE(other.classIOCount(IOType::INPUT), 3);
    QCOMPARE(other.minimumHeight(), margins + 3 * 22);
    QCOMPARE(ios(other.classIOs(IOType::INPUT)), (QList<IO*>{first, b, c}));
    QCOMPARE(other.classIOs(IOType::INPUT).at(2), otherC);

    // Services: all made at the first question, in the class's order; one going before is forgotten.
    QVERIFY(other.findChildren<SystemViewService*>().isEmpty());
    // This service goes before the instance has made any row for it. The first question then
    // creates rows for what is left, which is "stop" alone.
    Service* start = type.services.takeFirst();
    delete start;
    SystemViewService* shownStop = other.getSystemViewService(QStringLiteral("stop"));
    QVERIFY(shownStop != nullptr);
    QCOMPARE(shownStop->service(), stop);
    QCOMPARE(other.servicesAsReference().count(), 1);
    // An agent's own service shown before the class's were made comes after them.
    SystemViewClassInstance withAgentService(TarnelUtils::generateUUID(), &type);
    QVERIFY(withAgentService.addAgentService(new Service(QStringLiteral("own"))));
    QStringList serviceNames;
    for (const SystemViewService* service : withAgentService.servicesAsReference())
        serviceNames.append(service->name());
    // "own" was added first and still comes second: the services of the class are put ahead of it
    // when they are made.
    QCOMPARE(serviceNames, (QStringList{"stop", "own"}));

    // An IO made while an agent runs is told whether the agent has it, as one made before.
    SystemViewClassInstance running(TarnelUtils::generateUUID(), &type);
    running.setisAgent(true);
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    running.createRunningAgentInfo(&peer, &host, QStringLiteral("U1"), "pump", s_definition({"b"}, {}), false);
    QCOMPARE(made(running), 1); // its output (see below), no input
    // The IO is created by this very call, after the agent was recorded. It has to look up its
    // presence at that moment, since the event that would have told it has already passed.
    QVERIFY(running.getIO(SystemViewIOSubType::INPUT, QStringLiteral("b"), false)
                ->property("isInRunningInstance")
                .toBool());
    QVERIFY(!running.getIO(SystemViewIOSubType::INPUT, QStringLiteral("c"), false)
                 ->property("isInRunningInstance")
                 .toBool());
    // Its outputs, made with the running agent, tell of their value type changes.
    QSignalSpy outputTypes(&running, &SystemViewClassInstance::outputValueTypeChanged);
    type.outputs.first()->setvalueType(IOValueType::DOUBLE);
    QCOMPARE(outputTypes.count(), 1);
    QCOMPARE(outputTypes.first().at(0).value<SystemViewIO*>()->io(), type.outputs.first());
}


// Receivers outside the instance must find it consistent when a signal reaches them. The test
// writes down what outside receivers see and in which order they are called, for a rename and for
// the first and last running record.
void TestSystemViewClassInstances::ownChangesComeBeforeOtherReceivers()
{
    TestClassType type;
    type.addService(QStringLiteral("start"));
    auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    agent->setisAgent(true);
    agent->setname(QStringLiteral("tank"));
    auto* child = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    auto* grandchild = new TestInstance();
    // Declared after the class, so the whole tree goes before it. The tree is top, agent, child,
    // grandchild, with the running state entering at the agent.
    TestGroup top;
    top.addInstance(agent);
    agent->addInstance(child);
    child->addInstance(grandchild);

    // A rename reaches the instance's own services before anyone else hears of it.
    QStringList seen;
    connect(agent, &SystemViewBaseInstance::nameChanged, this, [&seen, agent]() {
        seen.append(agent->servicesAsReference().toList().first()->instanceServiceName());
    });
    agent->setname(QStringLiteral("pump"));
    // The receiver reads the service name from inside the signal. Were the services updated after
    // the signal, it would have recorded "tank.start".
    QCOMPARE(seen, QStringList{QStringLiteral("pump.start")});

    // The first running record: the instance's own consequences and its descendants come first, in this order.
    QStringList order;
    connect(agent, &SystemViewClassInstance::numberOfRunningInstancesChanged, this,
            [&order]() { order.append("agent count"); });
    connect(agent, &SystemViewClassInstance::canHaveInstancesChanged, this,
            [&order]() { order.append("agent canHaveInstances"); });
    connect(agent, &SystemViewClassInstance::agentIsRunningChanged, this, [&order, grandchild]() {
        order.append(grandchild->hasARunningAgentAncestor() ? "agent running, ancestor flag set"
                                                           : "agent running, ancestor flag clear");
    });
    connect(agent, &SystemViewClassInstance::runningAgentInfoCreated, this,
            [&order]() { order.append("agent record"); });
    connect(child, &SystemViewClassInstance::canHaveInstancesChanged, this,
            [&order]() { order.append("child canHaveInstances"); });
    connect(child, &SystemViewBaseInstance::hasARunningAgentAncestorChanged, this,
            [&order]() { order.append("child ancestor"); });
    connect(grandchild, &SystemViewBaseInstance::hasARunningAgentAncestorChanged, this,
            [&order]() { order.append("grandchild ancestor"); });
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    RunningAgentInfo* info =
        agent->createRunningAgentInfo(&peer, &host, QStringLiteral("U1"), "pump", s_definition({}, {}), false);
    // The grandchild comes before the child: a descendant passes the change further down before
    // announcing its own. The new record itself is announced last, when everything that follows
    // from it is in place.
    const QStringList expected{"agent count",       "agent canHaveInstances", "grandchild ancestor",
                               "child canHaveInstances", "child ancestor",   "agent running, ancestor flag set",
                               "agent record"};
    QCOMPARE(order, expected);

    // The last one goes: the same order, without the creation.
    order.clear();
    // With no record left the flag reads clear at the moment the agent is reported as stopped, so
    // the descendants are again told first.
    agent->deleteRunningAgentInfo(info);
    QCOMPARE(order, (QStringList{"agent count", "agent canHaveInstances", "grandchild ancestor",
                                 "child canHaveInstances", "child ancestor", "agent running, ancestor flag clear"}));
}


// A list's count signal may reach a view that reads the height at once. The instance must
// therefore have updated what depends on the count before the signal reaches others.
void TestSystemViewClassInstances::countsFollowedBeforeOtherReceivers()
{
    TestClassType type;
    type.addIO(IOType::INPUT, QStringLiteral("a"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    const double margins =
        instance.iosTopMargin() + instance.contentTopMargin() + instance.iosBottomMargin() + instance.contentBottomMargin();
    // Expected height for a number of rows on the taller side: the margins plus 22 per row, and
    // not less than 100.
    const auto heightFor = [margins](int rows) { return std::max(margins + 22.0 * rows, 100.0); };

    // A receiver of a class IO list's count finds the height already following it.
    QList<double> seen;
    QObject listener; // goes first: the instance's teardown is not recorded
    for (AbstractZqCustomItemListModel* list : {instance.inputs(), instance.outputs()})
        connect(list, &AbstractZqCustomItemListModel::countChanged, &listener,
                [&seen, &instance]() { seen.append(instance.minimumHeight()); });
    QList<double> expected;
    // Starts at 2 because the class already has the input a. Each pass adds one input and expects
    // one signal, with the height for that many rows.
    for (int rows = 2; rows <= 6; ++rows) {
        const QString name = QStringLiteral("in%1").arg(rows);
        type.addIO(IOType::INPUT, name);
        instance.addClassIO(IOType::INPUT, name, -1);
        expected.append(heightFor(rows));
    }
    type.addIO(IOType::OUTPUT, QStringLiteral("out"));
    instance.addClassIO(IOType::OUTPUT, QStringLiteral("out"), -1);
    // The output adds a signal but no height: one output beside six inputs leaves the input side
    // the taller, so the value for six rows is seen again.
    expected.append(heightFor(6));
    instance.removeClassIO(IOType::INPUT, QStringLiteral("in6"));
    expected.append(heightFor(5));
    QCOMPARE(seen, expected);
    // The minimum has fallen to five rows, but the box keeps the height it had grown to. Losing a
    // row does not shrink it.
    QVERIFY(instance.height() >= heightFor(6));

    // While a controller sets the height, class IO rows do not count; once it is detached they do again.
    SystemDocument document;
    auto* controller = new TestController(&document, &instance);
    controller->setHeight(40);
    instance.setcontroller(controller);
    seen.clear();
    type.addIO(IOType::INPUT, QStringLiteral("in6"));
    instance.addClassIO(IOType::INPUT, QStringLiteral("in6"), -1);
    type.addIO(IOType::INPUT, QStringLiteral("in7"));
    instance.addClassIO(IOType::INPUT, QStringLiteral("in7"), -1);
    // Two inputs give two signals, and both find the floor of 100 because the controller asks for
    // 40. The rows show only after the detachment: the five inputs left before plus these two give
    // seven.
    QCOMPARE(seen, (QList<double>{100.0, 100.0}));
    instance.setcontroller(nullptr);
    delete controller;
    QCOMPARE(instance.minimumHeight(), heightFor(7));
    seen.clear();
    instance.removeClassIO(IOType::INPUT, QStringLiteral("in7"));
    QCOMPARE(seen, QList<double>{heightFor(6)});

    // A resizable group: whether corner resizing keeps the ratio follows its children, told before the
    // children list's count reaches anyone.
    TestImplicitIOsGroup group;
    QStringList order;
    QObject groupListener;
    connect(&group, &SystemViewBaseInstance::cornerResizingPreservesAspectRatioChanged, &groupListener,
            [&order, &group]() {
                order.append(group.cornerResizingPreservesAspectRatio() ? "ratio kept" : "ratio free");
            });
    connect(group.instances(), &AbstractZqCustomItemListModel::countChanged, &groupListener,
            [&order]() { order.append("count"); });
    // Made with new because the group takes them over; removeInstance() with true as its second
    // argument deletes them.
    auto* first = new TestInstance();
    auto* second = new TestInstance();
    QVERIFY(group.addInstance(first));
    QVERIFY(group.addInstance(second));
    QVERIFY(group.removeInstance(first, true));
    // Two additions and one removal, each leaving at least one child. The ratio is announced every
    // time, even when its value stays the same, and each time before the count.
    QCOMPARE(order, (QStringList{"ratio kept", "count", "ratio kept", "count", "ratio kept", "count"}));
    order.clear();
    QVERIFY(group.removeInstance(second, true));
    // The last child has gone, so resizing is free of the ratio, and receivers of the count
    // already find it so.
    QCOMPARE(order, (QStringList{"ratio free", "count"}));
}


// The bounds are those of the setter: 0 and 86399999, one millisecond less than a day. A number
// out of range is clamped and reported, while a text gives the default of 5000 without any
// message.
void TestSystemViewClassInstances::jsonSimulationTime_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("error");
    QTest::newRow("too long") << QJsonValue(90000000) << 86399999
                              << "p.simulationTime value '90000000' is out of bounds. It is set to 86399999";
    QTest::newRow("negative") << QJsonValue(-5) << 0 << "p.simulationTime value '-5' is out of bounds. It is set to 0";
    QTest::newRow("text") << QJsonValue("long") << 5000 << QString();
    QTest::newRow("in range") << QJsonValue(1234) << 1234 << QString();
}


void TestSystemViewClassInstances::jsonSimulationTime()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, duration);
    QFETCH(QString, error);
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    // Neither the default nor any expected value, so the result shows that reading sets the
    // duration. For the text row it proves a return to 5000 rather than an untouched 777.
    instance.setsimulationDuration(777);
    QList<JsonDocumentError> errors;
    // The last argument is the path of the object within the document. It goes in front of each
    // message, hence "p.simulationTime" in the expected errors.
    instance.initFromJsonObject(QJsonObject{{"simulationTime", value}}, &errors, QStringLiteral("p"));
    QCOMPARE(instance.simulationDuration(), duration);
    QCOMPARE(s_messages(errors), error.isEmpty() ? QStringList() : QStringList{error});
    // What is written is the duration in force after clamping, not the number that was read.
    QCOMPARE(instance.exportToJsonObject(false).value("simulationTime").toInt(), duration);
}


// The JSON of an instance holds its class by UUID and leaves out whatever follows the class.
// Reading it back must keep that link, so that a later change of the class still shows.
void TestSystemViewClassInstances::jsonClassColourAndData()
{
    auto* type = new TestClassType();
    type->setcolor(SystemDocumentColor::BLUE);
    SystemDocument document;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), type);
    instance.setcomment(QStringLiteral("check valves"));
    auto* controller = new TestController(&document, &instance);
    controller->definesHeight = false;
    instance.setcontroller(controller);

    // A colour that follows the class is not written, and still follows it once read.
    QJsonObject json = instance.exportToJsonObject(false);
    QCOMPARE(json.value("class").toString(), type->uuid());
    // None of these keys is written for a plain instance whose colour and icon come from its
    // class. Writing the class's current colour would freeze it in the document.
    QVERIFY(!json.contains("color") && !json.contains("icon") && !json.contains("agent") && !json.contains("data"));
    QCOMPARE(json.value("comment").toString(), QStringLiteral("check valves"));
    SystemViewClassInstance copy(TarnelUtils::generateUUID(), type);
    // The error list may be null, for a caller that has no use for the messages.
    copy.initFromJsonObject(json, nullptr, QStringLiteral("p"));
    QVERIFY(!copy.colorIsExplicit());
    // The class changes after the copy was read. BLUE turning to RED in the copy proves that it
    // follows the class and does not just hold an equal colour.
    type->setcolor(SystemDocumentColor::RED);
    QCOMPARE(copy.color(), SystemDocumentColor::RED);
    QCOMPARE(copy.comment(), QStringLiteral("check valves"));

    // An explicit colour is written as its number, and its presence in the JSON is what makes the
    // copy's colour explicit too.
    instance.setcolor(SystemDocumentColor::GREEN);
    json = instance.exportToJsonObject(false);
    QCOMPARE(json.value("color").toInt(), int(SystemDocumentColor::GREEN));
    copy.initFromJsonObject(json, nullptr, QStringLiteral("p"));
    QVERIFY(copy.colorIsExplicit());
    QCOMPARE(copy.color(), SystemDocumentColor::GREEN);

    // "data" that is not an object is refused.
    QList<JsonDocumentError> errors;
    instance.initFromJsonObject(QJsonObject{{"data", 3}}, &errors, QStringLiteral("p"));
    QCOMPARE(s_messages(errors), QStringList{"p.data must be an object"});
    // A number that names no colour is not kept.
    errors.clear();
    // An unknown number is reported and replaced by 0, which is GREY, rather than being kept or
    // falling back to the class's colour.
    instance.initFromJsonObject(QJsonObject{{"color", 90000001}}, &errors, QStringLiteral("p"));
    QCOMPARE(s_messages(errors), QStringList{"p.color value '90000001' is unknown. It is set to 0"});
    QCOMPARE(instance.color(), SystemDocumentColor::GREY);

    // Without its class the instance still saves, naming its last class.
    const QString classUuid = type->uuid();
    // Two instances, the original and its copy, are bound to the class, so its deletion gives this
    // warning twice. The third warning, below, comes from the export.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Something went wrong: class of instance"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Something went wrong: class of instance"));
    delete type;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("written with the UUID of its last class"));
    // The instance remembers the UUID of its last class, so the document keeps the reference
    // although classObject() is null.
    QCOMPARE(instance.exportToJsonObject(true).value("class").toString(), classUuid);
}


// In the JSON, an "agent" object marks an instance as an agent, even when it is empty. The class
// still has a say: it can forbid the flag or set it by default.
void TestSystemViewClassInstances::jsonAgentFlag()
{
    TestClassType never;
    never.setinstanceCanChangeIsAgent(false);
    SystemViewClassInstance plain(TarnelUtils::generateUUID(), &never);
    QList<JsonDocumentError> errors;
    plain.initFromJsonObject(QJsonObject{{"agent", QJsonObject()}}, &errors, QStringLiteral("p"));
    QCOMPARE(s_messages(errors), QStringList{"p.agent instance can not be an agent"});
    // The object is refused and reported, and the instance stays plain because its class does not
    // let the flag change.
    QVERIFY(!plain.isAgent());

    // Agents by default come back as agents without "agent".
    TestClassType byDefault;
    byDefault.setinstanceIsAgentByDefault(true);
    SystemViewClassInstance agent(TarnelUtils::generateUUID(), &byDefault);
    QJsonObject json = agent.exportToJsonObject(false);
    QCOMPARE(json.value("agent").toObject(), QJsonObject());
    // Takes the key away to imitate a document that does not mention the flag. The class's default
    // then decides.
    json.remove("agent");
    SystemViewClassInstance readBack(TarnelUtils::generateUUID(), &byDefault);
    readBack.initFromJsonObject(json, nullptr, QStringLiteral("p"));
    QVERIFY(readBack.isAgent());

    // An agent needs a name.
    TestClassType free(QStringLiteral("Valve"));
    SystemViewClassInstance unnamed(TarnelUtils::generateUUID(), &free);
    errors.clear();
    unnamed.initFromJsonObject(QJsonObject{{"agent", QJsonObject()}}, &errors, QStringLiteral("p"));
    QVERIFY(unnamed.isAgent());
    // An agent cannot do without a name, so the nameless instance takes its class's name and the
    // change is reported. A plain instance may stay without one.
    QCOMPARE(unnamed.name(), QStringLiteral("Valve"));
    QCOMPARE(s_messages(errors), QStringList{"p.agent does not have a name. It is renamed Valve"});
    errors.clear();
    unnamed.initFromJsonObject(QJsonObject{{"agent", 1}}, &errors, QStringLiteral("p"));
    QCOMPARE(s_messages(errors), QStringList{"p.agent must be an object"});
}


// Reads a list in which good entries stand between faulty ones. Each fault is reported with its
// index, and the remaining entries must still be read.
void TestSystemViewClassInstances::jsonAgentEntries()
{
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setname(QStringLiteral("pump"));
    // Entries 0 and 1 have different addresses but the same MAC address, so they count as one
    // host. Their command lines hold the same arguments in another order and count as equal, so
    // the second is skipped. Entry 3 has no UUID and is accepted, while the empty UUID of entry 2
    // is not. Entry 6 is attached and needs no address.
    const QJsonArray entries = {
        QJsonObject{{"uuid", "r1"}, {"commandLine", "pump --a 1 --b 2"}, {"ip", "10.0.0.1"}, {"hostname", "h"},
                    {"mac", "aa:bb"}},
        QJsonObject{{"uuid", "r2"}, {"commandLine", "pump --b 2 --a 1"}, {"ip", "10.0.0.9"}, {"hostname", "h2"},
                    {"mac", "aa:bb"}},
        QJsonObject{{"uuid", ""}, {"commandLine", "pump --c"}, {"ip", "10.0.0.1"}, {"hostname", "h"}},
        QJsonObject{{"commandLine", "pump --d"}, {"ip", "10.0.0.1"}, {"hostname", "h"}},
        QJsonObject{{"commandLine", 4}, {"isAttachedToTarnel", "yes"}},
        QJsonObject{{"uuid", "r5"}, {"hostname", "h"}},
        QJsonObject{{"uuid", "r6"}, {"isAttachedToTarnel", true}, {"commandLine", "pump --local"}},
        QJsonValue(7),
    };
    // The handler is one object shared by the whole program, so the flag is cleared before the
    // reading to see it being set, and again afterwards to leave nothing behind for other tests.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);
    QList<JsonDocumentError> errors;
    instance.initFromJsonObject(QJsonObject{{"agent", QJsonObject{{"instances", entries}}}}, &errors,
                                QStringLiteral("p"));
    // Messages come in the order of the entries, and an entry can give several: the one at index 4
    // has a bad flag, no address and a command line that is not text.
    QCOMPARE(s_messages(errors),
             (QStringList{"p.agent.instances[1]: Skipping instance because another instance attached to the same "
                          "host has the same command line (pump --b 2 --a 1)",
                          "p.agent.instances[2].uuid is empty",
                          "p.agent.instances[4].isAttachedToTarnel must be a boolean",
                          "p.agent.instances[4].ip is missing",
                          "p.agent.instances[4].commandLine must be a string",
                          "p.agent.instances[5].ip is missing",
                          "p.agent.instances[5].commandLine is missing",
                          "p.agent.instances[7] must be an object"}));
    QVERIFY(SystemDocumentHandler::instance().hasNonUndoableChanges());
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);

    EncounteredAgentsOnHost* attached = instance.getExistingEncounteredAgentsOnHostAttachedToTarnel();
    // The attached group is there right after reading. The groups bound to a host can be looked up
    // only after the call below has given them hosts.
    QVERIFY(attached != nullptr);
    QCOMPARE(attached->encounteredAgentsInfoAsReference().toList().first()->uuid(), QStringLiteral("r6"));

    SystemDocument document;
    instance.updateEncounteredAgentsOnHostBackrefs(&document);
    EncounteredAgentsOnHost* onHost = instance.getExistingEncounteredAgentsOnHost(document.getHost("10.0.0.1"));
    QVERIFY(onHost != nullptr);
    QStringList commandLines;
    for (const EncounteredAgentInfo* record : onHost->encounteredAgentsInfoAsReference())
        commandLines.append(record->commandLine());
    // Of the seven objects read, two belong to this host: r1 and the one without UUID. The record
    // that was met first is the one kept among the two equal command lines.
    QCOMPARE(commandLines, (QStringList{"pump --a 1 --b 2", "pump --d"}));
    QCOMPARE(onHost->encounteredAgentsInfoAsReference().toList().first()->uuid(), QStringLiteral("r1"));
}


// Writes the encountered agents, reads them into another instance and another document, and
// compares group by group. Hosts, UUIDs, command lines and the order of the records must come
// back.
void TestSystemViewClassInstances::jsonAgentsRoundTrip()
{
    TestClassType type;
    SystemDocument document;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setname(QStringLiteral("pump"));
    instance.setisAgent(true);
    // Created in the reverse of the expected order. A comparison that minds letter case would put
    // "Beta" before "alpha", so the order of the entries shows which comparison is used.
    Host* beta = document.createHost(QStringLiteral("10.0.0.2"), QStringLiteral("Beta"));
    Host* alpha = document.createHost(QStringLiteral("10.0.0.1"), QStringLiteral("alpha"));
    alpha->setmacAddress(QStringLiteral("aa:aa"));
    for (Host* host : {beta, alpha}) {
        EncounteredAgentsOnHost* group = instance.getOrCreateEncounteredAgentsOnHost(host);
        instance.createEncounteredAgentInfo(group, QStringLiteral("pump --one"));
        instance.createEncounteredAgentInfo(group, QStringLiteral("pump --two"));
    }
    const QJsonObject json = instance.exportToJsonObject(false);
    const QJsonArray entries = json.value("agent").toObject().value("instances").toArray();
    QCOMPARE(entries.size(), 4);
    // Hosts by name, letter case ignored.
    QCOMPARE(entries.at(0).toObject().value("hostname").toString(), QStringLiteral("alpha"));
    QCOMPARE(entries.at(0).toObject().value("mac").toString(), QStringLiteral("aa:aa"));
    // Entry 2 is the first of Beta, whose MAC address was not set: the key is left out rather than
    // written empty.
    QVERIFY(!entries.at(2).toObject().contains("mac"));

    // A document without any host, so the hosts of the read groups are new objects. The originals
    // have to be matched by address, not by pointer.
    SystemDocument other;
    SystemViewClassInstance readBack(TarnelUtils::generateUUID(), &type);
    QList<JsonDocumentError> errors;
    readBack.initFromJsonObject(json, &errors, QStringLiteral("p"));
    QVERIFY(errors.isEmpty());
    readBack.updateEncounteredAgentsOnHostBackrefs(&other);
    const QList<EncounteredAgentsOnHost*> groups = readBack.getAllEncounteredAgentsOnHost();
    QCOMPARE(groups.size(), 2);
    for (EncounteredAgentsOnHost* group : groups) {
        EncounteredAgentsOnHost* original =
            instance.getExistingEncounteredAgentsOnHost(document.getHost(group->host()->ipAddress()));
        QVERIFY(original != nullptr);
        QCOMPARE(group->host()->hostName(), original->host()->hostName());
        QCOMPARE(group->encounteredAgentsInfoAsReference().count(), 2);
        for (qsizetype i = 0; i < 2; ++i) {
            const EncounteredAgentInfo* read = group->encounteredAgentsInfoAsReference().toList().at(i);
            const EncounteredAgentInfo* written = original->encounteredAgentsInfoAsReference().toList().at(i);
            QCOMPARE(read->uuid(), written->uuid());
            QCOMPARE(read->commandLine(), written->commandLine());
        }
    }
}


// A service conflict pairs a service of the class with one of the agent, and either side can be
// null. It only follows the class's service, but it owns the agent's one as long as nobody has
// taken it over.
void TestSystemViewClassInstances::serviceConflictModel()
{
    auto* classService = new Service(QStringLiteral("reset"));
    // Without an agent's service there is nothing that diverges, so the JSON passed here is not
    // kept and divergentJson() is empty.
    ServiceConflict missingInAgent(classService, nullptr, QJsonObject{{"name", "ignored"}});
    QCOMPARE(missingInAgent.section(), QStringLiteral("Services"));
    QCOMPARE(missingInAgent.explanation(), QStringLiteral("Service reset does not exist in the agent"));
    QVERIFY(missingInAgent.divergentJson().isEmpty());
    QVERIFY(!missingInAgent.toBeApplied());
    QVERIFY(missingInAgent.getBlockUrl().isEmpty());
    QSignalSpy originalSpy(&missingInAgent, &ServiceConflict::originalServiceChanged);
    // The class's service may go while the conflict exists. The conflict drops its pointer and
    // says so once; it does not delete the service itself.
    delete classService;
    QCOMPARE(missingInAgent.originalService(), nullptr);
    QCOMPARE(originalSpy.count(), 1);

    auto* agentService = new Service(QStringLiteral("flush"));
    QPointer<Service> guard(agentService);
    {
        ServiceConflict missingInClass(nullptr, agentService, QJsonObject{{"name", "flush"}});
        QCOMPARE(missingInClass.explanation(), QStringLiteral("Service flush does not exist in the class"));
        QCOMPARE(missingInClass.divergentJson().value("name").toString(), QStringLiteral("flush"));
        QSignalSpy appliedSpy(&missingInClass, &Conflict::toBeAppliedChanged);
        missingInClass.settoBeApplied(true);
        // The same value again sends no second signal.
        missingInClass.settoBeApplied(true);
        QCOMPARE(appliedSpy.count(), 1);
    }
    // The conflict owned its copy of the agent's service.
    QVERIFY(guard.isNull());
}


// Conflicts are kept per agent UUID and belong to the instance once registered. They go when a new
// list replaces them or when the agent's record goes.
void TestSystemViewClassInstances::conflictsPerAgent()
{
    TestClassType type;
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.setisAgent(true);
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    RunningAgentInfo* first = instance.createRunningAgentInfo(&peer, &host, "U1", "a", s_definition({}, {}), false);
    RunningAgentInfo* second = instance.createRunningAgentInfo(&peer, &host, "U2", "b", s_definition({}, {}), false);

    QPointer<Conflict> firstConflict(new Conflict());
    // U2 is registered first and has more conflicts, yet the list of agents below follows the
    // order of the running records: first, then second.
    instance.registerConflicts(QStringLiteral("U2"), {new Conflict(), new Conflict(), new Conflict()});
    instance.registerConflicts(QStringLiteral("U1"), {firstConflict.data()});
    QVERIFY(instance.hasConflicts());
    QCOMPARE(instance.agentsCountWithConflicts(), 2);
    QCOMPARE(instance.getAgentsWithConficts(), (QList<RunningAgentInfo*>{first, second}));
    QCOMPARE(instance.getConflictsForAgent(QStringLiteral("U2")).count(), 3);
    QVERIFY(instance.hasConflictsForAgent(QStringLiteral("U1")));
    QVERIFY(!instance.hasConflictsForAgent(QString()));

    // An empty list clears the agent's conflicts, and says so.
    QSignalSpy hasSpy(&instance, &SystemViewClassInstance::hasConflictsChanged);
    QSignalSpy countSpy(&instance, &SystemViewClassInstance::agentsCountWithConflictsChanged);
    instance.registerConflicts(QStringLiteral("U1"), {});
    QVERIFY(firstConflict.isNull());
    QCOMPARE(hasSpy.count(), 1);
    QCOMPARE(countSpy.count(), 1);
    // U2 still has its three conflicts, so the instance as a whole keeps reporting conflicts; only
    // the number of agents concerned goes from 2 to 1.
    QCOMPARE(instance.agentsCountWithConflicts(), 1);

    // A record that goes takes its conflicts with it.
    QPointer<Conflict> secondConflict(instance.getConflictsForAgent(QStringLiteral("U2")).first());
    // The conflicts are not cleared by hand. With U1 cleared before, this was the last agent that
    // had any, so the instance has none left.
    instance.deleteRunningAgentInfo(second);
    QVERIFY(secondConflict.isNull());
    QVERIFY(!instance.hasConflicts());
}


// A service that only the agent has is still shown on the instance. Registering the conflict moves
// the ownership of that service to the instance, so that it can outlive the conflict.
void TestSystemViewClassInstances::agentOnlyServiceIsShown()
{
    TestClassType type;
    type.addService(QStringLiteral("start"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    auto* agentService = new Service(QStringLiteral("flush"));
    auto* conflict = new ServiceConflict(nullptr, agentService, QJsonObject{{"name", "flush"}});
    instance.registerConflicts(QStringLiteral("U1"), {conflict});
    SystemViewService* shown = instance.getSystemViewAgentService(QStringLiteral("flush"));
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->service(), agentService);
    // The flag has to be cleared when the instance adopts the service. Otherwise both the conflict
    // and the instance would delete it.
    QVERIFY(!conflict->ownsDivergentService);

    // Again, with the same conflict and with a new one of that service: still one row.
    instance.registerConflicts(QStringLiteral("U1"), {conflict});
    QPointer<Service> secondCopy(new Service(QStringLiteral("flush")));
    instance.registerConflicts(QStringLiteral("U2"),
                               {new ServiceConflict(nullptr, secondCopy.data(), QJsonObject{{"name", "flush"}})});
    // "start" from the class and one "flush": the second copy has the same name, so it gets no row
    // and stays with its conflict.
    QCOMPARE(instance.servicesAsReference().count(), 2);

    // The conflicts go; the adopted service stays with the instance, the other copy goes with its conflict.
    instance.clearConflictsForAgent(QStringLiteral("U1"));
    instance.clearConflictsForAgent(QStringLiteral("U2"));
    QCOMPARE(instance.getService(QStringLiteral("flush")), agentService);
    QVERIFY(secondCopy.isNull());
}


// Conflicts of an immutable class come from elsewhere than a comparison with the class, so a
// request to recompute them must be turned down with a warning and leave them as they are.
void TestSystemViewClassInstances::immutableClassKeepsItsConflicts()
{
    TestClassType type(QStringLiteral("Builtin"));
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    instance.registerConflicts(QStringLiteral("U1"), {new Conflict()});
    // Set after the conflicts are registered, so the test begins with something that a
    // recomputation could clear.
    type.setimmutable(true);
    QTest::ignoreMessage(QtWarningMsg,
                         "Class \"Builtin\" is immutable - we should not recompute conflicts for its instances");
    Q_EMIT type.recomputeConflicts();
    // The request is served from the event loop.
    QVERIFY(instance.hasConflicts());
    // Delivers the queued request. The check before this call passes because nothing has run yet;
    // the one after it shows that the request was refused.
    QCoreApplication::processEvents();
    QVERIFY(instance.hasConflicts());
    QCOMPARE(instance.getConflictsForAgent(QStringLiteral("U1")).count(), 1);
}


// Runs the tests with a core application and no GUI, which is enough for the timers and queued
// calls used above. The .moc include is needed because classes with Q_OBJECT are declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestSystemViewClassInstances)
#include "tst_systemviewclassinstances.moc"
