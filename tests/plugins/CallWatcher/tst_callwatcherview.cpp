// Quick tests of the Service Observer's item on the canvas: a real tool instance of the
// plug-in (loaded from the build's plug-in folder) in a real view, shown through the
// canvas's instance frames, with real mouse, wheel and key events. Calls reach the tool
// as the bus interface relays them: through the document handler's two signals.

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

#include <orvalink.h>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontainer.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <callwatchermanager.h>

#include <memory>

#include "canvastestsupport.h"
#include "designkitregistration.h"
#include "networktestsupport.h"
#include "orvtestports.h"

namespace {

// The agents of the tests: the pump answers "start" with "started" (an integer and a
// text) and "probe" with "report" (three arguments).
const char* const s_callwatcherview_pump = R"({"definition": {"name": "pump", "family": "test",
  "services": [
    {"name": "start", "description": "Starts the pump",
     "arguments": [{"name": "speed", "type": "INTEGER"}, {"name": "mode", "type": "STRING"}],
     "replies": [{"name": "started", "description": "Pump started",
                  "arguments": [{"name": "speed", "type": "INTEGER"}, {"name": "mode", "type": "STRING"}]}]},
    {"name": "probe",
     "replies": [{"name": "report", "description": "Three values",
                  "arguments": [{"name": "a", "type": "INTEGER"}, {"name": "b", "type": "STRING"},
                                {"name": "c", "type": "BOOL"}]}]}]}})";

QJsonObject s_callwatcherview_definition(const QString& name)
{
    QJsonObject definition =
        QJsonDocument::fromJson(QByteArray(s_callwatcherview_pump)).object().value(QStringLiteral("definition")).toObject();
    definition.insert(QStringLiteral("name"), name);
    return definition;
}

} // namespace

/**
 * @brief The model side of the QML tests: a fresh document per test, the tool, agents and
 * their running records, the calls relayed by the handler, the clipboard, the undo stack
 * and the export's save dialog.
 */
class CallWatcherViewFixture : public QObject
{
    Q_OBJECT

public:
    CallWatcherViewFixture()
        : _host(QStringLiteral("10.0.0.9"), QStringLiteral("box"))
        , _peer(&_host, QStringLiteral("pump --verbose"))
    {
    }

    Q_INVOKABLE void reset()
    {
        UndoRedo::instance().clear();
        SystemViewManager::instance().clearAll();
        handler().clearCurrentDocument();
        handler().setdocument(handler().createEmptySystemDocument());
        handler().resetChangesCount();
        _proposedPaths.clear();
        CallWatcherManager::saveFileDialog() = [this](const QString&, const QString& path, const QString&) {
            _proposedPaths.append(path);
            return QString();
        };
    }

    Q_INVOKABLE QObject* rootInstance() const { return view()->rootInstance(); }
    Q_INVOKABLE QString ownName() const { return QString::fromLatin1(OrvalinkInterface::TARNEL_AGENT_NAME); }

    /// A new Service Observer at (x, y).
    Q_INVOKABLE QObject* addTool(double x, double y)
    {
        BaseTarnelSystemViewToolPlugin* plugin =
            PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::SERVICEOBSERVER);
        auto* tool = qobject_cast<SystemViewToolInstance*>(
            view()->createInstanceFromToolPlugin(plugin, QString(), true, QJsonObject()));
        if (tool == nullptr)
            return nullptr;
        tool->setposition(QPointF(x, y));
        view()->addInstance(tool);
        return tool;
    }

    Q_INVOKABLE void setSize(QObject* instance, double width, double height)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setsize(QSizeF(width, height));
    }

    /// An agent instance named @p name of its own class (services as the pump's), far from the tool.
    Q_INVOKABLE QObject* addAgent(const QString& name)
    {
        Library* library = handler().document()->library();
        Class* agentClass = library->createClassFromOrvalinkDefinition(s_callwatcherview_definition(name), true);
        if (agentClass == nullptr)
            return nullptr;
        library->addClass(agentClass);
        const QString uuid = handler().createInstanceFromClass(view(), nullptr, QPointF(2000, 2000), false, agentClass,
                                                               SystemDocumentColor::GREY,
                                                               SystemDocumentIcon::ICON_CLASS, name, true);
        return view()->getInstanceByUuid(uuid);
    }

    Q_INVOKABLE bool deleteInstance(QObject* instance)
    {
        return view()->deleteInstance(qobject_cast<SystemViewBaseInstance*>(instance));
    }

    /// A running record of @p agentUuid on the agent instance @p instance.
    Q_INVOKABLE bool addRunningRecord(QObject* instance, const QString& agentUuid)
    {
        auto* agent = qobject_cast<SystemViewClassInstance*>(instance);
        return agent != nullptr
            && view()->getOrCreateRunningAgentInfo(agent, &_peer, &_host, agentUuid, agent->name(),
                                                   s_callwatcherview_definition(agent->name()), false)
                   != nullptr;
    }

    /// A service-call notification on the channel of @p agentName, as the bus interface relays it.
    Q_INVOKABLE void notify(const QString& agentName, const QString& message)
    {
        Q_EMIT handler().serviceEmitted(agentName, message);
    }

    /// The program's own call of the pump's "start".
    Q_INVOKABLE void programCallsPump()
    {
        notify(QStringLiteral("pump"), QStringLiteral("start from %1 (U1)").arg(ownName()));
    }

    /// The reply "started" of @p agentUuid with an integer and a text.
    Q_INVOKABLE void started(const QString& agentUuid, int speed, const QString& mode)
    {
        const qint32 value = speed;
        Q_EMIT handler().serviceEmittedWithArgs(
            agentUuid, QStringLiteral("started"), QString(),
            {QByteArray(reinterpret_cast<const char*>(&value), sizeof value), mode.toUtf8() + '\0'});
    }

    /// The reply "report" of @p agentUuid with one frame for three arguments (an error row).
    Q_INVOKABLE void shortReport(const QString& agentUuid)
    {
        const qint32 value = 1;
        Q_EMIT handler().serviceEmittedWithArgs(agentUuid, QStringLiteral("report"), QString(),
                                                {QByteArray(reinterpret_cast<const char*>(&value), sizeof value)});
    }

    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    Q_INVOKABLE void clearClipboard() { QGuiApplication::clipboard()->setText(QString()); }
    /// The paths the export proposed so far (the dialog is always cancelled).
    Q_INVOKABLE QStringList proposedPaths() const { return _proposedPaths; }

    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }

    Q_INVOKABLE void select(QObject* instance)
    {
        SystemViewManager::instance().selectInstance(qobject_cast<SystemViewBaseInstance*>(instance));
    }
    Q_INVOKABLE void unselectAll() { SystemViewManager::instance().unselectAllInAllViews(); }
    Q_INVOKABLE bool isSelected(QObject* instance) const
    {
        return qobject_cast<SystemViewBaseInstance*>(instance)->selected();
    }

    /// The item that the frame of @p instance shows, once both exist.
    Q_INVOKABLE QQuickItem* viewItem(QObject* instance) const
    {
        QQuickItem* frame = ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance"));
        auto* container = (frame != nullptr) ? frame->findChild<InstanceViewContainer*>() : nullptr;
        return (container != nullptr) ? container->item() : nullptr;
    }

    /// The program on the loopback device with two real agents: an orvtestagent "pump"
    /// and the calling peer "valve". True once both run in the view, moved away from the tool.
    Q_INVOKABLE bool startAgentsOnTheBus()
    {
        if (!_dir.isValid())
            return false;
        const QString pumpFile = _dir.filePath(QStringLiteral("pump.json"));
        const QString valveFile = _dir.filePath(QStringLiteral("valve.json"));
        for (const auto& [path, name] : {std::pair{pumpFile, "pump"}, std::pair{valveFile, "valve"}}) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            QJsonObject document;
            document.insert(QStringLiteral("definition"), s_callwatcherview_definition(QString::fromLatin1(name)));
            file.write(QJsonDocument(document).toJson());
        }
        OrvalinkInterface::instance();
        const unsigned int port = orvtest::freeUdpPort();
        NetworkConfiguration& configuration = NetworkConfiguration::instance();
        configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
        configuration.setcurrentPort(port);
        if (configuration.connectToOrvalink() != ORV_SUCCESS)
            return false;
        const QString portText = QString::number(port);
        _pumpProcess = std::make_unique<nettest::LineProcess>();
        _valveProcess = std::make_unique<nettest::LineProcess>();
        if (!_pumpProcess->start(QStringLiteral(ORV_TESTAGENT), {"--name", "pump", "--definition", pumpFile, "--device",
                                                                 "lo", "--port", portText})
            || !_valveProcess->start(QStringLiteral(CALLWATCHER_TEST_PEER),
                                     {"--name", "valve", "--definition", valveFile, "--port", portText})
            || _valveProcess->waitForLine(QStringLiteral("READY ")).isEmpty())
            return false;
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            SystemViewClassInstance* pump = view()->getAgentByName(QStringLiteral("pump"));
            SystemViewClassInstance* valve = view()->getAgentByName(QStringLiteral("valve"));
            if (pump != nullptr && valve != nullptr && pump->agentIsRunning() && valve->agentIsRunning()) {
                pump->setposition(QPointF(2000, 2000));
                valve->setposition(QPointF(2400, 2000));
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }

    /// The valve calls the pump's "start" (until the pump is known to it); true once sent.
    Q_INVOKABLE bool valveCallsPumpStart()
    {
        QDeadlineTimer deadline(20000);
        while (_valveProcess && !deadline.hasExpired()) {
            _valveProcess->forget(QStringLiteral("RC call"));
            _valveProcess->write("call pump start 3 slow");
            if (_valveProcess->waitForLine(QStringLiteral("RC call")) == QLatin1String("RC call 0"))
                return true;
            QTest::qWait(200);
        }
        return false;
    }

    /// The program calls the pump's "start" on the bus.
    Q_INVOKABLE bool programCallsPumpOnTheBus(int speed, const QString& mode)
    {
        orv_service_arg_t* list = nullptr;
        orv_service_args_add_int(&list, speed);
        const QByteArray text = mode.toUtf8();
        orv_service_args_add_string(&list, text.constData());
        return orv_service_call("pump", "start", &list, nullptr) == ORV_SUCCESS;
    }

    Q_INVOKABLE void stopAgentsOnTheBus()
    {
        if (_valveProcess)
            _valveProcess->write("quit");
        _valveProcess.reset();
        _pumpProcess.reset();
        NetworkConfiguration::instance().disconnectFromOrvalink(true);
    }

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static SystemView* view() { return SystemDocumentHandler::instance().document()->currentSystemView(); }

    Host _host;
    Peer _peer;
    QStringList _proposedPaths;
    QTemporaryDir _dir;
    std::unique_ptr<nettest::LineProcess> _pumpProcess;
    std::unique_ptr<nettest::LineProcess> _valveProcess;
};

class CallWatcherViewSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_callwatcherview"));
        TarnelSettings::instance().clearSettings();
        TarnelSettings::instance().setanalyticsTrackingEnabled(false);
        // As the program does: its agent name is set before any tool exists.
        orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
        PluginManager& manager = PluginManager::instance();
        manager.addPluginPath(QStringLiteral(CALLWATCHER_PLUGIN_DIR));
        manager.initPlugins();
        manager.loadPlugins();
        _fixture = new CallWatcherViewFixture;
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        registerDesignKitTestTypes();
        CanvasTestSupport::initEngine(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            QJSEngine::setObjectOwnership(_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("CallWatcherViewTest", 1, 0, "Fixture", _fixture);
        }
    }

    void cleanupTestCase()
    {
        _fixture->stopAgentsOnTheBus();
        CallWatcherManager::saveFileDialog() = nullptr;
        UndoRedo::instance().clear();
        SystemViewManager::instance().clearAll();
        SystemDocumentHandler::instance().clearCurrentDocument();
        delete _fixture;
        _fixture = nullptr;
    }

private:
    QTemporaryDir _settingsDir;
    CallWatcherViewFixture* _fixture = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_callwatcherview, CallWatcherViewSetup)

#include "tst_callwatcherview.moc"
