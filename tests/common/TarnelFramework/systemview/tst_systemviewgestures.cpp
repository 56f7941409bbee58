// Drags, resizes and fits to content through the interaction context: live
// changes while the gesture goes on, one undo step holding every instance the
// gesture moved, nothing for a gesture that changes nothing.

#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseresizablegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "systemviewtestinstances.h"

namespace {

/// Geometry and z of instances, to compare a state with a later one.
struct GesturesState
{
    // The snapshot copies plain values in list order and keeps no pointer, so two states can be
    // compared only when both were taken from the same list.
    explicit GesturesState(const QList<SystemViewBaseInstance*>& instances)
    {
        for (SystemViewBaseInstance* instance : instances)
            entries.append({instance->geometry(), instance->z(), instance->contentScale()});
    }
    bool operator==(const GesturesState& other) const
    {
        // Without this check a longer left-hand side would read past the end of the other list in
        // the loop below.
        if (entries.size() != other.entries.size())
            return false;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Entry& a = entries.at(i);
            const Entry& b = other.entries.at(i);
            // qFuzzyCompare() scales its tolerance to the smaller operand, so only an exact 0
            // equals 0, and a NaN equals nothing, itself included. An instance whose z is still
            // unset would make a state differ from its own copy; the z of 0 set by make() and
            // group() avoids that.
            if (a.geometry != b.geometry || !qFuzzyCompare(a.z, b.z) || !qFuzzyCompare(a.scale, b.scale))
                return false;
        }
        return true;
    }

    struct Entry
    {
        QRectF geometry;
        double z;
        double scale;
    };
    QList<Entry> entries;
};

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so the slots share the members
// below but start with a new document, type and context and an empty undo stack.
class TestSystemViewGestures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stepsBelowTheThresholdDoNothing();
    void dragBackToTheStartPushesNothing();
    void dragInsideAGroupThatGrows();
    void dragOfAnUnselectedInstanceMovesItAlone();
    void multiDragMovesEveryInstanceBySameScreenDistance();
    void resizeRecordsTheShiftedChildren();
    void fitToContent();

private:
    // The handler and the undo stack are singletons that outlive a slot. What a gesture leaves in
    // them would reach the next slot if init() and cleanup() did not clear them.
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }

    // Position and z are set after the instance is added, so they replace whatever adding gave it.
    // Inside a group, x and y count in the group's content coordinates. This setup must leave no
    // undo step behind, since checkUndoRedo() expects just the step of the gesture.
    SystemViewClassInstance* make(const QString& name, double x, double y, SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        _view->addInstance(instance, parent);
        instance->setposition(x, y);
        instance->setz(0);
        return instance;
    }
    SystemViewBaseResizableGroupInstance* group(double x, double y)
    {
        auto* group = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
        _view->addInstance(group);
        group->setposition(x, y);
        group->setz(0);
        return group;
    }
    /// Undo, check @p before; redo, check @p after.
    void checkUndoRedo(const QList<SystemViewBaseInstance*>& instances, const GesturesState& before,
                       const GesturesState& after)
    {
        // Exactly one step may be on the stack, so a test that checks twice has to clear it in
        // between, as fitToContent() does. The instances are left in the redone state.
        QCOMPARE(stack().count(), 1);
        stack().undo();
        QVERIFY(GesturesState(instances) == before);
        stack().redo();
        QVERIFY(GesturesState(instances) == after);
    }

    QTemporaryDir _settingsDir;
    // _type and _context are owned here and deleted in cleanup(). _view belongs to the document,
    // so cleanup() only forgets it.
    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
    FullSystemViewInteractionContext* _context = nullptr;
};

void TestSystemViewGestures::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // setPath() does not affect QSettings objects that already exist, so the redirection to the
    // temporary directory has to come before a slot uses the handler.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewgestures"));
}

void TestSystemViewGestures::init()
{
    stack().clear();
    _type = new TestClassType(QStringLiteral("Pump"));
    _type->addIO(IOType::INPUT, QStringLiteral("in"));
    handler().setdocument(handler().createEmptySystemDocument());
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
    _context = new FullSystemViewInteractionContext(_view);
}

// Tears down in the reverse order of use: the context was built on the view, the view goes with
// its document, and the type goes last because the document's instances were constructed with it.
void TestSystemViewGestures::cleanup()
{
    delete _context;
    _context = nullptr;
    stack().clear();
    handler().clearCurrentDocument();
    delete _type;
    _type = nullptr;
    _view = nullptr;
}

void TestSystemViewGestures::stepsBelowTheThresholdDoNothing()
{
    SystemViewClassInstance* a = make("a", 10, 20);
    QSignalSpy progress(_context, &FullSystemViewInteractionContext::interactionInProgressChanged);
    _context->startDragInstance(a);
    // The steps do not add up to a move either: x sums to -9e-13 and y to 9e-13. A step of 1e-12
    // still counts as no movement.
    for (const QPointF& step : {QPointF(0, 0), QPointF(1e-13, -1e-13), QPointF(-1e-12, 1e-12)})
        _context->dragInstance(a, step.x(), step.y());
    QCOMPARE(a->position(), QPointF(10, 20));
    QVERIFY(!_context->interactionInProgress());
    // The spy catches a flag that went on and off again, which the check of the final state would
    // miss.
    QCOMPARE(progress.count(), 0);
    _context->finishDragInstance(a);
    QCOMPARE(stack().count(), 0);
}

void TestSystemViewGestures::dragBackToTheStartPushesNothing()
{
    SystemViewClassInstance* a = make("a", 10, 20);
    QSignalSpy started(a, &SystemViewBaseInstance::geometryChangesStarted);
    QSignalSpy finished(a, &SystemViewBaseInstance::geometryChangesFinished);
    _context->startDragInstance(a);
    _context->dragInstance(a, 15, 0);
    QVERIFY(_context->interactionInProgress());
    QCOMPARE(a->position(), QPointF(25, 20));
    // The deltas are relative to the previous step: 10 + 15 = 25, then 25 - 15 = 10, the starting
    // x.
    _context->dragInstance(a, -15, 0);
    _context->finishDragInstance(a);
    QCOMPARE(stack().count(), 0);
    QVERIFY(!_context->interactionInProgress());
    // Two moves share one started and finished pair, and the pair stays balanced although no step
    // is pushed.
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(handler().changesCount(), 0);
}

void TestSystemViewGestures::dragInsideAGroupThatGrows()
{
    SystemViewBaseResizableGroupInstance* g = group(300, 100);
    SystemViewClassInstance* b = make("b", 20, 20, g);
    SystemViewClassInstance* c = make("c", 100, 20, g);
    // c belongs to the list although it is not dragged: it moves when the content shifts, and an
    // undo step that forgot it would leave it displaced.
    const QList<SystemViewBaseInstance*> touched{g, b, c};
    const GesturesState before(touched);

    // Beyond the group's left edge: the group grows that way and its content shifts.
    _context->startDragInstance(b);
    // b starts 20 from the content's left edge, so a step of -60 takes it well past that edge.
    _context->dragInstance(b, -60, 0);
    _context->finishDragInstance(b);
    QVERIFY(g->x() < 300);
    QVERIFY(c->x() > 100);
    const GesturesState after(touched);
    checkUndoRedo(touched, before, after);
}

void TestSystemViewGestures::dragOfAnUnselectedInstanceMovesItAlone()
{
    SystemViewClassInstance* a = make("a", 0, 0);
    SystemViewClassInstance* b = make("b", 0, 200);
    SystemViewClassInstance* c = make("c", 0, 400);
    _context->selectInstance(a, false);
    // With true the earlier selection stays, so a and b are both selected and c is not.
    _context->selectInstance(b, true);
    // Read after the selection calls, so only a change of z made by the drag itself can show.
    const double za = a->z();
    const QList<SystemViewBaseInstance*> all{a, b, c};
    const GesturesState before(all);

    _context->startDragInstance(c);
    _context->dragInstance(c, 5, 6);
    _context->finishDragInstance(c);
    QCOMPARE(c->position(), QPointF(5, 406));
    QCOMPARE(a->position(), QPointF(0, 0));
    QCOMPARE(b->position(), QPointF(0, 200));
    QCOMPARE(a->z(), za);
    checkUndoRedo(all, before, GesturesState(all));
}

void TestSystemViewGestures::multiDragMovesEveryInstanceBySameScreenDistance()
{
    SystemViewClassInstance* a = make("a", 0, 0);
    SystemViewBaseResizableGroupInstance* g = group(300, 0);
    g->setsize(600, 400);
    // The expected position of b below rests on this scale, so a size set directly must not have
    // zoomed the content.
    QCOMPARE(g->contentScale(), 0.5);
    SystemViewClassInstance* b = make("b", 10, 10, g);
    SystemViewClassInstance* other = make("other", 0, 300);
    _context->selectInstance(a, false);
    _context->selectInstance(b, true);
    const QList<SystemViewBaseInstance*> touched{a, g, b, other};
    const GesturesState before(touched);
    QSignalSpy bStarted(b, &SystemViewBaseInstance::geometryChangesStarted);
    QSignalSpy bFinished(b, &SystemViewBaseInstance::geometryChangesFinished);

    _context->startDragInstance(a);
    // The drag is started on a, yet b hears of it at once, before any movement, because it is
    // selected too.
    QCOMPARE(bStarted.count(), 1);
    // Both are raised above their siblings.
    QVERIFY(a->z() > other->z());
    // b lies inside g, so g is what has to rise among the top-level siblings for b to come out
    // above other.
    QVERIFY(g->z() > other->z());

    // The two steps sum to (15, 4). For b that is (15 / 0.5, 4 / 0.5) = (30, 8) in content units,
    // from (10, 10) to (40, 18).
    _context->dragInstance(a, 10, 4);
    _context->dragInstance(a, 5, 0);
    QCOMPARE(a->position(), QPointF(15, 4));
    // Inside a group at content scale 0.5: twice the delta in its own coordinates.
    QCOMPARE(b->position(), QPointF(40, 18));
    _context->finishDragInstance(a);
    QCOMPARE(bFinished.count(), 1);
    QVERIFY(!_context->interactionInProgress());

    // One step gives back the positions and the z of the raise.
    const GesturesState after(touched);
    checkUndoRedo(touched, before, after);
    QCOMPARE(other->position(), QPointF(0, 300));
}

void TestSystemViewGestures::resizeRecordsTheShiftedChildren()
{
    SystemViewBaseResizableGroupInstance* g = group(300, 100);
    SystemViewClassInstance* b = make("b", 20, 20, g);
    const QList<SystemViewBaseInstance*> touched{g, b};
    const GesturesState before(touched);

    // Unchanged rectangle: no step.
    _context->startResizeInstance(g, QQuickItem::Right);
    // Unlike a drag below the threshold, a resize counts as in progress even when the rectangle is
    // the current one. Only the finish decides that there is nothing to record.
    _context->resizeInstance(g, QQuickItem::Right, g->x(), g->y(), g->width(), g->height());
    QVERIFY(_context->interactionInProgress());
    _context->finishResizeInstance(g, QQuickItem::Right);
    QVERIFY(!_context->interactionInProgress());
    QCOMPARE(stack().count(), 0);

    // The left edge moves out: the child keeps its place in the parent, so its content position changes.
    const QPointF bInParent = g->mapFromContent(b->position());
    _context->startResizeInstance(g, QQuickItem::Left);
    // The width grows by the 40 that x loses, so the right edge stays at its place.
    _context->resizeInstance(g, QQuickItem::Left, g->x() - 40, g->y(), g->width() + 40, g->height());
    _context->finishResizeInstance(g, QQuickItem::Left);
    QCOMPARE(g->x(), 260.0);
    QVERIFY(b->x() > 20);
    // Both sides give b's place in the group's parent, before and after. At content scale 0.5 the
    // 40 units of the edge are 80 in the content, so b goes from x 20 to 100.
    QCOMPARE(g->mapFromContent(b->position()) + g->position(), bInParent + QPointF(300, 100));
    const GesturesState after(touched);
    checkUndoRedo(touched, before, after);
}

void TestSystemViewGestures::fitToContent()
{
    // A leaf never changes.
    auto* leaf = new TestInstance();
    _view->addInstance(leaf);
    leaf->setsize(50, 40);
    const QRectF leafGeometry = leaf->geometry();
    _context->fitInstanceToContent(leaf);
    QCOMPARE(leaf->geometry(), leafGeometry);
    QCOMPARE(stack().count(), 0);

    // Content away from the origin: the content and the group move, in one step.
    SystemViewBaseResizableGroupInstance* g = group(300, 100);
    g->setsize(500, 400);
    SystemViewClassInstance* b = make("b", 40, 30, g);
    // The content's bounding box starts at (40, 30). Fitting subtracts that from both children,
    // which takes b to (0, 0) and c to (260, 0).
    SystemViewClassInstance* c = make("c", 300, 30, g);
    const QList<SystemViewBaseInstance*> touched{g, b, c};
    const GesturesState before(touched);
    QSignalSpy started(g, &SystemViewBaseInstance::geometryChangesStarted);
    _context->fitInstanceToContent(g);
    QCOMPARE(started.count(), 1);
    QCOMPARE(b->position(), QPointF(0, 0));
    QCOMPARE(c->position(), QPointF(260, 0));
    const GesturesState after(touched);
    // If the fit had changed nothing, the undo and redo checks would compare equal states and
    // prove nothing.
    QVERIFY(!(after == before));
    checkUndoRedo(touched, before, after);

    // Content already at the origin: only the group changes, one step as well.
    stack().clear();
    SystemViewBaseResizableGroupInstance* roomy = group(0, 600);
    roomy->setsize(600, 500);
    // With d already at (0, 0) no child has to move, so the step must be recorded from the change
    // of the group alone.
    SystemViewClassInstance* d = make("d", 0, 0, roomy);
    const QList<SystemViewBaseInstance*> alone{roomy, d};
    const GesturesState roomyBefore(alone);
    _context->fitInstanceToContent(roomy);
    QVERIFY(roomy->width() < 600);
    QCOMPARE(d->position(), QPointF(0, 0));
    checkUndoRedo(alone, roomyBefore, GesturesState(alone));
}

QTEST_MAIN(TestSystemViewGestures)
#include "tst_systemviewgestures.moc"
