// Quick tests of the views that tool plug-ins derive from, the fallback views and the
// locked-tool overlay: tool and group-tool instances of a real view, given their view
// files by the test's plug-ins (loaded through the plug-in manager) and shown through
// the canvas's instance frames, with real mouse events.

#include <algorithm>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontainer.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "canvastestsupport.h"
#include "handlerdocumentfixture.h"
#include "iotoolplugins.h"

namespace {

// These uuids tie the plug-ins to the fixture: a plug-in returns one from uuid(), and addTool() or
// addGroupTool() looks up the same string. A string that no plug-in returns gives an "Absent"
// instance instead.
const char* const s_toolViewItemsTool = "test.view-tool";
const char* const s_toolViewItemsBrokenTool = "test.broken-view-tool";
const char* const s_toolViewItemsGroup = "test.view-group";

} // namespace

// The controller of the test's tools: two inputs beside one output.
class ToolViewItemsController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    // The IOs are created in the constructor, so they exist as soon as the instance has its
    // controller. Their names are the keys that input() and output() of the fixture search by.
    explicit ToolViewItemsController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        createInput(QStringLiteral("first"), IOValueType::INTEGER);
        createInput(QStringLiteral("second"), IOValueType::DOUBLE);
        createOutput(QStringLiteral("out"), IOValueType::INTEGER);
    }
};

// A lockable tool whose view derives from ToolInstanceViewItem and lists its IOs.
class ToolViewItemsToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    ToolViewItemsToolPlugin()
    {
        setname(QStringLiteral("View tool"));
        // Of the three plug-ins defined here only this one allows locking, so tests of the
        // locked-tool overlay need an instance of this tool.
        setcanBeLocked(true);
        setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/toolviewitems/ViewTool.qml")));
    }
    QString uuid() const override { return QString::fromLatin1(s_toolViewItemsTool); }
    // URLs given to the tool are ignored; the override only satisfies the plug-in interface.
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new ToolViewItemsController(instance);
    }
};

// A tool whose view file does not compile.
class ToolViewItemsBrokenToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    // The plug-in itself is complete, with a uuid, a name and a controller. An instance is
    // therefore created like that of any other tool, and the failure appears only when the view
    // file is loaded.
    ToolViewItemsBrokenToolPlugin()
    {
        setname(QStringLiteral("Broken tool"));
        setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/toolviewitems/BrokenTool.qml")));
    }
    QString uuid() const override { return QString::fromLatin1(s_toolViewItemsBrokenTool); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        // The base controller is used as it is, so this tool declares no inputs or outputs of its
        // own.
        return new SystemViewToolInstanceController(instance);
    }
};

// A group tool whose view derives from GroupToolInstanceViewItem.
class ToolViewItemsGroupPlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewGroupToolPlugin_iid)

public:
    ToolViewItemsGroupPlugin()
    {
        setname(QStringLiteral("View group"));
        setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/toolviewitems/ViewGroup.qml")));
    }
    QString uuid() const override { return QString::fromLatin1(s_toolViewItemsGroup); }

protected:
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new SystemViewGroupToolInstanceController(instance);
    }
};

// Static plug-ins must be imported by class name into the executable, or Qt does not list them
// among its static instances and the plug-in manager has nothing to find. A new test plug-in needs
// its own line here.
Q_IMPORT_PLUGIN(ToolViewItemsToolPlugin)
Q_IMPORT_PLUGIN(ToolViewItemsBrokenToolPlugin)
Q_IMPORT_PLUGIN(ToolViewItemsGroupPlugin)
Q_IMPORT_PLUGIN(IOToolObserverPlugin)
Q_IMPORT_PLUGIN(IOToolWriterPlugin)

/**
 * @brief The model side of the QML tests: a fresh document per test, its tool and
 * group-tool instances, their view items, the undo stack.
 */
class ToolViewItemsFixture : public QObject
{
    Q_OBJECT

public:
    // The old document is cleared before the new one is made. QML code must ask for view(),
    // rootInstance() and instances again after this call, since earlier results belong to the
    // previous document.
    Q_INVOKABLE void reset()
    {
        HandlerDocumentFixture::clear();
        HandlerDocumentFixture::newEmptyDocument();
    }

    Q_INVOKABLE QObject* view() const { return SystemDocumentHandler::instance().document()->currentSystemView(); }
    Q_INVOKABLE QObject* rootInstance() const { return _view()->rootInstance(); }

    /// A new instance of the tool @p toolUuid at (x, y, width, height), in @p parentGroup
    /// when given; a tool without plug-in when no plug-in serves @p toolUuid.
    Q_INVOKABLE QObject* addTool(const QString& toolUuid, double x, double y, double width, double height,
                                 QObject* parentGroup = nullptr)
    {
        SystemViewBaseInstance* instance = _view()->createInstanceForTool(toolUuid, QString(), true, {});
        // The fallback keeps the requested tool uuid and gets a fresh instance uuid, so several
        // absent tools can stand in one view and toolUuid() still tells what was asked for.
        if (instance == nullptr)
            instance = new SystemViewToolInstance(TarnelUtils::generateUUID(), toolUuid, QStringLiteral("Absent"));
        // Position and size are set before the instance joins the view, so whatever reacts to the
        // addition already finds the final geometry.
        instance->setposition(QPointF(x, y));
        instance->setsize(QSizeF(width, height));
        // The cast gives null both for a missing parent and for an object that is not a group, so
        // a wrong parent is not reported here.
        _view()->addInstance(instance, qobject_cast<SystemViewBaseGroupInstance*>(parentGroup));
        return instance;
    }

    /// A new group-tool instance, as addTool().
    Q_INVOKABLE QObject* addGroupTool(const QString& toolUuid, double x, double y, double width, double height,
                                      QObject* parentGroup = nullptr)
    {
        SystemViewBaseInstance* instance = _view()->createInstanceForTool(toolUuid, QString(), true, {});
        // Only the fallback class differs from addTool(): an unknown uuid gives a group-tool
        // instance here, which lets the tests reach the fallback for groups as well as the one for
        // tools.
        if (instance == nullptr)
            instance = new SystemViewGroupToolInstance(TarnelUtils::generateUUID(), toolUuid, QStringLiteral("Absent"));
        instance->setposition(QPointF(x, y));
        instance->setsize(QSizeF(width, height));
        _view()->addInstance(instance, qobject_cast<SystemViewBaseGroupInstance*>(parentGroup));
        return instance;
    }

    Q_INVOKABLE void setLocked(QObject* instance, bool locked)
    {
        SystemDocumentHandler::instance().updateInstanceLocked(qobject_cast<SystemViewBaseInstance*>(instance),
                                                               locked);
        // Emptying the stack keeps the lock change out of undoCount() and out of reach of undo().
        // Steps recorded before the call are dropped too, so a test must lock first and then make
        // the edits it wants to count.
        UndoRedo::instance().clear();
    }

    Q_INVOKABLE void moveInput(QObject* instance, int from, int to)
    {
        // The instance must be a tool instance with a controller, because the result of the cast
        // is used directly. The order is changed in the controller's own list, not through the
        // document handler.
        auto* tool = qobject_cast<SystemViewToolInstance*>(instance);
        tool->controller()->inputs()->move(from, to);
    }

    Q_INVOKABLE QObject* input(QObject* instance, const QString& name) const
    {
        return qobject_cast<SystemViewToolInstance*>(instance)->controller()->getInput(name);
    }

    Q_INVOKABLE QObject* output(QObject* instance, const QString& name) const
    {
        return qobject_cast<SystemViewToolInstance*>(instance)->controller()->getOutput(name, false);
    }

    /// The tool instances directly inside @p group.
    Q_INVOKABLE QList<QObject*> toolsIn(QObject* group) const
    {
        QList<QObject*> tools;
        // The result keeps the order that instancesByZOrder() gives, so a test that indexes into
        // it depends on the stacking of the children.
        const QList<SystemViewBaseInstance*> children =
            qobject_cast<SystemViewBaseGroupInstance*>(group)->instancesByZOrder(false);
        for (SystemViewBaseInstance* child : children) {
            // Other kinds of children are left out and not searched, so a tool inside a nested
            // group does not appear.
            if (qobject_cast<SystemViewToolInstance*>(child) != nullptr)
                tools.append(child);
        }
        return tools;
    }

    Q_INVOKABLE QString toolUuid(QObject* tool) const
    {
        // The uuid is read from the instance and not from a plug-in, so it is available for absent
        // tools too.
        return qobject_cast<SystemViewToolInstance*>(tool)->toolUuid();
    }

    /// Whether a link goes from @p sourceIO to @p destinationIO, and how many links there are.
    Q_INVOKABLE bool linked(QObject* sourceIO, QObject* destinationIO) const
    {
        const QList<SystemViewLink*> links = _view()->links();
        // Both ends must match and the direction counts: a link from A to B is found by linked(A,
        // B) but not by linked(B, A).
        return std::any_of(links.cbegin(), links.cend(), [&](const SystemViewLink* link) {
            return (link->sourceIO() == sourceIO) && (link->destinationIO() == destinationIO);
        });
    }
    // Counts the links of the whole current view, not those of one tool.
    Q_INVOKABLE int linkCount() const { return static_cast<int>(_view()->links().size()); }

    /// The item that the frame of @p instance shows, once both exist.
    Q_INVOKABLE QQuickItem* viewItem(QObject* instance) const
    {
        // The path goes from the instance to its frame, through the association named "instance",
        // then to the container inside the frame and to the item it holds. Each step may not exist
        // yet and then gives null, so QML tests can poll this until the view has been loaded.
        QQuickItem* frame = ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance"));
        auto* container = (frame != nullptr) ? frame->findChild<InstanceViewContainer*>() : nullptr;
        return (container != nullptr) ? container->item() : nullptr;
    }

    Q_INVOKABLE QUrl viewUrl(QObject* instance) const
    {
        // Asks the manager which file serves the instance. This needs no frame, so the choice of a
        // view can be checked apart from its loading.
        return SystemViewManager::instance().getInstanceViewUrl(qobject_cast<SystemViewBaseInstance*>(instance));
    }

    Q_INVOKABLE void select(QObject* instance)
    {
        SystemViewManager::instance().selectInstance(qobject_cast<SystemViewBaseInstance*>(instance));
    }

    // The undo stack is one for the whole application, so a test should compare the count before
    // and after its action, or empty the stack first.
    Q_INVOKABLE int undoCount() const { return UndoRedo::instance().count(); }
    Q_INVOKABLE void undo() { UndoRedo::instance().undo(); }

private:
    // Looked up at each call and never cached, because reset() replaces the document. A document
    // must be current before any method that uses the view is called.
    static SystemView* _view() { return SystemDocumentHandler::instance().document()->currentSystemView(); }
};

// Qt Quick Test calls these slots by name: applicationAvailable() once the application object
// exists, qmlEngineAvailable() for each engine before its QML file is loaded, and
// cleanupTestCase() after the last test. Renaming a slot silently stops it from being called.
class ToolViewItemsSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // The settings go to a temporary directory, and the plug-ins are prepared before any QML
        // engine is created, so the test files find the tools from their first line.
        CanvasTestSupport::prepareApplicationWithPlugins(_settingsDir.path(), QStringLiteral("tst_toolviewitems"),
                                                         QString());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        CanvasTestSupport::initEngine(engine);
        // The slot can run several times, as each QML test file may get a new engine. The engine
        // setup must be repeated for each one, but type registration holds for the whole process
        // and is done once.
        static bool registered = false;
        if (!registered) {
            registered = true;
            // The fixture is a member of this object and was not allocated on its own, so the QML
            // engine must never delete it.
            QJSEngine::setObjectOwnership(&_fixture, QJSEngine::CppOwnership);
            qmlRegisterSingletonInstance("ToolViewItemsTest", 1, 0, "Fixture", &_fixture);
        }
    }

    void cleanupTestCase() { CanvasTestSupport::cleanUpApplicationWithPlugins(); }

private:
    // Declared before the fixture and therefore destroyed after it; the directory is removed from
    // disk at that point.
    QTemporaryDir _settingsDir;
    ToolViewItemsFixture _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_toolviewitems, ToolViewItemsSetup)

#include "tst_toolviewitems.moc"
