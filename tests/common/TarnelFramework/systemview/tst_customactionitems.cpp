// Custom action items of the actions bar: the loader that hands the action and the
// interaction context to the root item of the action's QML file, the root item that runs
// the action, and the order of the actions in the bar. Actions come from the test's
// actions-factory plug-in, loaded by the plug-in manager; selections change through the
// real interaction context.

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtPlugin>
#include <memory>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/model/qmlsortfiltersystemviewactions.h>
#include <TarnelFramework/systemview/quickitems/customactioncontainer.h>
#include <TarnelFramework/systemview/quickitems/customactionrootitem.h>
#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include "../global/trackingserver.h"
#include "actionstestplugins.h"
#include "canvastestsupport.h"
#include "systemviewtestinstances.h"

// Registers the statically linked factory plug-in with Qt. Without this line the plug-in manager
// has no such plug-in to load, and the last check of initTestCase fails.
Q_IMPORT_PLUGIN(ActionsTestFactoryPlugin)

namespace {

// The root of the first file is a CustomActionRootItem and takes the action and context; the root
// of the second is another kind of item, which the container shows but cannot hand anything to.
const QUrl s_customItemsRootUrl(QStringLiteral("qrc:/actionsqml/CustomRoot.qml"));
const QUrl s_customItemsPlainUrl(QStringLiteral("qrc:/actionsqml/PlainRoot.qml"));

/// A view with two class instances, its full interaction context and a container in a window.
struct CustomItemsFixture
{
    // The member initialisers run before this body, so the interaction context is built on a still
    // empty view and the instances join it afterwards. Engine setup comes before setSource,
    // because setSource already loads the QML file with that engine.
    CustomItemsFixture()
    {
        type.addIO(IOType::INPUT, QStringLiteral("in"));
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
            auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
            instance->setname(name);
            view.addInstance(instance);
            instances.append(instance);
        }
        CanvasTestSupport::initEngine(window.engine());
        window.setSource(QUrl(QStringLiteral("qrc:/actionsqml/ContainerHost.qml")));
        window.show();
        container = window.rootObject()->findChild<CustomActionContainer*>(QStringLiteral("container"));
    }
    // The factory is one plug-in object shared by all the tests, so specs left behind by one test
    // would still be in place for the next one.
    ~CustomItemsFixture() { factory()->specs.clear(); }

    // Searches the plug-in manager's list by type, so it gives null until the plug-ins are loaded.
    // Callers use the result unchecked because initTestCase has already verified it.
    static ActionsTestFactoryPlugin* factory()
    {
        const auto& list = PluginManager::instance().systemViewActionsFactoryPluginsAsReference();
        for (SystemViewActionsFactoryPlugin* plugin : list)
            if (auto* found = qobject_cast<ActionsTestFactoryPlugin*>(plugin))
                return found;
        return nullptr;
    }
    // Null both while nothing is loaded and when the loaded item is of another type, so waiting
    // for a non-null value checks the loading and the type at once.
    CustomActionRootItem* root() const { return qobject_cast<CustomActionRootItem*>(container->item()); }

    // The declaration order matters, since members are destroyed in reverse: the window with its
    // container goes first, then the context, then the view, and last the class type that the
    // view's instances point to.
    TestClassType type{QStringLiteral("Pump")};
    SystemView view{QStringLiteral("view-1"), QStringLiteral("View")};
    QList<SystemViewClassInstance*> instances;
    std::unique_ptr<FullSystemViewInteractionContext> context = std::make_unique<FullSystemViewInteractionContext>(&view);
    QQuickView window;
    CustomActionContainer* container = nullptr;
};

/// An action list whose order the proxy changes.
class OrderedAction : public SystemViewAction
{
    Q_OBJECT

public:
    OrderedAction(const QString& name, int index)
        : SystemViewAction(SystemViewActionWidgetType::TextButton)
    {
        setname(name);
        setpreferredIndex(index);
    }

protected:
    // The order test only reads names, so running this action has no effect.
    SystemViewActionPostExecuteBehavior::Value _execute(SystemViewInteractionContext*, const QVariant&) override
    {
        return SystemViewActionPostExecuteBehavior::NONE;
    }
};

} // namespace

class TestCustomActionItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void rootItemArrivesAfterTheSourceIsSet();
    void actionAndContextFollowTheContainer();
    void plainRootIsShownWithAWarning();
    void executeRefusals_data();
    void executeRefusals();
    void actionDeletedByARebuild();
    void executeRunsTheActionOnce();
    void actionsOrder_data();
    void actionsOrder();

private:
    QTemporaryDir _settingsDir;
    TrackingServer _server;
};

// The paths are redirected before the first use of TarnelSettings, because QSettings::setPath has
// no effect on QSettings objects that already exist.
void TestCustomActionItems::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_customactionitems"));
    QVERIFY(_server.listen(QHostAddress::LocalHost));
    TarnelSettings& settings = TarnelSettings::instance();
    // QVERIFY leaves the function on failure, so clearSettings below is not reached unless the
    // settings file lies in the temporary folder. This keeps the user's real settings from being
    // wiped.
    QVERIFY(settings.fileName().startsWith(_settingsDir.path()));
    settings.clearSettings();
    settings.settarnelUuid(QStringLiteral("0123abcd-4567-89ef-0123-456789abcdef"));
    settings.setanalyticsEndpoint(_server.url());
    settings.setanalyticsTrackingEnabled(true);
    // Some tests expect that no tracking request arrives. That proves something only while
    // tracking is on, so it is checked here.
    QVERIFY(Analytics::instance().trackingEnabled());

    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    QVERIFY(CustomItemsFixture::factory() != nullptr);
}

void TestCustomActionItems::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

// Runs before each test function and each data row. The list is cleared after settle, so requests
// that came in meanwhile are dropped too and do not count in the next test.
void TestCustomActionItems::init()
{
    _server.settle();
    _server.requests.clear();
}

void TestCustomActionItems::rootItemArrivesAfterTheSourceIsSet()
{
    CustomItemsFixture f;
    QVERIFY(f.container != nullptr);
    // The null item checked right after setSource depends on asynchronous loading: the root can
    // only arrive once the event loop runs, which QTRY_VERIFY lets happen.
    QVERIFY(f.container->asynchronous());
    ActionsTestAction action(SystemViewActionWidgetType::CustomItem, SystemViewActionPostExecuteBehavior::NONE);
    // Both are set while there is no root item yet, so finding them on the root later shows that
    // they are handed over on its arrival.
    f.container->setaction(&action);
    f.container->setcontext(f.context.get());

    f.container->setSource(s_customItemsRootUrl);
    QCOMPARE(f.container->item(), nullptr);
    QTRY_VERIFY(f.root() != nullptr);
    QCOMPARE(f.root()->action(), &action);
    QCOMPARE(f.root()->context(), f.context.get());
    QCOMPARE(f.container->implicitWidth(), 90.0);
}

void TestCustomActionItems::actionAndContextFollowTheContainer()
{
    CustomItemsFixture f;
    auto action = std::make_unique<ActionsTestAction>(SystemViewActionWidgetType::CustomItem,
                                                      SystemViewActionPostExecuteBehavior::NONE);
    f.container->setaction(action.get());
    f.container->setcontext(f.context.get());
    f.container->setSource(s_customItemsRootUrl);
    QTRY_VERIFY(f.root() != nullptr);
    CustomActionRootItem* root = f.root();

    // Another context after loading reaches the root item; an equal one changes nothing.
    auto other = std::make_unique<FullSystemViewInteractionContext>(&f.view);
    // The spies start after loading, so the hand-over to the new root is not counted. Setting the
    // same context twice must leave both counts at 1.
    QSignalSpy containerSpy(f.container, &CustomActionContainer::contextChanged);
    QSignalSpy rootSpy(root, &CustomActionRootItem::contextChanged);
    f.container->setcontext(other.get());
    QCOMPARE(root->context(), other.get());
    f.container->setcontext(other.get());
    QCOMPARE(containerSpy.count(), 1);
    QCOMPARE(rootSpy.count(), 1);

    // Destroyed objects become null on both sides.
    QSignalSpy actionSpy(f.container, &CustomActionContainer::actionChanged);
    // The event loop does not run between the deletion and the checks, so both sides must drop the
    // pointer at once. The container's count goes from 1 to 2 for the change to null.
    other.reset();
    QCOMPARE(f.container->context(), nullptr);
    QCOMPARE(root->context(), nullptr);
    QCOMPARE(containerSpy.count(), 2);
    action.reset();
    QCOMPARE(f.container->action(), nullptr);
    QCOMPARE(root->action(), nullptr);
    QCOMPARE(actionSpy.count(), 1);
}

void TestCustomActionItems::plainRootIsShownWithAWarning()
{
    CustomItemsFixture f;
    ActionsTestAction action(SystemViewActionWidgetType::CustomItem, SystemViewActionPostExecuteBehavior::NONE);
    f.container->setaction(&action);
    f.container->setcontext(f.context.get());
    // The expected warning has to be announced before the source is set. The pattern escapes the
    // dot of the file name and is anchored at the end, so text added after the message would not
    // match.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("The root QML item of qrc:/actionsqml/PlainRoot\\.qml is "
                                                           "not a CustomActionRootItem$")));
    f.container->setSource(s_customItemsPlainUrl);
    QTRY_VERIFY(f.container->item() != nullptr);
    auto* item = qobject_cast<QQuickItem*>(f.container->item());
    QVERIFY(item != nullptr);
    QVERIFY(item->isVisible());
    QCOMPARE(item->parentItem(), f.container);
    QCOMPARE(f.container->implicitWidth(), 50.0);
    // Nothing gave it the action.
    QVERIFY(!item->property("action").isValid());

    // Each later change warns again, and still reaches nothing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not a CustomActionRootItem$")));
    f.container->setcontext(nullptr);
}

void TestCustomActionItems::executeRefusals_data()
{
    QTest::addColumn<bool>("withAction");
    QTest::addColumn<bool>("withContext");
    QTest::addColumn<QString>("message");
    QTest::newRow("no context") << true << false << QStringLiteral("Cannot execute action: context is null");
    QTest::newRow("no action") << false << true << QStringLiteral("Cannot execute action: action is null");
    QTest::newRow("neither") << false << false << QStringLiteral("Cannot execute action: action and context are null");
}

void TestCustomActionItems::executeRefusals()
{
    QFETCH(bool, withAction);
    QFETCH(bool, withContext);
    QFETCH(QString, message);
    CustomItemsFixture f;
    ActionsTestAction action(SystemViewActionWidgetType::CustomItem, SystemViewActionPostExecuteBehavior::NONE);
    // The root is created directly, without container or QML file, so the refusal has to come from
    // execute itself.
    CustomActionRootItem root;
    root.setaction(withAction ? &action : nullptr);
    root.setcontext(withContext ? f.context.get() : nullptr);
    // The message is escaped to be matched literally, and the end anchor rejects a longer text.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message) + QLatin1Char('$')));
    root.execute(QVariant(1));
    QCOMPARE(action.runs, 0);
    // A refused execution must not be tracked either.
    QVERIFY(_server.receiveExactly(0));
}

void TestCustomActionItems::actionDeletedByARebuild()
{
    CustomItemsFixture f;
    ActionsTestFactoryPlugin* factory = CustomItemsFixture::factory();
    // The specs must be in place before the selection below, since selecting is what makes the
    // context build its list from the factory.
    factory->specs = {QVariantMap{{QStringLiteral("name"), QStringLiteral("custom")},
                                  {QStringLiteral("widgetType"), int(SystemViewActionWidgetType::CustomItem)},
                                  {QStringLiteral("qmlUrl"), s_customItemsRootUrl}}};
    f.context->selectInstance(f.instances.at(0), false);
    QCOMPARE(f.context->actions()->count(), 1);
    // A QPointer turns null when its object is deleted, which is how the rebuild is noticed
    // further down.
    QPointer<ActionsTestAction> listed = factory->made.constLast();
    f.container->setaction(listed);
    f.container->setcontext(f.context.get());
    f.container->setSource(s_customItemsRootUrl);
    QTRY_VERIFY(f.root() != nullptr);
    QCOMPARE(f.root()->action(), listed.get());

    // Another selection rebuilds the list: the action is deleted and the root loses it.
    QSignalSpy rootSpy(f.root(), &CustomActionRootItem::actionChanged);
    f.context->selectInstance(f.instances.at(1), true);
    // The deletion may need the event loop, hence the wait. The root changes once, to null, and
    // does not pick up an action of the new list by itself; its context stays.
    QTRY_VERIFY(listed.isNull());
    QCOMPARE(rootSpy.count(), 1);
    QCOMPARE(f.root()->action(), nullptr);
    QCOMPARE(f.root()->context(), f.context.get());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot execute action: action is null$")));
    f.root()->execute(QVariant());
    // Deleted actions are null in this list. Those still alive, including any made for the second
    // selection, must not have run.
    for (const QPointer<ActionsTestAction>& made : std::as_const(factory->made))
        QVERIFY(made.isNull() || made->runs == 0);
    QVERIFY(_server.receiveExactly(0));
}

void TestCustomActionItems::executeRunsTheActionOnce()
{
    CustomItemsFixture f;
    ActionsTestAction action(SystemViewActionWidgetType::CustomItem, SystemViewActionPostExecuteBehavior::NONE);
    action.setname(QStringLiteral("Paint"));
    f.container->setaction(&action);
    f.container->setcontext(f.context.get());
    f.container->setSource(s_customItemsRootUrl);
    QTRY_VERIFY(f.root() != nullptr);

    // From QML, as the file of a custom action does.
    const QVariantMap data{{QStringLiteral("colour"), QStringLiteral("red")}};
    // The call goes by name through the meta-object and returns false if execute cannot be invoked
    // that way. Both objects live in one thread, so it has finished when the run count is read.
    QVERIFY(QMetaObject::invokeMethod(f.root(), "execute", Q_ARG(QVariant, QVariant(data))));
    QCOMPARE(action.runs, 1);
    QCOMPARE(action.lastData.toMap(), data);
    QCOMPARE(action.lastContext.get(), f.context.get());
    QVERIFY(_server.receiveExactly(1));
    QCOMPARE(_server.requests.at(0).value(QStringLiteral("e_c")), QStringLiteral("SystemView Actions"));
    QCOMPARE(_server.requests.at(0).value(QStringLiteral("e_a")), QStringLiteral("Paint"));
}

void TestCustomActionItems::actionsOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QStringList>("expected");
    // Index 1 comes before 2, so "b" goes last; "A" and "c" tie at 1 and are ordered by name.
    QTest::newRow("index, then name") << QStringList{"b", "A", "c"} << QList<int>{2, 1, 1}
                                      << QStringList{"A", "c", "b"};
    // A comparison by character code would put "Bake" first, since capitals precede small letters
    // there.
    QTest::newRow("name without case") << QStringList{"Bake", "apply"} << QList<int>{100, 100}
                                       << QStringList{"apply", "Bake"};
    // The lowest index wins: 0 precedes 100 although "first" sorts after the other names.
    QTest::newRow("high priority first") << QStringList{"Bake", "apply", "first"} << QList<int>{100, 100, 0}
                                         << QStringList{"first", "apply", "Bake"};
    // Names that differ only in case count as equal, so the sort must be stable: "X" stays in the
    // middle.
    QTest::newRow("equal keys keep their order") << QStringList{"x", "X", "x"} << QList<int>{5, 5, 5}
                                                 << QStringList{"x", "X", "x"};
}

void TestCustomActionItems::actionsOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, indexes);
    QFETCH(QStringList, expected);
    ZqCustomItemListModel<SystemViewAction> actions;
    // Keeps the actions alive while the model and the proxy work with bare pointers to them.
    std::vector<std::unique_ptr<OrderedAction>> owned;
    for (qsizetype i = 0; i < names.size(); ++i) {
        owned.push_back(std::make_unique<OrderedAction>(names.at(i), indexes.at(i)));
        actions.append(owned.back().get());
    }
    QmlSortFilterSystemViewActions proxy;
    // The model is already filled, so this checks the sorting of existing rows, not of later
    // insertions.
    proxy.setSourceModel(&actions);
    // The proxy must not filter out any action, or the loop below would compare a shorter list.
    QCOMPARE(proxy.count(), names.size());
    QStringList shown;
    for (qsizetype row = 0; row < proxy.count(); ++row)
        shown.append(qobject_cast<SystemViewAction*>(proxy.get(row))->name());
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestCustomActionItems)

#include "tst_customactionitems.moc"
