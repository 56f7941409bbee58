// Actions on the selection of a system view: the actions list that the
// actions-factory plug-ins fill, running an action with its usage event and its
// post-execute behaviour, and the QML item that finds a view's context.

#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/systemviewactionsfactoryplugin.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/model/systemviewaction.h>
#include <TarnelFramework/systemview/quickitems/systemviewcontextquery.h>
#include <TarnelFramework/systemview/systemviewmanager.h>

#include "../global/trackingserver.h"
#include "systemviewtestinstances.h"

namespace {

// Test double for an action: its reusability and post-execute behaviour are fixed at construction,
// and each run is counted with its data. An instance can stand alone on the stack or come from
// RecordingFactory, in which case the context owns it.
class RecordingAction : public SystemViewAction
{
    Q_OBJECT

public:
    explicit RecordingAction(const QString& name, bool reusable = false,
                             SystemViewActionPostExecuteBehavior::Value behavior = SystemViewActionPostExecuteBehavior::NONE)
        : SystemViewAction(SystemViewActionWidgetType::TextButton)
        , reusable(reusable)
        , behavior(behavior)
    {
        setname(name);
    }

    bool reusable;
    SystemViewActionPostExecuteBehavior::Value behavior;
    int runs = 0;
    QVariant lastData;

    // The context uses this answer to decide whether a listed action survives a change of
    // selection or is dropped.
    bool isReusableFor(SystemViewInteractionContext*) override { return reusable; }

protected:
    // The behaviour is only returned here. It is applied after this method ends, so the members
    // are still valid here even when CLEAR_SELECTION then gets the action deleted.
    SystemViewActionPostExecuteBehavior::Value _execute(SystemViewInteractionContext*, const QVariant& qmlData) override
    {
        ++runs;
        lastData = qmlData;
        return behavior;
    }
};

/// Offers one new action per rebuild; "keep" actions are offered once and then stay.
class RecordingFactory : public SystemViewActionsFactoryPlugin
{
    Q_OBJECT

public:
    RecordingFactory(const QString& prefix, bool reusable)
        : _prefix(prefix)
        , _reusable(reusable)
    {
    }

    QList<SystemViewAction*> createActions(FullSystemViewInteractionContext*,
                                           const QList<SystemViewAction*>& currentActions) override
    {
        // Recorded before the early return below, so a call that offers nothing still counts. The
        // size of seen is thus the number of passes in which this plug-in was asked.
        seen.append(currentActions.size());
        if (_reusable) {
            // The name prefix is how a reusable factory recognises its own action. With "keep-1"
            // listed, the "keep-" factory returns an empty list instead of adding "keep-2".
            for (SystemViewAction* action : currentActions)
                if (action->name().startsWith(_prefix))
                    return {};
        }
        // The action is created without a parent and handed over; the context becomes its parent.
        // The counter rises first, so names start at 1, and behavior is copied now, so changing it
        // later does not affect actions already made.
        return {new RecordingAction(_prefix + QString::number(++_made), _reusable, behavior)};
    }

    QList<qsizetype> seen;
    SystemViewActionPostExecuteBehavior::Value behavior = SystemViewActionPostExecuteBehavior::NONE;

private:
    QString _prefix;
    bool _reusable;
    int _made = 0;
};

/// A context without the full context's operations.
class PlainContext : public SystemViewInteractionContext
{
    Q_OBJECT

public:
    using SystemViewInteractionContext::SystemViewInteractionContext;
    bool hasDeletableInstances() const override { return false; }
};

// Members are destroyed in reverse order: context, view, type, then factories. The context is
// built on view and the instances on type, so keep this declaration order when adding members.
struct ActionsFixture
{
    ActionsFixture()
    {
        // These two ports are the ends that getOutput("out") and getInput("in") look up when a
        // test links two instances.
        type.addIO(IOType::INPUT, QStringLiteral("in"));
        type.addIO(IOType::OUTPUT, QStringLiteral("out"));
    }
    // The plug-in manager is process-wide and holds raw pointers, so its list must be emptied
    // before the factories die. The whole list is cleared, not just this fixture's entries, so two
    // fixtures must not be alive at once.
    ~ActionsFixture() { PluginManager::instance().systemViewActionsFactoryPluginsAsReference().clear(); }

    SystemViewClassInstance* make(const QString& name)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(name);
        view.addInstance(instance);
        return instance;
    }
    RecordingFactory* factory(const QString& prefix, bool reusable)
    {
        // Held through unique_ptr so that the address registered with the manager stays valid when
        // the vector grows. Plug-ins are asked in the order of these calls.
        factories.push_back(std::make_unique<RecordingFactory>(prefix, reusable));
        PluginManager::instance().systemViewActionsFactoryPluginsAsReference().append(factories.back().get());
        return factories.back().get();
    }
    QStringList actionNames() const
    {
        QStringList names;
        for (SystemViewAction* action : context->actionsAsReference())
            names.append(action->name());
        return names;
    }

    std::vector<std::unique_ptr<RecordingFactory>> factories;
    TestClassType type{QStringLiteral("Pump")};
    SystemView view{QStringLiteral("view-1"), QStringLiteral("View")};
    std::unique_ptr<FullSystemViewInteractionContext> context = std::make_unique<FullSystemViewInteractionContext>(&view);
};

} // namespace

// Each slot builds its own objects, but the settings directory, the tracking server and the
// process-wide singletons are shared by all slots.
class TestSystemViewActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void noFactoryNoActions();
    void actionsFollowTheSelection();
    void executeAppliesThePostExecuteBehaviour();
    void executeRefusalsAndFallbacks();
    void actionProperties();
    void contextQueryFollowsViewAndContext();

private:
    QTemporaryDir _settingsDir;
    TrackingServer _server;
};

// The order matters: the paths are redirected before the settings singleton exists, because
// QSettings::setPath does not affect existing objects. The server listens before its URL is
// stored, and the endpoint is stored before Analytics is first created.
void TestSystemViewActions::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    // Both formats are redirected because setting the native path has no effect on Windows and
    // macOS.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewactions"));
    QVERIFY(_server.listen(QHostAddress::LocalHost));
    TarnelSettings& settings = TarnelSettings::instance();
    // Guards the next call: if the settings file were outside the temporary directory, the run
    // stops here rather than clearing a user's real settings.
    QVERIFY(settings.fileName().startsWith(_settingsDir.path()));
    settings.clearSettings();
    settings.settarnelUuid(QStringLiteral("0123abcd-4567-89ef-0123-456789abcdef"));
    settings.setanalyticsEndpoint(_server.url());
    settings.setanalyticsTrackingEnabled(true);
    // The process-wide object reads the endpoint once, at its creation.
    QVERIFY(Analytics::instance().trackingEnabled());
}

// Runs before each test. Settling comes before clearing, so that a late request from the previous
// test is not counted by the next receiveExactly().
void TestSystemViewActions::init()
{
    _server.settle();
    _server.requests.clear();
}

void TestSystemViewActions::noFactoryNoActions()
{
    ActionsFixture f;
    auto* a = f.make(QStringLiteral("a"));
    f.context->selectInstance(a, false);
    QCOMPARE(f.context->actions()->count(), 0);
    f.context->unselectAll();
    QCOMPARE(f.context->actions()->count(), 0);
}

void TestSystemViewActions::actionsFollowTheSelection()
{
    ActionsFixture f;
    auto* a = f.make(QStringLiteral("a"));
    auto* b = f.make(QStringLiteral("b"));
    auto* link = new SystemViewLink(a, a->getOutput(QStringLiteral("out")), b, b->getInput(QStringLiteral("in")));
    QVERIFY(f.view.addLink(link));
    RecordingFactory* once = f.factory(QStringLiteral("once-"), false);
    RecordingFactory* keep = f.factory(QStringLiteral("keep-"), true);

    // New actions come in plug-in order; each plug-in sees the actions already listed.
    f.context->selectInstance(a, false);
    // "once" was registered first, so its action leads the list.
    QCOMPARE(f.actionNames(), (QStringList{QStringLiteral("once-1"), QStringLiteral("keep-1")}));
    QCOMPARE(once->seen, QList<qsizetype>{0});
    // Zero although "once-1" was created in the same pass: a plug-in is shown the actions kept
    // from before the pass, not those that earlier plug-ins have just offered.
    QCOMPARE(keep->seen, QList<qsizetype>{0});
    for (SystemViewAction* action : f.context->actionsAsReference())
        QCOMPARE(action->parent(), f.context.get());

    // Another selection: the action that is not reusable goes (later), the reusable one stays.
    QPointer<SystemViewAction> once1 = f.context->actionsAsReference().toList().at(0);
    QPointer<SystemViewAction> keep1 = f.context->actionsAsReference().toList().at(1);
    f.context->selectInstance(b, true);
    // The kept action moves to the front and the new one follows. "keep" found its prefix in the
    // list and offered nothing.
    QCOMPARE(f.actionNames(), (QStringList{QStringLiteral("keep-1"), QStringLiteral("once-2")}));
    // The second entry is 1, not 2: "once-1" had left the list before the plug-ins were asked,
    // leaving "keep-1".
    QCOMPARE(once->seen, (QList<qsizetype>{0, 1}));
    // Must be checked before the event loop runs. The dropped action is still alive here, and
    // QTRY_VERIFY then processes events until the deferred deletion has happened.
    QVERIFY(!once1.isNull());
    QTRY_VERIFY(once1.isNull());
    QVERIFY(!keep1.isNull());

    // Links alone still ask the plug-ins.
    f.context->selectLink(link, true);
    f.context->unselectInstances();
    QCOMPARE(f.context->links()->count(), 1);
    QVERIFY(f.actionNames().contains(QStringLiteral("keep-1")));
    // One kept action and one fresh "once-" action; the latter's number depends on how many passes
    // ran, so it is not compared.
    QCOMPARE(f.context->actions()->count(), 2);

    // An empty selection deletes every action at once.
    QPointer<SystemViewAction> last = f.context->actionsAsReference().toList().last();
    f.context->unselectAll();
    QCOMPARE(f.context->actions()->count(), 0);
    // No events are processed between unselectAll() and this check, so the deletion is immediate
    // here, unlike the deferred one above.
    QVERIFY(keep1.isNull());
    QVERIFY(last.isNull());

    // The context deletes the actions it still lists.
    f.context->selectInstance(a, false);
    // "keep-1" is gone, so the reusable factory finds no action of its own and makes a new one.
    QCOMPARE(f.context->actions()->count(), 2);
    QPointer<SystemViewAction> listed = f.context->actionsAsReference().toList().first();
    f.context.reset();
    QVERIFY(listed.isNull());
}

void TestSystemViewActions::executeAppliesThePostExecuteBehaviour()
{
    ActionsFixture f;
    RecordingFactory* factory = f.factory(QStringLiteral("f-"), false);
    // Set before the first selection, since each action takes its behaviour when it is created.
    factory->behavior = SystemViewActionPostExecuteBehavior::CLEAR_SELECTION;
    auto* a = f.make(QStringLiteral("a"));
    auto* b = f.make(QStringLiteral("b"));
    f.context->selectInstance(a, false);
    f.context->selectInstance(b, true);
    // One pass for each selectInstance() call. This is the baseline for the check after the update
    // request.
    QCOMPARE(factory->seen.size(), 2);

    RecordingAction keepSelection(QStringLiteral("Keep"), false, SystemViewActionPostExecuteBehavior::NONE);
    keepSelection.execute(f.context.get(), QVariant(7));
    QCOMPARE(keepSelection.runs, 1);
    QCOMPARE(keepSelection.lastData, QVariant(7));
    QCOMPARE(f.context->instances()->count(), 2);

    // An update request with an unchanged selection asks no plug-in again.
    RecordingAction update(QStringLiteral("Update"), false, SystemViewActionPostExecuteBehavior::UPDATE_ACTIONS);
    update.execute(f.context.get());
    QCOMPARE(factory->seen.size(), 2);
    QCOMPARE(f.context->instances()->count(), 2);

    // A listed action that clears the selection is deleted by the context while it runs.
    QPointer<SystemViewAction> listed = f.context->actionsAsReference().toList().last();
    // "f-1" was dropped when b joined the selection, leaving "f-2" as the sole listed action.
    QCOMPARE(listed->name(), QStringLiteral("f-2"));
    // By the time execute() returns, the action no longer exists. Code in execute() must therefore
    // not touch the object once the behaviour has been applied.
    listed->execute(f.context.get(), QVariant());
    QCOMPARE(f.context->instances()->count(), 0);
    QVERIFY(!a->selected() && !b->selected());
    QVERIFY(listed.isNull());
    QCOMPARE(f.context->actions()->count(), 0);

    // One request per execute() call, whatever the behaviour.
    QVERIFY(_server.receiveExactly(3));
    QStringList tracked;
    for (const TrackingRequest& request : std::as_const(_server.requests)) {
        QCOMPARE(request.value(QStringLiteral("e_c")), QStringLiteral("SystemView Actions"));
        QVERIFY(request.value(QStringLiteral("e_n")).isEmpty());
        tracked.append(request.value(QStringLiteral("e_a")));
    }
    // Sorting makes the check independent of arrival order. The comparison is case-sensitive, so
    // "Keep" and "Update" come before "f-2".
    tracked.sort();
    QCOMPARE(tracked, (QStringList{QStringLiteral("Keep"), QStringLiteral("Update"), QStringLiteral("f-2")}));
}

void TestSystemViewActions::executeRefusalsAndFallbacks()
{
    ActionsFixture f;
    // The empty name exercises the fallback label "unnamed" in the usage event. CLEAR_SELECTION
    // gives the plain context a behaviour it cannot carry out.
    RecordingAction unnamed(QString(), false, SystemViewActionPostExecuteBehavior::CLEAR_SELECTION);

    // Without a context nothing runs and nothing is tracked.
    QTest::ignoreMessage(QtWarningMsg, "Can not execute action without a context");
    unnamed.execute(nullptr);
    QCOMPARE(unnamed.runs, 0);

    // A context without the full operations: the action runs, the behaviour is skipped.
    PlainContext plain(&f.view);
    QTest::ignoreMessage(QtWarningMsg,
                         "context is not a FullSystemViewInteractionContext, can not perform post-execute behavior");
    unnamed.execute(&plain);
    QCOMPARE(unnamed.runs, 1);

    // Exactly one for two execute() calls: the null-context call sent nothing, while the skipped
    // behaviour did not stop the second event.
    QVERIFY(_server.receiveExactly(1));
    QCOMPARE(_server.requests.at(0).value(QStringLiteral("e_c")), QStringLiteral("SystemView Actions"));
    QCOMPARE(_server.requests.at(0).value(QStringLiteral("e_a")), QStringLiteral("unnamed"));
}

void TestSystemViewActions::actionProperties()
{
    RecordingAction action(QStringLiteral("x"));
    QCOMPARE(action.widgetType(), SystemViewActionWidgetType::TextButton);
    QCOMPARE(action.preferredIndex(), SystemViewAction::NORMAL_PRIORITY_INDEX);
    QCOMPARE(action.qmlImplicitWidth(), 0.0);

    QSignalSpy indexSpy(&action, &SystemViewAction::preferredIndexChanged);
    action.setpreferredIndex(SystemViewAction::NORMAL_PRIORITY_INDEX);
    QCOMPARE(indexSpy.count(), 0);
    action.setpreferredIndex(SystemViewAction::HIGH_PRIORITY_INDEX);
    QCOMPARE(indexSpy.count(), 1);

    QSignalSpy widthSpy(&action, &SystemViewAction::qmlImplicitWidthChanged);
    // Negative and NaN widths both become 0. The width was already 0, so no change is signalled.
    action.setqmlImplicitWidth(-5);
    QCOMPARE(action.qmlImplicitWidth(), 0.0);
    action.setqmlImplicitWidth(std::nan(""));
    QCOMPARE(action.qmlImplicitWidth(), 0.0);
    QCOMPARE(widthSpy.count(), 0);
    action.setqmlImplicitWidth(120);
    // Differs from 120 by about 1e-13 and is treated as unchanged, so the two calls give one
    // signal.
    action.setqmlImplicitWidth(120.0000000000001);
    QCOMPARE(widthSpy.count(), 1);
    // Also becomes 0, but this time from 120, which is a real change and gives the second signal.
    action.setqmlImplicitWidth(-1);
    QCOMPARE(action.qmlImplicitWidth(), 0.0);
    QCOMPARE(widthSpy.count(), 2);
}

void TestSystemViewActions::contextQueryFollowsViewAndContext()
{
    QQuickWindow window;
    // View and context are held by unique_ptr so that the test can destroy each at a chosen
    // moment.
    auto view = std::make_unique<SystemView>(QStringLiteral("view-q"), QStringLiteral("Q"));
    auto context = std::make_unique<FullSystemViewInteractionContext>(view.get());

    auto* query = new SystemViewContextQuery(window.contentItem());
    // As the QML engine builds it.
    static_cast<QQmlParserStatus*>(query)->classBegin();
    // Called through the QQmlParserStatus interface, since QQuickItem declares these methods
    // protected.
    static_cast<QQmlParserStatus*>(query)->componentComplete();
    QVERIFY(query->isComplete());
    QCOMPARE(query->window(), &window);

    // Registered with the manager, the query gets the view's context; the test
    // then hands it one of its own.
    query->setsystemView(view.get());
    QCOMPARE(query->context(), SystemViewManager::instance()._getContextForSystemView(view.get()));
    query->setcontext(context.get());

    // A query whose view is set to null keeps its context.
    query->setsystemView(nullptr);
    QCOMPARE(query->context(), context.get());
    query->setsystemView(view.get());
    // Needed again because setting a view gives the query the manager's context in place of the
    // test's own.
    query->setcontext(context.get());

    // The context destroyed: only the context goes.
    QSignalSpy contextSpy(query, &SystemViewContextQuery::contextChanged);
    QSignalSpy viewSpy(query, &SystemViewContextQuery::systemViewChanged);
    context.reset();
    QCOMPARE(query->context(), nullptr);
    QCOMPARE(query->systemView(), view.get());
    QCOMPARE(contextSpy.count(), 1);
    QCOMPARE(viewSpy.count(), 0);

    // The view destroyed: both go, context first.
    auto other = std::make_unique<FullSystemViewInteractionContext>(view.get());
    query->setcontext(other.get());
    contextSpy.clear();
    // Both lambdas append to one list because two separate spies could not show which signal came
    // first.
    QStringList order;
    connect(query, &SystemViewContextQuery::contextChanged, query, [&order]() { order.append(QStringLiteral("context")); });
    connect(query, &SystemViewContextQuery::systemViewChanged, query, [&order]() { order.append(QStringLiteral("view")); });
    // The second context is still alive here, yet the query must let go of it along with the view.
    view.reset();
    QCOMPARE(query->systemView(), nullptr);
    QCOMPARE(query->context(), nullptr);
    QCOMPARE(order, (QStringList{QStringLiteral("context"), QStringLiteral("view")}));

    // The context still alive after its view no longer reaches the query.
    other.reset();
    QCOMPARE(order.size(), 2);
    // Deleted by hand while order still exists, since the lambdas hold a reference to it and the
    // window would otherwise delete the query later.
    delete query;
    // The contexts the manager made and dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// QTEST_MAIN supplies the application object that QQuickWindow and the event loop need. The moc
// include after it is required because Q_OBJECT classes are defined in this .cpp.
QTEST_MAIN(TestSystemViewActions)
#include "tst_systemviewactions.moc"
