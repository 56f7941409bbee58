// Quick tests of the palettes of instances: the default palette of class instances, shown
// through the palette popup for class instances of a real view of the handler's document,
// with the real system view manager, undo stack and plug-ins (the container among them),
// and the bases of tool palettes. The set-up registers the design kit as the application
// does, the canvas types through the canvas test support and the program's singletons
// that the agent cards call; the tests import the popups as a directory, as the editor does.

#include <utility>

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTemporaryDir>
#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../uisketch/designkitregistration.h"
#include "canvastestsupport.h"
#include "programqmltypes.h"
#include "handlerdocumentfixture.h"
#include "systemviewtestinstances.h"

// A document of the handler with classes of the test class type, their instances, running
// agents and agents met on hosts, and tools, for the QML tests.
class InstancePalettesTest : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~InstancePalettesTest() override { clear(); }

    /// A new empty document of the handler; its current view.
    Q_INVOKABLE QObject* newDocument()
    {
        clear();
        return HandlerDocumentFixture::newEmptyDocument();
    }

    Q_INVOKABLE void clear()
    {
        HandlerDocumentFixture::clear();
        // The records are gone with the document: their hosts and peers can go.
        for (const QPointer<QObject>& object : std::as_const(_owned))
            delete object.data();
        _owned.clear();
        _host = nullptr;
        _agents = 0;
    }

    /// A class "@p package::@p name" of the library whose instances may change their agent
    /// flag when @p canChangeIsAgent.
    Q_INVOKABLE QObject* makeClass(const QString& name, const QString& package, bool canChangeIsAgent)
    {
        auto* created = new TestClassType(name);
        created->setpackage(package);
        created->setinstanceCanChangeIsAgent(canChangeIsAgent);
        created->setinstanceCanHaveChildren(true);
        SystemDocumentHandler::instance().document()->library()->addClass(created);
        return created;
    }

    /// An instance of @p classObject named @p name in @p view, under @p parent (the root when null).
    Q_INVOKABLE QObject* addInstance(QObject* view, QObject* classObject, const QString& name, bool isAgent,
                                     QObject* parent = nullptr)
    {
        auto* systemView = qobject_cast<SystemView*>(view);
        auto* instanceClass = qobject_cast<Class*>(classObject);
        if ((systemView == nullptr) || (instanceClass == nullptr))
            return nullptr;
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), instanceClass);
        instance->setname(name);
        instance->setisAgent(isAgent);
        instance->setposition(10, 10);
        systemView->addInstance(instance, qobject_cast<SystemViewBaseGroupInstance*>(parent));
        return instance;
    }

    /// A tool (a group tool when @p group) named @p toolName in @p view.
    Q_INVOKABLE QObject* addTool(QObject* view, const QString& toolName, bool group)
    {
        auto* systemView = qobject_cast<SystemView*>(view);
        if (systemView == nullptr)
            return nullptr;
        SystemViewBaseInstance* tool = nullptr;
        if (group)
            tool = new SystemViewGroupToolInstance(TarnelUtils::generateUUID(), QStringLiteral("test.group"), toolName);
        else
            tool = new SystemViewToolInstance(TarnelUtils::generateUUID(), QStringLiteral("test.tool"), toolName);
        tool->setposition(10, 10);
        systemView->addInstance(tool);
        return tool;
    }

    /// Starts one more agent of @p instance, on a host of the loopback; its agent UUID.
    Q_INVOKABLE QString startAgent(QObject* instance)
    {
        auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
        if ((classInstance == nullptr) || (classInstance->systemView() == nullptr))
            return QString();
        if (_host == nullptr) {
            _host = new Host(QStringLiteral("127.0.0.1"), QStringLiteral("local"));
            _owned.append(_host);
        }
        ++_agents;
        const QString number = QString::number(_agents);
        auto* peer = new Peer(_host, QStringLiteral("peer-") + number, QString(), QStringLiteral("/opt/agent"),
                              QString(), QString());
        _owned.append(peer);
        const QString agentUuid = QStringLiteral("agent-") + number;
        classInstance->systemView()->getOrCreateRunningAgentInfo(classInstance, peer, _host, agentUuid,
                                                                 classInstance->name(), QJsonObject(), false);
        return agentUuid;
    }

    /// The agent @p agentUuid of @p instance stops.
    Q_INVOKABLE void stopAgent(QObject* instance, const QString& agentUuid)
    {
        auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
        if ((classInstance != nullptr) && (classInstance->systemView() != nullptr))
            classInstance->systemView()->deleteRunningAgentInfo(agentUuid);
    }

    /// @p instance meets an agent on a host of the document.
    Q_INVOKABLE void addHostEntry(QObject* instance)
    {
        auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
        SystemDocument* document = SystemDocumentHandler::instance().document();
        if ((classInstance == nullptr) || (document == nullptr))
            return;
        Host* host = document->createHost(QStringLiteral("127.0.0.1"), QStringLiteral("lab"));
        EncounteredAgentsOnHost* entry = classInstance->getOrCreateEncounteredAgentsOnHost(host);
        classInstance->createEncounteredAgentInfo(entry, QStringLiteral("pump --device lo"));
    }

    Q_INVOKABLE QString uuidOf(QObject* instance) const
    {
        auto* found = qobject_cast<SystemViewBaseInstance*>(instance);
        return (found != nullptr) ? found->uuid() : QString();
    }

    /// The instance @p uuid of @p view, or null.
    Q_INVOKABLE QObject* instanceByUuid(QObject* view, const QString& uuid) const
    {
        auto* systemView = qobject_cast<SystemView*>(view);
        return (systemView != nullptr) ? systemView->getInstanceByUuid(uuid) : nullptr;
    }

    /// The containers of @p view.
    Q_INVOKABLE QList<QObject*> containers(QObject* view) const
    {
        QList<QObject*> found;
        if (auto* systemView = qobject_cast<SystemView*>(view)) {
            for (SystemViewBaseInstance* instance : systemView->rootInstance()->instancesAsReference().toList()) {
                auto* group = qobject_cast<SystemViewGroupToolInstance*>(instance);
                if ((group != nullptr) && (group->toolUuid() == ReservedAgentAndToolFamilies::CONTAINER))
                    found.append(group);
            }
        }
        return found;
    }

    /// The interaction context of @p view, made on first demand.
    Q_INVOKABLE QObject* context(QObject* view) const
    {
        auto* systemView = qobject_cast<SystemView*>(view);
        return (systemView != nullptr) ? SystemViewManager::instance()._getOrCreateContextForSystemView(systemView)
                                       : nullptr;
    }

    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE QString undoText() const { return UndoRedo::instance().undoText(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }

private:
    QList<QPointer<QObject>> _owned;
    Host* _host = nullptr;
    int _agents = 0;
};

class InstancePalettesSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // The container's plug-in makes the conversion possible.
        CanvasTestSupport::prepareApplicationWithPlugins(_settingsDir.path(), QStringLiteral("tst_instancepalettes"),
                                                         QString());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        registerDesignKitTestTypes();
        CanvasTestSupport::initEngine(engine);
        static bool s_instancePalettesRegistered = false;
        if (s_instancePalettesRegistered)
            return;
        s_instancePalettesRegistered = true;
        // The program's singletons, which the agent cards call.
        registerProgramQmlTypes();
        // What the palette popup and the conflict popup of the agent flag are made of.
        for (const char* name : {"DragSide", "DragCorner", "BaseDialog"})
            qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name))),
                            "OrvalinkTarnel.UI", 1, 0, name);
        qmlRegisterSingletonType<InstancePalettesTest>(
            "InstancePalettesTest", 1, 0, "PalettesTest",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new InstancePalettesTest; });
    }

    void cleanupTestCase() { CanvasTestSupport::cleanUpApplicationWithPlugins(); }

private:
    QTemporaryDir _settingsDir;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_instancepalettes, InstancePalettesSetup)

#include "tst_instancepalettes.moc"
