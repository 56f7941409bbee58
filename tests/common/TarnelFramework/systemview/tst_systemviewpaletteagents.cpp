// Quick tests of the items that show the agents of a class instance in its palette,
// on running-agent records of a real view of the handler's document. The set-up
// registers the design kit as the application does and the canvas types through the
// canvas test support; the tests import the items as the directory "Palette".

#include <utility>

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStandardPaths>
#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../uisketch/designkitregistration.h"
#include "canvastestsupport.h"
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
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.setdocument(handler.createEmptySystemDocument());
    }

    Q_INVOKABLE void clear()
    {
        UndoRedo::instance().clear();
        SystemViewManager::instance().clearAll();
        SystemDocumentHandler::instance().clearCurrentDocument();
        // The records are gone with the document: their hosts and peers can go.
        for (const QPointer<QObject>& object : std::as_const(_owned))
            delete object.data();
        _owned.clear();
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

private:
    QList<QPointer<QObject>> _owned;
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
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        registerDesignKitTestTypes();
        CanvasTestSupport::initEngine(engine);
        qmlRegisterSingletonType<PaletteAgentsTest>(
            "PaletteAgentsTest", 1, 0, "PaletteAgentsTest",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new PaletteAgentsTest; });
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_systemviewpaletteagents, PaletteAgentsSetup)

#include "tst_systemviewpaletteagents.moc"
