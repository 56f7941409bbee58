// Controllers of the agents the editor starts itself: one launch configuration
// per encountered agent, command lines kept in step with the editor's port,
// starts of real orvtestagent processes (locally, detached, and through a real
// orvlauncher), the current configuration of single-command-line agents, the
// deletion of encountered agents and the class instance's JSON of attached
// agents. The plug-ins below are small real subclasses registered with the
// plug-in manager, as a plug-in that serves internal agents would be.
#include "networktestsupport.h"
#include "orvtestports.h"
#include "systemviewtestinstances.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtPlugin>

#include <memory>

#include <orvalink.h>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewinternalagentconfig.h>
#include <TarnelFramework/document/views/systemviewinternalagentcontroller.h>
#include <TarnelFramework/document/views/systemviewinternalagentcontrollerwithuniquecmdline.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/orvplatformreader.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclasspluginattachedtotarnel.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

const char* const s_tankClassUuid = "test-internal-agent-tank";
const char* const s_siloClassUuid = "test-internal-agent-silo";

// The folder of the agents' definition files, set once the temporary folder exists.
QString& s_definitionFolder()
{
    static QString folder;
    return folder;
}

// The definition file of the agents of @p className: a definition of that class.
QString s_definitionFile(const QString& className = QStringLiteral("Tank"))
{
    return QStringLiteral("%1/%2.json").arg(s_definitionFolder(), className);
}

// The arguments every agent of the tests gets besides the editor's own.
QString s_customArguments(const QString& className = QStringLiteral("Tank"))
{
    return QStringLiteral("--definition %1").arg(s_definitionFile(className));
}

// A class of the test plug-ins (and of the documents' libraries) with a fixed UUID.
class InternalAgentTestClass : public Class
{
    Q_OBJECT

public:
    InternalAgentTestClass(const QString& uuid, const QString& name, QObject* parent = nullptr)
        : Class(QStringLiteral("test_class_type"), uuid, parent)
    {
        setname(name);
        setinstanceIsAgentByDefault(true);
        setinstanceCanChangeIsAgent(false);
        setinstanceCanHaveChildren(false);
    }
};

// What both test controllers do on their instance: an attached group with one
// record running the controller's program with the test's definition.
void s_attachToTarnel(SystemViewInternalAgentController* controller)
{
    SystemViewClassInstance* instance = controller->instance();
    if (instance == nullptr)
        return;
    EncounteredAgentsOnHost* group = instance->getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
    if (group->host() == nullptr && controller->document() != nullptr)
        instance->updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(controller->document());
    const QString commandLine = SystemViewInternalAgentConfig::defaultCommandLine(
        TarnelUtils::ensureIsInQuotes(controller->defaultExecutablePath()) + QLatin1Char(' ')
            + s_customArguments(instance->classObject()->name()),
        instance->name(), true);
    instance->getOrCreateEncounteredAgentInfo(group, commandLine);
}

class TankController : public SystemViewInternalAgentController
{
    Q_OBJECT

public:
    TankController(SystemDocument* document, SystemViewClassInstance* instance)
        : SystemViewInternalAgentController(document, instance, QStringLiteral(ORV_TESTAGENT))
    {
    }
    bool definesMinimumHeight() const override { return false; }
    void _attachInstanceToTarnel() override
    {
        ++attachCalls;
        s_attachToTarnel(this);
    }
    void updateInstanceDefinitionFromV3Json(const QJsonObject& json) override { platformDefinitions.append(json); }
    /// Used by the next _createConfig: false makes it return null.
    bool makesConfigs = true;
    int attachCalls = 0;
    QList<QJsonObject> platformDefinitions;

protected:
    SystemViewInternalAgentConfig* _createConfig(EncounteredAgentsOnHost* group, EncounteredAgentInfo* record) override
    {
        return makesConfigs ? new SystemViewInternalAgentConfig(instance(), group, record) : nullptr;
    }
};

class SiloController : public SystemViewInternalAgentControllerWithUniqueCmdLine
{
    Q_OBJECT

public:
    SiloController(SystemDocument* document, SystemViewClassInstance* instance)
        : SystemViewInternalAgentControllerWithUniqueCmdLine(document, instance, QStringLiteral(ORV_TESTAGENT))
    {
    }
    bool definesMinimumHeight() const override { return false; }
    void _attachInstanceToTarnel() override { s_attachToTarnel(this); }

protected:
    SystemViewInternalAgentConfig* _createConfig(EncounteredAgentsOnHost* group, EncounteredAgentInfo* record) override
    {
        return new SystemViewInternalAgentConfig(instance(), group, record);
    }
};

} // namespace

// Agents started from orvtestagent, one controller per instance.
class TankPlugin : public TarnelSystemViewClassPluginAttachedToTarnel
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid)

public:
    TankPlugin()
        : type(QString::fromLatin1(s_tankClassUuid), QStringLiteral("Tank"))
    {
        defaultExecutablePath = QStringLiteral(ORV_TESTAGENT);
        // Documents copy the class into its package.
        type.setpackage(QStringLiteral("tests"));
        _configureClass(&type);
    }
    Class* classObject() const override { return const_cast<InternalAgentTestClass*>(&type); }
    InternalAgentTestClass type;

protected:
    SystemViewClassInstanceController* _createController(SystemDocument* document,
                                                         SystemViewClassInstance* instance) override
    {
        return new TankController(document, instance);
    }
};

// The same program, one command line per instance.
class SiloPlugin : public TarnelSystemViewClassPluginAttachedToTarnel
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid)

public:
    SiloPlugin()
        : type(QString::fromLatin1(s_siloClassUuid), QStringLiteral("Silo"))
    {
        defaultExecutablePath = QStringLiteral(ORV_TESTAGENT);
        // Documents copy the class into its package.
        type.setpackage(QStringLiteral("tests"));
        _configureClass(&type);
    }
    Class* classObject() const override { return const_cast<InternalAgentTestClass*>(&type); }
    InternalAgentTestClass type;

protected:
    SystemViewClassInstanceController* _createController(SystemDocument* document,
                                                         SystemViewClassInstance* instance) override
    {
        return new SiloController(document, instance);
    }
};

// Serves the class of a built-in family, as the plug-in of an internal agent of the framework does.
class RecorderPlugin : public TarnelSystemViewClassPluginAttachedToTarnel
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid)

public:
    RecorderPlugin()
        : type(ReservedAgentAndToolFamilies::RECORDER_CLASS_UUID, QStringLiteral("Recorder"))
    {
        defaultExecutablePath = QStringLiteral(ORV_TESTAGENT);
        // Documents copy the class into its package.
        type.setpackage(QStringLiteral("tests"));
        _configureClass(&type);
    }
    Class* classObject() const override { return const_cast<InternalAgentTestClass*>(&type); }
    InternalAgentTestClass type;

protected:
    SystemViewClassInstanceController* _createController(SystemDocument* document,
                                                         SystemViewClassInstance* instance) override
    {
        return new TankController(document, instance);
    }
};

Q_IMPORT_PLUGIN(TankPlugin)
Q_IMPORT_PLUGIN(SiloPlugin)
Q_IMPORT_PLUGIN(RecorderPlugin)

class TestInternalAgentControllers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newInstanceIsAttachedToTarnel();
    void portFollowsTheEditor();
    void canBeLaunched();
    void configurationsFollowTheirRecords();
    void refusedStarts_data();
    void refusedStarts();
    void startingRealAgents();
    void uniqueCommandLine();
    void deletionThroughTheController();
    void json();
    void platformImportHandsTheDefinition();

private:
    // A new instance of @p classUuid in the current view, named @p name, set up as a new internal agent or not.
    SystemViewClassInstance* _addInstance(const char* classUuid, const QString& name, bool initialize);
    // A remote host entry (127.0.0.2) and a record on it running orvtestagent named @p name.
    EncounteredAgentInfo* _addRemoteRecord(SystemViewClassInstance* instance, const QString& name);
    // Stops the peer of every agent still running in the current view and waits for its record to go.
    void _stopRunningAgents();
    // Records and configurations are deleted later, a configuration once its record is gone.
    static void _flushDeletions()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<nettest::LogCapture> _logs;
    QTemporaryDir _dir;
    unsigned int _port = 0;
};

void TestInternalAgentControllers::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_internalagentcontrollers"));
    QVERIFY(_dir.isValid());
    // Agents started detached inherit this environment: their log files go to the temporary folder.
    qputenv("HOME", QFile::encodeName(_dir.path()));
    _logs = std::make_unique<nettest::LogCapture>();
    s_definitionFolder() = _dir.path();
    for (const QString& className : {QStringLiteral("Tank"), QStringLiteral("Silo")}) {
        QFile file(s_definitionFile(className));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"definition":{"name":"%1","class":"%1","family":"test",)"
                                  R"("outputs":[{"name":"level","type":"DOUBLE"}]}})")
                       .arg(className)
                       .toUtf8());
    }

    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    QVERIFY(PluginManager::instance().getSystemViewClassPlugin(QString::fromLatin1(s_tankClassUuid)));
    QVERIFY(PluginManager::instance().getSystemViewClassPlugin(QString::fromLatin1(s_siloClassUuid)));

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    OrvalinkInterface::instance();
    _port = orvtest::freeUdpPort();
    NetworkConfiguration& network = NetworkConfiguration::instance();
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentPort(_port);
    QCOMPARE(network.connectToOrvalink(), ORV_SUCCESS);
    QCOMPARE(network.currentIpAddress(), QStringLiteral("127.0.0.1"));
}

void TestInternalAgentControllers::init()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Each case has a document of its own (the agents of the previous one have left).
    if (handler.document() == nullptr)
        handler.setdocument(handler.createEmptySystemDocument());
    Library* library = handler.document()->library();
    library->addClass(new InternalAgentTestClass(QString::fromLatin1(s_tankClassUuid), QStringLiteral("Tank")));
    library->addClass(new InternalAgentTestClass(QString::fromLatin1(s_siloClassUuid), QStringLiteral("Silo")));
    library->addClass(
        new InternalAgentTestClass(ReservedAgentAndToolFamilies::RECORDER_CLASS_UUID, QStringLiteral("Recorder")));
    handler.sethasNonUndoableChanges(false);
    nettest::LogCapture::clear();
}

void TestInternalAgentControllers::cleanup()
{
    _stopRunningAgents();
    SystemDocumentHandler::instance().clearCurrentDocument();
    _flushDeletions();
}

void TestInternalAgentControllers::cleanupTestCase()
{
    NetworkConfiguration::instance().disconnectFromOrvalink(true);
    PluginManager::instance().unloadPlugins();
    _logs.reset();
}

SystemViewClassInstance* TestInternalAgentControllers::_addInstance(const char* classUuid, const QString& name,
                                                                    bool initialize)
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = document->currentSystemView();
    Class* type = document->library()->getClassWithUUID(QString::fromLatin1(classUuid));
    SystemViewClassInstance* instance =
        view->createInstanceFromClass(document, type, initialize, QJsonObject(), QString(), true, name);
    view->addInstance(instance);
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);
    return instance;
}

EncounteredAgentInfo* TestInternalAgentControllers::_addRemoteRecord(SystemViewClassInstance* instance,
                                                                     const QString& name)
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    Host* host = document->getHost(QStringLiteral("127.0.0.2"));
    if (host == nullptr)
        host = document->createHost(QStringLiteral("127.0.0.2"), QStringLiteral("remote"));
    EncounteredAgentsOnHost* group = instance->getOrCreateEncounteredAgentsOnHost(host);
    // The agent on the other computer joins this bus: its command line says so itself.
    return instance->createEncounteredAgentInfo(
        group, QStringLiteral("%1 %2 --name %3 --device lo --port %4")
                   .arg(QStringLiteral(ORV_TESTAGENT), s_customArguments(instance->classObject()->name()), name)
                   .arg(_port));
}

void TestInternalAgentControllers::_stopRunningAgents()
{
    SystemView* view = SystemDocumentHandler::instance().currentSystemView();
    if (view == nullptr)
        return;
    for (RunningAgentInfo* record : view->getAllRunningAgentInfo())
        OrvalinkInterface::instance().sendStopSystemAgentRequest(record);
    QTRY_VERIFY_WITH_TIMEOUT(view->getAllRunningAgentInfo().isEmpty(), 20000);
}

void TestInternalAgentControllers::newInstanceIsAttachedToTarnel()
{
    SystemViewClassInstance* instance = _addInstance(s_tankClassUuid, QStringLiteral("tank"), true);
    auto* controller = qobject_cast<TankController*>(instance->controller());
    QVERIFY(controller);
    QCOMPARE(controller->attachCalls, 1);
    EncounteredAgentsOnHost* group = instance->getExistingEncounteredAgentsOnHostAttachedToTarnel();
    QVERIFY(group);
    QCOMPARE(group->encounteredAgentsInfoAsReference().count(), 1);
    EncounteredAgentInfo* record = group->encounteredAgentsInfoAsReference().toList().constFirst();
    QCOMPARE(record->commandLine(), QStringLiteral("%1 %2 --name tank --port %3 --device lo")
                                        .arg(QStringLiteral(ORV_TESTAGENT), s_customArguments())
                                        .arg(_port));
    SystemViewInternalAgentConfig* config = controller->getConfigFromEncounteredAgentInfo(record);
    QVERIFY(config);
    QVERIFY(config->isOnLocalMachine());
    QVERIFY(nettest::LogCapture::find({"New config created for command line", "--name tank"}));

    // Created without the set-up, or by a class no internal-agent controller serves: nothing attached.
    SystemViewClassInstance* plain = _addInstance(s_tankClassUuid, QStringLiteral("plain"), false);
    QCOMPARE(qobject_cast<TankController*>(plain->controller())->attachCalls, 0);
    QVERIFY(!plain->getExistingEncounteredAgentsOnHostAttachedToTarnel());
}

void TestInternalAgentControllers::portFollowsTheEditor()
{
    SystemViewClassInstance* instance = _addInstance(s_tankClassUuid, QStringLiteral("tank"), true);
    auto* controller = qobject_cast<TankController*>(instance->controller());
    EncounteredAgentInfo* attached =
        instance->getExistingEncounteredAgentsOnHostAttachedToTarnel()->encounteredAgentsInfoAsReference().toList().constFirst();
    EncounteredAgentInfo* remote = _addRemoteRecord(instance, QStringLiteral("tank"));
    const QString remoteCommandLine = remote->commandLine();
    QSignalSpy attachedConfigChanges(controller->getConfigFromEncounteredAgentInfo(attached),
                                     &SystemViewInternalAgentConfig::commandLineChanged);
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);

    NetworkConfiguration& network = NetworkConfiguration::instance();
    const unsigned int otherPort = _port + 1;
    network.setcurrentPort(otherPort);
    const QString rewritten = attached->commandLine();
    network.setcurrentPort(_port);

    QCOMPARE(rewritten, QStringLiteral("%1 %2 --name tank --port %3 --device lo")
                            .arg(QStringLiteral(ORV_TESTAGENT), s_customArguments())
                            .arg(otherPort));
    QVERIFY(attached->commandLine().contains(QStringLiteral("--port %1").arg(_port)));
    QCOMPARE(remote->commandLine(), remoteCommandLine);
    QVERIFY(attachedConfigChanges.count() >= 2);
    QVERIFY(!SystemDocumentHandler::instance().hasNonUndoableChanges());
}

void TestInternalAgentControllers::canBeLaunched()
{
    SystemViewClassInstance* instance = _addInstance(s_tankClassUuid, QStringLiteral("tank"), false);
    auto* controller = qobject_cast<TankController*>(instance->controller());
    QVERIFY(!controller->canBeLaunched());
    EncounteredAgentInfo* remote = _addRemoteRecord(instance, QStringLiteral("tank"));
    SystemViewInternalAgentConfig* config = controller->getConfigFromEncounteredAgentInfo(remote);
    QVERIFY(config);
    // Another computer without launcher.
    QVERIFY(!config->canBeLaunched());
    QVERIFY(!controller->canBeLaunched());
    QVERIFY(!instance->canBeLaunched());

    QSignalSpy controllerChanges(controller, &SystemViewClassInstanceController::canBeLaunchedChanged);
    QSignalSpy instanceChanges(instance, &SystemViewClassInstance::canBeLaunchedChanged);
    config->encounteredAgentsOnHost()->setisAttachedToTarnel(true);
    QVERIFY(!controllerChanges.isEmpty());
    QVERIFY(!instanceChanges.isEmpty());
    QVERIFY(config->canBeLaunched());
    QVERIFY(controller->canBeLaunched());
    QVERIFY(instance->canBeLaunched());
    config->encounteredAgentsOnHost()->setisAttachedToTarnel(false);

    // A launcher on that computer makes it launchable too.
    remote->host()->setlauncherUUID(QStringLiteral("launcher-peer"));
    QVERIFY(controller->canBeLaunched());
}

void TestInternalAgentControllers::configurationsFollowTheirRecords()
{
    SystemViewClassInstance* instance = _addInstance(s_tankClassUuid, QStringLiteral("tank"), false);
    auto* controller = qobject_cast<TankController*>(instance->controller());
    EncounteredAgentInfo* remote = _addRemoteRecord(instance, QStringLiteral("tank"));
    QPointer<SystemViewInternalAgentConfig> config = controller->getConfigFromEncounteredAgentInfo(remote);
    QVERIFY(config);
    remote->host()->setlauncherUUID(QStringLiteral("launcher-peer"));
    QVERIFY(controller->canBeLaunched());

    // The same record reported again keeps its configuration.
    QSignalSpy listChanges(controller, &SystemViewInternalAgentController::agentConfigListChanged);
    Q_EMIT instance->encounteredAgentInfoCreated(config->encounteredAgentsOnHost(), remote);
    QCOMPARE(listChanges.count(), 0);
    QCOMPARE(controller->getConfigFromEncounteredAgentInfo(remote), config.data());
    QVERIFY(nettest::LogCapture::find({"tank", "has already a configuration for command line"}));

    // The record goes: its configuration is unregistered at once and deleted later.
    EncounteredAgentsOnHost* group = config->encounteredAgentsOnHost();
    group->deleteEncounteredAgentInfo(remote);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(listChanges.count(), 1);
    QVERIFY(controller->configs().isEmpty());
    QVERIFY(!controller->canBeLaunched());
    QVERIFY(nettest::LogCapture::find({"Config removed"}));
    _flushDeletions();
    QVERIFY(config.isNull());

    // Secrets stay out of the log; without a configuration, a record cannot be turned on.
    nettest::LogCapture::clear();
    EncounteredAgentInfo* secret = instance->createEncounteredAgentInfo(group, QStringLiteral("tank --password s3cret"));
    QVERIFY(controller->getConfigFromEncounteredAgentInfo(secret));
    Q_EMIT instance->encounteredAgentInfoCreated(group, secret);
    controller->makesConfigs = false;
    EncounteredAgentInfo* bare =
        instance->createEncounteredAgentInfo(group, QStringLiteral("tank --verbose --password s3cret"));
    QVERIFY(!controller->getConfigFromEncounteredAgentInfo(bare));
    QSignalSpy starts(instance, &SystemViewClassInstance::startAgentRequested);
    instance->turnOn(bare);
    QVERIFY(starts.isEmpty());
    const auto warning =
        nettest::LogCapture::find({"Cannot turn agent instance on. No associated configuration with instance", "tank"});
    QVERIFY(warning);
    QCOMPARE(warning->type, QtWarningMsg);
    QVERIFY(nettest::LogCapture::find({"New config created for command line", "--password ****"}));
    QVERIFY(nettest::LogCapture::find({"has already a configuration for command line", "--password ****"}));
    for (const nettest::LogLine& line : nettest::LogCapture::lines())
        QVERIFY2(!line.text.contains(QLatin1String("s3cret")), qPrintable(line.text));

    // The last group goes: the instance is attached to the application again.
    instance->deleteEncounteredAgentsOnHost(group);
    QCOMPARE(controller->attachCalls, 1);
    QVERIFY(instance->getExistingEncounteredAgentsOnHostAttachedToTarnel());
    instance->deleteEncounteredAgentsOnHostAttachedToTarnel();
    QCOMPARE(controller->attachCalls, 2);
    QVERIFY(instance->getExistingEncounteredAgentsOnHostAttachedToTarnel());
}

void TestInternalAgentControllers::refusedStarts_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("expected");

    const QString missing = _dir.filePath(QStringLiteral("no such agent"));
    QTest::newRow("missing program") << QStringLiteral("\"%1\"").arg(missing) << QStringList{missing, "not found."};
    QTest::newRow("relative program, no search path") << QStringLiteral("orvtestagent")
                                                      << QStringList{"orvtestagent", "not found."};
    QTest::newRow("another program")
        << QStringLiteral(ORV_LAUNCHER) << QStringList{"Cannot start agent instance locally", "is not the program of"};
    QTest::newRow("a shell") << QStringLiteral("/bin/sh -c") << QStringList{"/bin/sh", "is not the program of"};
    QTest::newRow("empty command line") << QString() << QStringList{"Cannot start agent instance locally",
                                                                    "command line is empty"};
}

void TestInternalAgentControllers::refusedStarts()
{
    QFETCH(QString, program);
    QFETCH(QStringList, expected);
    SystemViewClassInstance* instance = _addInstance(s_tankClassUuid, QStringLiteral("tank"), true);
    auto* controller = qobject_cast<TankController*>(instance->controller());
    EncounteredAgentInfo* record =
        instance->getExistingEncounteredAgentsOnHostAttachedToTarnel()->encounteredAgentsInfoAsReference().toList().constFirst();
    SystemViewInternalAgentConfig* config = controller->getConfigFromEncounteredAgentInfo(record);
    const QString commandLine =
        program.isEmpty() ? QString() : QStringLiteral("%1 --name tank --port %2 --device lo").arg(program).arg(_port);
    record->setcommandLine(commandLine);
    QCOMPARE(config->commandLine(), commandLine);
    // Relative programs are looked for in the working folder only, never along the search path.
    const QDir previous = QDir::current();
    const QByteArray path = qgetenv("PATH");
    QVERIFY(QDir::setCurrent(_dir.path()));
    qputenv("PATH", QFile::encodeName(QFileInfo(QStringLiteral(ORV_TESTAGENT)).absolutePath()) + ':' + path);

    nettest::LogCapture::clear();
    controller->turnOn(config);
    qputenv("PATH", path);
    QVERIFY(QDir::setCurrent(previous.absolutePath()));
    const auto line = nettest::LogCapture::find(expected);
    QVERIFY2(line, qPrintable(expected.join(QLatin1Char('|'))));
    QCOMPARE(line->type, program.isEmpty() ? QtWarningMsg : QtCriticalMsg);
    QVERIFY(!nettest::LogCapture::find({"Start agent instance locally with command line"}));
    // Nothing enters the bus in the meantime.
    QTest::qWait(500);
    QVERIFY(!instance->agentIsRunning());
}

void TestInternalAgentControllers::startingRealAgents()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    nettest::LineProcess launcher;
    QVERIFY(launcher.start(QStringLiteral(ORV_LAUNCHER), {"--device", "lo", "--port", QString::number(_port)}));
    Host* local = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((local = document->getHost(QStringLiteral("127.0.0.1"))) != nullptr
                                 && local->hasLauncher(),
                             20000);

    SystemViewClassInstance* instance = _addInstance(s_tankClassUuid, QStringLiteral("tank"), true);
    auto* controller = qobject_cast<TankController*>(instance->controller());
    // The "remote" computer's launcher is the one running here.
    EncounteredAgentInfo* remote = _addRemoteRecord(instance, QStringLiteral("tank"));
    remote->host()->setlauncherUUID(local->launcherUUID());
    QCOMPARE(controller->configs().count(), 2);
    QVERIFY(controller->canBeLaunched());

    QSignalSpy requests(instance, &SystemViewClassInstance::startAgentRequested);
    nettest::LogCapture::clear();
    instance->turnOn();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).value<EncounteredAgentInfo*>(), remote);
    QVERIFY(nettest::LogCapture::find({"Start agent instance locally with command line", "--name tank"}));
    // One agent started here, one by the launcher: both enter the bus as the instance's agents.
    QTRY_COMPARE_WITH_TIMEOUT(instance->numberOfRunningInstances(), 2, 30000);
    int attachedAgents = 0;
    for (RunningAgentInfo* running : instance->runningAgentsInfoAsReference())
        attachedAgents += running->isAttachedToTarnel() ? 1 : 0;
    // Both run this controller's program on the editor's port: both are the application's own.
    QCOMPARE(attachedAgents, 2);

    _stopRunningAgents();
    QTRY_VERIFY_WITH_TIMEOUT(!instance->agentIsRunning(), 20000);
    launcher.stop();
}

void TestInternalAgentControllers::uniqueCommandLine()
{
    SystemViewClassInstance* instance = _addInstance(s_siloClassUuid, QStringLiteral("silo"), false);
    auto* controller = qobject_cast<SiloController*>(instance->controller());
    QVERIFY(controller);
    QVERIFY(!controller->config());

    QSignalSpy configChanges(controller, &SystemViewInternalAgentControllerWithUniqueCmdLine::configChanged);
    EncounteredAgentInfo* first = _addRemoteRecord(instance, QStringLiteral("silo"));
    QCOMPARE(controller->encounteredAgentInfo(), first);
    QCOMPARE(controller->config(), controller->getConfigFromEncounteredAgentInfo(first));
    QCOMPARE(controller->encounteredAgentsOnHost(), controller->config()->encounteredAgentsOnHost());
    QCOMPARE(configChanges.count(), 1);

    // A second agent gets its configuration without becoming current.
    EncounteredAgentsOnHost* group = controller->encounteredAgentsOnHost();
    EncounteredAgentInfo* second = instance->createEncounteredAgentInfo(group, first->commandLine() + " --verbose");
    QVERIFY(controller->getConfigFromEncounteredAgentInfo(second));
    QCOMPARE(controller->encounteredAgentInfo(), first);
    QVERIFY(nettest::LogCapture::find({"silo", "already has a command line"}));

    // Exactly one agent runs, with a command line no record holds: it becomes current.
    nettest::LineProcess agent;
    const QStringList arguments{"--name", "silo", "--definition", s_definitionFile(QStringLiteral("Silo")),
                                "--device", "lo", "--port", QString::number(_port)};
    QVERIFY(agent.start(QStringLiteral(ORV_TESTAGENT), arguments));
    QTRY_COMPARE_WITH_TIMEOUT(instance->numberOfRunningInstances(), 1, 20000);
    const QString runningCommandLine = instance->runningAgentsInfoAsReference().toList().constFirst()->commandLine();
    QVERIFY(!runningCommandLine.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(controller->encounteredAgentInfo() != first, 10000);
    EncounteredAgentInfo* adopted = controller->encounteredAgentInfo();
    QVERIFY(adopted);
    QVERIFY(TarnelUtils::commandLinesEqual(adopted->commandLine(), runningCommandLine));
    // It runs this controller's program on the editor's port: the record is the application's own.
    QCOMPARE(controller->encounteredAgentsOnHost(), instance->getExistingEncounteredAgentsOnHostAttachedToTarnel());
    QCOMPARE(controller->config(), controller->getConfigFromEncounteredAgentInfo(adopted));
    const auto updated = nettest::LogCapture::find({"Configuration for internal agent", "silo", "updated"});
    QVERIFY(updated);
    QCOMPARE(updated->type, QtInfoMsg);

    // The current configuration goes with its record: a remaining one becomes current.
    QPointer<SystemViewInternalAgentConfig> adoptedConfig = controller->config();
    controller->encounteredAgentsOnHost()->deleteEncounteredAgentInfo(adopted);
    _flushDeletions();
    QVERIFY(adoptedConfig.isNull());
    QVERIFY(controller->config());
    QVERIFY(controller->configs().contains(controller->config()));
    QVERIFY(controller->config() == controller->getConfigFromEncounteredAgentInfo(first)
            || controller->config() == controller->getConfigFromEncounteredAgentInfo(second));

    _stopRunningAgents();
    QTRY_VERIFY_WITH_TIMEOUT(agent.process().state() == QProcess::NotRunning, 15000);
}

void TestInternalAgentControllers::deletionThroughTheController()
{
    SystemViewClassInstance* instance = _addInstance(s_tankClassUuid, QStringLiteral("tank"), true);
    auto* controller = qobject_cast<TankController*>(instance->controller());
    EncounteredAgentInfo* remote = _addRemoteRecord(instance, QStringLiteral("tank"));
    const QString commandLine = remote->commandLine();
    EncounteredAgentsOnHost* group = instance->getExistingEncounteredAgentsOnHost(remote->host());
    QPointer<SystemViewInternalAgentConfig> config = controller->getConfigFromEncounteredAgentInfo(remote);

    QSignalSpy listChanges(controller, &SystemViewInternalAgentController::agentConfigListChanged);
    controller->deleteEncounteredAgentInfo(group, remote);
    QCOMPARE(listChanges.count(), 0);
    QCOMPARE(controller->configs().count(), 1);
    // The group held one record: both went in one step.
    QVERIFY(!instance->getExistingEncounteredAgentsOnHost(SystemDocumentHandler::instance().document()->getHost(
        QStringLiteral("127.0.0.2"))));
    _flushDeletions();
    QVERIFY(config.isNull());

    // Undone: the record is back with a configuration of its own.
    UndoRedo::instance().undo();
    Host* host = SystemDocumentHandler::instance().document()->getHost(QStringLiteral("127.0.0.2"));
    EncounteredAgentsOnHost* restored = instance->getExistingEncounteredAgentsOnHost(host);
    QVERIFY(restored);
    EncounteredAgentInfo* back = restored->getExistingEncounteredAgentInfo(commandLine);
    QVERIFY(back);
    QVERIFY(controller->getConfigFromEncounteredAgentInfo(back));

    // A record without configuration is still deleted, with a warning.
    controller->makesConfigs = false;
    EncounteredAgentInfo* bare = instance->createEncounteredAgentInfo(restored, commandLine + " --verbose");
    nettest::LogCapture::clear();
    controller->deleteEncounteredAgentInfo(restored, bare);
    QVERIFY(nettest::LogCapture::find({"No config exists for", "--verbose"}));
    QVERIFY(!restored->getExistingEncounteredAgentInfo(commandLine + " --verbose"));
    QVERIFY(restored->getExistingEncounteredAgentInfo(commandLine));
}

void TestInternalAgentControllers::json()
{
    SystemViewClassInstance* instance = _addInstance(s_tankClassUuid, QStringLiteral("tank"), true);
    auto* controller = qobject_cast<TankController*>(instance->controller());
    EncounteredAgentInfo* attached =
        instance->getExistingEncounteredAgentsOnHostAttachedToTarnel()->encounteredAgentsInfoAsReference().toList().constFirst();
    controller->getConfigFromEncounteredAgentInfo(attached)->markVerbose(true);
    EncounteredAgentInfo* remote = _addRemoteRecord(instance, QStringLiteral("other"));

    const QJsonObject json = instance->exportToJsonObject(false);
    const QJsonArray entries = json.value("agent").toObject().value("instances").toArray();
    QCOMPARE(entries.size(), 2);
    const QJsonObject attachedEntry = entries.at(0).toObject();
    QCOMPARE(attachedEntry.value("isAttachedToTarnel").toBool(), true);
    QVERIFY(!attachedEntry.contains("commandLine"));
    QCOMPARE(attachedEntry.value("commandLineCustomArguments").toString(), s_customArguments() + " --verbose");
    QCOMPARE(entries.at(1).toObject().value("commandLine").toString(), remote->commandLine());

    // Read back elsewhere: the attached command line is rebuilt from the controller's
    // program and the current port and device; the host's gets the instance's name.
    NetworkConfiguration::instance().setcurrentPort(_port + 7);
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = document->currentSystemView();
    std::unique_ptr<SystemViewClassInstance> copy(view->createInstanceFromClass(
        document, instance->classObject(), false, QJsonObject(), QString(), false, QString()));
    QList<JsonDocumentError> errors;
    QJsonObject renamed = json;
    renamed.insert("name", "copy");
    copy->initFromJsonObject(renamed, &errors, QStringLiteral("instance"));
    EncounteredAgentsOnHost* copyAttached = copy->getExistingEncounteredAgentsOnHostAttachedToTarnel();
    const QString copyCommandLine =
        copyAttached ? copyAttached->encounteredAgentsInfoAsReference().toList().constFirst()->commandLine() : QString();
    NetworkConfiguration::instance().setcurrentPort(_port);
    QVERIFY(errors.isEmpty());
    auto* copyController = qobject_cast<TankController*>(copy->controller());
    QCOMPARE(copyController->attachCalls, 0);
    QVERIFY(copyAttached);
    QCOMPARE(copyCommandLine, QStringLiteral("%1 %2 --verbose --name copy --port %3 --device lo")
                                  .arg(QStringLiteral(ORV_TESTAGENT), s_customArguments())
                                  .arg(_port + 7));
    copy->updateEncounteredAgentsOnHostBackrefs(document);
    bool hostEntryRead = false;
    for (EncounteredAgentsOnHost* group : copy->getAllEncounteredAgentsOnHost()) {
        if (group == copyAttached)
            continue;
        QCOMPARE(group->encounteredAgentsInfoAsReference().toList().constFirst()->commandLine(),
                 QStringLiteral("%1 %2 --name copy --device lo --port %3")
                     .arg(QStringLiteral(ORV_TESTAGENT), s_customArguments())
                     .arg(_port));
        hostEntryRead = true;
    }
    QVERIFY(hostEntryRead);

    // No entry taken: the controller attaches the instance itself.
    std::unique_ptr<SystemViewClassInstance> empty(view->createInstanceFromClass(
        document, instance->classObject(), false, QJsonObject(), QString(), false, QString()));
    QJsonObject withoutEntries = renamed;
    withoutEntries.insert("agent", QJsonObject{{"instances", QJsonArray{QJsonObject{{"isAttachedToTarnel", 3}}}}});
    empty->initFromJsonObject(withoutEntries, &errors, QStringLiteral("instance"));
    QCOMPARE(qobject_cast<TankController*>(empty->controller())->attachCalls, 1);
    QVERIFY(empty->getExistingEncounteredAgentsOnHostAttachedToTarnel());
}

void TestInternalAgentControllers::platformImportHandsTheDefinition()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = document->currentSystemView();
    const QJsonObject definition{
        {"family", ReservedAgentAndToolFamilies::RECORDER}, {"name", "archive"}, {"storage", "/srv/records"}};
    const QJsonObject platform{
        {"agents", QJsonArray{QJsonObject{{"definition", definition}, {"identity", "archive-1"}}}}};
    QList<JsonDocumentError> errors;
    OrvPlatformReader::readPlatform(document, view, platform, errors, QStringLiteral("platform"));
    SystemViewClassInstance* instance = view->getAgentByName(QStringLiteral("archive"));
    QVERIFY(instance);
    auto* controller = qobject_cast<TankController*>(instance->controller());
    QVERIFY(controller);
    QCOMPARE(controller->platformDefinitions, QList<QJsonObject>{definition});
    // Imported instances are not new internal agents: nothing was attached on creation.
    QCOMPARE(controller->attachCalls, 0);
}

QTEST_MAIN(TestInternalAgentControllers)
#include "tst_internalagentcontrollers.moc"
