/*
 * Initialises the framework once, with its modules wrapped in logging proxies, and then compiles
 * short QML texts against it to check which types are registered, which can be created and which
 * objects are shared. The proxies write to one log, which shows the order in which modules are
 * extended and registered and what the type registry held at that moment. The main engine and the
 * framework live from initTestCase to cleanupTestCase, while tests that need a second engine build
 * one that is extended but not initialised again. QML type registration and the native singletons
 * are process-wide, so the tests share that state, and the log check relies on running first.
 */
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <private/qqmlmetatype_p.h>

#include <memory>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/modules/abstractmodule.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/tarnelframework.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/zqquick.h>

namespace {

// The order matters: ObservedFramework pairs these names with the framework's modules by index,
// and the first and last entries select the extra registry probes in ObservedModule. A module
// added or moved in the framework needs the same change here, or the expected log no longer
// matches.
const QStringList MODULE_NAMES = {QStringLiteral("document"),   QStringLiteral("dragndrop"),
                                  QStringLiteral("chronoboard"), QStringLiteral("library"),
                                  QStringLiteral("logs"),       QStringLiteral("plugins"),
                                  QStringLiteral("snippets"),   QStringLiteral("systemview"),
                                  QStringLiteral("ui")};

// Takes the module URI and the type name joined by a slash, for example
// "Tarnel.SystemView/ZoomLoader", and looks them up as version 1.0 in the process-wide registry.
// No engine is needed, so it can be asked before the framework is initialised.
bool registered(const char* qualifiedName)
{
    return QQmlMetaType::qmlType(QString::fromLatin1(qualifiedName), QTypeRevision::fromVersion(1, 0)).isValid();
}

// One real module, telling the log what the framework asks of it and what was
// registered when it was asked.
class ObservedModule : public AbstractModule
{
public:
    // Takes ownership of the module, which is deleted together with this wrapper. The log is only
    // borrowed and must outlive the calls made through the wrapper.
    ObservedModule(AbstractModule* module, const QString& name, QStringList* log)
        : _module(module)
        , _name(name)
        , _log(log)
    {
    }

    void extendQmlEngine(QQmlEngine* engine) override
    {
        // Stays empty for modules between the first and the last, so their entry is plain, such as
        // "extend library". The booleans below are formatted as 1 or 0, which gives texts like "
        // [libraries 1, extra types 1, document types 0]".
        QString seen;
        // What must be there before the first module: the component libraries and the extra types.
        if (_name == MODULE_NAMES.first())
            seen = QStringLiteral(" [libraries %1, extra types %2, document types %3]")
                       .arg(registered("ZqSketchQuick/SketchUtils") && registered("ZqCommon/ZqCommonFont"))
                       .arg(registered("OrvalinkTarnel/QJsonObject") && registered("OrvalinkTarnel/VisureProject"))
                       .arg(registered("OrvalinkTarnel/SystemDocumentHandler"));
        // The system view has registered its types before the UI module extends the engine.
        if (_name == MODULE_NAMES.last())
            seen = QStringLiteral(" [system view types %1]").arg(registered("Tarnel.SystemView/ZoomLoader"));
        // The entry is written before the call is passed on, so the probes describe the registry
        // as the module found it, without anything this call might add.
        _log->append(QStringLiteral("extend ") + _name + seen);
        _module->extendQmlEngine(engine);
    }

    void registerQmlTypes() override
    {
        _log->append(QStringLiteral("register ") + _name);
        _module->registerQmlTypes();
    }

private:
    // The wrapped module, owned here because the wrapper takes its place in the framework's list.
    std::unique_ptr<AbstractModule> _module;
    QString _name;
    QStringList* _log;
};

// The framework with each of its modules observed; the only one this process initialises.
class ObservedFramework : public TarnelFramework
{
public:
    ObservedFramework()
    {
        // Each slot is overwritten with a wrapper that now owns the module it held, so the base
        // class calls the wrappers without knowing it. This has to happen before init(), or the
        // first calls would go unlogged. An index beyond MODULE_NAMES gives an empty name instead
        // of failing here; the log comparison then reports the mismatch.
        for (qsizetype i = 0; i < _modules.size(); ++i)
            _modules[i] = new ObservedModule(_modules[i], MODULE_NAMES.value(i), &log);
    }
    ~ObservedFramework() override = default;

    // Shared by all wrappers through a pointer to this member. Tests read it and clear it to look
    // at one phase alone.
    QStringList log;
};

// Creates @p qml in @p engine; null with the component's errors in @p errors when it fails.
QObject* createFromText(QQmlEngine* engine, const QByteArray& qml, QString* errors = nullptr)
{
    // The component is local, but the object it creates has no parent and outlives it, so the
    // caller has to delete it; the tests put it in a unique_ptr at once.
    QQmlComponent component(engine);
    // The URL only gives the text a base for relative lookups and a name in error messages; the
    // text comes from the byte array. Each call uses the same URL, which matters to tests that
    // want two distinct files in one engine.
    component.setData(qml, QUrl(QStringLiteral("qrc:/tst_qmlregistration/Text.qml")));
    QObject* object = component.create();
    // Read after create(), so errors from creation are included as well as those from compiling.
    // The string is overwritten on each call and is empty after a success, so a caller may reuse
    // one variable.
    if (errors != nullptr)
        *errors = component.errorString();
    return object;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, initTestCase first and
// cleanupTestCase last. A slot with a matching _data slot runs once for each row.
class TestQmlRegistration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // Has to stay ahead of tests that call furtherEngine(): those calls append "extend" entries to
    // the log, and this test compares the whole log with what init() alone produced.
    void initRegistersLibrariesExtraTypesThenModulesOnce();
    void registeredFilesExist();
    void uncreatableTypes_data();
    void uncreatableTypes();
    void flagEnumsAreReadable();
    void selectionIsTheFullInteractionContext();
    void modules_data();
    void modules();
    void applicationWindowHasRevisionThreeMembers();
    void singletonsAreProcessWide();
    void compositeSingletonsArePerEngine_data();
    void compositeSingletonsArePerEngine();
    void reservedIdentifierAndControlPointsInQml();

private:
    // A further engine, as a window of the program gets one.
    std::unique_ptr<QQmlEngine> furtherEngine();

    // Holds the settings written during the run, and is removed with the test object.
    QTemporaryDir _settingsDir;
    // Plain pointers, so that cleanupTestCase can fix the order of destruction. Both stay null if
    // initTestCase stops early, and deleting null does nothing.
    ObservedFramework* _framework = nullptr;
    QQmlEngine* _engine = nullptr;
};


void TestQmlRegistration::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // QSettings::setPath does not affect QSettings objects that already exist, so the redirection
    // comes before TarnelSettings is touched below. Each call covers one format, hence the pair.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_qmlregistration"));
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);

    // Proves that the registry starts without the framework's types. Otherwise the "extra types 1"
    // entry in the log could be true without init() having done anything.
    QVERIFY(!registered("OrvalinkTarnel/QJsonObject"));
    _framework = new ObservedFramework;
    _engine = new QQmlEngine;
    _framework->init(_engine);
}


void TestQmlRegistration::cleanupTestCase()
{
    // The engine goes first, while the framework and the modules that extended it still exist.
    delete _engine;
    _engine = nullptr;
    delete _framework;
    _framework = nullptr;
    // Also covers a test that returned early from a failed check and left its document set.
    SystemDocumentHandler::instance().clearCurrentDocument();
}


// Skips init(), because the types are already in the process-wide registry and only the per-engine
// parts have to be set up. The framework passes the call on to its modules, so each use adds one
// "extend" entry per module to the log. The caller owns the engine and must keep it longer than
// the objects created in it.
std::unique_ptr<QQmlEngine> TestQmlRegistration::furtherEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    ZqQuick::initializeEngine(engine.get());
    _framework->extendQmlEngine(engine.get());
    return engine;
}


void TestQmlRegistration::initRegistersLibrariesExtraTypesThenModulesOnce()
{
    // Built as pairs, so it demands that a module is registered right after it is extended and
    // before the next one is touched: "extend document ...", "register document", "extend
    // dragndrop", "register dragndrop" and so on.
    QStringList expected;
    for (const QString& name : MODULE_NAMES) {
        QString seen;
        if (name == MODULE_NAMES.first())
            seen = QStringLiteral(" [libraries 1, extra types 1, document types 0]");
        if (name == MODULE_NAMES.last())
            seen = QStringLiteral(" [system view types 1]");
        expected << QStringLiteral("extend ") + name + seen << QStringLiteral("register ") + name;
    }
    QCOMPARE(_framework->log, expected);

    // A further engine is only extended.
    _framework->log.clear();
    // An unchanged count shows that setting up another engine registers no type a second time.
    // Together with the log, which must hold one "extend" entry per module and no "register"
    // entry, this separates per-engine work from per-process work.
    const qsizetype types = QQmlMetaType::qmlAllTypes().size();
    std::unique_ptr<QQmlEngine> further = furtherEngine();
    QCOMPARE(QQmlMetaType::qmlAllTypes().size(), types);
    QCOMPARE(_framework->log.size(), MODULE_NAMES.size());
    for (const QString& line : std::as_const(_framework->log))
        QVERIFY2(line.startsWith(QStringLiteral("extend ")), qPrintable(line));
    // Image providers belong to one engine, so the new engine has to receive its own;
    // imageProvider() returns null for an id it does not know.
    QVERIFY(further->imageProvider(QStringLiteral("orvtoolsfont")) != nullptr);
}


void TestQmlRegistration::registeredFilesExist()
{
    // Every QML file the framework registers is in the resources, under the URL its name and module give.
    int files = 0;
    // The registry also holds types from Qt and other libraries, and native types without a file.
    // The two filters below leave the types that are backed by a QML file and whose module starts
    // with one of the framework's two prefixes.
    for (const QQmlType& type : QQmlMetaType::qmlAllTypes()) {
        const QString module = type.module();
        if (!type.isComposite() && !type.isCompositeSingleton())
            continue;
        if (!module.startsWith(QStringLiteral("Tarnel")) && !module.startsWith(QStringLiteral("OrvalinkTarnel")))
            continue;
        const QUrl url = type.sourceUrl();
        QCOMPARE(url.scheme(), QStringLiteral("qrc"));
        // QFile addresses resources with a leading colon, so the path of "qrc:/qml/..." is checked
        // as ":/qml/...".
        QVERIFY2(QFile::exists(QLatin1Char(':') + url.path()), qPrintable(url.toString()));
        QVERIFY2(url.path().endsWith(QLatin1Char('/') + type.elementName() + QStringLiteral(".qml")),
                 qPrintable(url.toString()));
        // A type ToolBar in module Tarnel.SystemView.Toolbar must have a path that starts with
        // "/qml/Tarnel/SystemView/Toolbar/" and ends with "/ToolBar.qml". Only the two ends are
        // compared, so subfolders in between are allowed.
        const QString folder = QString(module).replace(QLatin1Char('.'), QLatin1Char('/'));
        QVERIFY2(url.path().startsWith(QStringLiteral("/qml/") + folder + QLatin1Char('/')),
                 qPrintable(url.toString()));
        ++files;
    }
    // Guards against a loop that passes because its filters matched nothing.
    QVERIFY2(files > 150, qPrintable(QString::number(files)));
}


void TestQmlRegistration::uncreatableTypes_data()
{
    QTest::addColumn<QByteArray>("qml");
    // A part of the error text that is expected, not the whole of it, since the component adds the
    // URL and position.
    QTest::addColumn<QString>("reason");

    const QString internalClass = QStringLiteral("Internal class");
    QTest::newRow("library") << QByteArray("import OrvalinkTarnel\nLibrary {}") << internalClass;
    QTest::newRow("document") << QByteArray("import OrvalinkTarnel\nSystemDocument {}") << internalClass;
    QTest::newRow("crash report") << QByteArray("import OrvalinkTarnel\nCrashReport {}") << internalClass;
    QTest::newRow("peer") << QByteArray("import OrvalinkTarnel\nPeer {}") << internalClass;
    QTest::newRow("JSON object") << QByteArray("import OrvalinkTarnel\nQJsonObject {}")
                                 << QStringLiteral("Qt internal class");
    QTest::newRow("flags") << QByteArray("import OrvalinkTarnel\nCanNotDeleteSystemViewInstance {}")
                           << QStringLiteral("Flag only, cannot be instantiated");
    QTest::newRow("selection") << QByteArray("import Tarnel.SystemView\nSystemViewSelection {}") << internalClass;
    QTest::newRow("quick view") << QByteArray("import OrvalinkTarnel.UI\nTarnelQuickView {}") << internalClass;
    QTest::newRow("speed") << QByteArray("import Tarnel.UI\nSpeed {}") << internalClass;
    QTest::newRow("plug-in") << QByteArray("import Tarnel\nTarnelSystemViewClassPlugin {}") << internalClass;
}


void TestQmlRegistration::uncreatableTypes()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, reason);
    QString errors;
    // Held in a unique_ptr so that an object created against expectation is still deleted when the
    // next check returns.
    std::unique_ptr<QObject> object(createFromText(_engine, qml, &errors));
    QVERIFY(object == nullptr);
    QVERIFY2(errors.contains(reason), qPrintable(errors));
    // The search is case-sensitive, so "Qt internal class" with its small i does not satisfy the
    // check for "Internal class". This line also rejects an error that carries the Qt wording.
    if (reason == QStringLiteral("Internal class"))
        QVERIFY2(!errors.contains(QStringLiteral("Qt internal class")), qPrintable(errors));
}


void TestQmlRegistration::flagEnumsAreReadable()
{
    QString errors;
    // These types cannot be created, yet their enum values must be reachable through the type
    // name. An unknown value would be undefined in QML and leave the int property at 0, so the
    // non-zero numbers expected below tell the cases apart.
    const QByteArray qml = "import QtQml\nimport OrvalinkTarnel\nQtObject {\n"
                           "property int root: CanNotDeleteSystemViewInstance.IsRoot\n"
                           "property int outside: CanNotAddSystemViewInstance.OutsidePatternRoot\n"
                           "property int unknown: CanNotConvertSystemViewInstanceIntoContainer.Unknown\n}";
    std::unique_ptr<QObject> object(createFromText(_engine, qml, &errors));
    QVERIFY2(object != nullptr, qPrintable(errors));
    QCOMPARE(object->property("root").toInt(), 2);
    QCOMPARE(object->property("outside").toInt(), 2);
    QCOMPARE(object->property("unknown").toInt(), 1);
}


void TestQmlRegistration::selectionIsTheFullInteractionContext()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    SystemView* view = handler.document()->currentSystemView();
    QVERIFY(view != nullptr);
    // Lives on the stack and is only lent to the QML object below, which therefore has to be gone
    // before this function ends.
    FullSystemViewInteractionContext context(view);

    QString errors;
    // Both readonly properties are bindings. They give false and null while the selection is null,
    // and are evaluated again once the test assigns it.
    const QByteArray qml = "import QtQml\nimport Tarnel.SystemView\nQtObject {\n"
                           "property SystemViewSelection selection\n"
                           "readonly property bool fullMembers: selection !== null && selection.actions !== null\n"
                           "                                     && typeof selection.targetZoom === \"number\"\n"
                           "readonly property var view: selection ? selection.systemView : null\n"
                           "function clear() { selection.unselectAll() }\n}";
    std::unique_ptr<QObject> object(createFromText(_engine, qml, &errors));
    QVERIFY2(object != nullptr, qPrintable(errors));
    // Succeeds only if the property accepts this pointer, which ties the QML name
    // SystemViewSelection to the full context class.
    QVERIFY(object->setProperty("selection", QVariant::fromValue(&context)));
    QCOMPARE(object->property("selection").value<QObject*>(), &context);
    // Members of the full context (its actions, the zoom it heads for), one of the base context
    // (the view), an invokable method.
    QVERIFY(object->property("fullMembers").toBool());
    QCOMPARE(object->property("view").value<QObject*>(), view);
    QVERIFY(QMetaObject::invokeMethod(object.get(), "clear"));

    // The QML object still refers to the context and the view, so it is destroyed before the
    // document is cleared.
    object.reset();
    handler.clearCurrentDocument();
}


void TestQmlRegistration::modules_data()
{
    // The property names are a convention with modules(): "ok" must be true, while "a", "b" and
    // "view" must be components that are ready. Other names, such as "groups" or "logs", are
    // checked only through the "ok" expression that uses them.
    QTest::addColumn<QByteArray>("qml");

    // Files are compiled through a component (no instance); native types are created.
    QTest::newRow("library files") << QByteArray(
        "import QtQuick\nimport Tarnel.Library\nItem {\n"
        "property Component a: Component { MoveToPackagePopup {} }\n"
        "property Component b: Component { ConstraintItem {} }\n}");
    QTest::newRow("effects") << QByteArray("import QtQuick\nimport Tarnel.UI.Effects\n"
                                           "Item { property Component a: Component { FrostGlassRectangle {} } }");
    QTest::newRow("system view impl") << QByteArray(
        "import QtQuick\nimport Tarnel.SystemView.impl\nItem {\n"
        "property SystemViewThemePalette palette: SystemViewThemePalette {}\n"
        "readonly property bool ok: palette !== null && SystemViewUtils !== null\n}");
    QTest::newRow("plug-in types") << QByteArray(
        "import QtQuick\nimport Tarnel\nItem {\n"
        "property var groups: SortFilterTarnelSystemViewPluginGroupsAtFirstLevel {}\n"
        "readonly property bool ok: groups !== null && TarnelLibraryPluginType !== null\n}");
    QTest::newRow("logs") << QByteArray(
        "import QtQuick\nimport OrvalinkTarnel\nItem {\n"
        "property var logs: SortFilterLogs {}\n"
        "property Component view: Component { LogsView {} }\n"
        "readonly property bool ok: logs !== null && LogStreamManager !== null\n}");
    QTest::newRow("palette and toolbar") << QByteArray(
        "import QtQuick\nimport Tarnel.SystemView.Palette\nimport Tarnel.SystemView.Toolbar\nItem {\n"
        "property Component a: Component { RunningInstanceItem {} }\n"
        "property Component b: Component { ToolBar {} }\n}");
    // Reads the value attached to the Item itself. If it were missing, the comparison of undefined
    // with 0 would give false and "ok" would fail.
    QTest::newRow("zoom loader attached") << QByteArray(
        "import QtQuick\nimport Tarnel.SystemView\nItem { readonly property bool ok: ZoomLoader.zoom >= 0 }");
    QTest::newRow("sketch impl") << QByteArray(
        "import QtQuick\nimport Tarnel.UI.Sketch.impl\n"
        "Item { property Component a: Component { BigRoundButtonToolItem {} } }");
}


void TestQmlRegistration::modules()
{
    QFETCH(QByteArray, qml);
    QString errors;
    std::unique_ptr<QObject> object(createFromText(_engine, qml, &errors));
    QVERIFY2(object != nullptr, qPrintable(errors));
    // Rows without native types have no "ok" property, and for them a successful creation is
    // enough.
    if (object->metaObject()->indexOfProperty("ok") >= 0)
        QVERIFY(object->property("ok").toBool());
    for (const char* name : {"a", "b", "view"}) {
        // A property the row does not declare yields an invalid QVariant and so a null pointer,
        // which is skipped.
        const auto* component = object->property(name).value<QQmlComponent*>();
        if (component != nullptr)
            QVERIFY2(component->isReady(), qPrintable(component->errorString()));
    }
}


void TestQmlRegistration::applicationWindowHasRevisionThreeMembers()
{
    QString errors;
    std::unique_ptr<QObject> window(createFromText(_engine,
                                                   "import QtQuick\nimport OrvalinkTarnel.UI\n"
                                                   "TarnelApplicationWindow {\n"
                                                   "    width: 100; height: 80\n"
                                                   "    menuBar: Item { objectName: \"bar\"; implicitHeight: 10 }\n"
                                                   "}",
                                                   &errors));
    // Assigning menuBar compiles only if that member is visible through the import, so a hidden
    // one already shows here as a null window with the reason in the errors. The object name then
    // confirms that the item read back is the one assigned.
    QVERIFY2(window != nullptr, qPrintable(errors));
    auto* bar = window->property("menuBar").value<QObject*>();
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->objectName(), QStringLiteral("bar"));
}


void TestQmlRegistration::singletonsAreProcessWide()
{
    // Every native singleton of the framework's modules, read in two engines. The link
    // geometry helper holds no state and is made for each engine.
    struct Singleton {
        QString module;
        QString name;
        // Becomes null by itself when the object is deleted, which is how the test notices a
        // singleton that died with its engine.
        QPointer<QObject> inFirst;
    };
    QList<Singleton> singletons;
    for (const QQmlType& type : QQmlMetaType::qmlAllTypes()) {
        const QString module = type.module();
        if (!type.isSingleton() || type.isCompositeSingleton())
            continue;
        if (!module.startsWith(QStringLiteral("Tarnel")) && !module.startsWith(QStringLiteral("OrvalinkTarnel")))
            continue;
        if (type.elementName() == QStringLiteral("CubicBezierUtils"))
            continue;
        singletons.append({module, type.elementName(), nullptr});
    }
    // Keeps the loops below from passing on an empty or nearly empty list.
    QVERIFY2(singletons.size() > 30, qPrintable(QString::number(singletons.size())));

    // For UndoRedo in OrvalinkTarnel this gives "import OrvalinkTarnel" and a property holding
    // UndoRedo. Reading the property from C++ then yields the singleton's object.
    const auto textFor = [](const Singleton& singleton) {
        return QStringLiteral("import QtQml\nimport %1\nQtObject { property var value: %2 }")
            .arg(singleton.module, singleton.name)
            .toUtf8();
    };
    std::unique_ptr<QQmlEngine> first = furtherEngine();
    std::unique_ptr<QQmlEngine> second = furtherEngine();
    QString errors;
    for (Singleton& singleton : singletons) {
        std::unique_ptr<QObject> inFirst(createFromText(first.get(), textFor(singleton), &errors));
        QVERIFY2(inFirst != nullptr, qPrintable(errors));
        std::unique_ptr<QObject> inSecond(createFromText(second.get(), textFor(singleton), &errors));
        QVERIFY2(inSecond != nullptr, qPrintable(errors));
        singleton.inFirst = inFirst->property("value").value<QObject*>();
        QVERIFY2(singleton.inFirst != nullptr, qPrintable(singleton.name));
        // Compares addresses: both engines must hand out the very same object, not two equal ones.
        QVERIFY2(inSecond->property("value").value<QObject*>() == singleton.inFirst.data(), qPrintable(singleton.name));
    }
    // Searches by name alone and returns null for a name that was not collected, so a missing
    // singleton fails the comparisons below instead of being passed over.
    const auto objectOf = [&singletons](const char* name) -> QObject* {
        for (const Singleton& singleton : std::as_const(singletons)) {
            if (singleton.name == QLatin1String(name))
                return singleton.inFirst.data();
        }
        return nullptr;
    };
    QCOMPARE(objectOf("PluginManager"), &PluginManager::instance());
    QCOMPARE(objectOf("SystemDocumentHandler"), &SystemDocumentHandler::instance());
    QCOMPARE(objectOf("Analytics"), &Analytics::instance());
    QCOMPARE(objectOf("UndoRedo"), &UndoRedo::instance());

    // Destroying an engine destroys none of them.
    first.reset();
    // An engine deletes the singleton objects it owns. One whose ownership had passed to the first
    // engine would be null here and is reported by name.
    for (const Singleton& singleton : std::as_const(singletons))
        QVERIFY2(!singleton.inFirst.isNull(), qPrintable(singleton.name));

    // Still usable from the engine left.
    std::unique_ptr<QObject> again(createFromText(second.get(),
                                                  "import QtQml\nimport OrvalinkTarnel\nQtObject {\n"
                                                  "property bool undoable: UndoRedo.canUndo\n"
                                                  "property var plugins: PluginManager.systemViewPlugins\n}",
                                                  &errors));
    QVERIFY2(again != nullptr, qPrintable(errors));
    QVERIFY(!again->property("undoable").toBool());
    QVERIFY(again->property("plugins").value<QObject*>() != nullptr);
}


void TestQmlRegistration::compositeSingletonsArePerEngine_data()
{
    // These singletons are written in QML files, and each engine builds its own copy, unlike the
    // native ones above.
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("name");
    for (const char* name : {"TarnelTheme", "TarnelMessages", "TarnelFont", "OrvtoolsFont"})
        QTest::newRow(name) << QStringLiteral("OrvalinkTarnel.UI") << QString::fromLatin1(name);
    QTest::newRow("TarnelValidators") << QStringLiteral("Tarnel.UI") << QStringLiteral("TarnelValidators");
    QTest::newRow("SystemViewTheme") << QStringLiteral("Tarnel.SystemView") << QStringLiteral("SystemViewTheme");
}


void TestQmlRegistration::compositeSingletonsArePerEngine()
{
    QFETCH(QString, uri);
    QFETCH(QString, name);
    const QByteArray qml = QStringLiteral("import QtQml\nimport %1\nQtObject { property var value: %2 }")
                               .arg(uri, name)
                               .toUtf8();
    // Declared before the objects created in it, so it is destroyed after them.
    std::unique_ptr<QQmlEngine> other = furtherEngine();
    QString errors;
    // Two files of one engine, and a file of another engine.
    std::unique_ptr<QObject> first(createFromText(_engine, qml, &errors));
    QVERIFY2(first != nullptr, qPrintable(errors));
    // Loaded by hand because createFromText() uses one fixed URL. The second URL makes this a
    // separate file in the same engine.
    QQmlComponent secondFile(_engine);
    secondFile.setData(qml, QUrl(QStringLiteral("qrc:/tst_qmlregistration/Other.qml")));
    std::unique_ptr<QObject> second(secondFile.create());
    QVERIFY2(second != nullptr, qPrintable(secondFile.errorString()));
    std::unique_ptr<QObject> elsewhere(createFromText(other.get(), qml, &errors));
    QVERIFY2(elsewhere != nullptr, qPrintable(errors));

    auto* singleton = first->property("value").value<QObject*>();
    QVERIFY(singleton != nullptr);
    // Within one engine both files see the same object; the object from the other engine, checked
    // below, must differ.
    QCOMPARE(second->property("value").value<QObject*>(), singleton);
    auto* otherSingleton = elsewhere->property("value").value<QObject*>();
    QVERIFY(otherSingleton != nullptr);
    QVERIFY(otherSingleton != singleton);
}


void TestQmlRegistration::reservedIdentifierAndControlPointsInQml()
{
    QString errors;
    std::unique_ptr<QObject> object(createFromText(
        _engine,
        "import QtQml\nimport OrvalinkTarnel\nimport Tarnel.SystemView\nQtObject {\n"
        "property string library: ReservedExtensions.library\n"
        "property var points: CubicBezierUtils.controlPoints(Qt.point(0, 0), Qt.point(100, 40), true)\n"
        "property real firstX: points.first.x\n"
        "property real secondY: points.second.y\n}",
        &errors));
    QVERIFY2(object != nullptr, qPrintable(errors));
    // Compared twice on purpose: this line ties the QML value to the C++ constant, and the next
    // pins the text itself, so a changed constant does not go unnoticed.
    QCOMPARE(object->property("library").toString(), ReservedExtensions::LIBRARY);
    QCOMPARE(object->property("library").toString(), QStringLiteral("com.orvalink.tarnel.extension.library"));
    // Horizontal: the first point leaves the start to the right, the second reaches the end from the left.
    QVERIFY2(object->property("firstX").toDouble() > 0, qPrintable(object->property("firstX").toString()));
    // The end point is (100, 40). With a horizontal approach the second control point lies at the
    // same height, so its y is exactly 40.
    QCOMPARE(object->property("secondY").toDouble(), 40.0);
}

// The test class is declared in a source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestQmlRegistration)
#include "tst_qmlregistration.moc"
