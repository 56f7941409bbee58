// System view manager: one interaction context per view, routing of the focus
// window to its view's context through the QML queries (offscreen windows),
// clearing, and the switch of the current view.
#include <QJsonArray>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/systemviewcontextquery.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "systemviewtestinstances.h"

// The tests work on process-wide singletons: the manager, the document handler and the undo stack.
// init() sets a new document and cleanup() clears the three again, so a test must build the views,
// windows and queries it needs and may not count on what another test left.
class TestSystemViewManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowsOfOneViewShareItsContext();
    void windowMapsToTheViewRegisteredLast();
    void focusWindowWithoutViewClearsTheFocusContext();
    void queryChangingViewLeavesTheOldViewFirst();
    void queryWithoutViewGetsNoContext();
    void contextGoesWithItsView();
    void focusContextDestroyedFromOutside();
    void clearAllLeavesQueriesWithoutContext();
    void selectingTheCurrentView();

private:
    static SystemViewManager& manager() { return SystemViewManager::instance(); }
    static SystemDocument* document() { return SystemDocumentHandler::instance().document(); }

    /// A shown window, made the focus window.
    static std::unique_ptr<QQuickWindow> makeWindow()
    {
        // Showing the window does not settle which window has the focus; a test that depends on it
        // calls focus() afterwards. The caller owns the window and must keep it as long as it uses
        // queries made inside its content item.
        auto window = std::make_unique<QQuickWindow>();
        window->resize(200, 200);
        window->show();
        return window;
    }
    static bool focus(QQuickWindow* window)
    {
        // Activation is asynchronous, so the wait runs the event loop until the window is active.
        // It returns false on a timeout, which is why callers wrap this helper in QVERIFY().
        window->requestActivate();
        return QTest::qWaitForWindowActive(window);
    }
    /// A query built as the QML engine builds it, inside @p window.
    static SystemViewContextQuery* makeQuery(QQuickWindow* window, SystemView* view)
    {
        auto* query = new SystemViewContextQuery(window->contentItem());
        // QQuickItem declares these two calls protected, so they are reached through the
        // QQmlParserStatus interface, where they are public. The view comes last, on an item that
        // is complete and already has its window; setting it is what gives the query its context.
        static_cast<QQmlParserStatus*>(query)->classBegin();
        static_cast<QQmlParserStatus*>(query)->componentComplete();
        query->setsystemView(view);
        return query;
    }
    SystemView* addView(const QString& name)
    {
        // Adding a view leaves the current view as it is: selectingTheCurrentView() relies on the
        // view it started from still being current after this helper ran.
        SystemView* view = document()->createMainSystemView(name);
        document()->addMainSystemView(view, -1);
        return view;
    }
};


void TestSystemViewManager::initTestCase()
{
    // QSettings and QStandardPaths build their default locations from these two names, so they
    // have to be set before anything asks for such a location.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewmanager"));
}


void TestSystemViewManager::init()
{
    // The document made here must already have a current view, because the tests use
    // currentSystemView() at once without a null check.
    SystemDocumentHandler::instance().setdocument(SystemDocumentHandler::instance().createEmptySystemDocument());
}


void TestSystemViewManager::cleanup()
{
    UndoRedo::instance().clear();
    // The contexts are dropped while the document and its views still exist; the document goes
    // afterwards.
    manager().clearAll();
    SystemDocumentHandler::instance().clearCurrentDocument();
    // Deletions posted with deleteLater() wait for an event loop. Delivering them by hand destroys
    // those objects before the next test begins, so none of them disappears in the middle of it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


void TestSystemViewManager::windowsOfOneViewShareItsContext()
{
    SystemView* view = document()->currentSystemView();
    auto first = makeWindow();
    auto second = makeWindow();
    SystemViewContextQuery* a = makeQuery(first.get(), view);
    SystemViewContextQuery* b = makeQuery(second.get(), view);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(view);
    QVERIFY(context != nullptr);
    QCOMPARE(a->context(), context);
    QCOMPARE(b->context(), context);
    // With a context already registered for the view, the creating call has to return that same
    // object. A second context would split the selection between two windows that show one view.
    QCOMPARE(manager()._getOrCreateContextForSystemView(view), context);

    QVERIFY(focus(first.get()));
    QCOMPARE(manager().focusWindowInteractionContext(), context);
    QVERIFY(focus(second.get()));
    QCOMPARE(manager().focusWindowInteractionContext(), context);

    // The focus context's selection reaches the manager's properties.
    QSignalSpy copy(&manager(), &SystemViewManager::canCopyChanged);
    auto* instance = new TestInstance();
    view->addInstance(instance, nullptr);
    context->selectInstance(instance, false);
    // At least one signal is asked for rather than exactly one, so the test does not depend on how
    // many steps the selection takes to reach the manager.
    QVERIFY(copy.count() >= 1);
    QVERIFY(manager().canCopy());
    QVERIFY(manager().singleInstanceSelected());
}


void TestSystemViewManager::windowMapsToTheViewRegisteredLast()
{
    SystemView* first = document()->currentSystemView();
    SystemView* second = addView("Second");
    auto window = makeWindow();
    SystemViewContextQuery* query = makeQuery(window.get(), first);
    // The second query sits in the same window as the first but names another view. From here both
    // views have a context, and the window is mapped to the second one.
    makeQuery(window.get(), second);
    QVERIFY(focus(window.get()));
    FullSystemViewInteractionContext* secondContext = manager()._getContextForSystemView(second);
    QCOMPARE(manager().focusWindowInteractionContext(), secondContext);
    QVERIFY(manager()._getContextForSystemView(first) != secondContext);

    // The first view's last query goes: the window still shows the second view.
    query->setsystemView(nullptr);
    QCOMPARE(manager().focusWindowInteractionContext(), secondContext);
}


void TestSystemViewManager::focusWindowWithoutViewClearsTheFocusContext()
{
    auto shown = makeWindow();
    makeQuery(shown.get(), document()->currentSystemView());
    auto empty = makeWindow();
    QVERIFY(focus(shown.get()));
    QVERIFY(manager().focusWindowInteractionContext() != nullptr);

    QStringList order;
    // The outer lambda makes one slot per signal: the name is copied into it, while the list is
    // held by reference, so the slots append to one list in the order the signals arrive.
    const auto record = [&order](const char* name) { return [&order, name] { order.append(name); }; };
    connect(&manager(), &SystemViewManager::focusWindowInteractionContextChanged, this, record("context"));
    connect(&manager(), &SystemViewManager::singleInstanceSelectedChanged, this, record("single"));
    connect(&manager(), &SystemViewManager::canCutChanged, this, record("cut"));
    connect(&manager(), &SystemViewManager::canCopyChanged, this, record("copy"));
    QVERIFY(focus(empty.get()));
    // The slots refer to a local list, but their context object is the test itself, which outlives
    // this function. Left connected, a later signal would write to a list that is gone.
    disconnect(&manager(), nullptr, this, nullptr);
    QCOMPARE(manager().focusWindowInteractionContext(), nullptr);
    // The context changes before the properties derived from it, so a slot on one of the later
    // signals already reads the new focus context.
    QCOMPARE(order, QStringList({"context", "single", "cut", "copy"}));
    QVERIFY(!manager().canCut());
    QVERIFY(!manager().canCopy());
}


void TestSystemViewManager::queryChangingViewLeavesTheOldViewFirst()
{
    SystemView* first = document()->currentSystemView();
    SystemView* second = addView("Second");
    auto window = makeWindow();
    SystemViewContextQuery* query = makeQuery(window.get(), first);
    FullSystemViewInteractionContext* old = query->context();
    QVERIFY(old != nullptr);
    QSignalSpy oldDestroyed(old, &QObject::destroyed);
    QVERIFY(focus(window.get()));

    query->setsystemView(second);
    // The old context still exists here, since its deletion is deferred. Different pointers
    // therefore mean different objects and not one address used twice.
    QVERIFY(query->context() != old);
    QCOMPARE(query->context(), manager()._getContextForSystemView(second));
    // The lookup forgets the old context at once, although the object itself lives until the event
    // loop runs.
    QCOMPARE(manager()._getContextForSystemView(first), nullptr);
    QCOMPARE(manager().focusWindowInteractionContext(), query->context());
    // The old view's last query went: its context goes on the next turn.
    QCOMPARE(oldDestroyed.count(), 0);
    QTRY_COMPARE(oldDestroyed.count(), 1);

    // Unregistered from its only view, the window shows nothing any more.
    query->setsystemView(nullptr);
    QCOMPARE(manager().focusWindowInteractionContext(), nullptr);
}


void TestSystemViewManager::queryWithoutViewGetsNoContext()
{
    auto window = makeWindow();
    auto* query = new SystemViewContextQuery(window->contentItem());
    static_cast<QQmlParserStatus*>(query)->classBegin();
    static_cast<QQmlParserStatus*>(query)->componentComplete();
    QCOMPARE(query->context(), nullptr);

    // A view set on a query without window registers nothing.
    auto* detached = new SystemViewContextQuery();
    static_cast<QQmlParserStatus*>(detached)->classBegin();
    static_cast<QQmlParserStatus*>(detached)->componentComplete();
    detached->setsystemView(document()->currentSystemView());
    QCOMPARE(detached->context(), nullptr);

    QSignalSpy contextChanged(query, &SystemViewContextQuery::contextChanged);
    query->setsystemView(document()->currentSystemView());
    QCOMPARE(contextChanged.count(), 1);
    QCOMPARE(query->context(), manager()._getContextForSystemView(document()->currentSystemView()));

    // Gaining a window through its parent item is enough for the query to register with the view
    // it was given earlier.
    detached->setParentItem(window->contentItem());
    QCOMPARE(detached->context(), query->context());
    // setParentItem() sets the visual parent and not the QObject owner, so the window would not
    // delete this query.
    delete detached;
}


void TestSystemViewManager::contextGoesWithItsView()
{
    // A view that no window shows: a context made for it goes with the view,
    // so that a later view made at the same address never inherits it.
    auto* view = new SystemView(QStringLiteral("temporary"), QStringLiteral("Temporary"));
    // The key is taken while the view exists. After the delete the pointer may no longer be used,
    // but the number can still be looked up.
    const quintptr key = SystemViewManager::_pointerToKey(view);
    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(view);
    QSignalSpy destroyed(context, &QObject::destroyed);
    delete view;
    QCOMPARE(manager()._getContextForSystemViewKey(key), nullptr);
    QTRY_COMPARE(destroyed.count(), 1);

    // A shown view: its queries and window are forgotten too.
    SystemView* shown = addView("Shown");
    auto window = makeWindow();
    SystemViewContextQuery* query = makeQuery(window.get(), shown);
    QVERIFY(focus(window.get()));
    QVERIFY(manager().focusWindowInteractionContext() != nullptr);
    document()->deleteMainSystemView(shown);
    // The query outlives the view it showed: it stays in the window and reports no context instead
    // of a stale pointer.
    QCOMPARE(query->context(), nullptr);
    QCOMPARE(manager().focusWindowInteractionContext(), nullptr);
}


void TestSystemViewManager::focusContextDestroyedFromOutside()
{
    auto window = makeWindow();
    SystemViewContextQuery* query = makeQuery(window.get(), document()->currentSystemView());
    QVERIFY(focus(window.get()));
    QSignalSpy changed(&manager(), &SystemViewManager::focusWindowInteractionContextChanged);
    // This bypasses the manager, which has to notice the destruction itself, reset its focus
    // pointer and signal that once. The lookup further down shows that its map drops the entry
    // too.
    delete query->context();
    QCOMPARE(manager().focusWindowInteractionContext(), nullptr);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager()._getContextForSystemView(document()->currentSystemView()), nullptr);
}


void TestSystemViewManager::clearAllLeavesQueriesWithoutContext()
{
    auto window = makeWindow();
    SystemViewContextQuery* first = makeQuery(window.get(), document()->currentSystemView());
    SystemViewContextQuery* second = makeQuery(window.get(), addView("Second"));
    // The count is passed along with the JSON and not derived from it: the children array is empty
    // here, yet the second context reports 2 instances to paste.
    manager()._setjsonToPaste(QJsonObject{{"children", QJsonArray{}}}, 2);
    QVERIFY(manager().canPasteInstances());
    QVERIFY(first->context()->canPasteInstances());
    QCOMPARE(second->context()->numberOfInstancesToPaste(), 2);

    QSignalSpy firstChanged(first, &SystemViewContextQuery::contextChanged);
    QSignalSpy secondChanged(second, &SystemViewContextQuery::contextChanged);
    QSignalSpy paste(&manager(), &SystemViewManager::canPasteInstancesChanged);
    manager().clearAll();
    QCOMPARE(first->context(), nullptr);
    QCOMPARE(second->context(), nullptr);
    QCOMPARE(firstChanged.count(), 1);
    QCOMPARE(secondChanged.count(), 1);
    QVERIFY(!manager().canPasteInstances());
    QCOMPARE(manager().numberOfInstancesToPaste(), 0);
    QCOMPARE(paste.count(), 1);
    QCOMPARE(manager()._getContextForSystemView(document()->currentSystemView()), nullptr);

    // A live query registers again when its view changes.
    first->setsystemView(nullptr);
    // The query still holds the current view, so the step through null above is what turns this
    // call into a change of view.
    first->setsystemView(document()->currentSystemView());
    QVERIFY(first->context() != nullptr);
}


void TestSystemViewManager::selectingTheCurrentView()
{
    SystemView* current = document()->currentSystemView();
    SystemView* other = addView("Other");
    auto* pump = new TestClassType();
    document()->library()->addClass(pump);
    auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), pump);
    current->addInstance(instance, nullptr);
    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(current);
    context->openPalette(instance);
    QCOMPARE(context->palettesAsReference().count(), 1);

    QSignalSpy animation(&manager(), &SystemViewManager::allowAppearAnimationChanged);
    manager().doSelectSystemView(current);
    // Selecting the view that is already current changes nothing: the palette opened above stays
    // open and the animation flag does not move.
    QCOMPARE(context->palettesAsReference().count(), 1);
    QCOMPARE(animation.count(), 0);

    // Another view: palettes of the view left are closed, the new one is fitted.
    QSignalSpy fit(manager()._getOrCreateContextForSystemView(other), &FullSystemViewInteractionContext::fitAllInView);
    manager().doSelectSystemView(other);
    QCOMPARE(document()->currentSystemView(), other);
    QCOMPARE(context->palettesAsReference().count(), 0);
    // Two changes that end in true: the flag goes off during the switch and is on again when the
    // call returns.
    QCOMPARE(animation.count(), 2);
    QVERIFY(manager().allowAppearAnimation());
    // The fit request arrives after doSelectSystemView() has returned, so the check has to run the
    // event loop. The spy was therefore attached before the selection.
    QTRY_COMPARE(fit.count(), 1);
    QCOMPARE(fit.at(0).at(0).toDouble(), 1.0);

    // No view: nothing is current and nothing is fitted.
    fit.clear();
    manager().doSelectSystemView(nullptr);
    QCOMPARE(document()->currentSystemView(), nullptr);
    // A signal that must not come cannot be waited for, so 60 ms of event loop give a delayed fit
    // time to show up before the count is read.
    QTest::qWait(60);
    QCOMPARE(fit.count(), 0);
}

// The macro supplies main() with the application object. As the class with Q_OBJECT lives in this
// source file, its moc output has to be included below.
QTEST_MAIN(TestSystemViewManager)
#include "tst_systemviewmanager.moc"
