// Quick tests of the canvas popups: the class-instance creation popup, the instance
// palette popup and the draggable popup base under it, on a real document and view of
// the handler and the real system view manager. The set-up registers the design kit as
// the application does, the canvas types through the canvas test support, and the UI
// files the popups use; the tests import the popups as a directory, as the editor does.

#include <utility>

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStandardPaths>
#include <QtQml/qqml.h>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../uisketch/designkitregistration.h"
#include "canvastestsupport.h"
#include "handlerdocumentfixture.h"
#include "systemviewtestinstances.h"

// Documents, classes of the test class type, instances and running-agent records for
// the QML tests.
class SystemViewPopupsTest : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SystemViewPopupsTest() override { clear(); }

    /// A new empty document of the handler; its current view.
    Q_INVOKABLE QObject* newDocument()
    {
        clear();
        return HandlerDocumentFixture::newEmptyDocument();
    }

    Q_INVOKABLE void clear()
    {
        HandlerDocumentFixture::clear();
        // The records of the document are gone: their hosts, peers and classes can go.
        for (const QPointer<QObject>& object : std::as_const(_owned))
            delete object.data();
        _owned.clear();
        _host = nullptr;
        _peer = nullptr;
    }

    /// A class of the library named @p name in @p package, with the given instance policies.
    Q_INVOKABLE QObject* makeClass(const QString& name, const QString& package, int color, int icon,
                                   bool instanceIsAgentByDefault, bool instanceCanChangeIsAgent,
                                   const QString& defaultInstanceName)
    {
        auto* created = new TestClassType(name);
        created->setpackage(package);
        created->setcolor(static_cast<SystemDocumentColor::Value>(color));
        created->seticon(static_cast<SystemDocumentIcon::Value>(icon));
        created->setinstanceIsAgentByDefault(instanceIsAgentByDefault);
        created->setinstanceCanChangeIsAgent(instanceCanChangeIsAgent);
        created->setdefaultInstanceName(defaultInstanceName);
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
        if (systemView == nullptr || instanceClass == nullptr)
            return nullptr;
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), instanceClass);
        instance->setname(name);
        instance->setisAgent(isAgent);
        instance->setposition(10, 10);
        systemView->addInstance(instance, qobject_cast<SystemViewBaseGroupInstance*>(parent));
        return instance;
    }

    /// The pattern view of @p classObject, made on first demand.
    Q_INVOKABLE QObject* patternView(QObject* classObject)
    {
        auto* patternClass = qobject_cast<Class*>(classObject);
        if (patternClass == nullptr)
            return nullptr;
        if (patternClass->pattern() != nullptr)
            return patternClass->pattern();
        return SystemDocumentHandler::instance().document()->createPatternSystemView(patternClass);
    }

    /// Its pattern root in @p patternView: where its instances go.
    Q_INVOKABLE QObject* patternRoot(QObject* patternView)
    {
        auto* view = qobject_cast<SystemView*>(patternView);
        return view != nullptr ? view->patternRootInstance() : nullptr;
    }

    /// A running agent of @p instance whose class differs from the instance's.
    Q_INVOKABLE void addConflictingAgent(QObject* instance)
    {
        auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
        if (classInstance == nullptr || classInstance->systemView() == nullptr)
            return;
        if (_host == nullptr) {
            _host = new Host(QStringLiteral("127.0.0.1"), QStringLiteral("local"));
            _owned.append(_host);
        }
        if (_peer == nullptr) {
            _peer = new Peer(_host, QStringLiteral("peer-1"), QString(), QString(), QString(), QString());
            _owned.append(_peer);
        }
        auto* other = new TestClassType(QStringLiteral("OtherPump"));
        _owned.append(other);
        classInstance->systemView()->getOrCreateConflictingRunningAgentInfo(
            classInstance, _peer, _host, QStringLiteral("agent-1"), classInstance->name(), QJsonObject(), false,
            other, false);
    }

    Q_INVOKABLE void openPalette(QObject* instance)
    {
        if (auto* opened = qobject_cast<SystemViewBaseInstance*>(instance))
            SystemViewManager::instance().openPalette(opened);
    }

    /// The instances whose palettes are open in the context of @p view.
    Q_INVOKABLE QList<QObject*> openPalettes(QObject* view) const
    {
        QList<QObject*> instances;
        auto* systemView = qobject_cast<SystemView*>(view);
        FullSystemViewInteractionContext* context =
            systemView != nullptr ? SystemViewManager::instance()._getContextForSystemView(systemView) : nullptr;
        if (context != nullptr) {
            for (SystemViewBaseInstance* instance : context->palettesAsReference().toList())
                instances.append(instance);
        }
        return instances;
    }

private:
    Host* _host = nullptr;
    Peer* _peer = nullptr;
    QList<QPointer<QObject>> _owned;
};

namespace {

void s_popupsTestRegisterFiles(const char* uri, const char* folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QUrl url(QStringLiteral("qrc:/qml/%1/%2.qml").arg(QLatin1String(folder), QLatin1String(name)));
        qmlRegisterType(url, uri, 1, 0, name);
    }
}

} // namespace

class SystemViewPopupsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewpopups"));
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        registerDesignKitTestTypes();
        CanvasTestSupport::initEngine(engine);
        s_popupsTestRegisterFiles("OrvalinkTarnel.UI", "OrvalinkTarnel/UI", {"DragSide", "DragCorner"});
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/TarnelValidators.qml")), "Tarnel.UI", 1, 0,
                                 "TarnelValidators");
        qmlRegisterSingletonType<SystemViewPopupsTest>(
            "SystemViewPopupsTest", 1, 0, "SystemViewPopupsTest",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new SystemViewPopupsTest; });
    }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_systemviewpopups, SystemViewPopupsSetup)

#include "tst_systemviewpopups.moc"
