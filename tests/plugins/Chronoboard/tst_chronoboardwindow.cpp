// Quick tests of the timeline window. The plug-in is loaded from the build's plug-in
// folder and opens its window as the program does; the tests drive it with real mouse,
// wheel and key events. Small stand-ins of the program's two singletons that the window
// reads ("Tarnel" and "ApplicationUtils") are registered here, beside the framework's
// timeline types as the program registers them. The effect and condition editors work
// on agents of the document's current view, made from small test classes.

#include <QDropEvent>
#include <QImage>
#include <QSGRendererInterface>
#include <QtMath>
#include <QGuiApplication>
#include <QMimeData>
#include <QtQuick/QQuickWindow>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/timeline.h>
#include <TarnelFramework/chronoboard/timemanager.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/dragndrop/dragndropitem.h>
#include <TarnelFramework/dragndrop/dragndroputils.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/modules/chronoboardmodule.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelmoduleitem.h>
#include <TarnelFramework/plugins/tarnelmoduleplugin.h>
#include <TarnelFramework/plugins/tarnelmodulequickwindow.h>
#include <TarnelFramework/ui/misc/uisettings.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/zqquick.h>

#include "systemviewtestinstances.h"

// The program's "Tarnel" singleton as far as the window reads it.
class ChronoboardWindowTarnel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int debugVisualizationMode READ debugVisualizationMode CONSTANT)
    Q_PROPERTY(bool showFrameRate MEMBER _showFrameRate NOTIFY showFrameRateChanged)

public:
    using QObject::QObject;
    int debugVisualizationMode() const { return 0; }

Q_SIGNALS:
    void showFrameRateChanged();

private:
    bool _showFrameRate = false;
};

// The program's "ApplicationUtils" as far as the window reads it: a release build,
// which a test can turn into a debug build.
class ChronoboardWindowApplicationUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDebug MEMBER _isDebug NOTIFY isDebugChanged)

public:
    using QObject::QObject;

Q_SIGNALS:
    void isDebugChanged();

private:
    bool _isDebug = false;
};

// Opens the extension's window and reaches its document and player.
class ChronoboardWindowFixture : public QObject
{
    Q_OBJECT

public:
    explicit ChronoboardWindowFixture(QObject* parent = nullptr)
        : QObject(parent)
    {
        connect(&DragNDropUtils::instance(), &DragNDropUtils::dragStarted, this, [this]() { ++_dragsStarted; });
    }

    static TarnelModulePlugin* plugin()
    {
        return qobject_cast<TarnelModulePlugin*>(
            PluginManager::instance().getExtensionPlugin(ReservedExtensions::EVENTS_AND_TIMELINE));
    }

    /// A new document (with its default timeline) and no undo entry.
    Q_INVOKABLE void newDocument()
    {
        Chronoboard::instance().stopTimer();
        UndoRedo::instance().clear();
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        handler.clearCurrentDocument();
        handler.setdocument(handler.createEmptySystemDocument());
    }

    /// Replaces the timeline data by @p json (the system file's form) and re-binds it as
    /// after opening a file; false on an error.
    Q_INVOKABLE bool load(const QString& json)
    {
        QList<JsonDocumentError> errors;
        Chronoboard::instance().loadFrom(QJsonDocument::fromJson(json.toUtf8()).object(), errors);
        // As after opening a file: the plug-ins bind what was read to the document.
        PluginManager::instance().onSystemDocumentReady();
        return errors.isEmpty();
    }

    /// The start times of the instances on the event line of the event @p eventId, in order.
    Q_INVOKABLE QVariantList instanceTimes(int eventId)
    {
        QVariantList times;
        Chronoboard& board = Chronoboard::instance();
        Timeline* timeline = board.timelinesAsReference().count() > 0 ? board.getTimeline(0) : nullptr;
        if (EventLine* line = timeline ? board.getEventLine(timeline, eventId) : nullptr)
            for (EventInstance* instance : line->instancesAsReference())
                times.append(instance->startTime());
        std::sort(times.begin(), times.end(), [](const QVariant& a, const QVariant& b) { return a.toLongLong() < b.toLongLong(); });
        return times;
    }
    /// Drags the MIME data of @p payload (an EventOrPatternMimeDataItem) into the window of
    /// @p item and drops it at (@p x, @p y) of the window; whether the drop was accepted.
    Q_INVOKABLE bool dropPayload(QObject* payload, QQuickItem* item, qreal x, qreal y)
    {
        auto* mimeData = payload ? payload->property("mimeData").value<QMimeData*>() : nullptr;
        QQuickWindow* window = item ? item->window() : nullptr;
        if (mimeData == nullptr || window == nullptr)
            return false;
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        const QPoint point = QPointF(x, y).toPoint();
        QDragEnterEvent enter(point, actions, mimeData, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(point, actions, mimeData, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        QDropEvent drop(QPointF(x, y), actions, mimeData, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drop);
        return drop.isAccepted();
    }
    /// Records a run of the event @p eventId made outside any instance, at @p time.
    Q_INVOKABLE bool addFreeExecution(int eventId, qint64 time)
    {
        Event* event = Chronoboard::instance().getEvent(eventId);
        if (event == nullptr)
            return false;
        event->addFreeExecution(time);
        return true;
    }
    /// Whether the window of @p item draws with OpenGL (the drawn checks need it).
    Q_INVOKABLE bool drawsWithOpenGL(QQuickItem* item) const
    {
        QQuickWindow* window = item ? item->window() : nullptr;
        return window && window->rendererInterface()
            && window->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
    }
    /// Draws the window of @p item and keeps the picture for pixel().
    Q_INVOKABLE bool grabWindow(QQuickItem* item)
    {
        QQuickWindow* window = item ? item->window() : nullptr;
        if (window == nullptr)
            return false;
        window->update();
        _grabbed = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        return !_grabbed.isNull();
    }
    /// The colour at (@p x, @p y) of the last grabbed picture, in the window's coordinates.
    Q_INVOKABLE QColor pixel(qreal x, qreal y) const
    {
        const qreal ratio = _grabbed.devicePixelRatio();
        const QPoint point(qFloor(x * ratio), qFloor(y * ratio));
        return _grabbed.valid(point) ? QColor(_grabbed.pixel(point)) : QColor();
    }
    Q_INVOKABLE int patternCount() { return Chronoboard::instance().patterns()->count(); }
    /// How many drags the windows have started (the offscreen platform ends each at once).
    Q_INVOKABLE int dragsStarted() const { return _dragsStarted; }

    /// Three agents in the current view, offered to the editors: "tank" (inputs "level"
    /// INTEGER, "open" BOOL, "kick" IMPULSION; outputs "height" INTEGER, "full" BOOL; the
    /// service "reset" with the arguments "count" INTEGER and "label" STRING), and "pipe"
    /// and "pump" (input "in", output "out", no service).
    Q_INVOKABLE bool addAgents()
    {
        SystemDocument* document = SystemDocumentHandler::instance().document();
        SystemView* view = document ? document->currentSystemView() : nullptr;
        if (view == nullptr)
            return false;
        if (_valve == nullptr) {
            // Kept for the whole run: the instances of every document refer to them.
            _valve = new TestClassType(QStringLiteral("Valve"), qApp);
            _valve->addIO(IOType::INPUT, QStringLiteral("level"), IOValueType::INTEGER);
            _valve->addIO(IOType::INPUT, QStringLiteral("open"), IOValueType::BOOL);
            _valve->addIO(IOType::INPUT, QStringLiteral("kick"), IOValueType::IMPULSION);
            _valve->addIO(IOType::OUTPUT, QStringLiteral("height"), IOValueType::INTEGER);
            _valve->addIO(IOType::OUTPUT, QStringLiteral("full"), IOValueType::BOOL);
            Service* reset = _valve->addService(QStringLiteral("reset"));
            reset->createArgument(IOValueType::INTEGER, QStringLiteral("count"), -1);
            reset->createArgument(IOValueType::STRING, QStringLiteral("label"), -1);
            _plain = new TestClassType(QStringLiteral("Plain"), qApp);
            _plain->addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::INTEGER);
            _plain->addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::INTEGER);
        }
        const std::pair<const char*, TestClassType*> agents[] = {{"tank", _valve}, {"pipe", _plain}, {"pump", _plain}};
        for (const auto& [name, type] : agents) {
            auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
            agent->setname(QString::fromLatin1(name));
            agent->setisAgent(true);
            view->addInstance(agent);
        }
        Chronoboard::instance().refreshAgentListModel();
        return true;
    }

    /// Opens the extension as its menu entry does; the root item of its window.
    Q_INVOKABLE QQuickItem* openWindow()
    {
        TarnelModulePlugin* extension = plugin();
        if (extension == nullptr)
            return nullptr;
        extension->open();
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (auto* moduleWindow = qobject_cast<TarnelModuleQuickWindow*>(window)) {
                moduleWindow->show();
                return moduleWindow->rootObject();
            }
        return nullptr;
    }

    Q_INVOKABLE void closeWindows()
    {
        if (TarnelModulePlugin* extension = plugin())
            extension->clear();
    }

    /// The object held by the property @p name of @p item, for the test's own engine.
    Q_INVOKABLE QObject* objectOf(QObject* item, const QString& name) const
    {
        return item ? item->property(name.toUtf8().constData()).value<QObject*>() : nullptr;
    }
    Q_INVOKABLE QObject* window(QQuickItem* item) const { return item ? item->window() : nullptr; }
    Q_INVOKABLE void resizeWindow(QQuickItem* item, int width, int height) const
    {
        if (item && item->window())
            item->window()->resize(width, height);
    }
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE void undo() const { UndoRedo::instance().undo(); }
    Q_INVOKABLE int timelineCount() const { return Chronoboard::instance().timelinesAsReference().count(); }
    Q_INVOKABLE void setShowFrameRate(QObject* tarnel, bool value) const
    {
        if (tarnel)
            tarnel->setProperty("showFrameRate", value);
    }

private:
    QImage _grabbed;
    int _dragsStarted = 0;
    static inline TestClassType* _valve = nullptr;
    static inline TestClassType* _plain = nullptr;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
        PluginManager& manager = PluginManager::instance();
        manager.addPluginPath(QStringLiteral(CHRONOBOARD_PLUGIN_DIR));
        manager.initPlugins();
        manager.loadPlugins();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Q_UNUSED(engine)
        ZqQuick::registerTypes();
        ChronoboardModule().registerQmlTypes();
        const char* uri = "OrvalinkTarnel";
        // The drag item of the panel's grab handles.
        qmlRegisterType<DragNDropItem>(uri, 1, 0, "DragNDropItem");
        qmlRegisterType<TarnelModuleItem>(uri, 1, 0, "TarnelModuleItem");
        for (const char* name : {"TarnelTheme", "TarnelFont", "OrvtarnelFont", "OrvsystemFont"}) {
            const QUrl url(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name)));
            qmlRegisterSingletonType(url, "OrvalinkTarnel.UI", 1, 0, name);
        }
        // The design kit's text field and combo box, which the window's inputs and selector use.
        for (const char* name : {"TextField", "ShadowedRectangle", "BaseComboBox", "DarkComboBox", "DraggableList",
                                 "DraggableListItem", "Expander", "LightComboBox", "LightObjectComboBox",
                                 "LightBooleanComboBox", "CheckBox"}) {
            const QUrl url(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/%1.qml").arg(QLatin1String(name)));
            qmlRegisterType(url, "OrvalinkTarnel.UI", 1, 0, name);
        }
        // The document handler's value types, which the editors show.
        qmlRegisterSingletonType<SystemDocumentHandler>(uri, 1, 0, "SystemDocumentHandler",
                                                        &SystemDocumentHandler::qmlSingleton);
        qmlRegisterSingletonType<IOValueType>(uri, 1, 0, "IOValueType", &IOValueType::qmlSingleton);
        qmlRegisterSingletonType<UISettings>("OrvalinkTarnel.UI", 1, 0, "UISettings", &UISettings::qmlSingleton);
        qmlRegisterSingletonType<ChronoboardWindowTarnel>(
            uri, 1, 0, "Tarnel", [](QQmlEngine*, QJSEngine*) -> QObject* {
                static ChronoboardWindowTarnel* s_tarnel = new ChronoboardWindowTarnel;
                QJSEngine::setObjectOwnership(s_tarnel, QJSEngine::CppOwnership);
                return s_tarnel;
            });
        qmlRegisterSingletonType<ChronoboardWindowApplicationUtils>(
            uri, 1, 0, "ApplicationUtils", [](QQmlEngine*, QJSEngine*) -> QObject* {
                // Shared by every engine (the test's and the window's), as in the program.
                static ChronoboardWindowApplicationUtils* s_utils = new ChronoboardWindowApplicationUtils;
                QJSEngine::setObjectOwnership(s_utils, QJSEngine::CppOwnership);
                return s_utils;
            });
        qmlRegisterSingletonType<ChronoboardWindowFixture>(
            "ChronoboardWindowTest", 1, 0, "ChronoboardWindowTest",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new ChronoboardWindowFixture; });
    }

    void cleanupTestCase()
    {
        if (TarnelModulePlugin* extension = ChronoboardWindowFixture::plugin())
            extension->clear();
        Chronoboard::instance().stopTimer();
        UndoRedo::instance().clear();
        SystemDocumentHandler::instance().clearCurrentDocument();
    }

private:
    QTemporaryDir _settingsDir;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_chronoboardwindow, Setup)

#include "tst_chronoboardwindow.moc"
