// The example system the program ships (examples/Example.orvsystem, in the
// program's resources) and its agent definitions (examples/agents/): opened
// through the controller with the program's plug-ins, it loads without a
// message, holds what it is there to show and saves back to the same file; its
// agents, started with orvtestagent on "lo", join its main view without conflicts.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewlinktype.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "orvtestports.h"

#include <orvalink.h>

namespace {

// An upper limit, not a fixed wait: the polling checks that use it go on as soon as their
// condition holds.
constexpr int TST_EXAMPLE_TIMEOUT_MS = 30000;
const QString TST_EXAMPLE_RESOURCE = QStringLiteral(":/examples/Example.orvsystem");

// The warnings and errors Qt's message handler receives while one is alive.
class ExampleMessageCatcher
{
public:
    // The current catcher is set before the handler is installed, so that a message arriving right
    // afterwards already has somewhere to go.
    ExampleMessageCatcher()
    {
        s_current = this;
        _previous = qInstallMessageHandler(&ExampleMessageCatcher::_handle);
    }
    // Undoes the constructor in reverse: the handler is taken out first, so it is not left
    // installed without a catcher to write to.
    ~ExampleMessageCatcher()
    {
        qInstallMessageHandler(_previous);
        s_current = nullptr;
    }
    // A copy would put the previous handler back a second time when destroyed, so copying is
    // forbidden.
    ExampleMessageCatcher(const ExampleMessageCatcher&) = delete;
    ExampleMessageCatcher& operator=(const ExampleMessageCatcher&) = delete;

    QStringList messages;

private:
    // Static because Qt accepts only a plain function as message handler. It reaches the living
    // catcher through s_current.
    static void _handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The requirements server's password is read from the secure credential store in the background from
        // start-up on: on a machine without a store, its warning comes whenever the read ends, during whichever
        // test runs the event loop then. It says nothing of the example.
        const bool fromStartUp = message.startsWith(QLatin1String("The secure credential store could not be read"));
        if ((s_current != nullptr) && (type != QtDebugMsg) && (type != QtInfoMsg) && !fromStartUp)
            s_current->messages.append(message);
        // Passes on each message, including those not collected, so the test log stays complete.
        if ((s_current != nullptr) && (s_current->_previous != nullptr))
            s_current->_previous(type, context, message);
    }

    // Holds one catcher at a time, so catchers must not be nested.
    static inline ExampleMessageCatcher* s_current = nullptr;
    QtMessageHandler _previous = nullptr;
};

// Every instance below @p group, depth first.
void s_exampleCollect(SystemViewBaseGroupInstance* group, QList<SystemViewBaseInstance*>& instances)
{
    // A group comes before its content: a group holding two agents gives the group, then the first
    // agent, then the second. The group passed in at the top is not part of the result.
    for (SystemViewBaseInstance* instance : group->instancesByCreationOrder()) {
        instances.append(instance);
        if (auto* child = qobject_cast<SystemViewBaseGroupInstance*>(instance))
            s_exampleCollect(child, instances);
    }
}

// Turns each entry into "name:type" with the type as its number, so an input named speed with type
// 2 becomes "speed:2". The order is kept, so comparing two lists notices a changed name, type or
// order and prints it readably.
QStringList s_exampleIOs(const QList<IO*>& ios)
{
    QStringList result;
    for (const IO* io : ios)
        result.append(QStringLiteral("%1:%2").arg(io->name()).arg(static_cast<int>(io->valueType())));
    return result;
}

// Each service as "name(argument:type, ...)" followed by its replies in the same form.
QStringList s_exampleServices(const QList<Service*>& services)
{
    // Takes the common base class so that a service and its replies are written in the same way. A
    // service move with arguments x and y of type 2 and a reply done without arguments becomes
    // "move(x:2, y:2) -> done()".
    const auto signature = [](const ServiceCommon* service) {
        QStringList arguments;
        for (const ServiceArgument* argument : service->argumentsAsReference().toList())
            arguments.append(QStringLiteral("%1:%2").arg(argument->name()).arg(static_cast<int>(argument->valueType())));
        // Both texts are inserted in one call, so a percent sign followed by a digit in a name is
        // not taken for a placeholder.
        return QStringLiteral("%1(%2)").arg(service->name(), arguments.join(QStringLiteral(", ")));
    };
    QStringList result;
    for (const Service* service : services) {
        QString text = signature(service);
        for (const Reply* reply : service->repliesAsReference().toList())
            text += QStringLiteral(" -> ") + signature(reply);
        result.append(text);
    }
    return result;
}

// Gives an empty array when the file cannot be opened, the same as for an empty file. Callers have
// to check for that or rely on a later step, such as JSON parsing, failing on empty input.
QByteArray s_exampleRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An orvtestagent process, stopped with the test.
struct ExampleAgentProcess
{
    QProcess process;
    ~ExampleAgentProcess()
    {
        // Asks the agent to end and allows it five seconds before killing it. Since this runs in
        // the destructor, agents are stopped even when a failed check leaves the test early.
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

// The tests share one controller and one copy of the example. Those that only need the example
// open reuse it when it is current and open it otherwise, so each can also be run on its own.
class TestTarnelExample : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void resourceIsTheRepositoryFile();
    void opensWithoutMessageAndShowsEachKind();
    void savesTheSameContent();
    void agentDefinitionsMatchTheirClasses();
    void agentsRunInTheMainView();

private:
    /// Opens @p path through the controller; the messages and popups it caused.
    QStringList _open(const QString& path);
    /// Saves the current system as @p path through "Save As..."; false when it failed.
    bool _saveAs(const QString& path);
    /// Runs a busy request and waits until it has finished.
    void _runBusyRequest(const std::function<void()>& request);
    /// The example's classes by name, from the instances of every main view.
    QHash<QString, Class*> _exampleClasses() const;

    QTemporaryDir _dir;
    QString _examplePath;
    // What the file dialog handler answers. It is empty, meaning cancelled, except while _saveAs()
    // runs, so an unexpected dialog neither blocks the run nor picks a file.
    QString _dialogAnswer;
};


void TestTarnelExample::initTestCase()
{
    QVERIFY(_dir.isValid());
    NetworkConfiguration& network = NetworkConfiguration::instance();
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentPort(orvtest::freeUdpPort());
    // The handler refers to this object, so cleanupTestCase() removes it before the object is
    // gone.
    Tarnel::setFileDialogHandler([this](Tarnel::FileDialogKind, const QString&, const QString&, const QString&) {
        return _dialogAnswer;
    });
    // The program's plug-ins, found before the controller is built.
    PluginManager::instance().addPluginPath(QStringLiteral(TST_TARNEL_EXAMPLE_PLUGINS));
    Tarnel::instance();
    QVERIFY(!PluginManager::instance().extensionPluginsAsReference().isEmpty());

    // The copy a user gets: the one in the program's resources.
    _examplePath = _dir.filePath(QStringLiteral("Example.orvsystem"));
    QVERIFY(QFile::copy(TST_EXAMPLE_RESOURCE, _examplePath));
    // A file copied out of Qt's resources is read-only. The owner gets write permission so that
    // the copy behaves like an ordinary file of the user.
    QVERIFY(QFile::setPermissions(_examplePath, QFile::ReadOwner | QFile::WriteOwner));
}


void TestTarnelExample::cleanupTestCase()
{
    Tarnel::setFileDialogHandler(nullptr);
    NetworkConfiguration::instance().disconnectFromOrvalink();
}


void TestTarnelExample::_runBusyRequest(const std::function<void()>& request)
{
    Tarnel& tarnel = Tarnel::instance();
    // The request has to start from an idle controller, otherwise the two changes counted below
    // could belong to earlier work.
    QVERIFY(!tarnel.isBusy());
    QSignalSpy busy(&tarnel, &Tarnel::isBusyChanged);
    request();
    // Counts the two changes, on and off, instead of only testing for idle, which would already be
    // true if the work had not begun. A request that never makes the controller busy therefore
    // runs into the timeout.
    QTRY_COMPARE_WITH_TIMEOUT(busy.count(), 2, TST_EXAMPLE_TIMEOUT_MS);
    QVERIFY(!tarnel.isBusy());
}


// Gathers the two kinds of error popups and the warnings logged meanwhile into one list, so a test
// can demand an empty list and see the texts when it fails.
QStringList TestTarnelExample::_open(const QString& path)
{
    Tarnel& tarnel = Tarnel::instance();
    QStringList problems;
    const QMetaObject::Connection popup =
        connect(&tarnel, &Tarnel::openFileErrorPopup, this, [&](const QString& title, const QString& text) {
            problems.append(title + QStringLiteral(": ") + text);
        });
    const QMetaObject::Connection detailedPopup = connect(
        &tarnel, &Tarnel::openDetailedFileErrorPopup, this,
        [&](const QString& title, const QString& error, const QString& details, bool) {
            problems.append(QStringList{title, error, details}.join(QStringLiteral(": ")));
        });
    {
        // Lives only around the request, so messages from before or after are not blamed on the
        // file. Its list is read before the block ends and the catcher is destroyed.
        ExampleMessageCatcher catcher;
        _runBusyRequest([&]() { Q_EMIT tarnel.openFile(path); });
        problems += catcher.messages;
    }
    // The lambdas refer to the local list, but their context object lives on. Left connected, they
    // would write to a list that no longer exists at the next popup.
    disconnect(popup);
    disconnect(detailedPopup);
    return problems;
}


bool TestTarnelExample::_saveAs(const QString& path)
{
    // Set before the request because the dialog question comes while it runs, and cleared
    // afterwards so that later questions count as cancelled.
    _dialogAnswer = path;
    QSignalSpy saved(&Tarnel::instance(), &Tarnel::systemSaved);
    _runBusyRequest([]() { Q_EMIT Tarnel::instance().saveAs(); });
    _dialogAnswer.clear();
    // The signal has to arrive exactly once. A cancelled or failed save leaves the count at 0 and
    // gives false.
    return saved.count() == 1;
}


// Keyed by name, so several instances of one class give a single entry. The classes are not owned
// by the result, which should be used only while the same document is open.
QHash<QString, Class*> TestTarnelExample::_exampleClasses() const
{
    QHash<QString, Class*> classes;
    SystemDocument* document = SystemDocumentHandler::instance().document();
    for (SystemView* view : document->mainSystemViewsAsReference().toList()) {
        QList<SystemViewBaseInstance*> instances;
        s_exampleCollect(view->rootInstance(), instances);
        for (SystemViewBaseInstance* instance : std::as_const(instances)) {
            if (auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance))
                classes.insert(classInstance->classObject()->name(), classInstance->classObject());
        }
    }
    return classes;
}


void TestTarnelExample::resourceIsTheRepositoryFile()
{
    const QByteArray shipped = s_exampleRead(TST_EXAMPLE_RESOURCE);
    // Two unreadable files would both read as empty and compare equal, so the content is checked
    // first.
    QVERIFY(!shipped.isEmpty());
    QCOMPARE(shipped, s_exampleRead(QDir(QStringLiteral(TST_TARNEL_EXAMPLES)).filePath(QStringLiteral("Example.orvsystem"))));
}


void TestTarnelExample::opensWithoutMessageAndShowsEachKind()
{
    QCOMPARE(_open(_examplePath), QStringList());
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Loading must not mark the system as changed, otherwise the user would be asked to save a
    // file that was only opened.
    QVERIFY(!handler.hasChanges());
    QCOMPARE(Tarnel::instance().currentSystemFilePath(), _examplePath);

    SystemDocument* document = handler.document();
    const QList<SystemView*> views = document->mainSystemViewsAsReference().toList();
    QCOMPARE(views.size(), 2);
    QCOMPARE(document->currentSystemView(), views.first());

    // The first view: agents, a splitter and a container holding agents, and
    // the three kinds of links.
    SystemView* mainView = views.first();
    QList<SystemViewBaseInstance*> instances;
    s_exampleCollect(mainView->rootInstance(), instances);
    int agents = 0;
    int splitters = 0;
    for (SystemViewBaseInstance* instance : std::as_const(instances)) {
        if (ReservedAgentAndToolFamilies::isSplitter(instance))
            ++splitters;
        if (qobject_cast<SystemViewClassInstance*>(instance) != nullptr)
            ++agents;
    }
    // Counts only agents directly inside a group at the top level. They are also among the 6
    // counted above, because that collection goes through the groups as well.
    int agentsInGroups = 0;
    for (SystemViewBaseInstance* instance : mainView->rootInstance()->instancesByCreationOrder()) {
        auto* group = qobject_cast<SystemViewGroupToolInstance*>(instance);
        if (group == nullptr)
            continue;
        for (SystemViewBaseInstance* child : group->instancesByCreationOrder())
            agentsInGroups += (qobject_cast<SystemViewClassInstance*>(child) != nullptr) ? 1 : 0;
    }
    QCOMPARE(agents, 6);
    QCOMPARE(splitters, 1);
    QCOMPARE(agentsInGroups, 2);

    // Links counted by type. A missing type reads as 0 through value(), so the checks below fail
    // cleanly instead of needing a lookup first.
    QHash<int, int> links;
    for (const SystemViewLink* link : mainView->links())
        ++links[static_cast<int>(link->type())];
    QVERIFY2(links.value(SystemViewLinkType::MAPPING) >= 1, "mappings");
    // Splitting one output between two inputs takes a link for each input, hence at least 2.
    QVERIFY2(links.value(SystemViewLinkType::SPLIT) >= 2, "an output split between two inputs");
    QVERIFY2(links.value(SystemViewLinkType::LINK) >= 1, "a plain link between triggers");
    // The view's list of other links has to hold as many entries as there are plain links, so
    // mappings and splits are not counted in it.
    QCOMPARE(mainView->otherLinks().size(), links.value(SystemViewLinkType::LINK));

    // The second view has instances of its own and a mapping between them.
    SystemView* second = views.at(1);
    // s_exampleCollect() only appends, so the instances of the first view have to be removed
    // before the list is used again.
    instances.clear();
    s_exampleCollect(second->rootInstance(), instances);
    QCOMPARE(instances.size(), 2);
    QCOMPARE(second->links().size(), 1);

    // Five classes, each with inputs, outputs and a service.
    const QHash<QString, Class*> classes = _exampleClasses();
    // The main view alone has 6 agents, so 5 classes also shows that instances of the same class
    // share an entry.
    QCOMPARE(classes.size(), 5);
    for (const Class* systemClass : classes) {
        QVERIFY2(!systemClass->getInputs().isEmpty(), qPrintable(systemClass->name()));
        QVERIFY2(!systemClass->getOutputs().isEmpty(), qPrintable(systemClass->name()));
        QVERIFY2(!systemClass->getServices().isEmpty(), qPrintable(systemClass->name()));
    }
}


void TestTarnelExample::savesTheSameContent()
{
    if (SystemDocumentHandler::instance().document() == nullptr
        || Tarnel::instance().currentSystemFilePath() != _examplePath)
        QCOMPARE(_open(_examplePath), QStringList());
    const QString savedPath = _dir.filePath(QStringLiteral("saved.orvsystem"));
    QVERIFY(_saveAs(savedPath));
    const QByteArray saved = s_exampleRead(savedPath);
    const QByteArray example = s_exampleRead(_examplePath);
    // Only a failing run leaves a file behind. The temporary folder is deleted with the test
    // object, so the saved file is copied out of it first.
    if (saved != example) {
        // Kept in the working folder to be compared with the example.
        const QString kept = QDir::current().filePath(QStringLiteral("tst_tarnel_example.saved.orvsystem"));
        // QFile::copy() does not overwrite, so a file kept by an earlier run would otherwise stay
        // in place and mislead.
        QFile::remove(kept);
        QFile::copy(savedPath, kept);
        qWarning().noquote() << "The saved example differs from the shipped one; the saved file is" << kept;
    }
    // Compared as JSON first: a failure here means different content, while a failure of the byte
    // comparison alone points to layout or key order.
    QCOMPARE(QJsonDocument::fromJson(saved), QJsonDocument::fromJson(example));
    // Written by the program itself: the same bytes, so that a save shows no difference.
    QCOMPARE(saved, example);
}


void TestTarnelExample::agentDefinitionsMatchTheirClasses()
{
    if (SystemDocumentHandler::instance().document() == nullptr
        || Tarnel::instance().currentSystemFilePath() != _examplePath)
        QCOMPARE(_open(_examplePath), QStringList());
    Library* library = SystemDocumentHandler::instance().document()->library();
    const QHash<QString, Class*> classes = _exampleClasses();

    const QDir folder(QDir(QStringLiteral(TST_TARNEL_EXAMPLES)).filePath(QStringLiteral("agents")));
    // Sorted by name, because the names gathered in the loop are compared at the end with a sorted
    // list of classes.
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QStringList defined;
    for (const QFileInfo& file : files) {
        QJsonParseError error;
        // A file that cannot be read arrives here as empty data, which is a parse error too, so
        // the next check covers both cases.
        const QJsonDocument json = QJsonDocument::fromJson(s_exampleRead(file.filePath()), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(file.fileName() + error.errorString()));
        // A missing or wrongly typed "definition" turns into an empty object instead of an error,
        // so emptiness is tested separately.
        const QJsonObject definition = json.object().value(QStringLiteral("definition")).toObject();
        QVERIFY2(!definition.isEmpty(), qPrintable(file.fileName()));
        // The file is named after its class, which the example holds.
        const QString className = Class::getPackageAndClassFromOrvalinkDefinition(definition).second;
        QCOMPARE(className, file.completeBaseName());
        Class* exampleClass = classes.value(className);
        QVERIFY2(exampleClass != nullptr, qPrintable(className));
        defined.append(className);

        // A temporary class for comparison only, deleted at the end of each pass.
        const std::unique_ptr<Class> read(library->createClassFromOrvalinkDefinition(definition, false));
        QCOMPARE(s_exampleIOs(read->getInputs()), s_exampleIOs(exampleClass->getInputs()));
        QCOMPARE(s_exampleIOs(read->getOutputs()), s_exampleIOs(exampleClass->getOutputs()));
        QCOMPARE(s_exampleIOs(read->getAttributes()), s_exampleIOs(exampleClass->getAttributes()));
        QCOMPARE(s_exampleServices(read->getServices()), s_exampleServices(exampleClass->getServices()));
        // Asks the framework's own comparison as well, since this is the judgement that matters
        // when an agent appears on the network. The text comparisons above come first because they
        // show what differs.
        const QList<Conflict*> conflicts = exampleClass->computeConflictsWith(read.get());
        const qsizetype conflictCount = conflicts.size();
        // The list owns nothing, so its conflicts are deleted by hand. That happens before the
        // comparison, which returns at once on failure, and the count is taken beforehand.
        qDeleteAll(conflicts);
        QCOMPARE(conflictCount, 0);
    }
    // One definition per class.
    QStringList expected = classes.keys();
    // A hash gives its keys in no fixed order, so they are sorted to match the order of the files.
    expected.sort();
    // Equality works in both directions: a class without a definition fails here just as a surplus
    // definition would.
    QCOMPARE(defined, expected);
}


void TestTarnelExample::agentsRunInTheMainView()
{
    Tarnel& tarnel = Tarnel::instance();
    NetworkConfiguration& network = NetworkConfiguration::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The same number goes to the network configuration and to each agent's command line. With
    // different ports they would never see each other.
    const unsigned int port = orvtest::freeUdpPort();
    network.setcurrentPort(port);
    QCOMPARE(_open(_examplePath), QStringList());
    QCOMPARE(network.connectToOrvalink(), ORV_SUCCESS);

    // Each agent of the main view started as a user starts it: orvtestagent with its class's definition.
    SystemView* mainView = handler.document()->mainSystemViewsAsReference().toList().constFirst();
    QList<SystemViewBaseInstance*> instances;
    s_exampleCollect(mainView->rootInstance(), instances);
    QList<SystemViewClassInstance*> agents;
    // Held through pointers because a QProcess can be neither copied nor moved. Leaving the
    // function destroys them and so stops the agents.
    std::vector<std::unique_ptr<ExampleAgentProcess>> processes;
    const QDir folder(QDir(QStringLiteral(TST_TARNEL_EXAMPLES)).filePath(QStringLiteral("agents")));
    for (SystemViewBaseInstance* instance : std::as_const(instances)) {
        auto* agent = qobject_cast<SystemViewClassInstance*>(instance);
        if (agent == nullptr)
            continue;
        agents.append(agent);
        auto process = std::make_unique<ExampleAgentProcess>();
        // Each agent gets its instance name and the definition of its class, so two agents of the
        // same class read the same file under different names.
        process->process.start(QStringLiteral(ORV_TESTAGENT),
                               {QStringLiteral("--name"), agent->name(), QStringLiteral("--definition"),
                                folder.filePath(agent->classObject()->name() + QStringLiteral(".json")),
                                QStringLiteral("--device"), QStringLiteral("lo"), QStringLiteral("--port"),
                                QString::number(port)});
        QVERIFY(process->process.waitForStarted(10000));
        processes.push_back(std::move(process));
    }
    // Also guards the wait below: with no agents in the list, the condition would be true at once.
    QCOMPARE(agents.size(), 6);

    const auto allRunning = [&agents]() {
        for (const SystemViewClassInstance* agent : std::as_const(agents)) {
            // Exactly one is required: 0 means the agent has not appeared yet, and 2 would mean
            // that two agents answer to the same name.
            if (agent->numberOfRunningInstances() != 1)
                return false;
        }
        return true;
    };
    // Keeps the event loop running while it polls, which lets arriving agents be processed.
    QTRY_VERIFY_WITH_TIMEOUT(allRunning(), TST_EXAMPLE_TIMEOUT_MS);
    for (const SystemViewClassInstance* agent : std::as_const(agents)) {
        // Checked only after all agents have joined, because a conflict can show up only once an
        // agent's definition has been received.
        QVERIFY2(!agent->hasConflicts(), qPrintable(agent->name()));
        QVERIFY2(!agent->hasConflictingAgents(), qPrintable(agent->name()));
    }
    QCOMPARE(tarnel.currentSystemFilePath(), _examplePath);
    // Leaves the network before the agent processes are stopped at the end of the function.
    network.disconnectFromOrvalink();
}


int main(int argc, char** argv)
{
    TarnelApplication application(argc, argv);
    // A name of its own keeps stored settings apart from those of the program and of the other
    // test. It is set before initTestCase() asks for the first singleton.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tarnel_example"));
    TestTarnelExample test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tarnel_example.moc"
