// Interaction context of a system view: selection rules, link chains, the
// rubber band's stored rectangle, the clipboard JSON of a selection and the
// viewport targets.

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>

#include "systemviewtestinstances.h"

namespace {

// Inherits the base constructors and adds no behaviour. The fixture uses it as the controller that
// gives a tool instance its input and output.
class InteractionToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewToolInstanceController::SystemViewToolInstanceController;
};

// One view with its class type and context, built anew by each test that declares it, so no
// selection carries over from one test to the next. The helpers return raw pointers for the test
// to act on.
struct InteractionFixture
{
    InteractionFixture()
    {
        // These two names are the defaults of link(), so class instances can be joined without
        // naming ports. Renaming one here means changing the default there.
        type.addIO(IOType::INPUT, QStringLiteral("in"));
        type.addIO(IOType::OUTPUT, QStringLiteral("out"));
    }

    // Without a parent the instance is added at the top level; with a group it becomes a child,
    // which the tests on exclusivity, coordinates and scale rely on.
    SystemViewClassInstance* make(const QString& name, SystemViewBaseGroupInstance* parent = nullptr)
    {
        // The instance gets a pointer to the fixture's own type, so type has to outlive everything
        // in the view.
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(name);
        view.addInstance(instance, parent);
        return instance;
    }
    TestGroup* group(SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* group = new TestGroup();
        view.addInstance(group, parent);
        return group;
    }
    SystemViewToolInstance* splitter()
    {
        // The reserved family is passed for both string arguments. It makes this a tool that
        // linkChains() expects a chain to run through, unlike a class instance, where a chain
        // ends.
        const QString family = ReservedAgentAndToolFamilies::SPLITTER;
        auto* instance = new SystemViewToolInstance(TarnelUtils::generateUUID(), family, family);
        auto* controller = new InteractionToolController(instance);
        // Both ports exist before the instance is added to the view. They are called "input" and
        // "output", not "in" and "out", so links to the splitter must give link() explicit names.
        controller->createInput(QStringLiteral("input"), IOValueType::INTEGER);
        controller->createOutput(QStringLiteral("output"), IOValueType::INTEGER);
        instance->setcontroller(controller);
        view.addInstance(instance);
        return instance;
    }
    // Joins an output of a to an input of b, so the argument order sets the direction. Returns
    // null when the view does not accept the link, which is why the tests check the result before
    // using it.
    SystemViewLink* link(SystemViewBaseInstance* a, SystemViewBaseInstance* b, const char* out = "out",
                         const char* in = "in")
    {
        auto* link = new SystemViewLink(a, a->getOutput(QString::fromLatin1(out)), b,
                                        b->getInput(QString::fromLatin1(in)));
        // A refused link still belongs to this function and is deleted here; an accepted one is
        // left to the view.
        if (!view.addLink(link)) {
            delete link;
            return nullptr;
        }
        return link;
    }

    // The order of these three members matters. Members are destroyed in reverse, so the context
    // goes before the view it points to, and the view before the type its instances refer to.
    TestClassType type{QStringLiteral("Pump")};
    SystemView view{QStringLiteral("view-1"), QStringLiteral("View")};
    FullSystemViewInteractionContext context{&view};
};

// Keeps the order of the array, so callers can check order as well as content. An element without
// a name gives an empty string and is not dropped, so the list is as long as the array.
QStringList s_names(const QJsonArray& array)
{
    QStringList result;
    for (const QJsonValue& value : array)
        result.append(value.toObject().value(QStringLiteral("name")).toString());
    return result;
}

} // namespace

// QTest calls each private slot as a test of its own. Every one builds its own view and context.
class TestSystemViewInteraction : public QObject
{
    Q_OBJECT

private slots:
    void instanceClicks();
    void groupAndChildStayExclusive();
    void linkClicks();
    void linkChains();
    void rubberBandKeepsSelectionOnSameIntegerRectangle();
    void clipboardJson();
    void actionsRebuildOnlyOnChange();
    void selectionStateToldOnChange();
    void viewportTargets();
    void destroyingTheViewClearsTheSelection();
    void deletingTheSelection();
    void palettesAndViewportRequests();
};

// In the select and switch calls the second argument stands for Ctrl: false replaces the
// selection, true works on one instance and leaves the others. The select calls set a starting
// state, the switch calls are the clicks under test.
void TestSystemViewInteraction::instanceClicks()
{
    InteractionFixture f;
    auto* a = f.make(QStringLiteral("a"));
    auto* b = f.make(QStringLiteral("b"));
    auto* locked = new TestInstance();
    locked->makeLockable();
    f.view.addInstance(locked);
    locked->lock();
    // Guards the checks below: had lock() done nothing, they would be testing an ordinary
    // instance.
    QVERIFY(locked->locked());

    f.context.selectInstance(a, false);
    // A Ctrl-click on a locked instance changes nothing, so a stays the only one selected.
    f.context.switchInstanceSelection(locked, true);
    QCOMPARE(f.context.instancesAsReference().toList(), QList<SystemViewBaseInstance*>{a});
    // A plain click on a locked instance acts like one on empty space: it clears the selection,
    // and the locked instance is not selected either.
    f.context.switchInstanceSelection(locked, false);
    QVERIFY(f.context.isEmpty());
    QVERIFY(!a->selected());

    // A plain click on one of several selected instances keeps only that one.
    f.context.selectInstance(a, true);
    f.context.selectInstance(b, true);
    QVERIFY(f.context.canCopy() && !f.context.singleInstanceSelected());
    f.context.switchInstanceSelection(b, false);
    QCOMPARE(f.context.instancesAsReference().toList(), QList<SystemViewBaseInstance*>{b});
    QVERIFY(!a->selected() && b->selected());
    // ...and on the only selected one deselects it.
    f.context.switchInstanceSelection(b, false);
    QVERIFY(!f.context.hasInstances());
    QVERIFY(!b->selected());

    // A Ctrl-click toggles one instance and leaves the others.
    f.context.switchInstanceSelection(a, true);
    f.context.switchInstanceSelection(b, true);
    // The second Ctrl-click on a takes it out again: {a}, {a, b}, then {b}.
    f.context.switchInstanceSelection(a, true);
    QCOMPARE(f.context.instancesAsReference().toList(), QList<SystemViewBaseInstance*>{b});
    QVERIFY(f.context.hasDeletableInstances() && f.context.canCut());
}

// A group and its own child are never selected together: picking one drops the other, in both
// directions, while instances outside the group are untouched.
void TestSystemViewInteraction::groupAndChildStayExclusive()
{
    InteractionFixture f;
    TestGroup* group = f.group();
    auto* child = f.make(QStringLiteral("child"), group);
    auto* other = f.make(QStringLiteral("other"));

    f.context.selectInstance(child, false);
    f.context.selectInstance(other, true);
    f.context.switchInstanceSelection(group, true);
    // From {child, other} the click removes child and appends group, giving {other, group}. The
    // list comparison also fixes the order, with the newest selection last.
    QCOMPARE(f.context.instancesAsReference().toList(), (QList<SystemViewBaseInstance*>{other, group}));
    QVERIFY(!child->selected() && group->selected());

    f.context.switchInstanceSelection(child, true);
    QCOMPARE(f.context.instancesAsReference().toList(), (QList<SystemViewBaseInstance*>{other, child}));
    QVERIFY(!group->selected());
}

void TestSystemViewInteraction::linkClicks()
{
    InteractionFixture f;
    auto* a = f.make(QStringLiteral("a"));
    auto* b = f.make(QStringLiteral("b"));
    auto* c = f.make(QStringLiteral("c"));
    SystemViewLink* ab = f.link(a, b);
    SystemViewLink* bc = f.link(b, c);
    QVERIFY(ab && bc);

    // The instance is selected as well, to show that the plain click on a link below clears
    // instances too and not just links.
    f.context.selectInstance(a, false);
    f.context.selectLink(ab, true);
    f.context.selectLink(bc, true);
    QVERIFY(f.context.hasLinks() && f.context.hasInstances());
    // A plain click on one of several selected links leaves nothing selected.
    f.context.switchLinkSelection(ab, false);
    QVERIFY(f.context.isEmpty());
    QVERIFY(!ab->isSelected() && !bc->isSelected() && !a->selected());

    f.context.selectLink(ab, false);
    // Deselecting the only selected link leaves the context empty.
    f.context.unselectLink(ab, true);
    QVERIFY(f.context.isEmpty() && !ab->isSelected());
}

void TestSystemViewInteraction::linkChains()
{
    InteractionFixture f;
    auto* a = f.make(QStringLiteral("a"));
    auto* b = f.make(QStringLiteral("b"));
    auto* c = f.make(QStringLiteral("c"));
    auto* d = f.make(QStringLiteral("d"));
    SystemViewToolInstance* splitter = f.splitter();
    SystemViewLink* ab = f.link(a, b);
    // Runs the opposite way between the same two instances. It shows that a chain follows links
    // and does not take in everything that joins its ends.
    SystemViewLink* back = f.link(b, a);
    SystemViewLink* cSplit = f.link(c, splitter, "out", "input");
    SystemViewLink* splitD = f.link(splitter, d, "output", "in");
    SystemViewLink* unrelated = f.link(d, c);
    QVERIFY(ab && back && cSplit && splitD && unrelated);

    // Between two class instances a chain is the link itself; the link back stays unselected.
    f.context.selectInstance(c, false);
    // Selected beforehand so that the next call has a link to drop. With false, selectLinkChain()
    // replaces the selected links but leaves the selected instances alone, so c is still there
    // afterwards.
    f.context.selectLink(unrelated, true);
    f.context.selectLinkChain(ab, false);
    QCOMPARE(f.context.instancesAsReference().toList(), QList<SystemViewBaseInstance*>{c});
    // Compared as a set because the order of links within a chain is not part of the rule. Taking
    // begin() and end() from two separate calls works only if both return a reference to the same
    // container.
    QSet<SystemViewBaseLink*> selected(f.context.linksAsReference().begin(), f.context.linksAsReference().end());
    QCOMPARE(selected, (QSet<SystemViewBaseLink*>{ab}));
    QVERIFY(!back->isSelected());
    QVERIFY(!unrelated->isSelected());

    // Through the splitter from its input to its outputs, and back from an output.
    f.context.selectLinkChain(splitD, false);
    selected = QSet<SystemViewBaseLink*>(f.context.linksAsReference().begin(), f.context.linksAsReference().end());
    QVERIFY(selected.contains(cSplit) && selected.contains(splitD));
    QVERIFY(!selected.contains(ab));
}

void TestSystemViewInteraction::rubberBandKeepsSelectionOnSameIntegerRectangle()
{
    InteractionFixture f;
    auto* a = f.make(QStringLiteral("a"));
    QQuickItem rootItem;
    f.context.selectInstance(a, false);
    // Starting a band clears the selection and leaves the stored rectangle null until the first
    // update.
    f.context.startRubberBandSelection();
    QVERIFY(f.context.isEmpty());
    QCOMPARE(f.context.rubberBandRectangle(), QRect());

    f.context.updateRubberBandSelection(f.view.rootInstance(), &rootItem, QRectF(10.2, 10.2, 50.3, 40.1));
    // The stored rectangle holds whole numbers, here the nearest ones to 10.2, 10.2, 50.3 and
    // 40.1.
    QCOMPARE(f.context.rubberBandRectangle(), QRect(10, 10, 50, 40));
    // Selected by hand between two updates, as a marker: if the next update worked out the
    // selection again, a could be lost.
    f.context.selectInstance(a, true);
    // Rounds to 10, 10, 50, 40 again, so the update counts as no change and a stays selected. The
    // 9.8 matters: cutting off decimals would give 9 and a different rectangle.
    f.context.updateRubberBandSelection(f.view.rootInstance(), &rootItem, QRectF(10.4, 9.8, 50.1, 40.2));
    QCOMPARE(f.context.instancesAsReference().toList(), QList<SystemViewBaseInstance*>{a});

    // Finishing resets the rectangle but keeps what is selected.
    f.context.finishRubberBandSelection();
    QCOMPARE(f.context.rubberBandRectangle(), QRect());
    QVERIFY(a->selected());
}

void TestSystemViewInteraction::clipboardJson()
{
    InteractionFixture f;
    TestGroup* group = f.group();
    // The offset makes positions inside the group differ from positions in the system, which the
    // coordinate check further down needs.
    group->setx(100);
    group->sety(50);
    group->setwidth(300);
    group->setheight(200);
    auto* inner1 = f.make(QStringLiteral("inner1"), group);
    auto* inner2 = f.make(QStringLiteral("inner2"), group);
    inner1->setx(10);
    inner1->sety(20);
    auto* a = f.make(QStringLiteral("a"));
    auto* b = f.make(QStringLiteral("b"));
    a->setx(5);
    a->sety(7);
    // The order of creation matters: first, innerLink, last is the view's order of links, and the
    // copied JSON is checked against it.
    SystemViewLink* first = f.link(a, b);
    SystemViewLink* innerLink = f.link(inner1, inner2);
    SystemViewLink* last = f.link(b, a);
    QVERIFY(first && innerLink && last);

    // Links alone are never copied.
    f.context.selectLink(first, false);
    // Starts as true so that the check below proves copy() wrote false on failure.
    bool ok = true;
    auto [empty, emptyCount] = f.context.copy(&ok);
    QVERIFY(!ok);
    QVERIFY(empty.isEmpty());
    QCOMPARE(emptyCount, 0);

    // b selected first, its two links in reverse order of the view: the view's order holds,
    // and a link with only one of its end instances selected is written.
    f.context.selectInstance(b, false);
    f.context.selectLink(last, true);
    f.context.selectLink(first, true);
    auto [json, count] = f.context.copy(&ok);
    QVERIFY(ok);
    // The count covers instances only; the two links do not add to it.
    QCOMPARE(count, 1);
    // QJsonObject returns its keys sorted, so this comparison does not depend on the order of
    // insertion.
    QCOMPARE(json.keys(), (QStringList{QStringLiteral("children"), QStringLiteral("links")}));
    QCOMPARE(s_names(json.value(QStringLiteral("children")).toArray()), QStringList{QStringLiteral("b")});
    const QJsonArray links = json.value(QStringLiteral("links")).toArray();
    QCOMPARE(links.size(), 2);
    QCOMPARE(links.at(0).toObject(), first->exportToJsonObjectAs(SystemViewLinkType::LINK));
    QCOMPARE(links.at(1).toObject(), last->exportToJsonObjectAs(SystemViewLinkType::LINK));

    // Different depths: the deeper instance is placed in the shallower one's parent content;
    // a selected group brings its inner links.
    f.context.selectInstance(inner1, false);
    f.context.selectInstance(a, true);
    json = f.context.toJson();
    const QJsonArray children = json.value(QStringLiteral("children")).toArray();
    QCOMPARE(s_names(children), (QStringList{QStringLiteral("inner1"), QStringLiteral("a")}));
    // Takes the origin of inner1 to system coordinates and from there into the content of a's
    // parent, which is where the written position must lie.
    const QPointF expected = a->mapFromSystemToParentContent(inner1->mapToSystem(0, 0));
    // Without this guard the next two checks could pass even if the position of inner1, (10, 20),
    // were written unconverted.
    QVERIFY(expected != QPointF(10, 20));
    QCOMPARE(children.at(0).toObject().value(QStringLiteral("x")).toDouble(), expected.x());
    QCOMPARE(children.at(0).toObject().value(QStringLiteral("y")).toDouble(), expected.y());
    // a already lies in the shallower parent, so its own x of 5 is written as it is.
    QCOMPARE(children.at(1).toObject().value(QStringLiteral("x")).toDouble(), 5.0);
    // No link is selected, and the links between a and b are not added just because a is.
    QVERIFY(json.value(QStringLiteral("links")).toArray().isEmpty());

    f.context.selectInstance(group, false);
    // innerLink is not selected itself. It is written because both its ends lie inside the
    // selected group, while the two links between a and b are left out.
    const QJsonArray groupLinks = f.context.toJson().value(QStringLiteral("links")).toArray();
    QCOMPARE(groupLinks.size(), 1);
    QCOMPARE(groupLinks.at(0).toObject(), innerLink->exportToJsonObjectAs(SystemViewLinkType::LINK));
}

void TestSystemViewInteraction::actionsRebuildOnlyOnChange()
{
    InteractionFixture f;
    auto* a = f.make(QStringLiteral("a"));
    auto* b = f.make(QStringLiteral("b"));
    f.context.selectInstance(a, false);
    const qint64 afterA = f.context.actionsRebuildCount();
    // Selecting what is already the whole selection must not rebuild the actions.
    f.context.selectInstance(a, false);
    QCOMPARE(f.context.actionsRebuildCount(), afterA);

    // Same count, other instance: the actions are rebuilt.
    f.context.switchInstanceSelection(b, true);
    f.context.switchInstanceSelection(a, true);
    QCOMPARE(f.context.instancesAsReference().toList(), QList<SystemViewBaseInstance*>{b});
    const qint64 afterB = f.context.actionsRebuildCount();
    QVERIFY(afterB > afterA);

    // The array is empty but the count given is 2, and 2 is what comes back: the context takes the
    // number from the argument and does not count the children.
    f.context.setClipboard(QJsonObject{{QStringLiteral("children"), QJsonArray()}}, 2);
    QVERIFY(f.context.canPasteInstances());
    QCOMPARE(f.context.numberOfInstancesToPaste(), 2);
    QCOMPARE(f.context.actionsRebuildCount(), afterB + 1);

    // A batch rebuilds once at its end, and not at all when it ends with the selection it began with.
    f.context.selectInstance(a, true);
    QCOMPARE(f.context.instancesAsReference().count(), 2);
    const qint64 afterBoth = f.context.actionsRebuildCount();
    f.context.switchInstanceSelection(a, false);
    QCOMPARE(f.context.instancesAsReference().toList(), QList<SystemViewBaseInstance*>{a});
    // The plain click turns {b, a} into {a}. However many steps that takes inside, it costs one
    // rebuild.
    QCOMPARE(f.context.actionsRebuildCount(), afterBoth + 1);
    f.context.unselectAll();
    f.context.unselectAll();
    // The first unselectAll() empties the selection and adds the second rebuild since afterBoth;
    // the next one finds nothing to clear and adds none.
    QCOMPARE(f.context.actionsRebuildCount(), afterBoth + 2);
}

void TestSystemViewInteraction::selectionStateToldOnChange()
{
    // What follows from the counts is told once per change of its value, with the new value readable; whether the
    // selection can be deleted or cut is told at every change of the count of selected instances.
    InteractionFixture f;
    auto* a = f.make(QStringLiteral("a"));
    auto* b = f.make(QStringLiteral("b"));
    auto* c = f.make(QStringLiteral("c"));
    SystemViewLink* ab = f.link(a, b);
    QVERIFY(ab != nullptr);
    QStringList told;
    FullSystemViewInteractionContext& context = f.context;
    // Builds a slot that reads the getter at the moment the signal arrives and appends for example
    // "single=1". A signal sent before its value was updated would therefore record the old value
    // and fail the comparison.
    const auto record = [&told, &context](const char* name, bool (FullSystemViewInteractionContext::*value)() const) {
        return [&told, &context, name, value] {
            told.append(QStringLiteral("%1=%2").arg(QLatin1String(name), (context.*value)() ? "1" : "0"));
        };
    };
    // The order of these connections does not affect the recorded order, since each signal has one
    // slot. The lists below fix the order in which the context emits.
    connect(&context, &SystemViewInteractionContext::hasInstancesChanged, &context,
            record("has", &FullSystemViewInteractionContext::hasInstances));
    connect(&context, &SystemViewInteractionContext::singleInstanceSelectedChanged, &context,
            record("single", &FullSystemViewInteractionContext::singleInstanceSelected));
    connect(&context, &SystemViewInteractionContext::isEmptyChanged, &context,
            record("empty", &FullSystemViewInteractionContext::isEmpty));
    connect(&context, &SystemViewInteractionContext::canCopyChanged, &context,
            record("copy", &FullSystemViewInteractionContext::canCopy));
    connect(&context, &SystemViewInteractionContext::canCutChanged, &context,
            record("cut", &FullSystemViewInteractionContext::canCut));

    context.selectLink(ab, true);
    // A link makes the context non-empty but changes nothing about instances, and links alone
    // cannot be copied, so one entry is expected.
    QCOMPARE(told, QStringList({"empty=0"}));
    told.clear();
    context.selectInstance(a, true);
    // No "empty=0" here, because the link had already made the context non-empty.
    QCOMPARE(told, QStringList({"has=1", "single=1", "cut=1", "copy=1"}));
    told.clear();
    context.selectInstance(b, true);
    // Going from one to two instances ends the single selection. Whether anything is selected or
    // can be copied stays true and is not told again, while "cut" is repeated with its old value.
    QCOMPARE(told, QStringList({"single=0", "cut=1"}));
    told.clear();
    context.selectInstance(c, true);
    QCOMPARE(told, QStringList({"cut=1"}));
    told.clear();
    context.switchInstanceSelection(b, true);
    context.switchInstanceSelection(c, true);
    // Two clicks: from three to two gives only "cut=1", from two to one gives "single=1" and
    // "cut=1".
    QCOMPARE(told, QStringList({"cut=1", "single=1", "cut=1"}));
    told.clear();
    // The instances go first, then the links.
    context.unselectAll();
    // "empty=1" comes last because ab is still selected while the instances are being cleared.
    QCOMPARE(told, QStringList({"has=0", "single=0", "cut=0", "copy=0", "empty=1"}));
    told.clear();
    context.unselectAll();
    QVERIFY(told.isEmpty());
    context.selectInstance(c, false);
    // With no link selected this time, the first instance also ends the empty state, and that is
    // told before "cut" and "copy".
    QCOMPARE(told, QStringList({"has=1", "single=1", "empty=0", "cut=1", "copy=1"}));
}

void TestSystemViewInteraction::viewportTargets()
{
    InteractionFixture f;
    QSignalSpy zoomSpy(&f.context, &FullSystemViewInteractionContext::targetZoomChanged);
    // A double can tell this value from 1, so the silence comes from a tolerance in the comparison
    // and not from rounding. It also shows that the target zoom starts at about 1.
    f.context.settargetZoom(1 + 1e-14);
    QCOMPARE(zoomSpy.count(), 0);
    f.context.settargetZoom(2);
    QCOMPARE(zoomSpy.count(), 1);
    QCOMPARE(f.context.targetZoom(), 2.0);

    QSignalSpy itemSpy(&f.context, &FullSystemViewInteractionContext::sceneItemChanged);
    auto* item = new QQuickItem();
    f.context.setsceneItem(item);
    // Deleting the item from outside must reset the stored pointer and send the signal a second
    // time, the first being for the set call.
    delete item;
    QCOMPARE(itemSpy.count(), 2);
    QCOMPARE(f.context.sceneItem(), nullptr);
}

void TestSystemViewInteraction::destroyingTheViewClearsTheSelection()
{
    auto* view = new SystemView(QStringLiteral("v"), QStringLiteral("V"));
    auto* instance = new TestInstance();
    view->addInstance(instance);
    // The context lives on the stack and outlives the view, which is deleted by hand below. After
    // that only the context is read, no longer the instance.
    FullSystemViewInteractionContext context(view);
    context.selectInstance(instance, false);
    QSignalSpy viewSpy(&context, &SystemViewInteractionContext::systemViewChanged);
    delete view;
    QCOMPARE(viewSpy.count(), 1);
    QCOMPARE(context.systemView(), nullptr);
    QVERIFY(context.isEmpty());
    // With no view left, toJson() gives an empty object.
    QVERIFY(context.toJson().isEmpty());
}

void TestSystemViewInteraction::deletingTheSelection()
{
    InteractionFixture f;
    auto* a = f.make(QStringLiteral("a"));
    auto* b = f.make(QStringLiteral("b"));
    auto* locked = new TestInstance();
    locked->makeLockable();
    f.view.addInstance(locked);
    SystemViewLink* patternLink = f.link(a, b);
    QVERIFY(patternLink);
    patternLink->setisPatternLink(true);
    QSignalSpy refused(&f.context, &FullSystemViewInteractionContext::canNotDeleteSelection);

    // Starts as false so that the next check proves the call wrote true: deleting an empty
    // selection counts as success.
    bool ok = false;
    f.context.deleteSelection(&ok);
    QVERIFY(ok);

    // Only a locked instance (locked after selection) and a pattern link: nothing to delete.
    f.context.selectInstance(locked, false);
    locked->lock();
    f.context.selectLink(patternLink, true);
    f.context.deleteSelection(&ok);
    // Failure is reported through ok alone. The canNotDeleteSelection signal stays silent and the
    // selection is left exactly as it was.
    QVERIFY(!ok);
    QCOMPARE(refused.count(), 0);
    QCOMPARE(f.context.instancesAsReference().toList(), QList<SystemViewBaseInstance*>{locked});
    QVERIFY(patternLink->isSelected());

    // A deletable instance among them: the ones that stay end up deselected.
    f.context.selectInstance(a, true);
    f.context.deleteSelection(&ok);
    QVERIFY(ok);
    QVERIFY(f.context.isEmpty());
    QVERIFY(!locked->selected() && !patternLink->isSelected());
}

void TestSystemViewInteraction::palettesAndViewportRequests()
{
    InteractionFixture f;
    TestGroup* group = f.group();
    // Shown at half size, a child of this group needs a zoom of 1 / 0.5 = 2 to appear at full
    // size. That is the value expected from the signal below.
    group->scale = 0.5;
    auto* child = f.make(QStringLiteral("child"), group);
    auto* top = f.make(QStringLiteral("top"));
    QVERIFY(top->canOpenPalette());
    f.context.openPalette(top);
    // Opening the palette of the same instance again adds no second one.
    f.context.openPalette(top);
    QCOMPARE(f.context.palettesAsReference().count(), 1);

    QSignalSpy visible(&f.context, &FullSystemViewInteractionContext::ensureAreaIsVisible);
    f.context.ensureInstanceIsVisible(top);
    // A top-level instance is not scaled down by a group, so no request is sent for it.
    QCOMPARE(visible.count(), 0);
    f.context.ensureInstanceIsVisible(child);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(visible.at(0).at(0).toDouble(), 2.0);

    f.context.setsceneViewport(QRectF(0, 0, 400, 200));
    const QPointF first = f.context.randomInitialPosition(100, 60);
    const QPointF second = f.context.randomInitialPosition(100, 60);
    // Each coordinate is drawn from a range 50 wide, so two draws can differ by at most 50.
    QVERIFY(std::abs(first.x() - second.x()) <= 50 && std::abs(first.y() - second.y()) <= 50);
    for (const QPointF& point : {first, second}) {
        // Centring 100 by 60 in the 400 by 200 viewport puts the top left corner at (400 - 100) /
        // 2 = 150 and (200 - 60) / 2 = 70. The random offset goes from -25 up to, but not
        // including, 25.
        QVERIFY(point.x() >= 150 - 25 && point.x() < 150 + 25);
        QVERIFY(point.y() >= 70 - 25 && point.y() < 70 + 25);
    }
    // A size that is NaN or negative counts as 0, so the position scatters around the centre of
    // the viewport, (200, 100). Each pair puts NaN on a different side to cover both arguments.
    for (const auto& [w, h] : {std::pair{qQNaN(), -3.0}, std::pair{-1.0, qQNaN()}}) {
        const QPointF point = f.context.randomInitialPosition(w, h);
        QVERIFY(point.x() >= 200 - 25 && point.x() < 200 + 25);
        QVERIFY(point.y() >= 100 - 25 && point.y() < 100 + 25);
    }
}

// Generates main(), which creates the application object and runs the test slots. The moc include
// after it is needed because classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(TestSystemViewInteraction)
#include "tst_systemviewinteraction.moc"
