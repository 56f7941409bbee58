// Quick tests of the agent side of the class instance items, on the bus: the editor is
// connected on the loopback device with a real launcher, and real test agents run the
// instances shown through their frames on the current view.

#include <memory>
#include <vector>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <orvalink.h>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelmodulequickviewinstance.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>

#include <StaticPlugins/Conflicts/conflictsmodule.h>

#include "canvasquicktestfixture.h"
#include "conflictswindowprobe.h"
#include "networktestsupport.h"
#include "orvtestports.h"

namespace {

const char* const s_classInstanceAgentsDefinition =
    R"({"definition":{"name":"%1","family":"test","outputs":[{"name":"out","type":"DOUBLE"}]}})";

} // namespace

/**
 * @brief The bus side of the tests: the connection, a launcher on the loopback device,
 * test agents started by hand, their records, conflicts and what the badge opens.
 */
class ClassInstanceAgentsFixture : public QObject
{
    Q_OBJECT

public:
    ~ClassInstanceAgentsFixture() override { disconnectBus(); }

    /// Connects the editor on "lo" and starts a launcher there; true once the launcher's
    /// host is known.
    Q_INVOKABLE bool connectBus()
    {
        if (_launcher)
            return true;
        if (!_dir.isValid())
            return false;
        orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
        OrvalinkInterface::instance();
        _port = orvtest::freeUdpPort();
        NetworkConfiguration& configuration = NetworkConfiguration::instance();
        configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
        configuration.setcurrentPort(_port);
        if (configuration.connectToOrvalink() != ORV_SUCCESS)
            return false;
        _launcher = std::make_unique<nettest::LineProcess>();
        _launcher->process().setProcessEnvironment(_environment());
        if (!_launcher->start(QStringLiteral(ORV_LAUNCHER), {"--device", "lo", "--port", QString::number(_port)}))
            return false;
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            Host* host = SystemDocumentHandler::instance().document()->getHost(QStringLiteral("127.0.0.1"));
            if ((host != nullptr) && host->hasLauncher())
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    Q_INVOKABLE void disconnectBus()
    {
        stopAgents();
        if (!_launcher)
            return;
        _launcher->stop();
        _launcher.reset();
        NetworkConfiguration::instance().disconnectFromOrvalink(true);
    }

    /// Starts a test agent named @p name on the bus; the class instance that its record
    /// joins, once the record is in, or null.
    Q_INVOKABLE QObject* startAgent(const QString& name)
    {
        const QString definition = _dir.filePath(name + QStringLiteral(".json"));
        QFile file(definition);
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        file.write(QString::fromLatin1(s_classInstanceAgentsDefinition).arg(name).toUtf8());
        file.close();
        SystemView* view = SystemDocumentHandler::instance().currentSystemView();
        SystemViewClassInstance* existing = view->getAgentByName(name);
        const qsizetype before = (existing != nullptr) ? existing->runningAgentsInfoAsReference().count() : 0;
        auto& process = _agents.emplace_back(std::make_unique<nettest::LineProcess>());
        process->process().setProcessEnvironment(_environment());
        if (!process->start(QStringLiteral(ORV_TESTAGENT), {"--name", name, "--definition", definition, "--device",
                                                            "lo", "--port", QString::number(_port)}))
            return nullptr;
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            SystemViewClassInstance* instance = view->getAgentByName(name);
            if ((instance != nullptr) && (instance->runningAgentsInfoAsReference().count() > before))
                return instance;
            QTest::qWait(20);
        }
        return nullptr;
    }

    /// Asks every agent of the current view to stop and waits until their records are gone.
    Q_INVOKABLE void stopAgents()
    {
        SystemView* view = SystemDocumentHandler::instance().currentSystemView();
        if (view != nullptr) {
            const QList<SystemViewClassInstance*> instances = view->classInstancesAsReference().toList();
            for (SystemViewClassInstance* instance : instances) {
                const QList<RunningAgentInfo*> records = instance->runningAgentsInfoAsReference().toList();
                for (RunningAgentInfo* record : records)
                    OrvalinkInterface::instance().sendStopSystemAgentRequest(record);
            }
            QDeadlineTimer deadline(15000);
            while (!deadline.hasExpired() && _anyRunning(view))
                QTest::qWait(20);
        }
        for (auto& agent : _agents)
            agent->stop();
        _agents.clear();
    }

    /// The running record @p index of @p instance.
    Q_INVOKABLE QObject* runningAgent(QObject* instance, int index) const
    {
        const QList<RunningAgentInfo*> records =
            qobject_cast<SystemViewClassInstance*>(instance)->runningAgentsInfoAsReference().toList();
        return (index >= 0 && index < records.size()) ? records.at(index) : nullptr;
    }

    /// Gives @p instance a conflict with its running agent @p agent.
    Q_INVOKABLE void addConflict(QObject* instance, QObject* agent)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->registerConflicts(
            qobject_cast<RunningAgentInfo*>(agent)->agentUuid(), {new VersionConflict});
    }

    /// The conflicts windows open, and the instance and agent of the window @p index.
    Q_INVOKABLE int conflictsWindows() const { return ConflictsWindowProbe::windowCount(); }
    Q_INVOKABLE QObject* conflictsInstance(int index) const { return ConflictsWindowProbe::instance(index); }
    Q_INVOKABLE QObject* conflictsAgent(int index) const { return ConflictsWindowProbe::agent(index); }
    Q_INVOKABLE void closeConflicts() { ConflictsWindowProbe::closeAll(); }

    /// Whether the palette of @p instance is open in its view.
    Q_INVOKABLE bool paletteOpen(QObject* instance) const
    {
        auto* baseInstance = qobject_cast<SystemViewBaseInstance*>(instance);
        FullSystemViewInteractionContext* context =
            SystemViewManager::instance()._getContextForSystemView(baseInstance->systemView());
        return (context != nullptr) && context->palettesAsReference().contains(baseInstance);
    }

private:
    QProcessEnvironment _environment() const
    {
        // Log files of the agents go to the temporary folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), _dir.path());
        return environment;
    }

    static bool _anyRunning(SystemView* view)
    {
        const QList<SystemViewClassInstance*> instances = view->classInstancesAsReference().toList();
        for (SystemViewClassInstance* instance : instances) {
            if (instance->agentIsRunning())
                return true;
        }
        return false;
    }

    QTemporaryDir _dir;
    unsigned int _port = 0;
    std::unique_ptr<nettest::LineProcess> _launcher;
    std::vector<std::unique_ptr<nettest::LineProcess>> _agents;
};

class ClassInstanceAgentsTestSetup : public CanvasQuickTestSetup
{
    Q_OBJECT

public:
    ClassInstanceAgentsTestSetup()
        : CanvasQuickTestSetup("tst_classinstanceagents")
    {
    }

public slots:
    void applicationAvailable()
    {
        CanvasQuickTestSetup::applicationAvailable();
        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasQuickTestSetup::qmlEngineAvailable(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            QJSEngine::setObjectOwnership(&_agentsFixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("CanvasQuickTest", 1, 0, "AgentsFixture", &_agentsFixture);
        }
    }

    void cleanupTestCase()
    {
        _agentsFixture.closeConflicts();
        _agentsFixture.disconnectBus();
        CanvasQuickTestSetup::cleanupTestCase();
    }

private:
    ClassInstanceAgentsFixture _agentsFixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_classinstanceagents, ClassInstanceAgentsTestSetup)

#include "tst_classinstanceagents.moc"
