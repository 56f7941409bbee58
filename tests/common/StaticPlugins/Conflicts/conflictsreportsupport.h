#ifndef CONFLICTSREPORTSUPPORT_H
#define CONFLICTSREPORTSUPPORT_H

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqml.h>

#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelmoduleitem.h>
#include <TarnelFramework/systemview/systemviewthemepalette.h>
#include <TarnelFramework/systemview/systemviewutils.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/ui/sketch/tarneluisketchqml.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

#include <StaticPlugins/Conflicts/conflictsmodule.h>

// What the report needs of the program's QML registrations, registered as the
// program's modules do: the component library and the kits, the framework's
// singletons and enum wrappers, the module window's root item, the copy feedback
// and the canvas theme. The conflicts extension registers its own types when the
// plug-ins are loaded.
inline void registerConflictsReportTypes()
{
    static bool s_conflictsReportTypesRegistered = false;
    if (s_conflictsReportTypesRegistered)
        return;
    s_conflictsReportTypesRegistered = true;

    ZqQuick::registerTypes();
    ZqSketchQuick::registerTypes(true);
    TarnelUISketchQml::registerTypes();
    for (const char* name : {"Scrollbar", "UIConflictsColorIcon"}) {
        const QUrl url(QStringLiteral("qrc:/qml/Tarnel/UI/Sketch/impl/%1.qml").arg(QLatin1String(name)));
        qmlRegisterType(url, "Tarnel.UI.Sketch.impl", 1, 0, name);
    }

    const char* uri = "OrvalinkTarnel";
    qmlRegisterSingletonType<IOValueType>(uri, 1, 0, "IOValueType", &IOValueType::qmlSingleton);
    qmlRegisterSingletonType<SystemDocumentColor>(uri, 1, 0, "SystemDocumentColor", &SystemDocumentColor::qmlSingleton);
    qmlRegisterSingletonType<SystemDocumentIcon>(uri, 1, 0, "SystemDocumentIcon", &SystemDocumentIcon::qmlSingleton);
    qmlRegisterSingletonType<ApplicationTheme>(uri, 1, 0, "ApplicationTheme", &ApplicationTheme::qmlSingleton);
    qmlRegisterSingletonType<TarnelUtils>(uri, 1, 0, "TarnelUtils", &TarnelUtils::qmlSingleton);
    qmlRegisterSingletonType<PluginManager>(uri, 1, 0, "PluginManager", &PluginManager::qmlSingleton);
    qmlRegisterSingletonType<ReservedExtensions>(uri, 1, 0, "ReservedExtensions", &ReservedExtensions::qmlSingleton);
    qmlRegisterType<TarnelModuleItem>(uri, 1, 0, "TarnelModuleItem");

    const char* uiUri = "OrvalinkTarnel.UI";
    for (const char* name : {"TarnelTheme", "TarnelFont", "OrvtarnelFont", "OrvsystemFont", "OrvtoolsFont"}) {
        const QUrl url(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name)));
        qmlRegisterSingletonType(url, uiUri, 1, 0, name);
    }
    qmlRegisterSingletonType<UISettings>(uiUri, 1, 0, "UISettings", &UISettings::qmlSingleton);
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/CopyFeedback.qml")), "Tarnel.UI", 1, 0, "CopyFeedback");

    qmlRegisterType<SystemViewThemePalette>("Tarnel.SystemView.impl", 1, 0, "SystemViewThemePalette");
    qmlRegisterSingletonType<SystemViewUtils>("Tarnel.SystemView.impl", 1, 0, "SystemViewUtils",
                                              &SystemViewUtils::qmlSingleton);
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Tarnel/SystemView/SystemViewTheme.qml")), "Tarnel.SystemView",
                             1, 0, "SystemViewTheme");
}

/**
 * @brief A class in the library, one instance of it in the current view, and one
 * running record of the instance whose definition is the agent's: the conflicts
 * that the instance computes for that agent, shown by a ConflictsModule.
 *
 * Made from C++ and, as the singleton "ConflictsReportTest", from QML.
 */
class ConflictsReportFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ConflictsReportFixture() override { clear(); }

    /// A new document with the class @p classJson, its instance "pump" and a running record
    /// of it whose definition is @p agentJson (agent uuid "U1", host "box" at 127.0.0.1,
    /// command line @p commandLine, also recorded as encountered on the host when
    /// @p encounteredOnHost); returns a module opened on them, owned by the fixture.
    Q_INVOKABLE ConflictsModule* open(const QString& classJson, const QString& agentJson,
                                      const QString& commandLine = QStringLiteral("pump --verbose"),
                                      bool encounteredOnHost = true)
    {
        clear();
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.setdocument(handler.createEmptySystemDocument());
        Library* library = handler.library();
        _class = library->createClassFromOrvalinkDefinition(s_json(classJson), true);
        library->addClass(_class);
        SystemView* view = handler.document()->currentSystemView();
        const QString uuid = handler.createInstanceFromClass(view, view->patternRootInstance(), QPointF(10, 10), false,
                                                             _class, SystemDocumentColor::BLUE,
                                                             SystemDocumentIcon::ICON_CLASS, QStringLiteral("pump"), false);
        _instance = qobject_cast<SystemViewClassInstance*>(view->getInstanceByUuid(uuid));
        _host = new Host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
        _peer = new Peer(_host, commandLine);
        _agent = _instance->createRunningAgentInfo(_peer, _host, QStringLiteral("U1"), QStringLiteral("pump"),
                                                   s_json(agentJson), false);
        if (encounteredOnHost)
            _instance->getOrCreateEncounteredAgentsOnHost(_host)->createEncounteredAgentInfo(commandLine);
        recompute();
        _module = new ConflictsModule();
        _module->onOpened(_instance, {QVariant::fromValue(_agent.data())});
        return _module;
    }

    /// Shows @p module in @p item, as the module's window does.
    Q_INVOKABLE static void attach(QObject* item, QObject* module)
    {
        if (auto* moduleItem = qobject_cast<TarnelModuleItem*>(item))
            moduleItem->settarnelModule(qobject_cast<TarnelModule*>(module));
    }

    /// Recomputes the instance's conflicts (queued) and lets it run.
    Q_INVOKABLE void recompute()
    {
        if (_instance != nullptr) {
            Q_EMIT _instance->recomputeConflictsRequest();
            QCoreApplication::processEvents();
        }
    }

    Q_INVOKABLE QObject* instance() const { return _instance; }
    Q_INVOKABLE QObject* agent() const { return _agent; }
    Q_INVOKABLE QString classJson() const
    {
        return _class ? QString::fromUtf8(QJsonDocument(_class->exportToJsonObject()).toJson(QJsonDocument::Compact))
                      : QString();
    }
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE QString undoText(int index) const { return UndoRedo::instance().text(index); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }
    /// Open windows of the library editor.
    Q_INVOKABLE static int libraryWindowCount()
    {
        AbstractTarnelModulePlugin* library = PluginManager::instance().getExtensionPlugin(ReservedExtensions::LIBRARY);
        return (library != nullptr) ? int(library->instancesAsReference().count()) : -1;
    }
    Q_INVOKABLE static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
    Q_INVOKABLE static void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

    Q_INVOKABLE void clear()
    {
        delete _module.data();
        UndoRedo::instance().clear();
        if (SystemDocumentHandler::instance().document() != nullptr)
            SystemDocumentHandler::instance().clearCurrentDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete _peer.data();
        delete _host.data();
        _class = nullptr;
        _instance = nullptr;
    }

private:
    static QJsonObject s_json(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

    QPointer<Class> _class;
    QPointer<SystemViewClassInstance> _instance;
    QPointer<Host> _host;
    QPointer<Peer> _peer;
    QPointer<RunningAgentInfo> _agent;
    QPointer<ConflictsModule> _module;
};

#endif // CONFLICTSREPORTSUPPORT_H
