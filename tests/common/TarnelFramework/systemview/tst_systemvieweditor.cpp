// Quick tests of the editing surface of a system view: the canvas, its toolbar, the header
// drop area, the shortcuts and the popups, in a window on a real document with the real
// system view manager, document handler, plug-in manager and undo stack. Input goes
// through the window as real mouse and key events; the refusals and conflicts of the
// view's context and the creation signals of the drag-and-drop manager are emitted here.

#include <memory>

#include <QJsonArray>
#include <QMouseEvent>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>

#include "../uisketch/designkitregistration.h"
#include "canvasquicktestfixture.h"
#include "global/tarnel.h"
#include "programqmltypes.h"

namespace {

const char* const s_editorGaugeTool = "test.editor-gauge";
const char* const s_editorNamelessTool = "test.editor-nameless";

} // namespace

/// A gauge: one input "level".
class EditorGaugeController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    explicit EditorGaugeController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        createInput(QStringLiteral("level"), IOValueType::DOUBLE);
    }
};

class EditorGaugePlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    EditorGaugePlugin()
    {
        setname(QStringLiteral("Gauge"));
        settoolbarGroup(0);
        settoolbarIndexInGroup(10);
        settoolbarIcon(QUrl(QStringLiteral("image://orvtoolsfont/iconObserver")));
        setsystemViewItemUrl(QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR "/GaugeTool.qml")));
    }
    QString uuid() const override { return QString::fromLatin1(s_editorGaugeTool); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new EditorGaugeController(instance);
    }
};

/// A tool whose plug-in has no name.
class EditorNamelessPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    EditorNamelessPlugin()
    {
        settoolbarGroup(0);
        settoolbarIndexInGroup(11);
        settoolbarIcon(QUrl(QStringLiteral("image://orvtoolsfont/iconProxy")));
    }
    QString uuid() const override { return QString::fromLatin1(s_editorNamelessTool); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SystemViewToolInstanceController(instance);
    }
};

Q_IMPORT_PLUGIN(EditorGaugePlugin)
Q_IMPORT_PLUGIN(EditorNamelessPlugin)

/**
 * @brief What the canvas fixture does not offer: classes, groups, the refusals of a view's
 * context, a document opened with command lines, and the instances of the view.
 */
class EditorFixture : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QObject* currentView() const { return view(); }

    /// A new main view of the current document, not made current.
    Q_INVOKABLE QObject* addView(const QString& name) { return document()->createAndAddMainSystemView(name, false); }

    /// Makes the window of @p item the active one, as the window's shortcuts need.
    Q_INVOKABLE bool activate(QQuickItem* item)
    {
        item->window()->requestActivate();
        return QTest::qWaitForWindowActive(item->window());
    }

    Q_INVOKABLE void setGeometry(QObject* instance, double x, double y, double width, double height)
    {
        auto* target = qobject_cast<SystemViewBaseInstance*>(instance);
        target->setposition(x, y);
        target->setsize(width, height);
    }

    /// The frame of @p instance on the canvas, or null.
    Q_INVOKABLE QQuickItem* frameOf(QObject* instance) const
    {
        return ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance"));
    }

    /// Gives the class of @p instance trigger IOs.
    Q_INVOKABLE void setClassHasTriggers(QObject* instance)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->classObject()->setinstanceHasTriggers(true);
    }

    /// What the canvas drops for an instance of @p classObject.
    Q_INVOKABLE QJsonArray dropOfClass(QObject* classObject) const
    {
        return QJsonArray{QJsonObject{{QStringLiteral("class"), qobject_cast<Class*>(classObject)->uuid()}}};
    }

    /// What a copy of @p instance puts in the clipboard.
    Q_INVOKABLE QJsonObject copyOf(QObject* instance)
    {
        SystemViewManager::instance().selectInstance(qobject_cast<SystemViewBaseInstance*>(instance));
        const QJsonObject json = SystemViewManager::instance()._getOrCreateContextForSystemView(view())->toJson();
        SystemViewManager::instance().unselectAll(view());
        return json;
    }

    /// The input @p name of the tool @p tool.
    Q_INVOKABLE QObject* toolInput(QObject* tool, const QString& name) const
    {
        return qobject_cast<SystemViewToolInstance*>(tool)->controller()->getInput(name);
    }

    /// A left-button mouse event at (x, y) of @p item with @p modifiers, sent to its window: a
    /// press (0), a move with the button held (1) or a release (2). The moves of the QML tests
    /// cannot carry modifiers.
    Q_INVOKABLE void sendMouse(QQuickItem* item, int kind, double x, double y, int modifiers)
    {
        QQuickWindow* window = item->window();
        const QPointF position = item->mapToScene(QPointF(x, y));
        const QEvent::Type type = (kind == 0) ? QEvent::MouseButtonPress
                                              : ((kind == 1) ? QEvent::MouseMove : QEvent::MouseButtonRelease);
        const Qt::MouseButton button = (kind == 1) ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = (kind == 2) ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, position, position, window->mapToGlobal(position), button, buttons,
                          Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(window, &event);
    }

    Q_INVOKABLE bool hasClass(const QString& name) const
    {
        for (Class* classObject : document()->library()->classesAsReference()) {
            if (classObject->name() == name)
                return true;
        }
        return false;
    }

    /// A class of the library with one output.
    Q_INVOKABLE QObject* addClass(const QString& name, const QString& output)
    {
        auto* type = new TestClassType(name);
        type->addIO(IOType::OUTPUT, output, IOValueType::DOUBLE);
        document()->library()->addClass(type);
        return type;
    }

    /// A class instance of @p classObject at (x, y) in the view's root, @p width × @p height;
    /// a group when @p canHaveChildren.
    Q_INVOKABLE QObject* createInstanceOf(QObject* classObject, const QString& name, double x, double y,
                                          double width, double height, bool canHaveChildren)
    {
        auto* type = qobject_cast<Class*>(classObject);
        if (canHaveChildren)
            type->setinstanceCanHaveChildren(true);
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
        instance->setname(name);
        instance->setposition(x, y);
        instance->setsize(width, height);
        view()->addInstance(instance);
        return instance;
    }

    /// The pattern view of the class of @p instance, made on first demand.
    Q_INVOKABLE QObject* patternViewOf(QObject* instance)
    {
        Class* patternClass = qobject_cast<SystemViewClassInstance*>(instance)->classObject();
        if (patternClass->pattern() != nullptr)
            return patternClass->pattern();
        return document()->createPatternSystemView(patternClass);
    }

    /// Names of the instances directly inside @p group (the view's root when null), sorted.
    Q_INVOKABLE QStringList namesIn(QObject* group) const
    {
        auto* parent = qobject_cast<SystemViewBaseGroupInstance*>(group);
        if (parent == nullptr)
            parent = view()->rootInstance();
        QStringList names;
        for (SystemViewBaseInstance* child : parent->instancesByZOrder(false))
            names.append(child->name());
        names.sort();
        return names;
    }

    /// The instance named @p name directly inside @p group (the view's root when null).
    Q_INVOKABLE QObject* instanceIn(QObject* group, const QString& name) const
    {
        auto* parent = qobject_cast<SystemViewBaseGroupInstance*>(group);
        if (parent == nullptr)
            parent = view()->rootInstance();
        for (SystemViewBaseInstance* child : parent->instancesByZOrder(false)) {
            if (child->name() == name)
                return child;
        }
        return nullptr;
    }

    /// The first tool of the test's plug-in @p nameless or gauge in the view's root.
    Q_INVOKABLE QObject* toolIn(QObject* group, bool nameless) const
    {
        auto* parent = qobject_cast<SystemViewBaseGroupInstance*>(group);
        if (parent == nullptr)
            parent = view()->rootInstance();
        const QString family = QString::fromLatin1(nameless ? s_editorNamelessTool : s_editorGaugeTool);
        for (SystemViewBaseInstance* child : parent->instancesByZOrder(false)) {
            auto* tool = qobject_cast<SystemViewToolInstance*>(child);
            if ((tool != nullptr) && (tool->toolUuid() == family))
                return tool;
        }
        return nullptr;
    }

    Q_INVOKABLE QString gaugeToolUuid() const { return QString::fromLatin1(s_editorGaugeTool); }
    Q_INVOKABLE QString namelessToolUuid() const { return QString::fromLatin1(s_editorNamelessTool); }
    Q_INVOKABLE QObject* plugin(const QString& uuid) const
    {
        return PluginManager::instance().getSystemViewPlugin(uuid);
    }

    Q_INVOKABLE int instanceCount() const { return static_cast<int>(view()->rootInstance()->instancesByZOrder(true).size()); }
    Q_INVOKABLE int linkCount() const { return static_cast<int>(view()->links().size()); }
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }
    Q_INVOKABLE void redo() { UndoRedo::instance().redo(); }

    Q_INVOKABLE QPointF positionOf(QObject* instance) const
    {
        return qobject_cast<SystemViewBaseInstance*>(instance)->position();
    }

    /// A refusal of the view's context: "delete", "add", "addMany" or "convert", with @p flags.
    Q_INVOKABLE void refuse(QObject* context, const QString& kind, int flags)
    {
        auto* target = qobject_cast<FullSystemViewInteractionContext*>(context);
        if (kind == QLatin1String("delete"))
            Q_EMIT target->canNotDeleteInstance(CanNotDeleteSystemViewInstance::Flags(flags));
        else if (kind == QLatin1String("add"))
            Q_EMIT target->canNotAddInstance(CanNotAddSystemViewInstance::Flags(flags));
        else if (kind == QLatin1String("addMany"))
            Q_EMIT target->canNotAddInstances(CanNotAddSystemViewInstance::Flags(flags));
        else if (kind == QLatin1String("convert"))
            Q_EMIT target->canNotConvertInstanceIntoContainer(
                CanNotConvertSystemViewInstanceIntoContainer::Flags(flags));
    }

    /**
     * @brief A new current document, as opened from a file, holding the agent "Store" with two
     * command lines for the host "pc1", one with a password. Returns the agent.
     */
    Q_INVOKABLE QObject* openDocumentWithCommandLines()
    {
        UndoRedo::instance().clear();
        SystemViewManager::instance().clearAll();
        SystemDocumentHandler::instance().clearCurrentDocument();
        SystemDocument* opened = SystemDocumentHandler::instance().createEmptySystemDocument();
        auto* type = new TestClassType(QStringLiteral("Store"));
        opened->library()->addClass(type);
        auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
        agent->setname(QStringLiteral("Store"));
        agent->setposition(300, 200);
        opened->currentSystemView()->addInstance(agent);
        agent->setisAgent(true);
        _host = std::make_unique<Host>(QStringLiteral("127.0.0.1"), QStringLiteral("pc1"));
        _metGroup = agent->getOrCreateEncounteredAgentsOnHost(_host.get());
        agent->createEncounteredAgentInfo(_metGroup, QStringLiteral("orvdb --password hunter2"));
        agent->createEncounteredAgentInfo(_metGroup, QStringLiteral("store --device lo"));
        SystemDocumentHandler::instance().setdocument(opened);
        _startRequests = 0;
        connect(agent, &SystemViewClassInstance::startAgentRequested, this, [this]() { ++_startRequests; });
        return agent;
    }

    Q_INVOKABLE QObject* metGroup() const { return _metGroup; }
    Q_INVOKABLE int startRequests() const { return _startRequests; }

private:
    static SystemDocument* document() { return SystemDocumentHandler::instance().document(); }
    static SystemView* view() { return document()->currentSystemView(); }

    std::unique_ptr<Host> _host;
    EncounteredAgentsOnHost* _metGroup = nullptr;
    int _startRequests = 0;
};

class SystemViewEditorSetup : public CanvasQuickTestSetup
{
    Q_OBJECT

public:
    SystemViewEditorSetup()
        : CanvasQuickTestSetup("tst_systemvieweditor")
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
        registerDesignKitTestTypes();
        CanvasQuickTestSetup::qmlEngineAvailable(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            registerProgramQmlTypes();
            // The program's singleton puts in a new empty document when it is made: made now, so
            // that it does not replace the first test's document when the editor's QML first reads it.
            Tarnel::instance();
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("CanvasQuickTest", 1, 0, "EditorFixture", &_fixture);
        }
    }

    void cleanupTestCase()
    {
        CanvasQuickTestSetup::cleanupTestCase();
        PluginManager::instance().unloadPlugins();
    }

private:
    EditorFixture _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_systemvieweditor, SystemViewEditorSetup)

#include "tst_systemvieweditor.moc"
