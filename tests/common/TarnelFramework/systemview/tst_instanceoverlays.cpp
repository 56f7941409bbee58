// Quick tests of what lies above the canvas: the action overlays of class instances and
// tools, the drop-target decoration and the rubber band. Class and tool instances of a
// real view are shown through the canvas's frames (tools get their view from the test's
// plug-in, loaded by the plug-in manager), with the real system view manager and undo
// stack, and real mouse events.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QQuickItem>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemviewbaseleafinstance.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontainer.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "canvastestsupport.h"
#include "handlerdocumentfixture.h"
#include "systemviewtestinstances.h"

namespace {

const char* const s_instanceOverlaysTool = "test.overlay-tool";

} // namespace

// A lockable tool whose view is the standard frame.
class InstanceOverlaysToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    InstanceOverlaysToolPlugin()
    {
        setname(QStringLiteral("Overlay tool"));
        setcanBeLocked(true);
        setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/instanceoverlays/OverlayTool.qml")));
    }
    QString uuid() const override { return QString::fromLatin1(s_instanceOverlaysTool); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SystemViewToolInstanceController(instance);
    }
};

Q_IMPORT_PLUGIN(InstanceOverlaysToolPlugin)

/**
 * @brief The model side of the QML tests: a fresh document per test with class types
 * "Pump" (may have children) and "Motif" (has a pattern), its instances and their view
 * items, the undo stack.
 */
class InstanceOverlaysFixture : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void reset()
    {
        HandlerDocumentFixture::clear();
        HandlerDocumentFixture::newEmptyDocument();
        _type = new TestClassType(QStringLiteral("Pump"));
        _type->setinstanceCanHaveChildren(true);
        SystemDocumentHandler::instance().document()->library()->addClass(_type);
        _patternType = new TestClassType(QStringLiteral("Motif"));
        SystemDocumentHandler::instance().document()->library()->addClass(_patternType);
        SystemDocumentHandler::instance().document()->createPatternSystemView(_patternType);
    }

    Q_INVOKABLE QObject* view() const { return _view(); }
    Q_INVOKABLE QObject* rootInstance() const { return _view()->rootInstance(); }

    /// A class instance at (x, y, width, height), of the pattern class when @p pattern.
    Q_INVOKABLE QObject* addClassInstance(const QString& name, double x, double y, double width, double height,
                                          bool pattern = false, QObject* parentGroup = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), pattern ? _patternType : _type);
        instance->setname(name);
        instance->setposition(QPointF(x, y));
        instance->setsize(QSizeF(width, height));
        _view()->addInstance(instance, qobject_cast<SystemViewBaseGroupInstance*>(parentGroup));
        return instance;
    }

    Q_INVOKABLE QObject* addTool(double x, double y, double width, double height)
    {
        SystemViewBaseInstance* instance = _view()->createInstanceForTool(QString::fromLatin1(s_instanceOverlaysTool),
                                                                          QString(), true, {});
        instance->setposition(QPointF(x, y));
        instance->setsize(QSizeF(width, height));
        _view()->addInstance(instance, nullptr);
        return instance;
    }

    Q_INVOKABLE void setCapabilities(QObject* instance, bool codeGeneration, bool library, bool palette)
    {
        auto* base = qobject_cast<SystemViewBaseInstance*>(instance);
        base->setcanOpenCodeGeneration(codeGeneration);
        base->setcanOpenLibrary(library);
        base->setcanOpenPalette(palette);
    }

    Q_INVOKABLE void setKeepsAspectRatio(QObject* instance, bool value)
    {
        qobject_cast<SystemViewBaseLeafInstance*>(instance)->setcornerResizingPreservesAspectRatio(value);
    }

    Q_INVOKABLE void setSize(QObject* instance, double width, double height)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setsize(QSizeF(width, height));
    }

    Q_INVOKABLE void setCanDisplayName(QObject* instance, bool value)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setcanDisplayName(value);
    }

    Q_INVOKABLE void setName(QObject* instance, const QString& name)
    {
        qobject_cast<SystemViewBaseInstance*>(instance)->setname(name);
    }

    Q_INVOKABLE void setLocked(QObject* instance, bool locked)
    {
        SystemDocumentHandler::instance().updateInstanceLocked(qobject_cast<SystemViewBaseInstance*>(instance),
                                                               locked);
        UndoRedo::instance().clear();
    }

    Q_INVOKABLE void select(QObject* instance)
    {
        SystemViewManager::instance().selectInstance(qobject_cast<SystemViewBaseInstance*>(instance));
    }

    /// The item that the frame of @p instance shows, once both exist.
    Q_INVOKABLE QQuickItem* viewItem(QObject* instance) const
    {
        QQuickItem* frame = ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance"));
        auto* container = (frame != nullptr) ? frame->findChild<InstanceViewContainer*>() : nullptr;
        return (container != nullptr) ? container->item() : nullptr;
    }

    /// A mouse event of the left button at (x, y) of @p item, sent to its window with
    /// @p modifiers: a press (0), a move with the button held (1) or a release (2). The
    /// test's own mouse moves cannot carry modifiers.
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

    Q_INVOKABLE int instanceCount() const { return static_cast<int>(_view()->rootInstance()->instancesAsReference().count()); }
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }

private:
    static SystemView* _view() { return SystemDocumentHandler::instance().document()->currentSystemView(); }

    TestClassType* _type = nullptr;
    TestClassType* _patternType = nullptr;
};

class InstanceOverlaysSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        CanvasTestSupport::prepareApplicationWithPlugins(_settingsDir.path(), QStringLiteral("tst_instanceoverlays"),
                                                         QString());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        static bool registered = false;
        if (!registered) {
            registered = true;
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("InstanceOverlaysTest", 1, 0, "Fixture", &_fixture);
        }
    }

    void cleanupTestCase() { CanvasTestSupport::cleanUpApplicationWithPlugins(); }

private:
    QTemporaryDir _settingsDir;
    InstanceOverlaysFixture _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_instanceoverlays, InstanceOverlaysSetup)

#include "tst_instanceoverlays.moc"
