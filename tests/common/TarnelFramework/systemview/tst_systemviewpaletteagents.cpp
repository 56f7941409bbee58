// Quick tests of the items that show the agents of a class instance in its palette,
// on running-agent records of a real view of the handler's document. The set-up
// registers the design kit as the application does and the canvas types through the
// canvas test support; the tests import the items as the directory "Palette".

#include <utility>

#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStandardPaths>
#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QVariantMap>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/logs/logstream/logstreammanager.h>
#include <TarnelFramework/plugins/abstracttarnelmoduleplugin.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelmodulequickviewinstance.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <StaticPlugins/Conflicts/conflictsmodule.h>

#include "../uisketch/designkitregistration.h"
#include "canvastestsupport.h"
#include "conflictswindowprobe.h"
#include "global/tarnel.h"
#include "programqmltypes.h"
#include "handlerdocumentfixture.h"
#include "systemviewtestinstances.h"

// A document and running agents of its class instances, for the QML tests.
class PaletteAgentsTest : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~PaletteAgentsTest() override { clear(); }

    Q_INVOKABLE void newDocument()
    {
        clear();
        HandlerDocumentFixture::newEmptyDocument();
    }

    Q_INVOKABLE void clear()
    {
        HandlerDocumentFixture::clear();
        // The records are gone with the document: their hosts and peers can go.
        for (const QPointer<QObject>& object : std::as_const(_owned))
            delete object.data();
        _owned.clear();
        _metHost = nullptr;
        _metGroup = nullptr;
        _runningInstance = nullptr;
        LogStreamManager::instance().closeAllLogStreams();
    }

    /// The record of an agent @p agentUuid of a new agent instance, run by the peer
    /// @p peerUuid with @p commandLine on a host of the loopback.
    Q_INVOKABLE QObject* makeRunningAgent(const QString& agentUuid, const QString& peerUuid,
                                          const QString& commandLine)
    {
        SystemDocument* document = SystemDocumentHandler::instance().document();
        SystemView* view = document != nullptr ? document->currentSystemView() : nullptr;
        if (view == nullptr)
            return nullptr;
        auto* type = new TestClassType(QStringLiteral("Pump"));
        document->library()->addClass(type);
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
        instance->setname(QStringLiteral("pump"));
        instance->setisAgent(true);
        view->addInstance(instance);
        auto* host = new Host(QStringLiteral("127.0.0.1"), QStringLiteral("local"));
        auto* peer = new Peer(host, peerUuid, QString(), commandLine, QString(), QString());
        _owned.append(peer);
        _owned.append(host);
        _runningInstance = instance;
        return view->getOrCreateRunningAgentInfo(instance, peer, host, agentUuid, instance->name(), QJsonObject(),
                                                 false);
    }

    /// An entry of agents met on the host @p hostname at @p ipAddress (owned by the test).
    Q_INVOKABLE QObject* makeEncounteredAgentsOnHost(const QString& ipAddress, const QString& hostname,
                                                     const QString& macAddress)
    {
        auto* entry = new EncounteredAgentsOnHost(ipAddress, hostname);
        entry->setmacAddress(macAddress);
        _owned.append(entry);
        return entry;
    }

    /// A document whose agent instance "store" met two agents on a host with a launcher,
    /// "orvdb --password hunter2" and "store --device lo". With @p fromFile the lines
    /// came with the opened document; else they were added after it was opened.
    Q_INVOKABLE QObject* makeMetAgents(bool fromFile)
    {
        clear();
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        SystemDocument* document = handler.createEmptySystemDocument();
        if (!fromFile)
            handler.setdocument(document);
        auto* type = new TestClassType(QStringLiteral("Store"));
        document->library()->addClass(type);
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
        instance->setname(QStringLiteral("store"));
        document->currentSystemView()->addInstance(instance);
        instance->setisAgent(true);
        _metHost = document->createHost(QStringLiteral("127.0.0.1"), QStringLiteral("lab"));
        _metHost->setlauncherUUID(QStringLiteral("launcher-1"));
        _metGroup = instance->getOrCreateEncounteredAgentsOnHost(_metHost);
        instance->createEncounteredAgentInfo(_metGroup, QStringLiteral("orvdb --password hunter2"));
        instance->createEncounteredAgentInfo(_metGroup, QStringLiteral("store --device lo"));
        if (fromFile)
            handler.setdocument(document);
        SystemViewManager& manager = SystemViewManager::instance();
        manager.unselectAll(document->currentSystemView());
        _starts = 0;
        _questions = 0;
        connect(instance, &SystemViewClassInstance::startAgentRequested, this, [this]() { ++_starts; });
        connect(manager._getContextForSystemView(document->currentSystemView()),
                &FullSystemViewInteractionContext::confirmCommandLinesOnHost, this, [this]() { ++_questions; });
        return instance;
    }

    /// The record of an agent of class @p agentClassName (unknown when empty) running as the
    /// instance "pump" of class "Pump", whose class lets instances change their agent flag
    /// when @p canChangeIsAgent; with @p secondAgent, an agent of the instance's own class
    /// runs beside it.
    Q_INVOKABLE QObject* makeConflictingAgent(const QString& agentClassName, bool canChangeIsAgent,
                                              bool secondAgent)
    {
        SystemDocument* document = SystemDocumentHandler::instance().document();
        SystemView* view = document != nullptr ? document->currentSystemView() : nullptr;
        if (view == nullptr)
            return nullptr;
        auto* type = new TestClassType(QStringLiteral("Pump"));
        document->library()->addClass(type);
        auto* agentClass = new TestClassType(agentClassName.isEmpty() ? QStringLiteral("Gone") : agentClassName);
        document->library()->addClass(agentClass);
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
        instance->setname(QStringLiteral("pump"));
        instance->setisAgent(true);
        type->setinstanceCanChangeIsAgent(canChangeIsAgent);
        view->addInstance(instance);
        auto* host = new Host(QStringLiteral("127.0.0.1"), QStringLiteral("local"));
        auto* peer = new Peer(host, QStringLiteral("peer-c"), QString(), QStringLiteral("/opt/valve"), QString(),
                              QString());
        _owned.append(peer);
        _owned.append(host);
        _runningInstance = instance;
        RunningAgentInfo* info = view->getOrCreateConflictingRunningAgentInfo(
            instance, peer, host, QStringLiteral("agent-c"), QStringLiteral("valve"), QJsonObject(), false, agentClass,
            false);
        // A record whose class is no longer known.
        auto* conflicting = qobject_cast<ConflictingRunningAgentInfo*>(info);
        if (agentClassName.isEmpty() && (conflicting != nullptr))
            conflicting->setagentClass(nullptr);
        if (secondAgent) {
            auto* otherPeer = new Peer(host, QStringLiteral("peer-2"), QString(), QStringLiteral("/opt/pump"),
                                       QString(), QString());
            _owned.append(otherPeer);
            view->getOrCreateRunningAgentInfo(instance, otherPeer, host, QStringLiteral("agent-2"),
                                              QStringLiteral("pump"), QJsonObject(), false);
        }
        return info;
    }

    /// The instance of the last agent made by makeRunningAgent or makeConflictingAgent.
    Q_INVOKABLE QObject* runningInstance() const { return _runningInstance; }

    /// Sets what the agent @p agent reported: keys "state", "definitionFilePath",
    /// "mappingFilePath", "logFilePath", "isMuted", "isFrozen", "logInFile", "logInStream",
    /// its host's "hostName" and its peer's "logPort".
    Q_INVOKABLE void setAgentFields(QObject* agent, const QVariantMap& fields)
    {
        auto* info = qobject_cast<RunningAgentInfo*>(agent);
        if (info == nullptr)
            return;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            const QString& key = it.key();
            if (key == QLatin1String("state"))
                info->setstate(it.value().toString());
            else if (key == QLatin1String("definitionFilePath"))
                info->setdefinitionFilePath(it.value().toString());
            else if (key == QLatin1String("mappingFilePath"))
                info->setmappingFilePath(it.value().toString());
            else if (key == QLatin1String("logFilePath"))
                info->setlogFilePath(it.value().toString());
            else if (key == QLatin1String("isMuted"))
                info->setisMuted(it.value().toBool());
            else if (key == QLatin1String("isFrozen"))
                info->setisFrozen(it.value().toBool());
            else if (key == QLatin1String("logInFile"))
                info->setlogInFile(it.value().toBool());
            else if (key == QLatin1String("logInStream"))
                info->setlogInStream(it.value().toBool());
            else if ((key == QLatin1String("hostName")) && (info->host() != nullptr))
                info->host()->sethostName(it.value().toString());
            else if ((key == QLatin1String("logPort")) && (info->peer() != nullptr))
                info->peer()->setlogPort(it.value().toString());
        }
    }

    /// Gives the instance of the last agent made a conflict with that agent.
    Q_INVOKABLE void addConflict(QObject* agent)
    {
        auto* info = qobject_cast<RunningAgentInfo*>(agent);
        if ((info != nullptr) && (_runningInstance != nullptr))
            _runningInstance->registerConflicts(info->agentUuid(), {new VersionConflict});
    }

    /// The number of log-stream windows open.
    Q_INVOKABLE int openLogStreams() const
    {
        return static_cast<int>(LogStreamManager::instance().openedLogStreamsAsReference().count());
    }

    /// The conflicts windows open, and the instance and agent of the window @p index.
    Q_INVOKABLE int conflictsWindows() const { return ConflictsWindowProbe::windowCount(); }
    Q_INVOKABLE QObject* conflictsInstance(int index) const { return ConflictsWindowProbe::instance(index); }
    Q_INVOKABLE QObject* conflictsAgent(int index) const { return ConflictsWindowProbe::agent(index); }
    Q_INVOKABLE void closeConflicts() { ConflictsWindowProbe::closeAll(); }

    /// Gives @p agent a definition and a mapping, as its agent reports them.
    Q_INVOKABLE void setAgentFiles(QObject* agent)
    {
        auto* info = qobject_cast<RunningAgentInfo*>(agent);
        info->setdefinitionJson(QJsonObject{{"name", "pump"}, {"outputs", QJsonArray{QJsonObject{{"name", "out"}}}}});
        info->setmappingsJson(QJsonArray{QJsonObject{{"fromInput", "in"}, {"toAgent", "tank"}, {"toOutput", "level"}}});
    }

    /// The program's save dialogs answer @p fileName in a temporary folder; the captions
    /// asked so far are kept.
    Q_INVOKABLE QString answerSaveDialogsWith(const QString& fileName)
    {
        const QString path = _files.filePath(fileName);
        _captions.clear();
        Tarnel::setFileDialogHandler([this, path](Tarnel::FileDialogKind kind, const QString& caption,
                                                  const QString&, const QString&) {
            _captions.append(caption);
            return (kind == Tarnel::FileDialogKind::SaveFile) ? path : QString();
        });
        return path;
    }
    Q_INVOKABLE QStringList dialogCaptions() const { return _captions; }

    /// Whether the file at @p path holds @p agent's definition (or mapping) as JSON.
    Q_INVOKABLE bool holdsAgentFile(const QString& path, QObject* agent, bool mapping) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        auto* info = qobject_cast<RunningAgentInfo*>(agent);
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        return mapping ? (document.array() == info->mappingsJson()) : (document.object() == info->definitionJson());
    }

    Q_INVOKABLE QObject* metGroup() const { return _metGroup; }
    Q_INVOKABLE int starts() const { return _starts; }
    Q_INVOKABLE int questions() const { return _questions; }
    Q_INVOKABLE void confirmMetHost() { SystemViewManager::instance().confirmCommandLinesOnHost(_metGroup); }
    Q_INVOKABLE void setLauncher(bool present)
    {
        _metHost->setlauncherUUID(present ? QStringLiteral("launcher-1") : QString());
    }
    Q_INVOKABLE void setConnected(bool connected) { NetworkConfiguration::instance().setisConnected(connected); }
    Q_INVOKABLE bool hasNonUndoableChanges() const
    {
        return SystemDocumentHandler::instance().hasNonUndoableChanges();
    }
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }

private:
    QList<QPointer<QObject>> _owned;
    QTemporaryDir _files;
    QStringList _captions;
    Host* _metHost = nullptr;
    EncounteredAgentsOnHost* _metGroup = nullptr;
    QPointer<SystemViewClassInstance> _runningInstance;
    int _starts = 0;
    int _questions = 0;
};

class PaletteAgentsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewpaletteagents"));
        // The conflicts extension that the conflict mark opens; its openings are usage
        // events, none of which leaves the machine.
        TarnelSettings::instance().setanalyticsTrackingEnabled(false);
        PluginManager::instance().initPlugins();
        PluginManager::instance().loadPlugins();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        registerDesignKitTestTypes();
        CanvasTestSupport::initEngine(engine);
        // The program's singletons, which the download buttons call.
        static bool s_programTypesRegistered = false;
        if (!s_programTypesRegistered) {
            s_programTypesRegistered = true;
            registerProgramQmlTypes();
        }
        qmlRegisterSingletonType<PaletteAgentsTest>(
            "PaletteAgentsTest", 1, 0, "PaletteAgentsTest",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new PaletteAgentsTest; });
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_systemviewpaletteagents, PaletteAgentsSetup)

#include "tst_systemviewpaletteagents.moc"
