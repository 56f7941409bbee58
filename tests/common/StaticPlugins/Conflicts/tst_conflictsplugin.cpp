// The conflicts extension as the program finds it: its static descriptor and
// settings, its QML types, and the window that the system view's "conflicts"
// action opens on a real class instance with a running record.

#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/plugins/plugininfo.h>
#include <TarnelFramework/plugins/tarnelmodulequickviewinstance.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

#include <StaticPlugins/Conflicts/baseconflictcontainer.h>
#include <StaticPlugins/Conflicts/conflictsplugin.h>

#include "conflictsreportsupport.h"
#include "tarneltestplugins.h"

namespace {

// Drives the conflicts extension from outside: through the plug-in manager, through QML imports
// and through the system view manager, with modules also opened directly for the lookup of the
// encountered agent. The fixture supplies a class instance and a running agent built from the two
// JSON definitions below, and the modules in the opened windows point to those objects. For that
// reason cleanup() closes the windows before it clears the fixture.
const char* const s_conflictsPluginClass = R"({"name": "Pump", "version": "1",
    "inputs": [{"name": "speed", "type": "INTEGER"}],
    "outputs": [{"name": "level", "type": "DOUBLE"}, {"name": "old", "type": "BOOL"}]})";
// Differs from the class above in four places, which the window test counts as four conflicts: the
// version is 2 instead of 1, the input extra is new, level is INTEGER instead of DOUBLE, and the
// output old is gone. An edit to either text can change that count.
const char* const s_conflictsPluginAgent = R"({"name": "Pump", "version": "2",
    "inputs": [{"name": "speed", "type": "INTEGER"}, {"name": "extra", "type": "STRING"}],
    "outputs": [{"name": "level", "type": "INTEGER"}]})";

QQuickItem* s_conflictsPluginChild(QObject* root, const QString& name)
{
    // Searches the whole tree below root by objectName and gives null when nothing carries the
    // name, so renaming an item in the QML ends in a null pointer here.
    return root->findChild<QQuickItem*>(name);
}

} // namespace

class TestConflictsPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void descriptorFollowsTheSplitter();
    void settings();
    void qmlTypes();
    void openConflictsOpensAReportWindow();
    void encounteredAgentOfTheHostOrOfTheProgram();

private:
    static ConflictsPlugin* plugin()
    {
        // The cast gives null when the manager has no such extension or one of another class,
        // which is why cleanup() tests the result before using it.
        return qobject_cast<ConflictsPlugin*>(PluginManager::instance().getExtensionPlugin(ReservedExtensions::CONFLICTS));
    }

    // QTemporaryDir removes its directory on destruction; as a member it outlasts all the tests.
    QTemporaryDir _settingsDir;
    ConflictsReportFixture _fixture;
};


void TestConflictsPlugin::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // A QSettings object keeps the path it was built with, so the redirection comes before
    // TarnelSettings and the plug-ins are touched.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_conflictsplugin"));
    // Openings are usage events: none leaves the machine.
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);
    registerConflictsReportTypes();
    TarnelTestPlugins::ensureLoaded();
}


void TestConflictsPlugin::cleanup()
{
    // Runs after a failed test too, so windows that a test left open are closed here. They go
    // first because their modules still refer to the instance and the agent that the fixture
    // supplies.
    if (ConflictsPlugin* conflicts = plugin())
        conflicts->clear();
    // Objects handed to deleteLater() wait for an event loop; this destroys them now, before the
    // fixture's objects disappear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _fixture.clear();
}


void TestConflictsPlugin::descriptorFollowsTheSplitter()
{
    // The framework registers its plug-ins itself: the test imports none.
    QStringList classNames;
    for (const QStaticPlugin& staticPlugin : QPluginLoader::staticPlugins())
        classNames.append(staticPlugin.metaData().value(PluginInfo::METADATA_CLASSNAME).toString());
    const qsizetype index = classNames.indexOf(QStringLiteral("ConflictsPlugin"));
    // Greater than 0, not just found: this rules out the -1 of a missing plug-in and also keeps
    // index - 1 inside the list.
    QVERIFY(index > 0);
    QCOMPARE(classNames.at(index - 1), QStringLiteral("SplitterPlugin"));
    QCOMPARE(index, classNames.size() - 1);

    // Using the same index relies on the manager listing its infos in the order of
    // QPluginLoader::staticPlugins(); the class name is compared first to confirm that.
    PluginInfo* info = PluginManager::instance().pluginInfosAsReference().toList().at(index);
    QCOMPARE(info->className(), QStringLiteral("ConflictsPlugin"));
    QCOMPARE(info->isDynamic(), false);
    QCOMPARE(info->isLoaded(), true);
    QCOMPARE(info->name(), QStringLiteral("Conflicts"));
    QCOMPARE(info->iid(), QStringLiteral(TarnelModulePluginInterface_iid));
    QCOMPARE(info->version(), QStringLiteral("0.0.0"));
    QCOMPARE(info->description(), QStringLiteral("TODO"));
    QCOMPARE(info->instance(), plugin());
}


void TestConflictsPlugin::settings()
{
    ConflictsPlugin* conflicts = plugin();
    QVERIFY(conflicts != nullptr);
    QCOMPARE(conflicts->uuid(), QStringLiteral("com.orvalink.tarnel.extension.conflicts"));
    QCOMPARE(conflicts->jsonTag(), QString());
    QVERIFY(conflicts->allowsMultipleInstances());
    QVERIFY(!conflicts->isInModulesMenu());
    QCOMPARE(conflicts->modulesMenuLabel(), QStringLiteral("Conflicts"));
    QCOMPARE(conflicts->qmlItemUrl(), QUrl(QStringLiteral("qrc:/qml/Conflicts/Main.qml")));

    // The unique_ptr deletes the module at the end of the test. A QObject parent would be a second
    // owner, hence the check below that there is none.
    std::unique_ptr<TarnelModule> module(conflicts->createTarnelModule(true));
    QVERIFY(qobject_cast<ConflictsModule*>(module.get()) != nullptr);
    QCOMPARE(module->parent(), nullptr);
}


void TestConflictsPlugin::qmlTypes()
{
    QQmlEngine engine;
    QQmlComponent container(&engine);
    container.setData("import Tarnel.Conflicts 1.0\nBaseConflictContainer {}", QUrl());
    // create() hands the object to the caller. Declared after the engine, it is destroyed before
    // the engine.
    std::unique_ptr<QObject> object(container.create());
    QVERIFY2(qobject_cast<BaseConflictContainer*>(object.get()) != nullptr, qPrintable(container.errorString()));

    for (const char* type : {"ConflictsModule", "Conflict"}) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import Tarnel.Conflicts 1.0\n%1 {}").arg(QLatin1String(type)).toUtf8(), QUrl());
        QVERIFY(component.isError());
        // An unknown type or a failed import would be an error as well; the text shows that the
        // type is registered and that its registration is what refuses creation.
        QVERIFY2(component.errorString().contains(QStringLiteral("Internal class")), qPrintable(component.errorString()));
    }
}


void TestConflictsPlugin::openConflictsOpensAReportWindow()
{
    ConflictsPlugin* conflicts = plugin();
    _fixture.open(QString::fromUtf8(s_conflictsPluginClass), QString::fromUtf8(s_conflictsPluginAgent));
    auto* instance = qobject_cast<SystemViewClassInstance*>(_fixture.instance());
    auto* agent = qobject_cast<RunningAgentInfo*>(_fixture.agent());
    // The comparison with the module's list further down is between pointers, so the module has to
    // show the instance's own Conflict objects in the same order, not equal copies.
    const QList<Conflict*> expected = instance->getConflictsForAgent(QStringLiteral("U1"));
    QCOMPARE(expected.size(), 4);

    SystemViewManager::instance().openConflicts(instance, agent);
    QCOMPARE(conflicts->instancesAsReference().count(), 1);
    auto* view = qobject_cast<TarnelModuleQuickViewInstance*>(conflicts->instancesAsReference().toList().at(0));
    QVERIFY(view != nullptr && view->window() != nullptr);
    auto* root = qobject_cast<TarnelModuleItem*>(view->window()->rootObject());
    QVERIFY(root != nullptr);
    auto* module = qobject_cast<ConflictsModule*>(root->tarnelModule());
    QVERIFY(module != nullptr);
    QCOMPARE(module->instance(), instance);
    QCOMPARE(module->runningAgentInfo(), agent);
    QCOMPARE(module->conflictsAsReference().toList(), expected);

    // The window's content: its settings, the list in the instance's order, the command line.
    QCOMPARE(root->windowTitle(), QStringLiteral("Conflicts"));
    QCOMPARE(root->windowMinimumWidth(), 320);
    QCOMPARE(root->windowMinimumHeight(), 240);
    QCOMPARE(root->windowWidth(), 840);
    QCOMPARE(root->windowHeight(), 600);
    QQuickItem* list = s_conflictsPluginChild(root, QStringLiteral("conflictsList"));
    QVERIFY(list != nullptr);
    QCOMPARE(list->property("count").toInt(), 4);
    // isVisible() gives the effective state, parents included. The same item has to be visible in
    // the empty window at the end, so the two checks together show that it follows the conflict
    // count.
    QVERIFY(!s_conflictsPluginChild(root, QStringLiteral("noConflict"))->isVisible());
    QQuickItem* commandLine = s_conflictsPluginChild(root, QStringLiteral("commandLine"));
    QCOMPARE(commandLine->property("text").toString(), QStringLiteral("pump --verbose"));
    QCOMPARE(s_conflictsPluginChild(root, QStringLiteral("instanceName"))->property("text").toString(),
             QStringLiteral("pump"));
    QCOMPARE(s_conflictsPluginChild(root, QStringLiteral("conflictsWith"))->property("text").toString(),
             QStringLiteral("conflicts with %1").arg(instance->classObject()->fullyQualifiedName()));
    // The layer that its tooltips open in lies over the whole window.
    QQuickItem* layer = s_conflictsPluginChild(root, QStringLiteral("overlayLayer"));
    QVERIFY(layer != nullptr);
    QCOMPARE(layer->size(), root->size());

    // Several windows at once: the same action opens a second one.
    SystemViewManager::instance().openConflicts(instance, agent);
    QCOMPARE(conflicts->instancesAsReference().count(), 2);

    // Anything but a class instance leaves the window's module empty.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ConflictsModule::onOpened: object .* "
                                                                         "is not a SystemViewClassInstance$")));
    // The agent is passed as the opened object, where a class instance is expected.
    conflicts->openWith(agent, {QVariant::fromValue(static_cast<QObject*>(agent))});
    QCOMPARE(conflicts->instancesAsReference().count(), 3);
    // The third window is expected at the end of the list, at index 2.
    auto* third = qobject_cast<TarnelModuleQuickViewInstance*>(conflicts->instancesAsReference().toList().at(2));
    auto* emptyRoot = qobject_cast<TarnelModuleItem*>(third->window()->rootObject());
    auto* emptyModule = qobject_cast<ConflictsModule*>(emptyRoot->tarnelModule());
    QCOMPARE(emptyModule->instance(), nullptr);
    QCOMPARE(emptyModule->conflictsAsReference().count(), 0);
    QVERIFY(s_conflictsPluginChild(emptyRoot, QStringLiteral("noConflict"))->isVisible());
}


void TestConflictsPlugin::encounteredAgentOfTheHostOrOfTheProgram()
{
    // Recorded on the agent's host.
    ConflictsModule* module = _fixture.open(QString::fromUtf8(s_conflictsPluginClass),
                                            QString::fromUtf8(s_conflictsPluginAgent));
    QVERIFY(module->encounteredAgentInfo() != nullptr);
    QCOMPARE(module->encounteredAgentInfo()->commandLine(), QStringLiteral("pump --verbose"));

    // Nothing recorded for the host: the entry attached to the program is used.
    _fixture.open(QString::fromUtf8(s_conflictsPluginClass), QString::fromUtf8(s_conflictsPluginAgent),
                  QStringLiteral("pump --attached"), false);
    auto* instance = qobject_cast<SystemViewClassInstance*>(_fixture.instance());
    // A module that lives outside any window: calling onOpened() directly runs the lookup alone.
    // Its null result is the control for the next step, as it shows that the host has no entry to
    // offer.
    ConflictsModule withoutEntry;
    withoutEntry.onOpened(instance, {QVariant::fromValue(_fixture.agent())});
    QCOMPARE(withoutEntry.encounteredAgentInfo(), nullptr);

    // The command line is the one given to the fixture above, so the entry describes the running
    // agent.
    EncounteredAgentInfo* attached =
        instance->getOrCreateEncounteredAgentsOnHostAttachedToTarnel()->createEncounteredAgentInfo(
            QStringLiteral("pump --attached"));
    // A fresh module, since the first one was opened before the entry existed.
    ConflictsModule withAttached;
    withAttached.onOpened(instance, {QVariant::fromValue(_fixture.agent())});
    QCOMPARE(withAttached.encounteredAgentInfo(), attached);
}

QTEST_MAIN(TestConflictsPlugin)

#include "tst_conflictsplugin.moc"
