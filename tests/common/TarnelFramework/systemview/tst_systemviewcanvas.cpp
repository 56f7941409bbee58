// The canvas entry points of the system view manager: selection, lock, rename,
// deletion and conversion refusals, navigation and zoom routing.
#include <QJsonArray>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/system/library.h>
#include <TarnelFramework/document/system/systemview.h>
#include <TarnelFramework/document/system/systemviewclassinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/systemdocumenthandler.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/systemviewcontextquery.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "systemviewtestinstances.h"

class TestSystemViewCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void navigationNeedsAnExistingContext();
    void lockingUnselectsFirst();
    void renaming();
    void protectedInstancesAreNotDeleted();
    void conversionRefusal();

private:
    static SystemViewManager& manager() { return SystemViewManager::instance(); }
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }

    SystemViewClassInstance* make(const QString& name, bool agent = false,
                                  SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        instance->setposition(5, 5);
        _view->addInstance(instance, parent);
        if (agent)
            instance->setisAgent(true);
        return instance;
    }

    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
};


void TestSystemViewCanvas::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewcanvas"));
}

void TestSystemViewCanvas::init()
{
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    _type = new TestClassType(QStringLiteral("Pump"));
    handler().document()->library()->addClass(_type);
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
}

void TestSystemViewCanvas::cleanup()
{
    stack().clear();
    manager().clearAll();
    handler().clearCurrentDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _type = nullptr;
    _view = nullptr;
}


void TestSystemViewCanvas::navigationNeedsAnExistingContext()
{
    SystemViewClassInstance* pump = make(QStringLiteral("pump"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("does not have an interaction context, cannot excute left\\(\\)")));
    manager().left(_view);
    QVERIFY(manager()._getContextForSystemView(_view) == nullptr);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Focus window does not have an interaction context, cannot "
                                                           "excute zoomIn\\(\\)")));
    manager().zoomIn();

    manager().selectInstance(pump);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);
    QVERIFY(context != nullptr);
    QVERIFY(pump->selected());
    QSignalSpy lefts(context, &FullSystemViewInteractionContext::left);
    manager().left(_view);
    QCOMPARE(lefts.count(), 1);

    // The QML call without argument fits the whole view.
    QQuickWindow window;
    window.resize(100, 100);
    window.show();
    window.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* query = new SystemViewContextQuery(window.contentItem());
    static_cast<QQmlParserStatus*>(query)->classBegin();
    static_cast<QQmlParserStatus*>(query)->componentComplete();
    query->setsystemView(_view);
    QTRY_COMPARE(manager().focusWindowInteractionContext(), context);
    QSignalSpy fits(context, &FullSystemViewInteractionContext::fitAllInView);
    QVERIFY(QMetaObject::invokeMethod(&manager(), "fitAllInView"));
    QCOMPARE(fits.count(), 1);
    QCOMPARE(fits.at(0).at(0).toDouble(), 1.0);
}

void TestSystemViewCanvas::lockingUnselectsFirst()
{
    auto* lockable = new TestInstance;
    lockable->makeLockable();
    _view->addInstance(lockable);
    auto* fixed = new TestInstance;
    _view->addInstance(fixed);
    manager().selectInstance(lockable);
    manager().selectInstance(fixed, true);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);

    manager().lockInstance(fixed);
    QVERIFY(fixed->selected());
    QVERIFY(!fixed->locked());
    QVERIFY(context->instancesAsReference().contains(fixed));
    QCOMPARE(stack().count(), 0);

    manager().lockInstance(lockable);
    QVERIFY(!lockable->selected());
    QVERIFY(!context->instancesAsReference().contains(lockable));
    QVERIFY(lockable->locked());
    QCOMPARE(stack().count(), 1);

    // A locked instance keeps its z and is not deleted.
    const double z = lockable->z();
    manager().raiseInstance(lockable, z + 5);
    QCOMPARE(lockable->z(), z);
    manager().unlockInstance(lockable);
    QVERIFY(!lockable->locked());
    QCOMPARE(stack().count(), 2);
    manager().unlockInstance(lockable);
    QCOMPARE(stack().count(), 2);
}

void TestSystemViewCanvas::renaming()
{
    SystemViewClassInstance* plain = make(QStringLiteral("plain"));
    SystemViewClassInstance* agent = make(QStringLiteral("Sensor"), true);
    make(QStringLiteral("Valve"), true);

    manager().updateInstanceName(plain, QString());
    QCOMPARE(plain->name(), QString());
    manager().updateInstanceName(agent, QString());
    QCOMPARE(agent->name(), QStringLiteral("Sensor"));
    // Only line breaks and tabs: nothing left to name an agent with.
    manager().updateInstanceName(agent, QStringLiteral("\n\t\r\n"));
    QCOMPARE(agent->name(), QStringLiteral("Sensor"));
    const qsizetype steps = stack().count();

    manager().updateInstanceName(agent, QStringLiteral("Valve"));
    QCOMPARE(agent->name(), QStringLiteral("Valve_1"));
    QCOMPARE(stack().count(), steps + 1);
}

void TestSystemViewCanvas::protectedInstancesAreNotDeleted()
{
    SystemDocument* document = handler().document();
    auto* tank = new TestClassType(QStringLiteral("Tank"));
    document->library()->addClass(tank);
    SystemView* pattern = document->createPatternSystemView(tank);
    auto* locked = new TestInstance;
    locked->makeLockable();
    _view->addInstance(locked);
    handler().updateInstanceLocked(locked, true);
    stack().clear();
    auto* patternGroup = new TestGroup;
    _view->addInstance(patternGroup);
    SystemViewClassInstance* inside = make(QStringLiteral("inside"), false, patternGroup);
    patternGroup->setPattern(true);
    QVERIFY(inside->isInPatternInstance());

    const QList<std::pair<SystemView*, SystemViewBaseInstance*>> instances = {
        {pattern, pattern->patternRootInstance()}, {_view, locked}, {_view, inside}};
    for (const auto& [view, instance] : instances) {
        FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(view);
        QSignalSpy refused(context, &FullSystemViewInteractionContext::canNotDeleteInstance);
        manager().deleteInstance(instance);
        QVERIFY(view->getInstanceByUuid(instance->uuid()) == instance);
        QCOMPARE(refused.count(), 0);
    }
    QCOMPARE(stack().count(), 0);

    SystemViewClassInstance* free = make(QStringLiteral("free"));
    const QString freeUuid = free->uuid();
    manager().deleteInstance(free);
    QVERIFY(_view->getInstanceByUuid(freeUuid) == nullptr);
}

void TestSystemViewCanvas::conversionRefusal()
{
    SystemViewClassInstance* agent = make(QStringLiteral("Sensor"), true);
    agent->setcontainsRunningAgents(true);
    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(_view);
    QSignalSpy refused(context, &FullSystemViewInteractionContext::canNotConvertInstanceIntoContainer);
    manager().convertIntoContainer(agent);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).value<CanNotConvertSystemViewInstanceIntoContainer::Flags>().toInt(), 16);
    QCOMPARE(stack().count(), 0);
}

QTEST_MAIN(TestSystemViewCanvas)
#include "tst_systemviewcanvas.moc"
