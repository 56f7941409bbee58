// Quick tests of the whole canvas of a view and of its drop area: real documents with
// several views, class instances, groups, links and tools of the test's plug-ins, driven
// by real mouse, wheel, key and drag events through the window. The program's singletons
// are the real ones.

#include <cmath>
#include <memory>

#include <QCursor>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QtQuickTest/quicktest.h>

#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/dragndrop/dragndroputils.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../uisketch/designkitregistration.h"
#include "canvasquicktestfixture.h"
#include "iotoolplugins.h"
#include "programqmltypes.h"

namespace {

const char* const s_zoomableViewTool = "test.zoomable-view-tool";

} // namespace

// A tool of the test: its instances have a palette, and it opens the test's own files.
class ZoomableViewToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    ZoomableViewToolPlugin()
    {
        setname(QStringLiteral("Zoomable view tool"));
        setcanOpenPalette(true);
        setpaletteUrl(QUrl(QStringLiteral("qrc:/zoomablesystemview/ToolPalette.qml")));
    }
    QString uuid() const override { return QString::fromLatin1(s_zoomableViewTool); }
    bool canOpenUrl(const QUrl& url) const override { return url.toLocalFile().endsWith(QStringLiteral(".zoomtest")); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SystemViewToolInstanceController(instance);
    }
};

Q_IMPORT_PLUGIN(IOToolObserverPlugin)
Q_IMPORT_PLUGIN(IOToolWriterPlugin)
Q_IMPORT_PLUGIN(ZoomableViewToolPlugin)

/**
 * @brief What the canvas fixture does not offer: views, geometry, z, locks, tools, and the
 * events that QML tests cannot send (touchpad wheels, drags of MIME data).
 */
class ZoomableViewFixture : public QObject
{
    Q_OBJECT

public:
    QTemporaryDir files;

    Q_INVOKABLE QObject* currentView() const { return document()->currentSystemView(); }

    /// A new main view of the current document, not made current.
    Q_INVOKABLE QObject* addView(const QString& name)
    {
        return document()->createAndAddMainSystemView(name, false);
    }

    Q_INVOKABLE void setCurrentView(QObject* view) { document()->setcurrentSystemView(qobject_cast<SystemView*>(view)); }

    /// The pattern view of the class of @p instance, made on first demand.
    Q_INVOKABLE QObject* patternViewOf(QObject* instance)
    {
        Class* patternClass = qobject_cast<SystemViewClassInstance*>(instance)->classObject();
        if (patternClass->pattern() != nullptr)
            return patternClass->pattern();
        return document()->createPatternSystemView(patternClass);
    }

    Q_INVOKABLE void setGeometry(QObject* instance, double x, double y, double width, double height)
    {
        auto* target = qobject_cast<SystemViewBaseInstance*>(instance);
        target->setposition(x, y);
        target->setsize(width, height);
    }

    /// Moves @p instance to (x, y) by an undoable command, as the document does.
    Q_INVOKABLE void moveByCommand(QObject* instance, double x, double y)
    {
        auto* target = qobject_cast<SystemViewBaseInstance*>(instance);
        UndoRedo::instance().push(
            new UpdateInstanceGeometryCommand(target, QRectF(QPointF(x, y), target->geometry().size()), true));
    }

    Q_INVOKABLE void setZ(QObject* instance, double z) { qobject_cast<SystemViewBaseInstance*>(instance)->setz(z); }
    Q_INVOKABLE bool hasZ(QObject* instance) const
    {
        return !std::isnan(qobject_cast<SystemViewBaseInstance*>(instance)->z());
    }

    Q_INVOKABLE void setCanBeLocked(QObject* instance)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setcanBeLocked(true);
    }

    Q_INVOKABLE void setClassCanHaveChildren(QObject* instance)
    {
        qobject_cast<SystemViewClassInstance*>(instance)->classObject()->setinstanceCanHaveChildren(true);
    }

    /// A tool of the test's plug-in in @p parentGroup (the root when null).
    Q_INVOKABLE QObject* createTool(double x, double y, QObject* parentGroup = nullptr)
    {
        SystemViewBaseInstance* tool =
            view()->createInstanceForTool(QString::fromLatin1(s_zoomableViewTool), QString(), true, {});
        if (tool != nullptr) {
            tool->setposition(x, y);
            view()->addInstance(tool, qobject_cast<SystemViewBaseGroupInstance*>(parentGroup));
        }
        return tool;
    }

    /// A link between two IOs drawn above the instances.
    Q_INVOKABLE QObject* addFrontLink(QObject* from, QObject* fromIO, QObject* to, QObject* toIO)
    {
        auto* link = new SystemViewLink(qobject_cast<SystemViewBaseInstance*>(from), qobject_cast<SystemViewBaseIO*>(fromIO),
                                        qobject_cast<SystemViewBaseInstance*>(to), qobject_cast<SystemViewBaseIO*>(toIO));
        link->setonFront(true);
        if (!view()->rootInstance()->addLink(link)) {
            delete link;
            return nullptr;
        }
        return link;
    }

    /// Makes the window of @p item the active one, as the manager's focus commands need.
    Q_INVOKABLE bool activate(QQuickItem* item)
    {
        item->window()->requestActivate();
        return QTest::qWaitForWindowActive(item->window());
    }

    /// The tools directly inside @p group and their family.
    Q_INVOKABLE QStringList toolFamiliesIn(QObject* group) const
    {
        QStringList families;
        for (SystemViewBaseInstance* child : qobject_cast<SystemViewBaseGroupInstance*>(group)->instancesByZOrder(false)) {
            if (auto* tool = qobject_cast<SystemViewToolInstance*>(child))
                families.append(tool->toolUuid());
        }
        return families;
    }

    Q_INVOKABLE QObject* firstTool(QObject* group) const
    {
        for (SystemViewBaseInstance* child : qobject_cast<SystemViewBaseGroupInstance*>(group)->instancesByZOrder(false)) {
            if (qobject_cast<SystemViewToolInstance*>(child) != nullptr)
                return child;
        }
        return nullptr;
    }

    /// The cursor that the window shows.
    Q_INVOKABLE int cursorShape(QQuickItem* item) const
    {
        return (item != nullptr && item->window() != nullptr) ? item->window()->cursor().shape() : -1;
    }

    /// Wheel events of a touchpad at (x, y) of @p item, one per pixel delta, sent at once.
    Q_INVOKABLE void touchpadScroll(QQuickItem* item, double x, double y, const QVariantList& deltas)
    {
        static QPointingDevice* s_touchpad = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
        QQuickWindow* window = item->window();
        const QPointF local = item->mapToScene(QPointF(x, y));
        for (const QVariant& delta : deltas) {
            const QPoint pixels = delta.toPoint();
            QWheelEvent event(local, window->mapToGlobal(local), pixels, QPoint(), Qt::NoButton, Qt::NoModifier,
                              Qt::ScrollUpdate, false, Qt::MouseEventNotSynthesized, s_touchpad);
            QCoreApplication::sendEvent(window, &event);
        }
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

    /// A double click of the left button at (x, y) of @p item, through its window.
    Q_INVOKABLE void doubleClick(QQuickItem* item, double x, double y)
    {
        QTest::mouseDClick(item->window(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(QPointF(x, y)).toPoint(),
                           700);
    }

    /// The frame of @p instance on the canvas, or null.
    Q_INVOKABLE QQuickItem* frameOf(QObject* instance) const
    {
        return ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance"));
    }

    /**
     * @brief A drag from outside of MIME data of @p kind entering @p item at the first point and
     * moving over every point (in @p item's coordinates); leaveDrag() ends it. Kinds: "class" (a
     * library class in the toolbar's payload), "file" (a file that the test's tool opens),
     * "unknown" (a type that nothing handles). Returns whether the window accepted the enter
     * event ("enter") and each move ("moves").
     */
    Q_INVOKABLE QVariantMap startMimeDrag(QQuickItem* item, const QString& kind, const QVariantList& points)
    {
        QVariantMap answers;
        if (item == nullptr || item->window() == nullptr || points.isEmpty() || _dragData != nullptr)
            return answers;
        QQuickWindow* window = item->window();
        _dragData = std::make_unique<QMimeData>();
        if (kind == QLatin1String("class")) {
            DragNDropUtils::addMimeDataForSystemViewClassInstance(_dragData.get(), TarnelUtils::generateUUID(),
                                                                  QString(), false);
        } else if (kind == QLatin1String("file")) {
            const QString path = files.filePath(QStringLiteral("model.zoomtest"));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("zoom");
            file.close();
            _dragData->setUrls({QUrl::fromLocalFile(path)});
        } else {
            _dragData->setData(QStringLiteral("application/x-tarnel-test-nothing"), QByteArray("nothing"));
        }
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        const auto scenePoint = [item](const QVariant& point) { return item->mapToScene(point.toPointF()).toPoint(); };
        QDragEnterEvent enter(scenePoint(points.first()), actions, _dragData.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        answers.insert(QStringLiteral("enter"), enter.isAccepted());
        QVariantList moves;
        for (const QVariant& point : points) {
            QDragMoveEvent move(scenePoint(point), actions, _dragData.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &move);
            moves.append(move.isAccepted());
        }
        answers.insert(QStringLiteral("moves"), moves);
        return answers;
    }

    /// The drag of startMimeDrag() is dropped at @p point of @p item; returns whether the window took it.
    Q_INVOKABLE bool dropDrag(QQuickItem* item, const QPointF& point)
    {
        if ((_dragData == nullptr) || (item == nullptr) || (item->window() == nullptr))
            return false;
        QDropEvent drop(item->mapToScene(point), Qt::CopyAction | Qt::MoveAction, _dragData.get(), Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(item->window(), &drop);
        _dragData.reset();
        return drop.isAccepted();
    }

    /// The drag of startMimeDrag() leaves the window.
    Q_INVOKABLE void leaveDrag(QQuickItem* item)
    {
        if (_dragData == nullptr)
            return;
        if (item != nullptr && item->window() != nullptr) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(item->window(), &leave);
        }
        _dragData.reset();
    }

private:
    std::unique_ptr<QMimeData> _dragData;

    static SystemDocument* document() { return SystemDocumentHandler::instance().document(); }
    static SystemView* view() { return document()->currentSystemView(); }
};

class ZoomableSystemViewSetup : public CanvasQuickTestSetup
{
    Q_OBJECT

public:
    ZoomableSystemViewSetup()
        : CanvasQuickTestSetup("tst_zoomablesystemview")
    {
    }

public slots:
    void applicationAvailable()
    {
        CanvasQuickTestSetup::applicationAvailable();
        // The observer and writer that dropped IOs make, and the test's tool.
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
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("CanvasQuickTest", 1, 0, "ZoomFixture", &_fixture);
        }
    }

    void cleanupTestCase()
    {
        CanvasQuickTestSetup::cleanupTestCase();
        PluginManager::instance().unloadPlugins();
    }

private:
    ZoomableViewFixture _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_zoomablesystemview, ZoomableSystemViewSetup)

#include "tst_zoomablesystemview.moc"
