// Commands that keep the services of class instances in step with their class:
// a class service added, removed or renamed over the agent services of an
// instance. The class edit is a small command on the test class type, pushed
// in the same macro in the order the document handler uses.
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/classinstance_service_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/instanceeditfixture.h"
#include "classeditcommand.h"

namespace {

/// "name" or "name*" for an agent service, in list order.
QStringList s_classinstanceservice_entries(SystemViewClassInstance* instance)
{
    // The star tells the two origins apart: a class service "start" and an agent service "reset"
    // give start, reset*.
    QStringList entries;
    for (const SystemViewService* entry : instance->servicesAsReference())
        entries.append(entry->name() + (entry->isAgentService() ? "*" : ""));
    return entries;
}

// Reads the names from the exported JSON, in argument order; a service without arguments gives an
// empty list.
QStringList s_classinstanceservice_arguments(const Service* service)
{
    QStringList names;
    for (const QJsonValue& argument : service->exportArgumentsToJson())
        names.append(argument.toObject().value("name").toString());
    return names;
}

} // namespace

// The class starts with the single service "start", so services.first() in the tests below is that
// service until a test changes the list.
class TestClassInstanceServiceCommands : public QObject, private InstanceEditFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void serviceAddedOverAnAgentService();
    void serviceAddedAndRemovedOnEveryInstance();
    void serviceRenamedOverAnAgentService();

private:
    // Adds the service directly, outside the undo stack, as part of the starting state. Index -1
    // appends, so the arguments keep the order given.
    static void addAgentService(SystemViewClassInstance* instance, const QString& name, const QStringList& arguments)
    {
        auto* service = new Service(name);
        for (const QString& argument : arguments)
            service->createArgument(IOValueType::INTEGER, argument, -1);
        // QVERIFY returns without a value on failure, so this helper has to return void.
        QVERIFY(instance->addAgentService(service));
    }

};


void TestClassInstanceServiceCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_classinstanceservicecommands"));
}


void TestClassInstanceServiceCommands::init()
{
    openDocument();
    _type->addService(QStringLiteral("start"));
    QVERIFY(_view != nullptr);
    // Turns a warning with text into a failure. Qt drops the setting after each test function, so
    // it is made again here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}


void TestClassInstanceServiceCommands::cleanup()
{
    closeDocument();
}


void TestClassInstanceServiceCommands::serviceAddedOverAnAgentService()
{
    SystemViewClassInstance* a = make("a");
    // The arguments mark the agent service: the class service of the same name below has none, so
    // a test can tell which of the two it finds.
    addAgentService(a, "reset", {"level", "force"});
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"start", "reset*"}));

    Service* reset = new Service("reset", _type);
    QList<Service*>& services = _type->services;
    stack().beginMacro("Add service to class");
    // The class gets the service before the instance command runs, which can then find "reset" in
    // the class by name. On undo the instance goes first, while the class still has it.
    stack().push(new ClassEditCommand([&services, reset] { services.append(reset); },
                                             [&services, reset] { services.removeAll(reset); }));
    stack().push(new ClassInstanceServiceAddedCommand(a, "reset"));
    stack().endMacro();
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"start", "reset"}));
    // The entry now stands for the class's own service object, not for a copy.
    QCOMPARE(a->getSystemViewService("reset")->service(), reset);

    stack().undo();
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"start", "reset*"}));
    // The undo has to bring back the agent service with its arguments in order, not just an entry
    // with the right name.
    QCOMPARE(s_classinstanceservice_arguments(a->getService("reset")), QStringList({"level", "force"}));

    // A second round: the redo replaces the agent service again, and the next undo must still be
    // able to restore its arguments.
    stack().redo();
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"start", "reset"}));
    stack().undo();
    QCOMPARE(s_classinstanceservice_arguments(a->getService("reset")), QStringList({"level", "force"}));
}


void TestClassInstanceServiceCommands::serviceAddedAndRemovedOnEveryInstance()
{
    SystemViewClassInstance* a = make("a");
    SystemViewClassInstance* b = make("b");
    Service* stop = new Service("stop", _type);
    QList<Service*>& services = _type->services;

    stack().beginMacro("Add service to class");
    stack().push(new ClassEditCommand([&services, stop] { services.append(stop); },
                                             [&services, stop] { services.removeAll(stop); }));
    // One command per instance, because each keeps its own list of services. The shared macro lets
    // one undo() cover the class and both instances.
    stack().push(new ClassInstanceServiceAddedCommand(a, "stop"));
    stack().push(new ClassInstanceServiceAddedCommand(b, "stop"));
    stack().endMacro();
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"start", "stop"}));
    QCOMPARE(s_classinstanceservice_entries(b), QStringList({"start", "stop"}));
    stack().undo();
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"start"}));
    QCOMPARE(s_classinstanceservice_entries(b), QStringList({"start"}));

    // The addition of "stop" has been undone, so "start" is the only service left and the
    // instances end up empty below.
    Service* start = services.first();
    stack().beginMacro("Remove service from class");
    // A removal uses the reverse order: the instances let go of the service while the class still
    // has it, and the undo puts it back into the class first.
    stack().push(new ClassInstanceServiceRemovedCommand(a, start));
    stack().push(new ClassInstanceServiceRemovedCommand(b, start));
    stack().push(new ClassEditCommand([&services, start] { services.removeAll(start); },
                                             [&services, start] { services.prepend(start); }));
    stack().endMacro();
    QVERIFY(s_classinstanceservice_entries(a).isEmpty());
    QVERIFY(s_classinstanceservice_entries(b).isEmpty());
    stack().undo();
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"start"}));
    QCOMPARE(s_classinstanceservice_entries(b), QStringList({"start"}));
}


// The class service takes the name of an agent service of the instance, so two entries have to
// become one.
void TestClassInstanceServiceCommands::serviceRenamedOverAnAgentService()
{
    SystemViewClassInstance* a = make("a");
    addAgentService(a, "go", {"speed"});
    Service* start = _type->services.first();

    // Renaming to the current name is no change. The command is a temporary and does not reach the
    // stack.
    QVERIFY(ClassInstanceUpdateServiceNameCommand(a, start, "start").isObsolete());

    stack().beginMacro("Update service name");
    // Runs before the class edit, so the service is still called "start" when the command looks at
    // it.
    stack().push(new ClassInstanceUpdateServiceNameCommand(a, start, "go"));
    stack().push(new ClassEditCommand([start] { start->setname("go"); }, [start] { start->setname("start"); }));
    stack().endMacro();
    // The entries start, go* collapse into the single class entry "go".
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"go"}));

    stack().undo();
    // Both entries return in their old order, and the agent service has its argument again.
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"start", "go*"}));
    QCOMPARE(s_classinstanceservice_arguments(a->getService("go")), QStringList({"speed"}));

    stack().redo();
    QCOMPARE(s_classinstanceservice_entries(a), QStringList({"go"}));
    // The same object as before, since the class edit renames the service in place.
    QCOMPARE(a->getService("go"), start);
}

QTEST_MAIN(TestClassInstanceServiceCommands)
#include "tst_classinstanceservicecommands.moc"
