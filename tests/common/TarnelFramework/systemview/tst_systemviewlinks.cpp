#include <memory>
#include <vector>

#include <QJSEngine>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtriggerio.h>
#include <TarnelFramework/document/views/systemviewwildcardio.h>

#include "systemviewtestinstances.h"

namespace {

/// Connections made to @p object's destroyed(), whoever made them.
int destroyedReceivers(const QObject* object)
{
    struct Peek : QObject
    {
        using QObject::receivers;
    };
    int (QObject::*receivers)(const char*) const = &Peek::receivers;
    return (object->*receivers)(SIGNAL(destroyed(QObject*)));
}

/// Three instances, an output and two inputs: the ends of links from a to b and to c.
struct LinkEnds
{
    TestInstance a;
    TestInstance b;
    TestInstance c;
    SystemViewIO out{IOType::OUTPUT, "out", IOValueType::INTEGER, false};
    SystemViewIO in1{IOType::INPUT, "in1", IOValueType::INTEGER, false};
    SystemViewIO in2{IOType::INPUT, "in2", IOValueType::INTEGER, false};
};

} // namespace

class TestSystemViewLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orientation();
    void mappingTypeAndJson();
    void subLinkCountsOnlyImplicitIOs();
    void removingSharedLinkRetagsImplicitIO();
    void triggerLinkToDescendant();
    void twoWildcardsStayUnresolved();
    void wildcardResolvedFromOtherEnd();
    void highlight();
    void endsTellTheirCurrentLinks();
    void endGeometry();
    void groupHoldsLinks();
    void linkListsMadeOnFirstUse_data();
    void linkListsMadeOnFirstUse();
    void removedInstanceTakesItsLinks();
    void destroyedEndIsForgotten_data();
    void destroyedEndIsForgotten();
    void groupIndexFollowsItsLinks_data();
    void groupIndexFollowsItsLinks();
    void scriptsNeverDeleteHeldLinks();
    void sharedEndTellsEachLink();
    void typeFollowsAgentFlags();
    void heldLinksLeaveEveryList_data();
    void heldLinksLeaveEveryList();
    void implicitIOsListedWithoutWatch();
    void implicitIOFoundByItsTagsAsTheyChange_data();
    void implicitIOFoundByItsTagsAsTheyChange();
    void linksRemovedTogether();
};

void TestSystemViewLinks::orientation()
{
    TestInstance a;
    TestInstance b;
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    QVERIFY(SystemViewBaseLink::firstInstanceIsSource(&a, &out, &b, &in));
    QVERIFY(!SystemViewBaseLink::firstInstanceIsSource(&b, &in, &a, &out));

    TestGroup group;
    auto* middle = new TestGroup;
    auto* inner = new TestInstance;
    group.addInstance(middle);
    middle->addInstance(inner);
    SystemViewIO groupIn(IOType::INPUT, "gin", IOValueType::INTEGER, false);
    SystemViewIO innerIn(IOType::INPUT, "iin", IOValueType::INTEGER, false);
    QVERIFY(SystemViewBaseLink::firstInstanceIsSource(&group, &groupIn, inner, &innerIn));
    QVERIFY(!SystemViewBaseLink::firstInstanceIsSource(inner, &innerIn, &group, &groupIn));
    SystemViewIO groupOut(IOType::OUTPUT, "gout", IOValueType::INTEGER, false);
    SystemViewIO innerOut(IOType::OUTPUT, "iout", IOValueType::INTEGER, false);
    QVERIFY(!SystemViewBaseLink::firstInstanceIsSource(&group, &groupOut, inner, &innerOut));
    QVERIFY(SystemViewBaseLink::firstInstanceIsSource(inner, &innerOut, &group, &groupOut));

    // createLink orients the link whichever end comes first; a link never counted
    // on its IOs is deleted without releasing anything.
    std::unique_ptr<SystemViewLink> link(SystemViewLink::createLink(&b, &in, &a, &out));
    QCOMPARE(link->source(), &a);
    QCOMPARE(link->destinationIO(), &in);
    QVERIFY(link->isSame(&b, &in, &a, &out));
    QVERIFY(link->useInstanceOrDescendants(&a));
    QVERIFY(link->key().contains(QRegularExpression(QStringLiteral("^0x[0-9a-f]{16}$"))));
}

void TestSystemViewLinks::mappingTypeAndJson()
{
    TestClassType type;
    type.addIO(IOType::OUTPUT, "flow");
    type.addIO(IOType::INPUT, "level");
    SystemViewClassInstance pump(TarnelUtils::generateUUID(), &type);
    pump.setname("pump");
    pump.setisAgent(true);
    SystemViewClassInstance tank(TarnelUtils::generateUUID(), &type);
    tank.setname("tank");
    tank.setisAgent(true);
    SystemViewIO* flow = pump.getClassIO(IOType::OUTPUT, "flow");
    SystemViewIO* level = tank.getClassIO(IOType::INPUT, "level");
    QVERIFY(flow != nullptr && level != nullptr);

    std::unique_ptr<SystemViewLink> link(SystemViewLink::createLink(&tank, level, &pump, flow));
    QCOMPARE(link->type(), SystemViewLinkType::MAPPING);
    QCOMPARE(link->exportToJsonObject(),
             QJsonObject({{"to", "pump"}, {"toOutput", "flow"}, {"from", "tank"}, {"fromInput", "level"}}));

    tank.setisAgent(false);
    QCOMPARE(link->type(), SystemViewLinkType::LINK);
    const QJsonObject plain{{"source", pump.uuid()},
                            {"sourceIO", QJsonObject{{"type", "OUTPUT"}, {"name", "flow"}}},
                            {"destination", tank.uuid()},
                            {"destinationIO", QJsonObject{{"type", "INPUT"}, {"name", "level"}}}};
    QCOMPARE(link->exportToJsonObject(), plain);

    // Trigger ends are named by their type alone.
    SystemViewLink trigger(&pump, pump.triggerOut(), &tank, tank.triggerIn());
    QCOMPARE(trigger.type(), SystemViewLinkType::LINK);
    QCOMPARE(trigger.exportToJsonObject().value("sourceIO").toObject(), QJsonObject({{"type", "TRIGGER_OUT"}}));
}

void TestSystemViewLinks::subLinkCountsOnlyImplicitIOs()
{
    TestInstance inner;
    TestImplicitIOsGroup group;
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO implicitOut(IOType::OUTPUT, "implicit", IOValueType::INTEGER, true);
    {
        SystemViewSubLink subLink(&inner, &out, &group, &implicitOut);
        subLink.incrementLinksCountAtBothEnds();
        QCOMPARE(out.linksCount(), 0);
        QCOMPARE(implicitOut.linksCountAsDestination(), 1);
        subLink.clear();
        subLink.clear();
        QCOMPARE(implicitOut.linksCount(), 0);
    }
    QCOMPARE(implicitOut.linksCount(), 0); // the destructor does not release again

    SystemViewLink link(&inner, &out, &group, &implicitOut);
    QSignalSpy hasLinks(&out, &SystemViewBaseIO::hasLinksChanged);
    link.incrementLinksCountAtBothEnds();
    QCOMPARE(out.linksCountAsSource(), 1);
    QCOMPARE(hasLinks.count(), 1);
    link.clear();
    link.clear();
    QCOMPARE(out.linksCount(), 0);
    QCOMPARE(implicitOut.linksCount(), 0);
}

void TestSystemViewLinks::removingSharedLinkRetagsImplicitIO()
{
    // Two links leave the same inner output through one implicit output of the group.
    TestGroup root;
    auto* group = new TestImplicitIOsGroup;
    auto* inner = new TestInstance;
    auto* first = new TestInstance;
    auto* second = new TestInstance;
    root.addInstances({group, first, second});
    group->addInstance(inner);
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::DOUBLE, false);
    SystemViewIO in1(IOType::INPUT, "in1", IOValueType::INTEGER, false);
    SystemViewIO in2(IOType::INPUT, "in2", IOValueType::STRING, false);
    SystemViewIO implicitOut(IOType::OUTPUT, "implicit", IOValueType::INTEGER, true);
    implicitOut.addImplicitTag(&out);

    SystemViewLink link1(inner, &out, first, &in1);
    SystemViewLink link2(inner, &out, second, &in2);
    SystemViewSubLink shared(inner, &out, group, &implicitOut);
    link1.addSubLink(&shared);
    link2.addSubLink(&shared);
    link1.addSubLink(&shared);
    QCOMPARE(shared.linkchains(), QList<SystemViewLink*>({&link1, &link2}));
    QCOMPARE(link1.implicitIOs(), QSet<SystemViewIO*>({&implicitOut}));

    link1.clear();
    QCOMPARE(shared.linkchains(), QList<SystemViewLink*>({&link2}));
    QVERIFY(!link1.hasSubLinks());
    QCOMPARE(implicitOut.numberOfImplicitTags(), 2);
    QVERIFY(implicitOut.isMainImplicitTag(&out));
    QVERIFY(implicitOut.hasImplicitTag(&in2));
    QCOMPARE(implicitOut.valueType(), IOValueType::DOUBLE);

    // Value types follow the main IO along the chain.
    out.setvalueType(IOValueType::BOOL);
    QCOMPARE(implicitOut.valueType(), IOValueType::BOOL);

    shared.clear();
    QVERIFY(!link2.hasSubLinks());
    QVERIFY(!shared.isInLinkchain());
}

void TestSystemViewLinks::triggerLinkToDescendant()
{
    TestClassType type;
    SystemViewClassInstance group(TarnelUtils::generateUUID(), &type);
    auto* child = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    QVERIFY(group.addInstance(child));
    QSignalSpy linked(group.triggerIn(), &SystemViewTriggerIO::isLinkedToDescendantChanged);
    SystemViewLink link(&group, group.triggerIn(), child, child->triggerIn());
    QVERIFY(group.triggerIn()->isLinkedToDescendant());
    link.clear();
    QVERIFY(!group.triggerIn()->isLinkedToDescendant());
    QCOMPARE(linked.count(), 2);
}

void TestSystemViewLinks::twoWildcardsStayUnresolved()
{
    TestInstance a;
    TestInstance b;
    SystemViewWildcardIO out(IOType::OUTPUT, "a", IOValueType::WILDCARD);
    SystemViewWildcardIO in(IOType::INPUT, "b", IOValueType::WILDCARD);
    out.setresolvedValueType(IOValueType::INTEGER);
    QTest::ignoreMessage(QtWarningMsg, R"(IO "a" and IO "b" are wildcards, impossible to resolve their value type)");
    SystemViewLink link(&a, &out, &b, &in);
    QCOMPARE(in.resolvedValueType(), IOValueType::WILDCARD);
    link.clear();
    QCOMPARE(out.resolvedValueType(), IOValueType::INTEGER);
}

void TestSystemViewLinks::wildcardResolvedFromOtherEnd()
{
    TestInstance a;
    TestInstance b;
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::DOUBLE, false);
    SystemViewWildcardIO in(IOType::INPUT, "in", IOValueType::WILDCARD);
    SystemViewLink link(&a, &out, &b, &in);
    QCOMPARE(in.resolvedValueType(), IOValueType::DOUBLE);
    out.setvalueType(IOValueType::STRING);
    QCOMPARE(in.resolvedValueType(), IOValueType::STRING);
    link.clear();
    QCOMPARE(in.resolvedValueType(), IOValueType::WILDCARD);
}

void TestSystemViewLinks::highlight()
{
    LinkEnds ends;
    auto& [a, b, c, out, in1, in2] = ends;
    SystemViewLink link1(&a, &out, &b, &in1);
    SystemViewLink link2(&a, &out, &c, &in2);
    SystemViewSubLink shared(&a, &out, &b, &in1);
    link1.addSubLink(&shared);
    link2.addSubLink(&shared);

    // A sub-link at count 0 ignores an un-highlight.
    QSignalSpy sharedSpy(&shared, &SystemViewBaseLink::isHighlightedChanged);
    shared.setisHighlighted(false);
    QCOMPARE(sharedSpy.count(), 0);

    link1.setisHighlighted(true);
    link2.setisHighlighted(true);
    link1.setisHighlighted(false);
    QVERIFY(shared.isHighlighted());
    link2.setisHighlighted(false);
    QVERIFY(!shared.isHighlighted());
    QCOMPARE(sharedSpy.count(), 2);

    // A written value lights the link; each new value restarts the delay; it goes off on its own.
    QElapsedTimer clock;
    clock.start();
    out.write(1);
    QVERIFY(link1.isHighlighted() && link2.isHighlighted() && shared.isHighlighted());
    QTest::qWait(300);
    out.write(2);
    const qint64 restartedAt = clock.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(!link1.isHighlighted(), 5000);
    // Coarse timers may fire up to 5 % early.
    QVERIFY(clock.elapsed() >= restartedAt + SystemViewLink::HIGHLIGHT_DURATION_MS * 95 / 100);
    QVERIFY(!shared.isHighlighted());
}

void TestSystemViewLinks::endsTellTheirCurrentLinks()
{
    // An IO tells the links using it of its values and value types: a link moved to another IO hears of
    // that one only, and a link deleted by another one told before it is not told.
    LinkEnds ends;
    auto& [a, b, c, out, in1, in2] = ends;
    SystemViewIO other(IOType::OUTPUT, "other", IOValueType::INTEGER, false);
    QPointer<SystemViewLink> first = new SystemViewLink(&a, &out, &b, &in1);
    QPointer<SystemViewLink> second = new SystemViewLink(&a, &out, &c, &in2);
    SystemViewLink moved(&a, &out, &b, &in2);
    moved.setsourceIO(&other);
    out.write(1);
    QVERIFY(first->isHighlighted() && second->isHighlighted());
    QVERIFY(!moved.isHighlighted());
    other.write(1);
    QVERIFY(moved.isHighlighted());

    first->setisHighlighted(false);
    second->setisHighlighted(false);
    int lit = 0;
    for (const QPointer<SystemViewLink>& link : {first, second}) {
        QObject::connect(link, &SystemViewBaseLink::isHighlightedChanged, link, [&, link = link.data()]() {
            if (!link->isHighlighted())
                return;
            ++lit;
            delete ((link == first) ? second : first).data();
        });
    }
    out.write(2);
    QCOMPARE(lit, 1);
    QCOMPARE(int(first.isNull()) + int(second.isNull()), 1);
    delete first.data();
    delete second.data();

    // The value types: a wildcard end follows the source the link has now.
    SystemViewWildcardIO wildcard(IOType::INPUT, "w", IOValueType::WILDCARD);
    SystemViewLink typed(&a, &out, &b, &wildcard);
    QCOMPARE(wildcard.resolvedValueType(), IOValueType::INTEGER);
    typed.setsourceIO(&other);
    other.setvalueType(IOValueType::STRING);
    QCOMPARE(wildcard.resolvedValueType(), IOValueType::STRING);
    out.setvalueType(IOValueType::BOOL);
    QCOMPARE(wildcard.resolvedValueType(), IOValueType::STRING);
    typed.clear();
    other.setvalueType(IOValueType::DOUBLE);
    QCOMPARE(wildcard.resolvedValueType(), IOValueType::WILDCARD);
}

void TestSystemViewLinks::endGeometry()
{
    TestInstance a;
    TestInstance b;
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewLink link(&a, &out, &b, &in);
    QSignalSpy point(&link, &SystemViewBaseLink::destinationPointChanged);
    QSignalSpy raw(&link, &SystemViewBaseLink::rawDestinationPointChanged);
    QSignalSpy clipped(&link, &SystemViewBaseLink::destinationPointIsClippedChanged);

    // A link never drawn: null points, nothing explicit or clipped. A null delta keeps it so; a reset
    // tells of it all the same.
    QCOMPARE(link.sourcePoint(), QPointF());
    QCOMPARE(link.rawDestinationPoint(), QPointF());
    QVERIFY(!link.sourcePointIsExplicit() && !link.destinationPointIsExplicit());
    QVERIFY(!link.sourcePointIsClipped() && !link.destinationPointIsClipped());
    link.setrawDestinationDelta(QPointF());
    QVERIFY(!link.rawDestinationDeltaIsExplicit());
    link.resetdestinationPointData();
    QCOMPARE(point.count(), 1);
    QCOMPARE(raw.count(), 1);
    QCOMPARE(clipped.count(), 1);
    link.setdestinationPointIsClipped(false);
    QCOMPARE(clipped.count(), 1);
    point.clear();
    raw.clear();
    clipped.clear();

    link.setdestinationPointData(false, QPointF(1, 2), QPointF(3, 4));
    QVERIFY(link.destinationPointIsClipped());
    QCOMPARE(point.count(), 1);
    QCOMPARE(raw.count(), 1);
    QCOMPARE(clipped.count(), 1);
    link.setdestinationPointData(true, QPointF(1, 2), QPointF(3, 4));
    QVERIFY(link.destinationPointIsExplicit());
    QCOMPARE(point.count(), 2);
    QCOMPARE(raw.count(), 1);
    QCOMPARE(clipped.count(), 1);

    QVERIFY(!link.rawSourceDeltaIsExplicit());
    link.setrawSourceDelta(QPointF(0, 0.5));
    QVERIFY(link.rawSourceDeltaIsExplicit());
    QCOMPARE(link.rawSourceDelta(), QPointF(0, 0.5));

    // A reset forgets one end only.
    link.setsourcePointsData(true, QPointF(5, 6), QPointF(5, 6));
    link.setrawDestinationDelta(QPointF(2, 0));
    link.resetdestinationPointData();
    QCOMPARE(link.destinationPoint(), QPointF());
    QCOMPARE(link.rawDestinationPoint(), QPointF());
    QVERIFY(!link.destinationPointIsExplicit() && !link.destinationPointIsClipped());
    QVERIFY(!link.rawDestinationDeltaIsExplicit());
    QCOMPARE(link.sourcePoint(), QPointF(5, 6));
    QVERIFY(link.sourcePointIsExplicit());
    QCOMPARE(link.rawSourceDelta(), QPointF(0, 0.5));
    link.resetsourcePointData();
    QVERIFY(!link.sourcePointIsExplicit() && !link.rawSourceDeltaIsExplicit());

    // A destroyed end leaves its field null.
    QSignalSpy ioGone(&link, &SystemViewBaseLink::sourceIOChanged);
    auto* other = new SystemViewIO(IOType::OUTPUT, "other", IOValueType::INTEGER, false);
    link.setsourceIO(other);
    delete other;
    QCOMPARE(link.sourceIO(), nullptr);
    QCOMPARE(ioGone.count(), 2);
}

void TestSystemViewLinks::groupHoldsLinks()
{
    SystemViewRootInstance root;
    auto* a = new TestInstance;
    auto* b = new TestInstance;
    auto* group = new TestGroup;
    auto* inner = new TestInstance;
    root.addInstances({a, b, group});
    group->addInstance(inner);
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewIO innerIn(IOType::INPUT, "inner", IOValueType::INTEGER, false);

    auto* back = new SystemViewLink(a, &out, b, &in);
    QVERIFY(root.addLink(back));
    back->incrementLinksCountAtBothEnds();
    auto* front = new SystemViewLink(group, &in, inner, &innerIn);
    front->setonFront(true);
    QVERIFY(group->addLink(front));
    QCOMPARE(back->parent(), &root);
    QCOMPARE(root.backLinksAsReference().count(), 1);
    QCOMPARE(group->frontLinksAsReference().count(), 1);

    // The same two ends, in the other direction, are refused and the newcomer deleted.
    QPointer<SystemViewLink> duplicate = new SystemViewLink(b, &in, a, &out);
    QTest::ignoreMessage(QtWarningMsg, "SystemViewBaseGroupInstance::addLink: link already exists");
    QVERIFY(!root.addLink(duplicate));
    QVERIFY(duplicate.isNull());

    QCOMPARE(root.getLink(b, &in, a, &out), back);
    QVERIFY(root.hasLink(a, &out, b, &in));
    QVERIFY(!root.hasLink(a, &out, inner, &innerIn)); // inner is no child of the root
    QVERIFY(!root.hasLink(a, &out, a, &in));
    QCOMPARE(root.getLinksForIO(&in), QList<SystemViewBaseLink*>({back}));
    QCOMPARE(group->getLinksForInstance(inner), QList<SystemViewBaseLink*>({front}));
    QCOMPARE(root.getInnerLinks(false), QList<SystemViewBaseLink*>({back}));
    QCOMPARE(root.getInnerLinks(true), QList<SystemViewBaseLink*>({back, front}));

    QVERIFY(root.removeLink(back));
    QVERIFY(!root.removeLink(front));
    QCOMPARE(out.linksCount(), 0);
    QVERIFY(root.backLinksAsReference().isEmpty());

    // clear() releases the links before the instances go.
    auto* again = new SystemViewLink(a, &out, b, &in);
    root.addLink(again);
    again->incrementLinksCountAtBothEnds();
    root.clear();
    root.clear();
    QCOMPARE(out.linksCount(), 0);
    QCOMPARE(in.linksCount(), 0);
    QVERIFY(root.linksAsReference().isEmpty());
    QVERIFY(!root.hasInstances());
}

void TestSystemViewLinks::linkListsMadeOnFirstUse_data()
{
    QTest::addColumn<bool>("readFirst");
    QTest::newRow("models read before the first link") << true;
    QTest::newRow("models first read once linked") << false;
}

void TestSystemViewLinks::linkListsMadeOnFirstUse()
{
    // A group's link lists are made when first used: a model read before any link is the one that then
    // announces the rows, and every later read gives that same model.
    QFETCH(bool, readFirst);
    SystemViewRootInstance root;
    auto* group = new TestGroup;
    auto* inner = new TestInstance;
    root.addInstance(group);
    group->addInstance(inner);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO innerIn(IOType::INPUT, "innerIn", IOValueType::INTEGER, false);
    SystemViewIO innerOut(IOType::OUTPUT, "innerOut", IOValueType::INTEGER, false);
    QVERIFY(group->linksList().isEmpty() && group->backLinksList().isEmpty() && group->frontLinksList().isEmpty());

    AbstractZqCustomItemListModel* const models[] = {readFirst ? group->links() : nullptr,
                                                     readFirst ? group->backLinks() : nullptr,
                                                     readFirst ? group->frontLinks() : nullptr};
    std::vector<std::unique_ptr<QSignalSpy>> inserted;
    for (AbstractZqCustomItemListModel* model : models) {
        if (model != nullptr) {
            QCOMPARE(model->rowCount(), 0);
            inserted.push_back(std::make_unique<QSignalSpy>(model, &QAbstractItemModel::rowsInserted));
        }
    }

    auto* front = new SystemViewLink(group, &in, inner, &innerIn);
    front->setonFront(true);
    QVERIFY(group->addLink(front));
    auto* back = new SystemViewLink(inner, &innerOut, group, &out);
    QVERIFY(group->addLink(back));

    if (readFirst) {
        QCOMPARE(group->links(), models[0]);
        QCOMPARE(group->backLinks(), models[1]);
        QCOMPARE(group->frontLinks(), models[2]);
        QCOMPARE(inserted.at(0)->count(), 2);
        QCOMPARE(inserted.at(1)->count(), 1);
        QCOMPARE(inserted.at(2)->count(), 1);
    }
    QCOMPARE(group->links(), group->links());
    QCOMPARE(group->links()->rowCount(), 2);
    QCOMPARE(group->backLinks()->rowCount(), 1);
    QCOMPARE(group->frontLinks()->rowCount(), 1);
    QCOMPARE(group->linksAsReference().toList(), QList<SystemViewBaseLink*>({front, back}));
    QCOMPARE(group->backLinksList(), QList<SystemViewBaseLink*>({back}));
    QCOMPARE(group->frontLinksList(), QList<SystemViewBaseLink*>({front}));
    QCOMPARE(group->findLinkBetween(inner, &innerIn, group, &in), front);

    QSignalSpy frontRemoved(group->frontLinks(), &QAbstractItemModel::rowsRemoved);
    QVERIFY(group->removeLink(front));
    QCOMPARE(frontRemoved.count(), 1);
    QVERIFY(group->frontLinksList().isEmpty());
    QCOMPARE(group->linksList(), QList<SystemViewBaseLink*>({back}));

    // A link deleted by someone else leaves the lists it was in.
    delete back;
    QCOMPARE(group->links()->rowCount(), 0);
    QCOMPARE(group->backLinks()->rowCount(), 0);
}

void TestSystemViewLinks::removedInstanceTakesItsLinks()
{
    TestClassType type;
    type.addIO(IOType::OUTPUT, "flow");
    type.addIO(IOType::INPUT, "level");
    TestGroup root;
    auto* pump = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    auto* tank = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    auto* other = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    root.addInstances({pump, tank, other});
    SystemViewIO* level = tank->getClassIO(IOType::INPUT, "level");
    SystemViewIO* otherLevel = other->getClassIO(IOType::INPUT, "level");
    auto* toTank = new SystemViewLink(pump, pump->getClassIO(IOType::OUTPUT, "flow"), tank, level);
    auto* toOther = new SystemViewLink(pump, pump->getClassIO(IOType::OUTPUT, "flow"), other, otherLevel);
    for (SystemViewLink* link : {toTank, toOther}) {
        root.addLink(link);
        link->incrementLinksCountAtBothEnds();
    }
    QPointer<SystemViewLink> gone = toTank;
    QVERIFY(root.removeInstance(tank, false));
    QCOMPARE(root.getLinksForInstance(pump), QList<SystemViewBaseLink*>({toOther}));
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(level->linksCount(), 0);
    QVERIFY(root.backLinksAsReference().count() == 1);
    delete tank;

    // A class instance deleted with its group releases the links on its IOs first.
    root.removeInstance(other, true);
    QTRY_COMPARE(pump->getClassIO(IOType::OUTPUT, "flow")->linksCount(), 0);
}

void TestSystemViewLinks::destroyedEndIsForgotten_data()
{
    QTest::addColumn<int>("end");
    QTest::newRow("source") << 0;
    QTest::newRow("source IO") << 1;
    QTest::newRow("destination") << 2;
    QTest::newRow("destination IO") << 3;
}

void TestSystemViewLinks::destroyedEndIsForgotten()
{
    // All four ends are watched through one slot: the destroyed one, and only it, is forgotten.
    QFETCH(int, end);
    auto* a = new TestInstance;
    auto* b = new TestInstance;
    auto* out = new SystemViewIO(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    auto* in = new SystemViewIO(IOType::INPUT, "in", IOValueType::INTEGER, false);
    QList<QObject*> ends{a, out, b, in};
    SystemViewLink link(a, out, b, in);
    QSignalSpy spies[4] = {{&link, &SystemViewBaseLink::sourceChanged},
                           {&link, &SystemViewBaseLink::sourceIOChanged},
                           {&link, &SystemViewBaseLink::destinationChanged},
                           {&link, &SystemViewBaseLink::destinationIOChanged}};
    delete ends.takeAt(end);
    const QList<QObject*> fields{link.source(), link.sourceIO(), link.destination(), link.destinationIO()};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(fields.at(i) == nullptr, i == end);
        QCOMPARE(spies[i].count(), (i == end) ? 1 : 0);
    }
    // The link still answers for the ends it has, and releases nothing it did not count.
    link.clear();
    qDeleteAll(ends);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(spies[i].count(), 1);
}

void TestSystemViewLinks::groupIndexFollowsItsLinks_data()
{
    QTest::addColumn<bool>("staleFirst");
    QTest::newRow("moved link removed first") << true;
    QTest::newRow("newcomer removed first") << false;
}

void TestSystemViewLinks::groupIndexFollowsItsLinks()
{
    QFETCH(bool, staleFirst);
    SystemViewRootInstance root;
    auto* a = new TestInstance;
    auto* b = new TestInstance;
    auto* c = new TestInstance;
    root.addInstances({a, b, c});
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);

    // A link deleted behind the group's back leaves its index: the ends are free again.
    auto* deleted = new SystemViewLink(a, &out, b, &in);
    QVERIFY(root.addLink(deleted));
    delete deleted;
    QCOMPARE(root.getLink(a, &out, b, &in), nullptr);
    QCOMPARE(root.findLinkBetween(b, &in, a, &out), nullptr);
    QVERIFY(root.linksAsReference().isEmpty());

    // A link whose end moved stays indexed under its old ends: a newcomer between those
    // ends shares the key, and each is found by its own ends whichever leaves first.
    auto* moved = new SystemViewLink(a, &out, b, &in);
    QVERIFY(root.addLink(moved));
    moved->setdestination(c);
    auto* newcomer = new SystemViewLink(a, &out, b, &in);
    QVERIFY(root.addLink(newcomer));
    QCOMPARE(root.getLink(a, &out, b, &in), newcomer);
    QCOMPARE(root.getLink(a, &out, c, &in), nullptr); // not indexed under its new ends
    QVERIFY(root.removeLink(staleFirst ? static_cast<SystemViewBaseLink*>(moved) : newcomer));
    QCOMPARE(root.getLink(a, &out, b, &in), staleFirst ? newcomer : nullptr);
    moved = staleFirst ? nullptr : moved;
    newcomer = staleFirst ? newcomer : nullptr;
    if (moved != nullptr)
        QVERIFY(root.removeLink(moved));
    if (newcomer != nullptr)
        QVERIFY(root.removeLink(newcomer));
    QCOMPARE(root.getLink(a, &out, b, &in), nullptr);
    QVERIFY(root.linksAsReference().isEmpty());

    // The ends can be joined again.
    auto* again = new SystemViewLink(b, &in, a, &out);
    QVERIFY(root.addLink(again));
    QCOMPARE(root.getLink(a, &out, b, &in), again);
}

void TestSystemViewLinks::scriptsNeverDeleteHeldLinks()
{
    // Links state no ownership to the engine: held by a group, a link and a sub-link handed to
    // a script survive its garbage collection and its destruction.
    SystemViewRootInstance root;
    auto* a = new TestInstance;
    auto* b = new TestInstance;
    root.addInstances({a, b});
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewIO in2(IOType::INPUT, "in2", IOValueType::INTEGER, false);
    QPointer<SystemViewLink> link = new SystemViewLink(a, &out, b, &in);
    QPointer<SystemViewSubLink> subLink = new SystemViewSubLink(a, &out, b, &in2);
    QVERIFY(root.addLink(link));
    QVERIFY(root.addLink(subLink));
    {
        QJSEngine engine;
        engine.globalObject().setProperty("link", engine.newQObject(link));
        engine.globalObject().setProperty("subLink", engine.newQObject(subLink));
        QVERIFY(engine.evaluate("link.isSelected === false && subLink.isSelected === false").toBool());
        engine.globalObject().deleteProperty("link");
        engine.globalObject().deleteProperty("subLink");
        engine.collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!link.isNull() && !subLink.isNull());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!link.isNull() && !subLink.isNull());
    QCOMPARE(root.linksAsReference().count(), 2);
}

void TestSystemViewLinks::sharedEndTellsEachLink()
{
    // Links using one end are chained through that end: each is told once when it goes, even when
    // a link told first deletes another one of the chain; links deleted earlier or moved away are not.
    auto* a = new TestInstance;
    TestInstance b;
    TestInstance c;
    auto* out = new SystemViewIO(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO other(IOType::OUTPUT, "other", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewIO in2(IOType::INPUT, "in2", IOValueType::INTEGER, false);
    QList<QPointer<SystemViewBaseLink>> links{new SystemViewLink(a, out, &b, &in),
                                              new SystemViewSubLink(a, out, &c, &in2),
                                              new SystemViewLink(a, out, &c, &in),
                                              new SystemViewLink(a, out, &b, &in2)};
    delete links.at(0).data(); // gone before its ends
    auto* moved = new SystemViewLink(a, out, &c, &in2);
    moved->setsourceIO(&other);
    QCOMPARE(moved->sourceIO(), &other);

    int told = 0;
    for (const QPointer<SystemViewBaseLink>& link : std::as_const(links)) {
        if (link.isNull())
            continue;
        QObject::connect(link, &SystemViewBaseLink::sourceIOChanged, link, [&told, &links, link = link.data()]() {
            QCOMPARE(link->sourceIO(), nullptr);
            ++told;
            // Each link told deletes the last other one still alive, told or not.
            for (qsizetype i = links.size() - 1; i > 0; --i) {
                if (!links.at(i).isNull() && (links.at(i).data() != link)) {
                    delete links.at(i).data();
                    break;
                }
            }
        });
    }
    QSignalSpy movedSpy(moved, &SystemViewBaseLink::sourceIOChanged);
    QSignalSpy instanceSpy(moved, &SystemViewBaseLink::sourceChanged);
    delete out;
    // Three links were left on the IO: the first one told deletes a second, which is then not told;
    // the third is told and deletes the first.
    QCOMPARE(told, 2);
    QCOMPARE(std::count_if(links.cbegin(), links.cend(), [](const auto& link) { return !link.isNull(); }), 1);
    QCOMPARE(movedSpy.count(), 0);
    QCOMPARE(moved->sourceIO(), &other);
    // The instance end is still watched by the links left, and by the moved one.
    delete a;
    QCOMPARE(instanceSpy.count(), 1);
    QCOMPARE(moved->source(), nullptr);
    for (const QPointer<SystemViewBaseLink>& link : std::as_const(links)) {
        if (!link.isNull()) {
            QCOMPARE(link->source(), nullptr);
            QCOMPARE(link->destination() != nullptr, true);
        }
    }
    qDeleteAll(links);
    delete moved;
}

void TestSystemViewLinks::typeFollowsAgentFlags()
{
    // A link's type follows the agent flags of its two instances, already when the flag's signal
    // reaches any receiver, and no more once the link is cleared.
    TestClassType type;
    type.addIO(IOType::OUTPUT, "flow");
    type.addIO(IOType::INPUT, "level");
    SystemViewClassInstance pump(TarnelUtils::generateUUID(), &type);
    SystemViewClassInstance tank(TarnelUtils::generateUUID(), &type);
    pump.setisAgent(true);
    QList<SystemViewLinkType::Value> seen;
    std::unique_ptr<SystemViewLink> link;
    // Connected before the link exists.
    QObject::connect(&tank, &SystemViewBaseInstance::isAgentChanged, &tank, [&seen, &link]() { seen << link->type(); });
    link.reset(SystemViewLink::createLink(&pump, pump.getClassIO(IOType::OUTPUT, "flow"), &tank,
                                          tank.getClassIO(IOType::INPUT, "level")));
    SystemViewLink second(&pump, pump.getClassIO(IOType::OUTPUT, "flow"), &tank,
                          tank.getClassIO(IOType::INPUT, "level"));
    QCOMPARE(link->type(), SystemViewLinkType::LINK);
    tank.setisAgent(true);
    pump.setisAgent(false);
    pump.setisAgent(true);
    QCOMPARE(seen, QList<SystemViewLinkType::Value>{SystemViewLinkType::MAPPING});
    QCOMPARE(link->type(), SystemViewLinkType::MAPPING);
    QCOMPARE(second.type(), SystemViewLinkType::MAPPING);
    link->clear();
    tank.setisAgent(false);
    QCOMPARE(seen.last(), SystemViewLinkType::MAPPING);
    QCOMPARE(link->type(), SystemViewLinkType::MAPPING);
    QCOMPARE(second.type(), SystemViewLinkType::LINK);
}

void TestSystemViewLinks::heldLinksLeaveEveryList_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("removed by the group") << "removeLink";
    QTest::newRow("deleted behind the group's back") << "delete";
    QTest::newRow("end taken out of the group") << "removeInstance";
    QTest::newRow("end deleted by the group") << "removeInstance and delete";
}

void TestSystemViewLinks::heldLinksLeaveEveryList()
{
    // The group's lists of links make no connection per link: whichever way a held link goes, the
    // group takes it out of the list of links, its front or back list and its index, telling views.
    QFETCH(QString, how);
    const bool groupDeleted = (how == "removeInstance and delete");
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    SystemViewIO childIn(IOType::INPUT, "childIn", IOValueType::INTEGER, false);
    SystemViewRootInstance root;
    auto* group = new TestGroup;
    auto* child = new TestInstance;
    auto* b = new TestInstance;
    auto* c = new TestInstance;
    root.addInstances({group, b, c});
    group->addInstance(child);

    QPointer<SystemViewLink> back = new SystemViewLink(group, &out, b, &in);
    QPointer<SystemViewLink> front = new SystemViewLink(group, &out, c, &in);
    front->setonFront(true);
    auto* survivor = new SystemViewLink(c, &out, b, &in);
    QPointer<SystemViewLink> inner = new SystemViewLink(group, &in, child, &childIn);
    for (SystemViewLink* link : {back.data(), front.data(), survivor}) {
        QVERIFY(root.addLink(link));
        link->incrementLinksCountAtBothEnds();
    }
    QVERIFY(group->addLink(inner));
    for (SystemViewLink* link : {back.data(), front.data(), survivor, inner.data()})
        QCOMPARE(destroyedReceivers(link), 0);

    QSignalSpy linksRemoved(root.links(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy backRemoved(root.backLinks(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy frontRemoved(root.frontLinks(), &QAbstractItemModel::rowsRemoved);
    if (how == "removeLink") {
        QVERIFY(root.removeLink(back));
        QVERIFY(root.removeLink(front));
    } else if (how == "delete") {
        delete back;
        delete front;
    } else {
        QVERIFY(root.removeInstance(group, groupDeleted));
    }
    // At once, also where the links themselves are deleted later.
    QCOMPARE(linksRemoved.count(), 2);
    QCOMPARE(backRemoved.count(), 1);
    QCOMPARE(frontRemoved.count(), 1);
    QCOMPARE(root.linksAsReference().toList(), QList<SystemViewBaseLink*>({survivor}));
    QCOMPARE(root.backLinksAsReference().toList(), QList<SystemViewBaseLink*>({survivor}));
    QVERIFY(root.frontLinksAsReference().isEmpty());
    QCOMPARE(root.findLinkBetween(group, &out, b, &in), nullptr);
    QCOMPARE(root.findLinkBetween(group, &out, c, &in), nullptr);
    QCOMPARE(root.getLink(c, &out, b, &in), survivor);
    QTRY_VERIFY(back.isNull() && front.isNull());
    QCOMPARE(out.linksCountAsSource(), 1);
    QCOMPARE(in.linksCountAsDestination(), 1);
    // The link the group holds goes with the group, and only then.
    QCOMPARE(inner.isNull(), groupDeleted);
    if (how == "removeInstance") {
        QCOMPARE(group->linksAsReference().toList(), QList<SystemViewBaseLink*>({inner.data()}));
        delete group;
        QVERIFY(inner.isNull());
    }

    // The ends can be joined again, and the lists follow.
    QCOMPARE(linksRemoved.count(), 2);
    auto* again = new SystemViewLink(c, &out, b, &childIn);
    QVERIFY(root.addLink(again));
    QCOMPARE(root.backLinksAsReference().count(), 2);
    delete survivor;
    QCOMPARE(root.linksAsReference().toList(), QList<SystemViewBaseLink*>({again}));
    QCOMPARE(root.backLinksAsReference().toList(), QList<SystemViewBaseLink*>({again}));
}

void TestSystemViewLinks::linksRemovedTogether()
{
    // A group takes several held links out of its lists at once, each run of rows in one removal,
    // then releases and deletes them in their order; what it does not hold is left alone, and a link
    // deleted meanwhile by another one's deletion is not deleted again.
    SystemViewRootInstance root;
    auto* group = new TestGroup;
    auto* inner = new TestInstance;
    QList<SystemViewBaseInstance*> ends;
    for (int i = 0; i < 7; ++i)
        ends.append(new TestInstance);
    root.addInstances(ends);
    root.addInstance(group);
    group->addInstance(inner);
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    QList<QPointer<SystemViewLink>> links;
    for (int i = 0; i < 6; ++i) {
        auto* link = new SystemViewLink(ends.at(i), &out, ends.at(i + 1), &in);
        link->setonFront(i % 2 == 1);
        QVERIFY(root.addLink(link));
        link->incrementLinksCountAtBothEnds();
        links.append(link);
    }
    QPointer<SystemViewLink> elsewhere = new SystemViewLink(group, &in, inner, &in);
    QVERIFY(group->addLink(elsewhere));
    // Deleting the second link deletes the third.
    connect(links.at(1).data(), &QObject::destroyed, links.at(2).data(), [&links] { delete links.at(2).data(); });

    QSignalSpy linksRemoved(root.links(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy frontRemoved(root.frontLinks(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy backRemoved(root.backLinks(), &QAbstractItemModel::rowsRemoved);
    QList<SystemViewBaseLink*> doomed{links.at(4), links.at(1), links.at(2), elsewhere, nullptr, links.at(4)};
    QList<QPointer<QObject>> childrenBefore;
    for (QObject* child : root.children())
        childrenBefore.append(child);
    root.removeLinks(doomed);
    // The group's other children keep their order.
    QObjectList childrenLeft;
    for (const QPointer<QObject>& child : std::as_const(childrenBefore)) {
        if (!child.isNull())
            childrenLeft.append(child.data());
    }
    QCOMPARE(root.children(), childrenLeft);

    QCOMPARE(linksRemoved.count(), 2); // rows 4, then 1 and 2
    QCOMPARE(linksRemoved.at(0).at(1).toInt(), 4);
    QCOMPARE(linksRemoved.at(1).at(1).toInt(), 1);
    QCOMPARE(linksRemoved.at(1).at(2).toInt(), 2);
    QCOMPARE(frontRemoved.count(), 1); // front rows: 1, 3, 5
    QCOMPARE(backRemoved.count(), 1); // back rows: 0, then 2 and 4 side by side
    for (int i : {1, 2, 4})
        QVERIFY(links.at(i).isNull());
    QCOMPARE(root.linksAsReference().toList(),
             QList<SystemViewBaseLink*>({links.at(0), links.at(3), links.at(5)}));
    QCOMPARE(root.frontLinksAsReference().toList(), QList<SystemViewBaseLink*>({links.at(3), links.at(5)}));
    QCOMPARE(root.backLinksAsReference().toList(), QList<SystemViewBaseLink*>({links.at(0)}));
    QCOMPARE(root.findLinkBetween(ends.at(1), &out, ends.at(2), &in), nullptr);
    QCOMPARE(root.getLink(ends.at(3), &out, ends.at(4), &in), links.at(3));
    QCOMPARE(out.linksCountAsSource(), 3);
    QCOMPARE(in.linksCountAsDestination(), 3);
    QVERIFY(!elsewhere.isNull());
    QCOMPARE(group->linksAsReference().toList(), QList<SystemViewBaseLink*>({elsewhere.data()}));

    // The links left can still go one by one or together.
    QVERIFY(root.removeLink(links.at(3)));
    root.removeLinks({links.at(0), links.at(5)});
    QVERIFY(root.linksAsReference().isEmpty());
    QCOMPARE(out.linksCountAsSource(), 0);
}

void TestSystemViewLinks::implicitIOsListedWithoutWatch()
{
    // The group's implicit IO lists make no connection per IO: an IO leaves its list when the group
    // removes it (and is deleted later), and the IOs still listed go with the group after the lists.
    SystemViewIO out(IOType::OUTPUT, "out", IOValueType::INTEGER, false);
    SystemViewIO in(IOType::INPUT, "in", IOValueType::INTEGER, false);
    TestImplicitIOsGroup group;
    SystemViewIO* implicitIn = group.addImplicitIO(&in, &out);
    QPointer<SystemViewIO> implicitOut = group.addImplicitIO(&out, &in);
    QCOMPARE(destroyedReceivers(implicitIn), 0);
    QCOMPARE(destroyedReceivers(implicitOut), 0);
    QCOMPARE(group.implicitInputsList(), QList<SystemViewIO*>({implicitIn}));
    QCOMPARE(group.implicitOutputsList(), QList<SystemViewIO*>({implicitOut.data()}));
    QSignalSpy outputsRemoved(group.implicitOutputs(), &QAbstractItemModel::rowsRemoved);
    group.removeImplicitIO(implicitOut);
    QCOMPARE(outputsRemoved.count(), 1);
    QVERIFY(group.implicitOutputsList().isEmpty());
    QVERIFY(!implicitOut.isNull());
    QTRY_VERIFY(implicitOut.isNull());
    QCOMPARE(group.implicitInputsList(), QList<SystemViewIO*>({implicitIn}));

    // An implicit IO that loses its last link segment leaves its list the same way.
    auto* inner = new TestInstance;
    group.addInstance(inner);
    QPointer<SystemViewIO> crossing = group.addImplicitIO(&out, &in);
    auto* segment = new SystemViewSubLink(inner, &out, &group, crossing);
    QVERIFY(group.addLink(segment));
    segment->incrementLinksCountAtBothEnds();
    QVERIFY(group.removeLink(segment));
    QVERIFY(group.implicitOutputsList().isEmpty());
    QTRY_VERIFY(crossing.isNull());
}

void TestSystemViewLinks::implicitIOFoundByItsTagsAsTheyChange_data()
{
    // A short border is searched IO by IO, a long one through an index of the tags, made at its first search.
    QTest::addColumn<int>("others");
    QTest::newRow("short border") << 0;
    QTest::newRow("long border") << 20;
}


void TestSystemViewLinks::implicitIOFoundByItsTagsAsTheyChange()
{
    // A chain finds the implicit IO it shares by either of its two IOs, among the listed ones of its
    // direction, the first listed when several are tagged; the tags change as chains join and leave.
    QFETCH(int, others);
    TestImplicitIOsGroup group;
    // Implicit IOs of other chains, listed first, in both directions.
    std::vector<std::unique_ptr<SystemViewIO>> otherEnds;
    for (int index = 0; index < others; ++index) {
        for (IOType::Value type : {IOType::INPUT, IOType::OUTPUT}) {
            otherEnds.push_back(std::make_unique<SystemViewIO>(type, "x", IOValueType::INTEGER, false));
            otherEnds.push_back(std::make_unique<SystemViewIO>(type, "y", IOValueType::INTEGER, false));
            group.addImplicitIO(otherEnds.at(otherEnds.size() - 2).get(), otherEnds.back().get());
        }
    }
    SystemViewIO in1(IOType::INPUT, "in1", IOValueType::INTEGER, false);
    SystemViewIO in2(IOType::INPUT, "in2", IOValueType::INTEGER, false);
    SystemViewIO in3(IOType::INPUT, "in3", IOValueType::INTEGER, false);
    SystemViewIO out1(IOType::OUTPUT, "out1", IOValueType::INTEGER, false);
    SystemViewIO out2(IOType::OUTPUT, "out2", IOValueType::INTEGER, false);
    SystemViewIO other(IOType::OUTPUT, "other", IOValueType::INTEGER, false);
    QCOMPARE(group.getImplicitIO(&in1, &out1), nullptr);

    SystemViewIO* first = group.addImplicitIO(&in1, &out1);
    QCOMPARE(group.getImplicitIO(&in1, &other), first);
    QCOMPARE(group.getImplicitIO(&in2, &out1), first);
    QCOMPARE(group.getImplicitIO(&in2, &other), nullptr);
    // The other direction is another list: an output chain does not take an input's IO.
    QCOMPARE(group.getImplicitIO(&out1, &in1), nullptr);
    SystemViewIO* output = group.addImplicitIO(&out1, &in1);
    QCOMPARE(group.getImplicitIO(&out1, &in2), output);
    QCOMPARE(group.getImplicitIO(&in1, &out1), first);

    // Two listed IOs tagged with the chain's IOs: the first listed, whichever tag matched.
    SystemViewIO* second = group.addImplicitIO(&in2, &out2);
    QCOMPARE(group.getImplicitIO(&in2, &out1), first);
    QCOMPARE(group.getImplicitIO(&in3, &out2), second);

    // Retagged as a shared IO keeps only the common end.
    first->clearImplicitTags();
    first->addImplicitTag(&in3);
    QCOMPARE(group.getImplicitIO(&in1, &out1), nullptr);
    QCOMPARE(group.getImplicitIO(&in2, &out1), second);
    QCOMPARE(group.getImplicitIO(&in3, &other), first);
    // A further tag of an IO listed first wins over a later IO's main tag.
    first->addImplicitTag(&in2);
    QCOMPARE(group.getImplicitIO(&in2, &other), first);
    first->removeImplicitTag(&in3);
    QCOMPARE(first->numberOfImplicitTags(), 1);
    QCOMPARE(group.getImplicitIO(&in3, &other), nullptr);
    QCOMPARE(group.getImplicitIO(&in2, &other), first);
    first->removeImplicitTag(&in2);
    QCOMPARE(group.getImplicitIO(&in2, &other), second);
    // A tag it does not hold changes nothing.
    second->removeImplicitTag(&in1);
    QCOMPARE(group.getImplicitIO(&in2, &other), second);
    // The IO that took a tag first leaves it: another one under that tag is found.
    first->addImplicitTag(&in2);
    second->removeImplicitTag(&in2);
    QCOMPARE(group.getImplicitIO(&in2, &other), first);
    QCOMPARE(group.getImplicitIO(&in3, &out2), second);
    first->removeImplicitTag(&in2);
    QCOMPARE(group.getImplicitIO(&in2, &other), nullptr);

    // An IO taken off the border is found no more, whatever its tags.
    group.removeImplicitIO(second);
    QCOMPARE(group.getImplicitIO(&in2, &out2), nullptr);
    QCOMPARE(group.getImplicitIO(&out1, &in1), output);
    second->addImplicitTag(&in3);
    QCOMPARE(group.getImplicitIO(&in3, &other), nullptr);
}

QTEST_MAIN(TestSystemViewLinks)
#include "tst_systemviewlinks.moc"
