// The library editor extension as the program finds it, with two small library
// plug-ins loaded from files by the plug-in manager (one of the QML kind at index
// -1, one of the Qt Widgets kind at index 3): its descriptor and settings, the
// window's content and geometry kept in step with the plug-in's controller, the
// routing of objects to open, and the QML part with real mouse events.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqml.h>

#include <memory>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/plugininfo.h>
#include <TarnelFramework/plugins/tarnellibraryplugintype.h>
#include <TarnelFramework/plugins/tarnellibraryqmlplugin.h>
#include <TarnelFramework/plugins/tarnellibraryqwidgetplugin.h>
#include <TarnelFramework/plugins/tarnelmoduleqwidgetviewinstance.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/ui/sketch/tarneluisketchqml.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

#include <StaticPlugins/LibraryEditor/libraryeditor.h>
#include <StaticPlugins/LibraryEditor/libraryeditorplugin.h>
#include <StaticPlugins/LibraryEditor/libraryeditorwindow.h>
#include <StaticPlugins/LibraryEditor/libraryquickview.h>
#include <StaticPlugins/LibraryEditor/libraryrootitem.h>

#include "../../TarnelFramework/global/trackingserver.h"

namespace {

// These must equal the TEST_LIBRARY_NAME the two plug-ins are built with. The tests derive three
// things from them: the uuid for the look-up ("test.library.QmlView"), the controller's object
// name in the log ("WidgetView controller") and the plug-in's name in the usage events.
const QString s_libraryEditorQmlName = QStringLiteral("QmlView");
const QString s_libraryEditorWidgetName = QStringLiteral("WidgetView");

/// What the window's QML needs of the program's registrations, made as its modules make them.
void s_libraryEditorRegisterQmlTypes()
{
    // These registrations are global to the process, so initTestCase() makes them once, before the
    // first window loads its QML. Tarnel.Library is not among them: qmlTypes() imports it and so
    // relies on the editor's own code having registered it.
    ZqQuick::registerTypes();
    ZqSketchQuick::registerTypes(true);
    TarnelUISketchQml::registerTypes();
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/Tarnel/UI/Sketch/impl/Scrollbar.qml")), "Tarnel.UI.Sketch.impl", 1, 0,
                    "Scrollbar");
    qmlRegisterSingletonType<PluginManager>("OrvalinkTarnel", 1, 0, "PluginManager", &PluginManager::qmlSingleton);
    qmlRegisterType(QUrl(QStringLiteral("qrc:/qml/OrvalinkTarnel/UI/DragSide.qml")), "OrvalinkTarnel.UI", 1, 0,
                    "DragSide");
    qmlRegisterSingletonType<TarnelLibraryPluginType>("Tarnel", 1, 0, "TarnelLibraryPluginType",
                                                      &TarnelLibraryPluginType::qmlSingleton);
}


// Finds an item by object name at or below root. findChild() looks at descendants only, so the
// root is compared first. Gives null for a null root, which is what a view without loaded QML has,
// and for a name that is not there (yet).
QQuickItem* s_libraryEditorItem(QQuickItem* root, const QString& name)
{
    if (root == nullptr)
        return nullptr;
    if (root->objectName() == name)
        return root;
    return root->findChild<QQuickItem*>(name);
}

} // namespace

// Drives the real extension through the process-wide PluginManager, so state outlives a single
// test: the plug-in objects with their dynamic properties and item URLs, the settings and the
// tracking server. init() puts that state back before each test and cleanup() closes the windows
// after it, which lets a test start from one known point. Most checks follow one pattern: open a
// window, empty the plug-ins' logs, act on the editor, then compare the new log entries, the
// widgets and the reported events.
class TestLibraryEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls these three by name: initTestCase() once before everything, init() and
    // cleanup() around each test function and around each data row of windowGeometry(). The other
    // slots run as tests in the order they are declared.
    void initTestCase();
    void init();
    void cleanup();

    void identity();
    void qmlTypes();
    void withoutLibraryPlugins();
    void primaryWindowShowsTheFirstPlugin();
    void selectingPlugins();
    void openGoesToTheFirstPluginThatAccepts();
    // Tied to windowGeometry() by the _data suffix; Qt Test runs it first to get the rows and does
    // not count it as a test.
    void windowGeometry_data();
    void windowGeometry();
    void secondaryWindowBesideThePrimary();
    void geometryReachesTheController();
    void controllerSignals();
    void qmlViewOverTheWholeWindow();
    void resizeHandle();
    void loadingScreen();
    void pluginItemsWithoutLibraryEditor();
    void rootThatIsNoLibraryRootItem();
    void openLibraryOnAClassInstance();

private:
    // Asked of the manager at each use and not kept, because _loadPlugins() initialises the
    // manager again. Null when the manager has no such extension, which _loadPlugins() and
    // cleanup() allow for.
    static LibraryEditorPlugin* _extension()
    {
        return qobject_cast<LibraryEditorPlugin*>(PluginManager::instance().getExtensionPlugin(ReservedExtensions::LIBRARY));
    }
    // Finds the plug-in by the uuid it builds from its name, here "test.library.QmlView". The
    // tests use the result unchecked, which holds because init() makes sure the plug-ins are
    // loaded.
    static TarnelLibraryQMLPlugin* _qmlPlugin()
    {
        return qobject_cast<TarnelLibraryQMLPlugin*>(
            PluginManager::instance().getLibraryPlugin(QStringLiteral("test.library.") + s_libraryEditorQmlName));
    }
    static TarnelLibraryQWidgetPlugin* _widgetPlugin()
    {
        return qobject_cast<TarnelLibraryQWidgetPlugin*>(
            PluginManager::instance().getLibraryPlugin(QStringLiteral("test.library.") + s_libraryEditorWidgetName));
    }
    // Reads the log and empties it, so that the next comparison sees only what was asked since.
    // Tests also call it for the emptying alone, to drop the entries made by opening the window.
    static QStringList _takeLog(QObject* plugin)
    {
        const QStringList log = plugin->property("log").toStringList();
        plugin->setProperty("log", QStringList());
        return log;
    }

    /// Loads the plug-ins again, with the two test library plug-ins or without any.
    void _loadPlugins(bool withLibraryPlugins);
    /// The window of the extension's @p index-th opening.
    static LibraryEditorWindow* _window(int index = 0);
    /// Opens a window as the program does, waits for it to be shown and active and its QML to be loaded.
    LibraryEditorWindow* _openWindow(bool primary, QObject* object = nullptr, const QVariantList& arguments = {});
    // The window must not be null. The result is null if the editor's left panel window is not a
    // QQuickView.
    static QQuickView* _view(LibraryEditorWindow* window)
    {
        return qobject_cast<QQuickView*>(window->libraryEditor().leftPanelWindow());
    }
    // Searches the item tree anew at each call, since the plug-in's items are loaded after the
    // window's own QML and change with the plug-in. That is why some callers repeat the call
    // inside QTRY_VERIFY instead of keeping a pointer.
    static QQuickItem* _item(LibraryEditorWindow* window, const QString& name)
    {
        QQuickView* view = _view(window);
        return (view != nullptr) ? s_libraryEditorItem(view->rootObject(), name) : nullptr;
    }
    // Only the requests whose "e_c" is "Library". The request sent for opening a window is not
    // among them, so this list is shorter than the total that receiveExactly() checks.
    QList<TrackingRequest> _libraryEvents() const
    {
        return _server.requestsWith(QStringLiteral("e_c"), QStringLiteral("Library"));
    }

    // Holds both the redirected settings and the scanned plug-in directory; it is removed from
    // disk with the test object.
    QTemporaryDir _folder;
    QString _pluginDir;
    // What the last _loadPlugins() call left behind. init() reads it to bring the plug-ins back
    // after withoutLibraryPlugins() and to skip the reload otherwise.
    bool _withLibraryPlugins = false;
    TrackingServer _server;
};


void TestLibraryEditor::initTestCase()
{
    QVERIFY(_folder.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // setPath() does not affect QSettings objects that already exist, so the redirection into the
    // temporary folder has to come before TarnelSettings is first touched below. The same goes for
    // the organisation and application names, from which a default QSettings derives its file.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _folder.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_libraryeditor"));
    QVERIFY(_server.listen(QHostAddress::LocalHost));
    // The server listens before its URL is asked for, and tracking is switched on only once the
    // endpoint points at it, so that usage events end up in the test's own server.
    TarnelSettings::instance().setanalyticsEndpoint(_server.url());
    TarnelSettings::instance().setanalyticsTrackingEnabled(true);
    s_libraryEditorRegisterQmlTypes();

    _pluginDir = _folder.filePath(QStringLiteral("plugins"));
    QVERIFY(QDir().mkpath(_pluginDir));
    // The path is added once. Later changes go through the directory's content, which
    // _loadPlugins() replaces before it has the manager initialise and load again.
    PluginManager::instance().addPluginPath(_pluginDir);
    _loadPlugins(true);
}


void TestLibraryEditor::init()
{
    // Has to come before the loop, which uses both plug-ins without a null check.
    if (!_withLibraryPlugins)
        _loadPlugins(true);
    for (QObject* plugin : {static_cast<QObject*>(_qmlPlugin()), static_cast<QObject*>(_widgetPlugin())}) {
        // An invalid QVariant removes a dynamic property. Without "acceptedClass" canOpen() reads
        // an empty class name and accepts nothing; without "noWidget" createWidget() gives its
        // label. A test therefore sets just what it needs.
        plugin->setProperty("log", QStringList());
        plugin->setProperty("acceptedClass", QVariant());
        plugin->setProperty("noWidget", QVariant());
    }
    // loadingScreen() and pluginItemsWithoutLibraryEditor() point these URLs at other items, and
    // the plug-in object lives on after them.
    _qmlPlugin()->setcenterItemUrl(QUrl(QStringLiteral("qrc:/testlibrary/CenterItem.qml")));
    _qmlPlugin()->setleftSideItemUrl(QUrl(QStringLiteral("qrc:/testlibrary/LeftItem.qml")));
    // Clearing comes after settling, so that the counts given to receiveExactly() begin at zero
    // for the test's own requests.
    _server.settle();
    _server.requests.clear();
}


void TestLibraryEditor::cleanup()
{
    // Runs after failed tests too, where a window may still be open in any state.
    if (LibraryEditorPlugin* extension = _extension())
        extension->clear();
    // Objects given to deleteLater() go away only when their DeferredDelete event is delivered.
    // Sending these events here deletes them now and not at some point during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (SystemDocumentHandler::instance().document() != nullptr)
        SystemDocumentHandler::instance().clearCurrentDocument();
    // Native windows may take a moment to disappear. One that stays longer than 5 seconds fails
    // the test that left it, before it can disturb the window counts and the activation in the
    // next one.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::topLevelWindows().size(), 0, 5000);
}


// Replaces the content of the scanned directory and has the manager read it again. QVERIFY and
// QCOMPARE return from this function only, which is why it gives nothing back; a caller goes on
// after a failure, although the test is marked as failed.
void TestLibraryEditor::_loadPlugins(bool withLibraryPlugins)
{
    // Windows own controllers whose code lives in the plug-in libraries, down to the destructor
    // that writes "deleted". They have to be gone before those libraries are removed and loaded
    // again. On the first call, from initTestCase(), the extension may not be known yet.
    if (LibraryEditorPlugin* extension = _extension())
        extension->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QDir staging(QStringLiteral(TST_LIBRARY_PLUGIN_STAGING));
    const QDir target(_pluginDir);
    // QFile::copy() does not overwrite and returns false if the target exists, so the directory is
    // emptied first. This is also all it takes to end up without library plug-ins.
    for (const QString& file : target.entryList(QDir::Files))
        QVERIFY(QFile::remove(target.filePath(file)));
    if (withLibraryPlugins) {
        for (const QString& file : staging.entryList(QDir::Files))
            QVERIFY(QFile::copy(staging.filePath(file), target.filePath(file)));
    }
    PluginManager& manager = PluginManager::instance();
    manager.initPlugins();
    manager.loadPlugins();
    _withLibraryPlugins = withLibraryPlugins;
    // Checks the whole list and not just the two test plug-ins: a library plug-in from elsewhere
    // would shift the list positions and the selector's count that the tests rely on.
    QCOMPARE(manager.libraryPluginsAsReference().count(), withLibraryPlugins ? 2 : 0);
}


// Instances are taken in the order the extension lists them. Null if there are not that many, or
// if the instance or its window is of another kind.
LibraryEditorWindow* TestLibraryEditor::_window(int index)
{
    LibraryEditorPlugin* extension = _extension();
    if ((extension == nullptr) || (index >= extension->instancesAsReference().count()))
        return nullptr;
    auto* instance = qobject_cast<TarnelModuleQWidgetViewInstance*>(extension->instancesAsReference().toList().at(index));
    return (instance != nullptr) ? qobject_cast<LibraryEditorWindow*>(instance->window()) : nullptr;
}


LibraryEditorWindow* TestLibraryEditor::_openWindow(bool primary, QObject* object, const QVariantList& arguments)
{
    LibraryEditorPlugin* extension = _extension();
    // The count before the opening is also the index of the new instance, since the list starts at
    // 0. With the primary window open it is 1, and _window(1) is the secondary one.
    const qsizetype before = extension->instancesAsReference().count();
    extension->openWith(object, arguments, primary);
    // An unchanged count means that no new window was made, for example because an open one was
    // used again. Handing that window out as new would hide the difference, so the result is null,
    // as for every failure here; callers check it at once.
    if (extension->instancesAsReference().count() != before + 1)
        return nullptr;
    LibraryEditorWindow* window = _window(int(before));
    if ((window == nullptr) || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    // Exposure is awaited first, because a window that is not shown yet cannot become active.
    // Activation matters to the tests that look at the active or visible state and at mouse
    // events.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    QQuickView* view = _view(window);
    // Until the status is Ready there may be no root object and _item() would find nothing. This
    // covers the window's own QML only: the plug-in's items can still be loading when the window
    // is returned.
    if ((view == nullptr) || (view->status() != QQuickView::Ready)) {
        qWarning() << "the library window's QML did not load:" << (view ? view->errors() : QList<QQmlError>());
        return nullptr;
    }
    return window;
}


void TestLibraryEditor::identity()
{
    // Linked into the framework and registered first, ahead of the type plug-ins.
    const QList<QStaticPlugin> statics = QPluginLoader::staticPlugins();
    // Checked before first(), which must not be called on an empty list.
    QVERIFY(!statics.isEmpty());
    // The order is checked twice, here in Qt's list of static plug-ins and below in the manager's
    // list, which could be sorted differently.
    QCOMPARE(statics.first().metaData().value(PluginInfo::METADATA_CLASSNAME).toString(),
             QStringLiteral("LibraryEditorPlugin"));
    PluginInfo* info = PluginManager::instance().pluginInfosAsReference().toList().first();
    QCOMPARE(info->className(), QStringLiteral("LibraryEditorPlugin"));
    QCOMPARE(info->isDynamic(), false);
    QCOMPARE(info->isLoaded(), true);
    QCOMPARE(info->name(), QStringLiteral("Library"));
    QCOMPARE(info->iid(), QStringLiteral(TarnelModulePluginInterface_iid));
    QCOMPARE(info->version(), QStringLiteral("0.0.0"));
    QCOMPARE(info->description(), QStringLiteral("TODO"));

    LibraryEditorPlugin* extension = _extension();
    QVERIFY(extension != nullptr);
    QCOMPARE(info->instance(), extension);
    QCOMPARE(extension->uuid(), QStringLiteral("com.orvalink.tarnel.extension.library"));
    // A saved system has no entry for it.
    QCOMPARE(extension->jsonTag(), QString());
    QCOMPARE(extension->name(), QStringLiteral("Library"));
    QVERIFY(extension->allowsMultipleInstances());
    QVERIFY(extension->distinguishesBetweenPrimaryAndSecondaryInstances());
    QVERIFY(!extension->isInModulesMenu());
    QVERIFY(extension->overrideSizeOfSecondaryWindows());
    // No library window is active: the base's placement.
    QCOMPARE(extension->secondaryWindowOffset(), QPoint(20, 20));
    // QSize() is the invalid size, which stands for no override, although
    // overrideSizeOfSecondaryWindows() is true. With a primary window open,
    // secondaryWindowBesideThePrimary() expects 990 by 720 instead.
    QCOMPARE(extension->secondaryWindowOverriddenSize(), QSize());

    // createWindow() only builds the window: it has no parent, is not shown, and the caller owns
    // it, hence the unique_ptr.
    std::unique_ptr<TarnelModuleQWidgetWindow> window(extension->createWindow(false));
    QVERIFY(qobject_cast<LibraryEditorWindow*>(window.get()) != nullptr);
    QCOMPARE(window->parent(), nullptr);
    QVERIFY(!window->isVisible());
}


void TestLibraryEditor::qmlTypes()
{
    // Declared before the components and the created object, so that it is destroyed after them.
    QQmlEngine engine;
    QQmlComponent root(&engine);
    root.setData("import Tarnel.Library 1.0\nLibraryRootItem {}", QUrl());
    std::unique_ptr<QObject> object(root.create());
    auto* item = qobject_cast<LibraryRootItem*>(object.get());
    QVERIFY2(item != nullptr, qPrintable(root.errorString()));
    QCOMPARE(item->libraryEditor(), nullptr);

    // The item forgets an editor that goes away.
    {
        LibraryEditor editor;
        // Declared after the editor and so destroyed before it. The spy counts the change made by
        // setting the editor, but not one made by the editor going away.
        QSignalSpy changed(item, &LibraryRootItem::libraryEditorChanged);
        item->setlibraryEditor(&editor);
        // Read through the property system, the way QML reads it, and not through the getter.
        QCOMPARE(item->property("libraryEditor").value<LibraryEditor*>(), &editor);
        QCOMPARE(changed.count(), 1);
    }
    QCOMPARE(item->libraryEditor(), nullptr);

    QQmlComponent editor(&engine);
    editor.setData("import Tarnel.Library 1.0\nLibraryEditor {}", QUrl());
    // The type is known to QML but cannot be created there. The error shows up when the component
    // is compiled, without a call to create(); the text is checked so that a failed import does
    // not pass for it.
    QVERIFY(editor.isError());
    QVERIFY2(editor.errorString().contains(QStringLiteral("Internal class")), qPrintable(editor.errorString()));
}


void TestLibraryEditor::withoutLibraryPlugins()
{
    // Leaves _withLibraryPlugins false, which makes the init() of the next test load the plug-ins
    // again.
    _loadPlugins(false);
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    LibraryEditor& editor = window->libraryEditor();
    QCOMPARE(window->windowTitle(), QStringLiteral("Library"));
    QCOMPARE(editor.windowTitle(), QStringLiteral("Library"));
    QCOMPARE(editor.currentPlugin(), nullptr);
    QCOMPARE(editor.currentController(), nullptr);
    QVERIFY(!editor.displaysQWidget());

    QQuickItem* selector = _item(window, QStringLiteral("pluginSelector"));
    QVERIFY(selector != nullptr);
    QCOMPARE(selector->property("count").toInt(), 0);
    // The selector's value for no selection; with plug-ins loaded it starts at 0, as
    // primaryWindowShowsTheFirstPlugin() checks.
    QCOMPARE(selector->property("currentIndex").toInt(), -1);
    // The centre has nothing to load: the loading screen stays.
    QTest::qWait(200);
    // The wait before this gives a fade-out time to begin. Visibility alone would not show a fade
    // under way, so the opacity must still be exactly 1.
    QQuickItem* loading = _item(window, QStringLiteral("loadingScreen"));
    QVERIFY(loading != nullptr);
    QVERIFY(loading->isVisible());
    QCOMPARE(loading->opacity(), 1.0);

    QObject object;
    QSignalSpy pluginChanged(&editor, &LibraryEditor::currentPluginChanged);
    editor.open(&object, {1});
    // The window's entry point for an opening is called as well as the editor's open(), so both
    // ways are shown to cope with an empty plug-in list and with a null object.
    window->onOpened(nullptr, {});
    QCOMPARE(pluginChanged.count(), 0);
    QCOMPARE(editor.currentPlugin(), nullptr);
    QVERIFY(_server.receiveExactly(1)); // the window's opening
    QCOMPARE(_libraryEvents().size(), 0);
}


void TestLibraryEditor::primaryWindowShowsTheFirstPlugin()
{
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    LibraryEditor& editor = window->libraryEditor();

    // The first plug-in in the manager's list, its controller opened on nothing.
    QCOMPARE(PluginManager::instance().libraryPluginsAsReference().toList().first(), _qmlPlugin());
    QCOMPARE(editor.currentPlugin(), _qmlPlugin());
    QVERIFY(!editor.displaysQWidget());
    QVERIFY(editor.currentController() != nullptr);
    QCOMPARE(editor.currentController()->isPrimaryWindow(), true);
    QCOMPARE(editor.currentController()->leftPanelVisible(), true);
    // Then the extension's opening on no object, which no plug-in accepts.
    QCOMPARE(_takeLog(_qmlPlugin()), (QStringList{QStringLiteral("createController 1 1"), QStringLiteral("open null 0"),
                                                  QStringLiteral("canOpen null 0")}));
    // Both plug-ins are asked, because asking stops only at the first that accepts and canOpen()
    // refuses a null object whatever "acceptedClass" says.
    QCOMPARE(_takeLog(_widgetPlugin()), QStringList{QStringLiteral("canOpen null 0")});

    // The plug-in's items receive the window's editor; the selector shows the plug-in.
    QTRY_VERIFY(_item(window, QStringLiteral("testLeftItem")) != nullptr);
    QTRY_VERIFY(_item(window, QStringLiteral("testCenterItem")) != nullptr);
    // The cast matters: an item that is not a LibraryRootItem has no editor property to receive
    // the window's editor.
    auto* left = qobject_cast<LibraryRootItem*>(_item(window, QStringLiteral("testLeftItem")));
    auto* center = qobject_cast<LibraryRootItem*>(_item(window, QStringLiteral("testCenterItem")));
    QVERIFY(left != nullptr && center != nullptr);
    QCOMPARE(left->libraryEditor(), &editor);
    QCOMPARE(center->libraryEditor(), &editor);
    auto* root = qobject_cast<LibraryRootItem*>(_view(window)->rootObject());
    QVERIFY(root != nullptr);
    QCOMPARE(root->libraryEditor(), &editor);
    QQuickItem* selector = _item(window, QStringLiteral("pluginSelector"));
    QCOMPARE(selector->property("count").toInt(), 2);
    QCOMPARE(selector->property("currentIndex").toInt(), 0);
    QCOMPARE(selector->property("displayText").toString(), s_libraryEditorQmlName);

    // A QML plug-in: the QML part covers the whole window, the right panel is empty.
    auto* container = window->findChild<QWidget*>(QStringLiteral("qmlViewContainer"));
    QVERIFY(container != nullptr && container->isVisible());
    // Tried repeatedly, since the layout settles after the window is shown.
    QTRY_COMPARE(container->geometry(), QRect(0, 0, window->width(), window->height()));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("testLibraryWidget")), nullptr);
}


void TestLibraryEditor::selectingPlugins()
{
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    LibraryEditor& editor = window->libraryEditor();
    _takeLog(_qmlPlugin());
    _takeLog(_widgetPlugin());
    // A QPointer turns null when the controller is deleted, which a plain pointer could not show.
    QPointer<BaseTarnelLibraryController> first = editor.currentController();
    QVERIFY(first != nullptr);

    // The user picks the Qt Widgets view in the selector.
    QQuickItem* selector = _item(window, QStringLiteral("pluginSelector"));
    // Emits the selector's own signal, so the QML handler runs as it does for a user's choice.
    // Index 1 is a position in the list and not the plug-in's own index, which is 3.
    QVERIFY(QMetaObject::invokeMethod(selector, "activated", Q_ARG(int, 1)));
    QCOMPARE(editor.currentPlugin(), _widgetPlugin());
    QVERIFY(editor.displaysQWidget());
    // The order is part of the contract: the controller is told of its replacement and then of its
    // deletion while it still exists. No events are processed in between, so the deletion happens
    // within the selection itself.
    QCOMPARE(_takeLog(_qmlPlugin()),
             (QStringList{QStringLiteral("aboutToBeReplaced"), QStringLiteral("aboutToBeDeleted"), QStringLiteral("deleted")}));
    QVERIFY(first.isNull());
    // Here the controller is opened on nothing before its widget is made. When an object is routed
    // to a plug-in, the widget comes first; see openGoesToTheFirstPluginThatAccepts().
    QCOMPARE(_takeLog(_widgetPlugin()),
             (QStringList{QStringLiteral("createController 1 1"), QStringLiteral("open null 0"),
                          QStringLiteral("createWidget ") + s_libraryEditorWidgetName + QStringLiteral(" controller")}));
    QCOMPARE(selector->property("currentIndex").toInt(), 1);

    // Its widget fills the right panel; the QML part covers the left panel only.
    auto* widget = window->findChild<QLabel*>(QStringLiteral("testLibraryWidget"));
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget(), window->findChild<QWidget*>(QStringLiteral("rightPanel")));
    auto* container = window->findChild<QWidget*>(QStringLiteral("qmlViewContainer"));
    QTRY_COMPARE(container->geometry(), QRect(0, 0, 290, window->height()));
    QTRY_VERIFY(widget->isVisible());
    // Left panel and right panel meet without a gap or overlap: with a window 1280 wide the widget
    // starts at 290 and takes the remaining 990.
    QCOMPARE(widget->mapTo(window, QPoint(0, 0)), QPoint(290, 0));
    QCOMPARE(widget->width(), window->width() - 290);

    // The same plug-in again: no new controller, the choice is still reported.
    BaseTarnelLibraryController* second = editor.currentController();
    // Reselecting must not rebuild anything: the empty log shows that neither a controller nor a
    // widget was asked for, and the label found below is still the same object.
    editor.selectPlugin(_widgetPlugin());
    QCOMPARE(editor.currentController(), second);
    QCOMPARE(_takeLog(_widgetPlugin()), QStringList());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("testLibraryWidget")), widget);

    // Back to the QML view: the widget goes with the controller.
    QPointer<QLabel> oldWidget = widget;
    editor.selectPlugin(_qmlPlugin());
    // Checked without running the event loop, so the widget must be deleted during the selection
    // and not through deleteLater().
    QVERIFY(oldWidget.isNull());
    QCOMPARE(_takeLog(_widgetPlugin()),
             (QStringList{QStringLiteral("aboutToBeReplaced"), QStringLiteral("aboutToBeDeleted"), QStringLiteral("deleted")}));
    QTRY_COMPARE(container->geometry(), QRect(0, 0, window->width(), window->height()));

    // A Qt Widgets plug-in without widget leaves the right panel empty.
    _widgetPlugin()->setProperty("noWidget", true);
    editor.selectPlugin(_widgetPlugin());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("testLibraryWidget")), nullptr);

    // Usage: one event per choice, the repeated one included.
    QVERIFY(_server.receiveExactly(5));
    QStringList events;
    for (const TrackingRequest& request : _libraryEvents())
        events.append(request.value(QStringLiteral("e_a")) + QLatin1Char('/') + request.value(QStringLiteral("e_n")) + QLatin1Char('/')
                      + request.value(QStringLiteral("e_v")));
    QCOMPARE(events, (QStringList{s_libraryEditorWidgetName + QStringLiteral("/combobox/0"),
                                  s_libraryEditorWidgetName + QStringLiteral("/combobox/0"),
                                  s_libraryEditorQmlName + QStringLiteral("/combobox/0"),
                                  s_libraryEditorWidgetName + QStringLiteral("/combobox/0")}));

    // Selecting nothing forgets the plug-in and reports nothing.
    editor.selectPlugin(nullptr);
    QCOMPARE(editor.currentPlugin(), nullptr);
    QCOMPARE(editor.currentController(), nullptr);
    // The total is unchanged, so the null selection sent nothing.
    QVERIFY(_server.receiveExactly(5));
}


void TestLibraryEditor::openGoesToTheFirstPluginThatAccepts()
{
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    LibraryEditor& editor = window->libraryEditor();
    _takeLog(_qmlPlugin());
    _takeLog(_widgetPlugin());
    _qmlPlugin()->setProperty("acceptedClass", QByteArray("QTimer"));
    // inherits() follows the base classes: a QTimer is a QObject too, so both plug-ins accept the
    // timer, while the plain QObject is accepted by this one only.
    _widgetPlugin()->setProperty("acceptedClass", QByteArray("QObject"));
    QTimer timer;
    timer.setObjectName(QStringLiteral("timer"));
    QObject pump;
    pump.setObjectName(QStringLiteral("pump"));

    // Both accept a timer: the first in list order shows it, in its open controller.
    BaseTarnelLibraryController* controller = editor.currentController();
    PluginManager::instance().openPrimaryExtensionWith(ReservedExtensions::LIBRARY, &timer, {1, 2});
    // The request for a primary window reuses the open one. A second instance would have a
    // controller of its own and make the comparisons below meaningless.
    QCOMPARE(_extension()->instancesAsReference().count(), 1);
    QCOMPARE(editor.currentPlugin(), _qmlPlugin());
    QCOMPARE(editor.currentController(), controller);
    // The QML plug-in is already current, so there is no new controller, just a second open(). The
    // Qt Widgets plug-in's log stays empty because the search ended before it.
    QCOMPARE(_takeLog(_qmlPlugin()), (QStringList{QStringLiteral("canOpen timer 2"), QStringLiteral("open timer 2")}));
    QCOMPARE(_takeLog(_widgetPlugin()), QStringList());

    // Only the second accepts: its new controller is opened on the object alone.
    editor.open(&pump, {QStringLiteral("x")});
    QCOMPARE(editor.currentPlugin(), _widgetPlugin());
    QCOMPARE(_takeLog(_qmlPlugin()), (QStringList{QStringLiteral("canOpen pump 1"), QStringLiteral("aboutToBeReplaced"),
                                                  QStringLiteral("aboutToBeDeleted"), QStringLiteral("deleted")}));
    // There is one open() and it carries the object. The "open null 0" of a plain selection is
    // missing, as is a second opening.
    QCOMPARE(_takeLog(_widgetPlugin()),
             (QStringList{QStringLiteral("canOpen pump 1"), QStringLiteral("createController 1 1"),
                          QStringLiteral("createWidget ") + s_libraryEditorWidgetName + QStringLiteral(" controller"),
                          QStringLiteral("open pump 1")}));

    // Nobody accepts: nothing changes.
    _qmlPlugin()->setProperty("acceptedClass", QVariant());
    _widgetPlugin()->setProperty("acceptedClass", QVariant());
    QSignalSpy pluginChanged(&editor, &LibraryEditor::currentPluginChanged);
    editor.open(&pump, {});
    QCOMPARE(pluginChanged.count(), 0);
    QCOMPARE(editor.currentPlugin(), _widgetPlugin());
    // The refused object leaves the controller alone: the plug-in was asked, but no open()
    // follows.
    QCOMPARE(_takeLog(_widgetPlugin()), QStringList{QStringLiteral("canOpen pump 0")});

    // One "openInstance" per accepted object, after the extension's own opening events.
    QVERIFY(_server.receiveExactly(4));
    QStringList events;
    for (const TrackingRequest& request : _libraryEvents())
        events.append(request.value(QStringLiteral("e_a")) + QLatin1Char('/') + request.value(QStringLiteral("e_n")));
    QCOMPARE(events, (QStringList{s_libraryEditorQmlName + QStringLiteral("/openInstance"),
                                  s_libraryEditorWidgetName + QStringLiteral("/openInstance")}));
}


void TestLibraryEditor::windowGeometry_data()
{
    // The names and types have to match the QFETCH lines in windowGeometry().
    QTest::addColumn<bool>("primary");
    QTest::addColumn<int>("leftPanelWidth");
    QTest::addColumn<int>("minimumWidth");
    QTest::addColumn<bool>("leftPanelShown");

    // The minimum width is the left panel's width plus 710 for the rest: 290 + 710 = 1000 here, 0
    // + 710 = 710 for a secondary window, which has no left panel.
    QTest::newRow("primary") << true << 290 << 1000 << true;
    QTest::newRow("secondary") << false << 0 << 710 << false;
}


void TestLibraryEditor::windowGeometry()
{
    QFETCH(bool, primary);
    QFETCH(int, leftPanelWidth);
    QFETCH(int, minimumWidth);
    QFETCH(bool, leftPanelShown);

    LibraryEditorWindow* window = _openWindow(primary);
    QVERIFY(window != nullptr);
    const LibraryEditor& editor = window->libraryEditor();
    QCOMPARE(editor.isPrimaryWindow(), primary);
    QCOMPARE(editor.leftPanelVisible(), leftPanelShown);
    QCOMPARE(editor.leftPanelWidth(), leftPanelWidth);
    QCOMPARE(editor.windowMinimumWidth(), minimumWidth);
    QCOMPARE(window->minimumWidth(), minimumWidth);
    // The same for both rows: a secondary window opened with no primary one has nothing to take
    // its size from and gets the usual 1280 by 720.
    QCOMPARE(window->size(), QSize(1280, 720));
    QCOMPARE(editor.windowWidth(), 1280);
    QCOMPARE(editor.windowHeight(), 720);
    QCOMPARE(editor.currentController()->isPrimaryWindow(), primary);
    QCOMPARE(editor.currentController()->leftPanelVisible(), leftPanelShown);
    // The controller has to agree with the editor, as the plug-in's items lay themselves out by
    // it.
    QCOMPARE(editor.currentController()->leftPanelWidth(), leftPanelWidth);
    QCOMPARE(_item(window, QStringLiteral("leftPanel"))->isVisible(), leftPanelShown);
    QCOMPARE(_item(window, QStringLiteral("leftPanelResizeHandle"))->isVisible(), leftPanelShown);
    // The centre of the QML plug-in starts at the left panel's edge.
    QTRY_COMPARE(_item(window, QStringLiteral("centerPanel"))->x(), qreal(leftPanelWidth));
}


void TestLibraryEditor::secondaryWindowBesideThePrimary()
{
    LibraryEditorWindow* primary = _openWindow(true);
    QVERIFY(primary != nullptr);
    primary->move(100, 80);
    // A move takes effect when the window system reports it, so the test waits for the editor to
    // follow. The offset below is read only after that.
    QTRY_COMPARE(primary->libraryEditor().xPosition(), primary->pos().x());
    LibraryEditorPlugin* extension = _extension();
    // 290 for the left panel plus 20 makes 310 across, with 20 down. Without an active library
    // window the offset is 20 by 20, as identity() checks.
    QCOMPARE(extension->secondaryWindowOffset(), QPoint(310, 20));
    QCOMPARE(extension->secondaryWindowOverriddenSize(), QSize(1280 - 290, 720));

    // Beside the primary window's left panel, 20 pixels lower, as wide as the primary's centre.
    LibraryEditorWindow* secondary = _openWindow(false);
    QVERIFY(secondary != nullptr);
    QCOMPARE(extension->instancesAsReference().count(), 2);
    // For a window, pos() includes the frame and the window handle's position() does not. The
    // offset therefore counts from the primary window's content, not from the corner of its frame.
    QCOMPARE(secondary->pos(), primary->windowHandle()->position() + QPoint(310, 20));
    QCOMPARE(secondary->size(), QSize(1280 - 290, 720));
    QCOMPARE(secondary->libraryEditor().windowWidth(), 1280 - 290);
    QCOMPARE(secondary->libraryEditor().currentController()->windowWidth(), 1280 - 290);

    // A secondary window shows a Qt Widgets plug-in alone, and a QML one again afterwards.
    _qmlPlugin()->setProperty("acceptedClass", QByteArray("QTimer"));
    _widgetPlugin()->setProperty("acceptedClass", QByteArray("QObject"));
    QObject pump;
    QTimer timer;
    auto* container = secondary->findChild<QWidget*>(QStringLiteral("qmlViewContainer"));
    // Passes the object straight to this window; going through the extension would open another
    // one.
    secondary->onOpened(&pump, {});
    QVERIFY(secondary->libraryEditor().displaysQWidget());
    // With no left panel to show, the QML part has nothing left to cover and is hidden, and the
    // plug-in's widget gets the full width.
    QVERIFY(!container->isVisible());
    QTRY_COMPARE(secondary->findChild<QLabel*>(QStringLiteral("testLibraryWidget"))->width(), secondary->width());
    secondary->onOpened(&timer, {});
    QCOMPARE(secondary->libraryEditor().currentPlugin(), _qmlPlugin());
    // Checked separately from the geometry: a container that is still hidden could have the right
    // size all the same.
    QVERIFY(container->isVisible());
    QTRY_COMPARE(container->geometry(), QRect(0, 0, secondary->width(), secondary->height()));
}


void TestLibraryEditor::geometryReachesTheController()
{
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    LibraryEditor& editor = window->libraryEditor();
    BaseTarnelLibraryController* controller = editor.currentController();
    // The spies are created after the window is open, so the geometry the controller received at
    // the start is not counted.
    QSignalSpy xChanged(controller, &BaseTarnelLibraryController::xPositionChanged);
    QSignalSpy yChanged(controller, &BaseTarnelLibraryController::yPositionChanged);
    QSignalSpy widthChanged(controller, &BaseTarnelLibraryController::windowWidthChanged);
    QSignalSpy heightChanged(controller, &BaseTarnelLibraryController::windowHeightChanged);

    window->move(300, 200);
    QTRY_COMPARE(controller->xPosition(), window->pos().x());
    QTRY_COMPARE(controller->yPosition(), window->pos().y());
    QCOMPARE(editor.xPosition(), controller->xPosition());
    QCOMPARE(editor.yPosition(), controller->yPosition());
    // A lower bound only, since a window manager may report one move in several steps. The counts
    // for the resize below are exact: a width or height that did not change must not be reported
    // again.
    QVERIFY(xChanged.count() >= 1 && yChanged.count() >= 1);

    window->resize(1500, 800);
    QTRY_COMPARE(controller->windowWidth(), 1500);
    QTRY_COMPARE(controller->windowHeight(), 800);
    QCOMPARE(editor.windowWidth(), 1500);
    QCOMPARE(widthChanged.count(), 1);
    QCOMPARE(heightChanged.count(), 1);

    // The left panel's width goes both ways: into the controller and the widgets.
    editor.setleftPanelWidth(400);
    // No waiting here: setting the width passes it on to the controller and to the panel widget
    // within the call.
    QCOMPARE(controller->leftPanelWidth(), 400);
    QCOMPARE(window->findChild<QWidget*>(QStringLiteral("leftPanel"))->minimumWidth(), 400);
    // Put back to the default, so that the new controller below is expected to start with 290.
    editor.setleftPanelWidth(290);

    // A new controller starts from the window's geometry.
    editor.selectPlugin(_widgetPlugin());
    BaseTarnelLibraryController* widgetController = editor.currentController();
    // createController() is given only the two flags, so this geometry must have been handed over
    // afterwards by the editor, without the window being moved or resized again.
    QCOMPARE(widgetController->windowWidth(), 1500);
    QCOMPARE(widgetController->windowHeight(), 800);
    QCOMPARE(widgetController->xPosition(), editor.xPosition());
    QCOMPARE(widgetController->leftPanelWidth(), 290);

    // Minimised the window is not visible; restored and active it is again.
    QVERIFY(editor.isVisible());
    QSignalSpy visibleChanged(&editor, &LibraryEditor::isVisibleChanged);
    window->showMinimized();
    QTRY_VERIFY(!editor.isVisible());
    QVERIFY(editor.windowState().testFlag(Qt::WindowMinimized));
    window->showNormal();
    window->activateWindow();
    QTRY_VERIFY(editor.isVisible());
    // At least one change for becoming hidden and one for becoming visible; the window system may
    // cause more.
    QVERIFY(visibleChanged.count() >= 2);
}


void TestLibraryEditor::controllerSignals()
{
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    BaseTarnelLibraryController* controller = window->libraryEditor().currentController();

    // These are signals of the controller by which a plug-in asks something of its window, so the
    // test emits them in the plug-in's place.
    Q_EMIT controller->setwindowTitle(QStringLiteral("Pumps"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Pumps"));
    QCOMPARE(window->libraryEditor().windowTitle(), QStringLiteral("Pumps"));

    window->libraryEditor().selectPlugin(_widgetPlugin());
    controller = window->libraryEditor().currentController();
    QPointer<LibraryEditorWindow> watched = window;
    Q_EMIT controller->closeWindow();
    // Delivers a deletion the window may have been given through deleteLater(). The checks below
    // still wait, as the closing may take further events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(watched.isNull());
    QTRY_COMPARE(_extension()->instancesAsReference().count(), 0);
    // Skips the four entries made before the closing: "canOpen null 0" from the opening of the
    // window, then createController, "open null 0" and createWidget from the selection.
    QCOMPARE(_takeLog(_widgetPlugin()).mid(4),
             (QStringList{QStringLiteral("aboutToBeReplaced"), QStringLiteral("aboutToBeDeleted"), QStringLiteral("deleted")}));
}


void TestLibraryEditor::qmlViewOverTheWholeWindow()
{
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    LibraryEditor& editor = window->libraryEditor();
    editor.selectPlugin(_widgetPlugin());
    auto* container = window->findChild<QWidget*>(QStringLiteral("qmlViewContainer"));
    const QRect leftOnly(0, 0, 290, window->height());
    const QRect whole(0, 0, window->width(), window->height());
    QTRY_COMPARE(container->geometry(), leftOnly);

    QObject a;
    QObject b;
    editor.expandQmlView(&a);
    QCOMPARE(editor.expandQmlViewLastRequester(), &a);
    QCOMPARE(container->geometry(), whole);
    // Above the plug-in's widget.
    QCOMPARE(window->childAt(600, 300), container);

    // Only the last requester may shrink the view again, so one part of the QML cannot take the
    // room away from another that still needs it. This call by b changes nothing.
    editor.resetQmlView(&b);
    QCOMPARE(container->geometry(), whole);
    editor.resetQmlView(&a);
    QCOMPARE(container->geometry(), leftOnly);

    // A requester that is gone is forgotten: anybody resets.
    {
        QObject gone;
        editor.expandQmlView(&gone);
    }
    // The editor does not keep a dangling pointer to the destroyed requester. The view stays
    // expanded until somebody resets it.
    QCOMPARE(editor.expandQmlViewLastRequester(), nullptr);
    QCOMPARE(container->geometry(), whole);
    editor.resetQmlView(&b);
    QCOMPARE(container->geometry(), leftOnly);
}


void TestLibraryEditor::resizeHandle()
{
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    LibraryEditor& editor = window->libraryEditor();
    QQuickView* view = _view(window);
    QQuickItem* leftPanel = _item(window, QStringLiteral("leftPanel"));
    QQuickItem* handle = _item(window, QStringLiteral("leftPanelResizeHandle"));
    QVERIFY(leftPanel != nullptr && handle != nullptr);
    // The mouse positions below are in the view's coordinates, so the view must have its final
    // width first.
    QTRY_COMPARE(view->width(), window->width());
    QCOMPARE(leftPanel->width(), 290.0);
    // The middle of the handle lies 2 pixels inside the panel's right edge at 290. The press below
    // starts there.
    QCOMPARE(handle->mapToScene(QPointF(handle->width() / 2, 0)).x(), 288.0);

    const int y = 300;
    int x = 288;
    // Moves in steps of 10 from where the pointer is, as a real drag does. The target must lie a
    // multiple of 10 away from x or the loop would step over it; 188, 348 and 648 all do, counted
    // from 288. x is kept for the next drag and for the release.
    const auto dragTo = [&](int target) {
        const int step = (target > x) ? 10 : -10;
        while (x != target) {
            x += step;
            QTest::mouseMove(view, QPoint(x, y));
        }
    };

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    // Left of the minimum the panel stays at 290.
    dragTo(188);
    QCOMPARE(leftPanel->width(), 290.0);
    QCOMPARE(editor.leftPanelWidth(), 290);
    // Back to the right it follows the pointer from where the pointer leaves the minimum.
    dragTo(348);
    // The width is the pointer's position itself. The 2 pixels between the pointer and the edge at
    // the press are not carried along, or it would be 350 here.
    QCOMPARE(leftPanel->width(), 348.0);
    QCOMPARE(editor.leftPanelWidth(), 348);
    QCOMPARE(editor.currentController()->leftPanelWidth(), 348);

    // Past the window's width less 710 (570) the window grows by the drag.
    dragTo(648);
    // The panel is not stopped at 570; the window grows to make room instead.
    QCOMPARE(leftPanel->width(), 648.0);
    // Eight steps of 10 pixels beyond 570.
    QTRY_COMPARE(window->width(), 1280 + 80);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QTRY_COMPARE(editor.windowWidth(), window->width());
    // The grown width must reach the QML view too, not just the window and the editor.
    QTRY_COMPARE(view->width(), window->width());
}


void TestLibraryEditor::loadingScreen()
{
    // Ready: the screen fades out.
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    QQuickItem* loading = _item(window, QStringLiteral("loadingScreen"));
    QQuickItem* center = _item(window, QStringLiteral("centerPanel"));
    QVERIFY(loading != nullptr && center != nullptr);
    QTRY_COMPARE(center->property("status").toInt(), 1); // Loader.Ready
    QTRY_VERIFY(!loading->isVisible());
    QCOMPARE(loading->opacity(), 0.0);

    // Never for a Qt Widgets plug-in.
    QSignalSpy shown(loading, &QQuickItem::visibleChanged);
    // The spy is created after the fade-out has ended, so any change it sees comes from this
    // selection. Even a short appearance would be counted, which checking the final state alone
    // would miss.
    window->libraryEditor().selectPlugin(_widgetPlugin());
    QVERIFY(!center->isVisible());
    QTest::qWait(200);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(loading->opacity(), 0.0);

    // A centre item that fails to load: the screen fades out too.
    _qmlPlugin()->setcenterItemUrl(QUrl(QStringLiteral("qrc:/testlibrary/BrokenCenterItem.qml")));
    // Announced before the selection that triggers it. Qt Test swallows the matching warning and
    // fails the test if it does not come, so this also proves that the broken item was really
    // loaded.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("BrokenCenterItem.qml.*undefinedProperty")));
    window->libraryEditor().selectPlugin(_qmlPlugin());
    QTRY_COMPARE(center->property("status").toInt(), 3); // Loader.Error
    // Otherwise a faulty plug-in would leave the window covered by the loading screen for good.
    QTRY_VERIFY(!loading->isVisible());
}


void TestLibraryEditor::pluginItemsWithoutLibraryEditor()
{
    _qmlPlugin()->setcenterItemUrl(QUrl(QStringLiteral("qrc:/testlibrary/PlainCenterItem.qml")));
    // The same item is used on both sides, so two items of one name are expected below. Both URLs
    // are set before the window opens and loads them.
    _qmlPlugin()->setleftSideItemUrl(QUrl(QStringLiteral("qrc:/testlibrary/PlainCenterItem.qml")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Root item is not a LibraryRootItem$")));
    // Each call accounts for one message, and the plain item is loaded twice. With a single call
    // the second warning would not be expected; with a third the test would fail waiting for it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Root item is not a LibraryRootItem$")));
    LibraryEditorWindow* window = _openWindow(true);
    QVERIFY(window != nullptr);
    QQuickView* view = _view(window);
    QTRY_COMPARE(view->rootObject()->findChildren<QQuickItem*>(QStringLiteral("testPlainCenterItem")).size(), 2);
    for (QQuickItem* item : view->rootObject()->findChildren<QQuickItem*>(QStringLiteral("testPlainCenterItem")))
        QTRY_VERIFY(item->isVisible());
}


void TestLibraryEditor::rootThatIsNoLibraryRootItem()
{
    LibraryEditor editor;
    // The view is built on its own, without a window or a plug-in, to check its loadSource()
    // directly. The editor is declared first and so outlives it.
    LibraryQuickView view(&editor);
    QCOMPARE(view.libraryEditor(), &editor);
    QCOMPARE(view.resizeMode(), QQuickView::SizeRootObjectToView);
    QCOMPARE(view.color(), QColor(Qt::white));

    const QString url = QStringLiteral("qrc:/testlibrary/PlainCenterItem.qml");
    // The URL is escaped because its dots would match any character, and the end is anchored so
    // that nothing may follow the file name.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Root item is not a LibraryRootItem in file ")
                                                          + QRegularExpression::escape(url) + QLatin1Char('$')));
    view.loadSource(QUrl(url));
    // The warning is no failure: the plain item is loaded and shown, it just receives no editor.
    QCOMPARE(view.status(), QQuickView::Ready);

    // The same view loads a second source; the new root must be given the editor just as the first
    // root would have been.
    view.loadSource(QUrl(QStringLiteral("qrc:/testlibrary/CenterItem.qml")));
    auto* root = qobject_cast<LibraryRootItem*>(view.rootObject());
    QVERIFY(root != nullptr);
    QCOMPARE(root->libraryEditor(), &editor);
}


void TestLibraryEditor::openLibraryOnAClassInstance()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The instance needs a document to live in. cleanup() clears the handler's current document,
    // even if the test stops early.
    handler.setdocument(handler.createEmptySystemDocument());
    Library* library = handler.library();
    Class* pump = library->createClassFromOrvalinkDefinition(
        QJsonDocument::fromJson(R"({"name": "Pump", "version": "1", "inputs": [{"name": "speed", "type": "INTEGER"}]})")
            .object(),
        true);
    // Added to the library before the handler makes an instance of it below.
    library->addClass(pump);
    SystemView* systemView = handler.document()->currentSystemView();
    const QString uuid = handler.createInstanceFromClass(systemView, systemView->patternRootInstance(), QPointF(10, 10),
                                                         false, pump, SystemDocumentColor::BLUE,
                                                         SystemDocumentIcon::ICON_CLASS, QStringLiteral("pump"), false);
    // The handler gives back a uuid and not the object, so the instance is looked up in the view
    // and checked for its kind.
    auto* instance = qobject_cast<SystemViewClassInstance*>(systemView->getInstanceByUuid(uuid));
    QVERIFY(instance != nullptr);
    // The log writes an object's name if it has one and its class name otherwise; the name makes
    // the entries below readable and exact.
    instance->setObjectName(QStringLiteral("pump instance"));
    _widgetPlugin()->setProperty("acceptedClass", QByteArray("SystemViewClassInstance"));

    // The system view's action opens one primary window, which shows the instance.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("not found")));
    // The pattern given just above fails the test on a "not found" warning, and it has to be set
    // before this call to have an effect.
    SystemViewManager::instance().openLibrary(instance);
    LibraryEditorPlugin* extension = _extension();
    QCOMPARE(extension->instancesAsReference().count(), 1);
    QVERIFY(extension->instancesAsReference().toList().first()->isPrimary());
    // _openWindow() cannot be used, as the window is opened by the system view's action. Its
    // waiting is therefore repeated here.
    LibraryEditorWindow* window = _window();
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->libraryEditor().currentPlugin(), _widgetPlugin());
    // Looks for one entry and not the whole log, which also holds the switch from the plug-in
    // shown first to this one.
    QVERIFY(_takeLog(_widgetPlugin()).contains(QStringLiteral("open pump instance 0")));

    // Another window comes in front; a second request brings the library window forward.
    QWidget other;
    other.show();
    other.activateWindow();
    // The other window must really be in front, or the library window could count as active below
    // without having been brought forward.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!window->libraryEditor().isActiveWindow());
    PluginManager::instance().openPrimaryExtensionWith(ReservedExtensions::LIBRARY, instance);
    QCOMPARE(extension->instancesAsReference().count(), 1);
    QCOMPARE(_window(), window);
    QTRY_VERIFY(window->libraryEditor().isActiveWindow());
    // No createController or createWidget entry: the open window keeps its controller and widget,
    // and only open() is called again. The log was emptied above, so both entries come from the
    // second request.
    QCOMPARE(_takeLog(_widgetPlugin()),
             (QStringList{QStringLiteral("canOpen pump instance 0"), QStringLiteral("open pump instance 0")}));
}

// Creates the application object, runs the tests and returns the result; the window under test is
// a widget and cannot exist without that object.
QTEST_MAIN(TestLibraryEditor)

#include "tst_libraryeditor.moc"
