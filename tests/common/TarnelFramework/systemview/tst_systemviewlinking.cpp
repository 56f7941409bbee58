// Links of a system view: their place in the tree (owner groups, chains of
// sub-links through implicit IOs), the rules that allow them, mappings, splits
// and splitters, and what connected links carry: values, and requests to
// running agents.
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

#include "systemviewtestinstances.h"

namespace {

/// Refuses links on one IO of its instance, as a class plug-in may.
class RefusingController : public SystemViewClassInstanceController
{
    Q_OBJECT

public:
    // refusedName is taken by value and moved into the member, so the controller keeps its own
    // copy for as long as it lives and the caller's string may go at once.
    RefusingController(SystemDocument* document, SystemViewClassInstance* instance, QString refusedName)
        : SystemViewClassInstanceController(document, instance)
        , _refusedName(std::move(refusedName))
    {
    }
    bool definesMinimumHeight() const override { return false; }
    // The test is on the name alone, not on direction: an input and an output sharing the refused
    // name would both be turned down. With "out" refused, "flow" on the same instance still
    // accepts links, and canCreateLinkRules has a row for each of the two.
    bool acceptsLinksOn(SystemViewBaseIO* io) const override { return io->name() != _refusedName; }

private:
    QString _refusedName;
};

/// A classic tool: one input and one output of its own.
class PlainToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewToolInstanceController::SystemViewToolInstanceController;
};

/// Class instances of one small type, tools and splitters, and a peer for running agents.
struct Fixture
{
    // The IOs are added in the constructor body, before a test can make an instance of the type.
    // Two inputs and two outputs are the least that lets a test join the same pair of instances
    // twice through different IOs, for example "out" to "in" and then "flow" to "level".
    Fixture()
    {
        type.addIO(IOType::INPUT, QStringLiteral("in"));
        type.addIO(IOType::INPUT, QStringLiteral("level"));
        type.addIO(IOType::OUTPUT, QStringLiteral("out"));
        type.addIO(IOType::OUTPUT, QStringLiteral("flow"));
    }

    // The agent flag is set before the instance enters the view. A null parent puts the instance
    // at the top level, under the root instance; passing a group nests it there, and that is what
    // makes links cross group borders.
    SystemViewClassInstance* make(const QString& name, bool agent, SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(name);
        instance->setisAgent(agent);
        view.addInstance(instance, parent);
        return instance;
    }

    // Builds the tool directly instead of asking a plug-in for it, so tests get tools although no
    // plug-in is loaded. The controller creates both IOs before the instance is added, so they can
    // be linked as soon as the call returns. The family also serves as the third constructor
    // argument.
    SystemViewToolInstance* tool(const QString& family, const QString& inName, const QString& outName)
    {
        auto* instance = new SystemViewToolInstance(TarnelUtils::generateUUID(), family, family);
        auto* controller = new PlainToolController(instance);
        controller->createInput(inName, IOValueType::INTEGER);
        controller->createOutput(outName, IOValueType::INTEGER);
        instance->setcontroller(controller);
        view.addInstance(instance);
        return instance;
    }

    // The reserved family is the one thing that sets this tool apart from those of tool(): the
    // split rules recognise a splitter by it. Its IOs are called "input" and "output", so the
    // default names of in() and out() do not find them.
    SystemViewToolInstance* splitter()
    {
        return tool(ReservedAgentAndToolFamilies::SPLITTER, QStringLiteral("input"), QStringLiteral("output"));
    }

    // Each new agentUuid gives one more running agent of the same instance, so calling this twice
    // with "ra1" and "ra2" leaves two receivers for every value or request meant for that
    // instance. All of them share the fixture's single peer and host.
    RunningAgentInfo* run(SystemViewClassInstance* instance, const QString& agentUuid)
    {
        return view.getOrCreateRunningAgentInfo(instance, &peer, &host, agentUuid, instance->name(), {}, false);
    }

    // Looks among the inputs only, as out() does among the outputs. The default fits the class
    // instances from make(); for tools the name has to be passed.
    static SystemViewBaseIO* in(SystemViewBaseInstance* instance, const char* name = "in")
    {
        return instance->getInput(QString::fromLatin1(name));
    }
    static SystemViewBaseIO* out(SystemViewBaseInstance* instance, const char* name = "out")
    {
        return instance->getOutput(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order, so this order matters: the view goes first, with the
    // instances that point to the type and the running agents that point to the peer, then the
    // peer, the host it points to, and last the type. Deleting a type while instances still use it
    // warns, as linksOutlivingTheirEnds shows.
    TestClassType type{QStringLiteral("Pump")};
    Host host{QStringLiteral("10.2.0.1"), QStringLiteral("pc")};
    Peer peer{&host, QStringLiteral("peer-1"), QString(), QString(), QString(), QString()};
    SystemView view{QStringLiteral("view-1"), QStringLiteral("View")};
};

// A group keeps whole links and sub-links in one collection. The cast yields null for whole links
// and drops them, so the counts in the tests are of segments alone and do not change when siblings
// in the same group are linked directly.
QList<SystemViewSubLink*> s_subLinksOf(SystemViewBaseGroupInstance* group)
{
    QList<SystemViewSubLink*> result;
    for (SystemViewBaseLink* link : group->linksAsReference()) {
        if (auto* subLink = qobject_cast<SystemViewSubLink*>(link))
            result.append(subLink);
    }
    return result;
}

using Request = std::tuple<RunningAgentInfo*, QString, QString, QString, bool>;

// Turns the recorded arguments of mappingRequest or splitRequest into tuples that QCOMPARE can
// compare in one go, order included. The fields are the running receiver, its input, the name of
// the source agent, that agent's output, and true to set the connection up or false to take it
// down.
QList<Request> s_requests(const QSignalSpy& spy)
{
    QList<Request> result;
    for (const QList<QVariant>& arguments : spy)
        result.append({arguments.at(0).value<RunningAgentInfo*>(), arguments.at(1).toString(),
                       arguments.at(2).toString(), arguments.at(3).toString(), arguments.at(4).toBool()});
    return result;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. Nearly all build their
// own Fixture and share nothing; mappingRequestsReachTheHandler works on the handler singleton and
// must leave it without a document for whatever runs next.
class TestSystemViewLinking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fanOutSharesOneImplicitOutput();
    void fanInSharesTheOuterTag();
    void inputsChainThroughTheMiddleGroup();
    void ownersOfLinks();
    void findingLinks();
    void canCreateLinkRules_data();
    void canCreateLinkRules();
    void linksFromFilesAreChecked();
    void refusedDuplicateInAGroupIsNotCounted();
    void deletingALinkItsGroupDoesNotList();
    void linksInTheIndexesOfGroupAndView();
    void linksOutlivingTheirEnds();
    void viewDestroyedWithLinksAcrossGroups();

    void splitsThroughOneSplitter();
    void splitRules();
    void createSplitWithoutSplitterPlugin();
    void mappings();

    void mappingRequestsReachTheHandler();
    void splitRequests();
    void valuesToRunningAgents();
    void valuesIntoTools();
    void propagationQueryFromAnotherThread();
    void valuesFollowConnectedLinks();
};

void TestSystemViewLinking::initTestCase()
{
    // Qt derives the default places for settings and application data from these two names, so
    // they are set before any test touches the view or the handler.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewlinking"));
}

void TestSystemViewLinking::fanOutSharesOneImplicitOutput()
{
    Fixture f;
    SystemViewClassInstance* group = f.make("G", false);
    SystemViewClassInstance* inner = f.make("inner", false, group);
    SystemViewClassInstance* first = f.make("first", false);
    SystemViewClassInstance* second = f.make("second", false);
    SystemViewBaseIO* innerOut = Fixture::out(inner);

    // Both links start at the same output inside G and leave the group, so they can share the way
    // out. This one is given source first, the next one destination first, to show that the order
    // of the ends does not matter.
    SystemViewLink* toFirst = f.view.createLink(inner, innerOut, first, Fixture::in(first));
    SystemViewLink* toSecond = f.view.createLink(second, Fixture::in(second), inner, innerOut);
    QVERIFY(toFirst && toSecond);
    QCOMPARE(toSecond->source(), inner); // oriented from the output
    // A link that has to be cut into segments belongs to the view itself; the groups own its
    // segments. ownersOfLinks shows the other case, where a group holds the whole link.
    QCOMPARE(toFirst->parent(), &f.view);
    QCOMPARE(f.view.links(), QList<SystemViewLink*>({toFirst, toSecond}));

    QCOMPARE(group->implicitOutputsAsReference().count(), 1);
    SystemViewIO* implicitOut = group->implicitOutputsAsReference().toList().first();
    // The implicit output is tagged with the end its links have in common, here inner's output.
    // The tag is how a further link from that output finds the existing implicit IO instead of
    // making a second one.
    QCOMPARE(implicitOut->numberOfImplicitTags(), 1);
    QVERIFY(implicitOut->isMainImplicitTag(innerOut));
    QCOMPARE(s_subLinksOf(group).size(), 1); // one segment inside G
    QCOMPARE(s_subLinksOf(f.view.rootInstance()).size(), 2);
    QCOMPARE(toFirst->subLinks().first(), toSecond->subLinks().first());
    // The two counters count different things. A real IO counts whole links, 2 here, although one
    // segment leaves it inside G. The implicit output counts segments: one arriving from inner and
    // two leaving for first and second, 3 in all.
    QCOMPARE(innerOut->linksCountAsSource(), 2);
    QCOMPARE(implicitOut->linksCount(), 3);

    QVERIFY(f.view.deleteLink(toFirst));
    QCOMPARE(group->implicitOutputsAsReference().count(), 1);
    // With one link left, both of its ends are common to all links through the implicit output, so
    // the input of second becomes a tag too, giving 2. A later link from either end could then
    // share this output. The main tag stays what it was.
    QCOMPARE(implicitOut->numberOfImplicitTags(), 2);
    QVERIFY(implicitOut->isMainImplicitTag(innerOut));
    QVERIFY(implicitOut->hasImplicitTag(Fixture::in(second)));
    QCOMPARE(s_subLinksOf(group).size(), 1);
    QCOMPARE(s_subLinksOf(f.view.rootInstance()).size(), 1);
    QVERIFY(!Fixture::in(first)->hasLinks());

    // The last link through the implicit output takes it away, together with the remaining
    // segments in G and in the root, and the counter on inner's output is back at zero.
    QVERIFY(f.view.deleteLink(toSecond));
    QVERIFY(group->implicitOutputsAsReference().isEmpty());
    QVERIFY(s_subLinksOf(group).isEmpty());
    QVERIFY(s_subLinksOf(f.view.rootInstance()).isEmpty());
    QCOMPARE(innerOut->linksCount(), 0);
    QVERIFY(f.view.links().isEmpty());
}

void TestSystemViewLinking::viewDestroyedWithLinksAcrossGroups()
{
    // A view being destroyed deletes its links, then the sub-links they leave (each group takes its
    // own at once, a segment two links share once), then the groups with their implicit IOs.
    auto f = std::make_unique<Fixture>();
    SystemViewClassInstance* outer = f->make("G", false);
    SystemViewClassInstance* nested = f->make("H", false, outer);
    SystemViewClassInstance* deep = f->make("deep", false, nested);
    SystemViewClassInstance* inner = f->make("inner", false, outer);
    // Three targets at the top level make the links differ: two leave from the same deep output,
    // one ends on an input that also gets a direct link, and one runs the other way, into G.
    QList<SystemViewClassInstance*> outside;
    for (const char* name : {"first", "second", "third"})
        outside.append(f->make(name, false));
    // A QPointer turns null when its object is destroyed, so the list can be read after the view
    // has gone and shows what was left behind without keeping anything alive.
    QList<QPointer<QObject>> watched;
    // A braced list is evaluated from left to right, so the links enter the view in the order
    // written. The later check on links().at(0) and at(1) relies on that: those two must be the
    // links that start at "deep".
    for (SystemViewLink* link : {f->view.createLink(deep, Fixture::out(deep), outside.at(0), Fixture::in(outside.at(0))),
                                 f->view.createLink(deep, Fixture::out(deep), outside.at(1), Fixture::in(outside.at(1))),
                                 f->view.createLink(inner, Fixture::out(inner), outside.at(2), Fixture::in(outside.at(2))),
                                 f->view.createLink(outside.at(0), Fixture::out(outside.at(0)), inner, Fixture::in(inner)),
                                 f->view.createLink(outside.at(1), Fixture::out(outside.at(1)), outside.at(2),
                                                    Fixture::in(outside.at(2)))}) {
        QVERIFY(link != nullptr);
        watched.append(link);
    }
    QCOMPARE(f->view.links().size(), 5);
    qsizetype subLinks = 0;
    // The casts give the list one element type. Root, G and H are the groups the links pass
    // through, so the segments of the five links are all found here, each in the one group that
    // owns it.
    for (SystemViewBaseGroupInstance* group : {static_cast<SystemViewBaseGroupInstance*>(f->view.rootInstance()),
                                               static_cast<SystemViewBaseGroupInstance*>(outer),
                                               static_cast<SystemViewBaseGroupInstance*>(nested)}) {
        for (SystemViewSubLink* subLink : s_subLinksOf(group)) {
            watched.append(subLink);
            ++subLinks;
        }
    }
    // Root is left out because these links end on real IOs at the top level; implicit IOs are
    // needed on G and H alone, where a link crosses the border.
    for (SystemViewClassInstance* group : {outer, nested}) {
        for (SystemViewIO* io : group->implicitOutputsAsReference())
            watched.append(io);
        for (SystemViewIO* io : group->implicitInputsAsReference())
            watched.append(io);
    }
    // Both links from "deep" share their segments inside H and G.
    QCOMPARE(f->view.links().at(0)->subLinks().first(), f->view.links().at(1)->subLinks().first());
    // Worked out by link: the first from "deep" has segments in H, G and root, 3; the second
    // shares those in H and G and adds one in root, 4; inner to third adds two, 6; first to inner
    // adds two, 8. The link from second to third joins siblings and has none.
    QVERIFY(subLinks >= 8);
    for (QObject* object : {static_cast<QObject*>(outer), static_cast<QObject*>(nested), static_cast<QObject*>(deep)})
        watched.append(object);

    // Destroying the fixture destroys the view while links, segments and groups are all still in
    // place. An object deleted twice would show here, one never deleted in the loop below.
    f.reset();
    // Objects released with deleteLater() go when their DeferredDelete event is delivered. No
    // event loop runs in this test, so the events are sent by hand before the pointers are
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // On failure the message names the class of the object that survived. The conditional keeps it
    // from reading through a pointer that is null, which is the expected case.
    for (const QPointer<QObject>& object : std::as_const(watched))
        QVERIFY2(object.isNull(), object.isNull() ? "" : object->metaObject()->className());
}

// The mirror image of fanOutSharesOneImplicitOutput: the common end lies outside the group, so the
// shared implicit output carries the tag of target's input. The doubling is therefore inside G,
// with two segments, while one segment in the root serves both links.
void TestSystemViewLinking::fanInSharesTheOuterTag()
{
    Fixture f;
    SystemViewClassInstance* group = f.make("G", false);
    SystemViewClassInstance* a = f.make("a", false, group);
    SystemViewClassInstance* b = f.make("b", false, group);
    SystemViewClassInstance* target = f.make("target", false);
    SystemViewBaseIO* targetIn = Fixture::in(target);
    QVERIFY(f.view.createLink(a, Fixture::out(a), target, targetIn));
    QVERIFY(f.view.createLink(b, Fixture::out(b), target, targetIn));
    QCOMPARE(group->implicitOutputsAsReference().count(), 1);
    SystemViewIO* shared = group->implicitOutputsAsReference().toList().first();
    QCOMPARE(shared->numberOfImplicitTags(), 1);
    QVERIFY(shared->isMainImplicitTag(targetIn));
    QCOMPARE(s_subLinksOf(group).size(), 2);
    QCOMPARE(s_subLinksOf(f.view.rootInstance()).size(), 1);
}

void TestSystemViewLinking::inputsChainThroughTheMiddleGroup()
{
    Fixture f;
    SystemViewClassInstance* top = f.make("top", false);
    SystemViewClassInstance* middle = f.make("middle", false, top);
    SystemViewClassInstance* bottom = f.make("bottom", false, middle);
    // Given from the inside out, yet the source becomes top: between a group and its content, the
    // group's input feeds the inner one. Top needs no implicit input because its own real input is
    // the start; middle is merely passed through and gets one.
    SystemViewLink* link = f.view.createLink(bottom, Fixture::in(bottom), top, Fixture::in(top));
    QVERIFY(link);
    QCOMPARE(link->source(), top);
    QCOMPARE(middle->implicitInputsAsReference().count(), 1);
    QVERIFY(top->implicitInputsAsReference().isEmpty());
    // The first segment runs from top's input to the implicit input of middle and is held by top,
    // the second from there to bottom's input and is held by middle.
    QCOMPARE(link->subLinks().size(), 2);
    QCOMPARE(s_subLinksOf(top).size(), 1);
    QCOMPARE(s_subLinksOf(middle).size(), 1);
    // Inner links are those that have an end on the instance and lead inside it, so top has one
    // and middle, which is only crossed, has none. The query with descendants does find it for
    // middle, since bottom is an end of the link.
    QCOMPARE(f.view.getInnerLinksForInstance(top), QList<SystemViewLink*>({link}));
    QVERIFY(f.view.getInnerLinksForInstance(middle).isEmpty());
    QCOMPARE(f.view.getLinksForInstanceAndDescendants(middle), QList<SystemViewLink*>({link}));

    QVERIFY(f.view.deleteLink(link));
    QVERIFY(middle->implicitInputsAsReference().isEmpty());
    QVERIFY(s_subLinksOf(top).isEmpty() && s_subLinksOf(middle).isEmpty());
}

void TestSystemViewLinking::ownersOfLinks()
{
    Fixture f;
    SystemViewClassInstance* group = f.make("G", false);
    SystemViewClassInstance* child = f.make("child", false, group);
    SystemViewClassInstance* grandChild = f.make("grandChild", false, child);
    SystemViewClassInstance* sibling = f.make("sibling", false);

    // Siblings need no segments, so their common parent owns the whole link and lists it among its
    // back links. For these two that parent is the root instance, not the view.
    SystemViewLink* siblings = f.view.createLink(group, Fixture::out(group), sibling, Fixture::in(sibling));
    QCOMPARE(siblings->parent(), f.view.rootInstance());
    QVERIFY(f.view.rootInstance()->backLinksAsReference().contains(siblings));
    // Between a group and its direct child the group is the owner, not the group's own parent.
    // Both ends are inputs, which is allowed in this relation.
    SystemViewLink* parentAndChild = f.view.createLink(group, Fixture::in(group), child, Fixture::in(child));
    QCOMPARE(parentAndChild->parent(), group);

    // A trigger link to a descendant below the first level: the ancestor holds it in front.
    SystemViewLink* trigger = f.view.createLink(group, group->triggerIn(), grandChild, grandChild->triggerIn());
    QVERIFY(trigger);
    QCOMPARE(trigger->parent(), group);
    // Trigger links skip the chaining: this one spans two levels and still has no sub-links,
    // whereas inputsChainThroughTheMiddleGroup gets two segments and an implicit IO over the same
    // distance.
    QVERIFY(trigger->onFront());
    QVERIFY(group->frontLinksAsReference().contains(trigger));
    QVERIFY(trigger->subLinks().isEmpty());

    // None of these instances is an agent and no splitter is involved, so all three links are
    // neither mappings nor splits.
    QCOMPARE(f.view.otherLinks().size(), 3);
    QVERIFY(f.view.mappings().isEmpty() && f.view.splits().isEmpty());
    QVERIFY(f.view.deleteLink(trigger));
    QVERIFY(group->frontLinksAsReference().isEmpty());
    QCOMPARE(f.view.links().size(), 2);
}

void TestSystemViewLinking::findingLinks()
{
    Fixture f;
    SystemViewClassInstance* a = f.make("a", false);
    SystemViewClassInstance* b = f.make("b", false);
    SystemViewClassInstance* c = f.make("c", false);
    SystemViewLink* ab = f.view.createLink(a, Fixture::out(a), b, Fixture::in(b));
    SystemViewLink* bc = f.view.createLink(b, Fixture::out(b), c, Fixture::in(c));

    // ignoreMessage() works on one message per call, and Qt Test fails the test if the announced
    // message does not come. Hence one call before each refusal, which also proves that each
    // refusal warns.
    const QRegularExpression refused(QStringLiteral("^Can not create link between \\("));
    QTest::ignoreMessage(QtWarningMsg, refused);
    QVERIFY(!f.view.createLink(a, Fixture::out(a), b, Fixture::in(b)));
    QTest::ignoreMessage(QtWarningMsg, refused);
    // The duplicate is given with its ends swapped. It must be recognised all the same, since a
    // link is oriented from its output whichever end comes first.
    QVERIFY(!f.view.createLink(b, Fixture::in(b), a, Fixture::out(a)));
    QCOMPARE(f.view.links().size(), 2);

    QVERIFY(!f.view.getLink(QString()));
    // A key is "0x" followed by 16 lower-case hexadecimal digits, 18 characters with leading zeros
    // kept. An empty key finds nothing.
    QCOMPARE(f.view.getLink(ab->key()), ab);
    QVERIFY(QRegularExpression("^0x[0-9a-f]{16}$").match(ab->key()).hasMatch());
    QCOMPARE(f.view.getLink(b, Fixture::in(b), a, Fixture::out(a)), ab);
    QVERIFY(f.view.linkExists(c, Fixture::in(c), b, Fixture::out(b)));
    // The lookup by uuid, direction and IO name needs no pointers. Anything that does not resolve,
    // such as an unknown IO name or an empty uuid, must give null and not a link that matches in
    // part.
    QCOMPARE(f.view.getLink(b->uuid(), SystemViewIOSubType::OUTPUT, "out", c->uuid(), SystemViewIOSubType::INPUT, "in"),
             bc);
    QVERIFY(!f.view.getLink(b->uuid(), SystemViewIOSubType::OUTPUT, "nope", c->uuid(), SystemViewIOSubType::INPUT,
                            "in"));
    QVERIFY(!f.view.getLink(QString(), SystemViewIOSubType::OUTPUT, "out", c->uuid(), SystemViewIOSubType::INPUT, "in"));

    // b is the destination of ab and the source of bc, so each of the three queries on it has a
    // different answer. The order is that of the view's own list.
    QCOMPARE(f.view.getLinksForInstance(b), QList<SystemViewLink*>({ab, bc}));
    QCOMPARE(f.view.getLinksForInstanceAsSource(b), QList<SystemViewLink*>({bc}));
    QCOMPARE(f.view.getLinksForInstanceAsDestination(b), QList<SystemViewLink*>({ab}));
    QCOMPARE(f.view.getLinksForInstanceIO(Fixture::out(b)), QList<SystemViewLink*>({bc}));
    QCOMPARE(f.view.getLinksForInstanceIOAsSource(Fixture::out(a)), QList<SystemViewLink*>({ab}));
    QCOMPARE(f.view.getLinksForInstanceIOAsDestination(Fixture::in(c)), QList<SystemViewLink*>({bc}));
    QCOMPARE(f.view.getLinksForInstanceAndDescendants(a), QList<SystemViewLink*>({ab}));

    // Sorting by position; links the view does not list count as -1.
    SystemViewLink foreign(a, Fixture::out(a, "flow"), c, Fixture::in(c, "level"));
    // foreign joins other IOs and was never added, so its position is -1, while ab has 0 and bc
    // has 1. Ascending gives foreign, ab, bc. The second argument asks for descending order, which
    // must put the unlisted link last.
    QList<SystemViewLink*> list{bc, &foreign, ab};
    f.view.sortLinks(list, false);
    QCOMPARE(list, QList<SystemViewLink*>({&foreign, ab, bc}));
    f.view.sortLinks(list, true);
    QCOMPARE(list, QList<SystemViewLink*>({bc, ab, &foreign}));
}

// Qt Test calls this before canCreateLinkRules and then runs that function once per row. The
// instance names are keys of the table built there, so a new name in a row needs an instance to go
// with it.
void TestSystemViewLinking::canCreateLinkRules_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("fromIO");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("toIO");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("to itself") << "a" << "out" << "a" << "in" << false;
    // Depends on the link from a's "out" to b's "in" that the test creates before it asks; without
    // that link the answer would be true.
    QTest::newRow("existing link, other direction") << "b" << "in" << "a" << "out" << false;
    QTest::newRow("group output to its content's input") << "G" << "out" << "inner" << "in" << false;
    // Siblings may only be joined from an output to an input. Two outputs, or two inputs as in the
    // next row, become possible when one instance contains the other, as the rows with G and inner
    // show.
    QTest::newRow("two sibling outputs") << "a" << "flow" << "c" << "out" << false;
    QTest::newRow("two inputs of siblings") << "a" << "in" << "c" << "level" << false;
    // p1 and p2 are members of a pattern instance. The last row has the counterpart: the pattern
    // instance as a whole may still be linked to its surroundings.
    QTest::newRow("inside a pattern instance") << "p1" << "out" << "p2" << "in" << false;
    QTest::newRow("refused by the controller") << "refusing" << "out" << "c" << "in" << false;
    QTest::newRow("other IO of that controller") << "refusing" << "flow" << "c" << "in" << true;
    QTest::newRow("group input to an inner input") << "G" << "in" << "inner" << "in" << true;
    QTest::newRow("inner output to the group output") << "inner" << "out" << "G" << "out" << true;
    QTest::newRow("sibling output to input") << "a" << "flow" << "c" << "level" << true;
    QTest::newRow("pattern instance to the outside") << "patternInstance" << "out" << "c" << "in" << true;
}

void TestSystemViewLinking::canCreateLinkRules()
{
    QFETCH(QString, from);
    QFETCH(QString, fromIO);
    QFETCH(QString, to);
    QFETCH(QString, toIO);
    QFETCH(bool, allowed);

    // Declared ahead of the fixture so that it is destroyed after it: the view holds an instance
    // of this class, and the class has to outlive that instance.
    TestClassType patternClass(QStringLiteral("P"));
    patternClass.addIO(IOType::OUTPUT, QStringLiteral("out"));
    Fixture f;
    SystemDocument document;
    SystemView patternView(&patternClass);
    patternClass.setpattern(&patternView);

    QHash<QString, SystemViewClassInstance*> named;
    // Top-level instances share the root as parent and are siblings to one another. inner is added
    // separately because it needs G as its parent, and G has to exist first.
    for (const char* name : {"a", "b", "c", "G", "refusing"})
        named.insert(name, f.make(name, false));
    named.insert("inner", f.make("inner", false, named.value("G")));
    SystemViewClassInstance* refusing = named.value("refusing");
    // The controller refuses "out" alone, so the two rows on this instance differ in nothing but
    // the IO they name.
    refusing->setcontroller(new RefusingController(&document, refusing, QStringLiteral("out")));
    QVERIFY(f.view.createLink(named["a"], Fixture::out(named["a"]), named["b"], Fixture::in(named["b"])));

    // A pattern instance holds what its pattern made; new links between them are refused.
    auto* patternInstance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &patternClass);
    named.insert("patternInstance", patternInstance);
    f.view.addInstance(patternInstance);
    QVERIFY(patternInstance->isPatternInstance());
    for (const char* name : {"p1", "p2"}) {
        auto* member = new SystemViewClassInstance(TarnelUtils::generateUUID(), &f.type);
        f.view.addInstance(member, patternInstance);
        named.insert(name, member);
    }
    QVERIFY(named["p1"]->isInPatternInstance());

    // value() returns null for a name that is not in the table, and the next lines use the pointer
    // at once, so the rows have to keep to the names inserted above.
    SystemViewBaseInstance* first = named.value(from);
    SystemViewBaseInstance* second = named.value(to);
    // The direction is derived from the name: "in" and "level" are inputs, any other name is taken
    // for an output. A row with a new input name needs this condition extended, here and for the
    // second end.
    SystemViewBaseIO* firstIO = first->getIO(fromIO == "in" || fromIO == "level" ? SystemViewIOSubType::INPUT
                                                                                  : SystemViewIOSubType::OUTPUT,
                                             fromIO, false);
    SystemViewBaseIO* secondIO = second->getIO(toIO == "in" || toIO == "level" ? SystemViewIOSubType::INPUT
                                                                              : SystemViewIOSubType::OUTPUT,
                                               toIO, false);
    QVERIFY(firstIO && secondIO);
    // The rules must not depend on which end is named first, so each row is asked in both orders
    // and has one expected answer for the two. A missing IO is refused whatever the instances are.
    QCOMPARE(f.view.canCreateLink(first, firstIO, second, secondIO), allowed);
    QCOMPARE(f.view.canCreateLink(second, secondIO, first, firstIO), allowed);
    QVERIFY(!f.view.canCreateLink(first, nullptr, second, secondIO));
    // Links go while the instances, their classes and the document all still exist; the locals are
    // destroyed after this, beginning with the pattern view.
    f.view._deleteLinks(f.view.links());
}

void TestSystemViewLinking::linksFromFilesAreChecked()
{
    Fixture f;
    SystemViewClassInstance* a = f.make("a", true);
    SystemViewClassInstance* b = f.make("b", false);
    SystemViewToolInstance* splitter = f.splitter();

    // Two outputs: refused before the tree sees it, left to the caller, nothing counted.
    auto* outputs = new SystemViewLink(a, Fixture::out(a), b, Fixture::out(b));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not add link"));
    QVERIFY(!f.view.addLink(outputs));
    QVERIFY(f.view.links().isEmpty());
    QCOMPARE(Fixture::out(a)->linksCount(), 0);
    QVERIFY(f.view.rootInstance()->linksAsReference().isEmpty());
    delete outputs;

    // A split is checked by the split rules: a second link between the splitter and one agent is refused.
    SystemViewClassInstance* receiver = f.make("receiver", true);
    QVERIFY(f.view.addSplit(new SystemViewLink(splitter, Fixture::out(splitter, "output"), receiver,
                                               Fixture::in(receiver))));
    // The second link goes to another input, "level", so it is no duplicate of the first.
    // canCreateLink() therefore accepts it, and the refusal can come from nothing but the split
    // rule of one link per splitter and agent.
    auto* again = new SystemViewLink(splitter, Fixture::out(splitter, "output"), receiver,
                                     Fixture::in(receiver, "level"));
    // The type follows from the ends, a splitter and an agent, so it is known before the link
    // belongs to any view.
    QCOMPARE(again->type(), SystemViewLinkType::SPLIT);
    QVERIFY(f.view.canCreateLink(splitter, again->sourceIO(), receiver, again->destinationIO()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not add link"));
    QVERIFY(!f.view.addSplit(again));
    delete again;
    // A splitter joined to an instance that is no agent is a plain link, kept by the link rules.
    QVERIFY(f.view.addLink(new SystemViewLink(splitter, Fixture::out(splitter, "output"), b, Fixture::in(b))));

    auto* good = new SystemViewLink(a, Fixture::out(a), b, Fixture::in(b));
    QVERIFY(f.view.addLink(good));
    QVERIFY(!f.view.addLink(good)); // listed already
    // A different object with the same ends: the check has to compare ends, not pointers. Adding
    // the same object twice is the case just before this one.
    auto* twin = new SystemViewLink(a, Fixture::out(a), b, Fixture::in(b));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not add link"));
    QVERIFY(!f.view.addLink(twin));
    delete twin;
    // The three are splitter to receiver, splitter to b, and a to b. The refused ones left no
    // trace, and the counter on a's output stands at 1 although two links were offered for it.
    QCOMPARE(f.view.links().size(), 3);
    QCOMPARE(Fixture::out(a)->linksCountAsSource(), 1);

    // Agent output into a splitter input is the feeding side of a split, so it belongs to
    // addSplit() just as the receiving side does.
    auto* split = new SystemViewLink(a, Fixture::out(a, "flow"), splitter, Fixture::in(splitter, "input"));
    QVERIFY(f.view.addSplit(split));
    QCOMPARE(split->type(), SystemViewLinkType::SPLIT);
}

void TestSystemViewLinking::refusedDuplicateInAGroupIsNotCounted()
{
    Fixture f;
    SystemViewClassInstance* a = f.make("a", false);
    SystemViewClassInstance* b = f.make("b", false);
    // A link the root holds although the view never listed it.
    auto* stray = new SystemViewLink(a, Fixture::out(a), b, Fixture::in(b));
    // Added to the group directly, so the view's list and the counters on the IOs know nothing of
    // it. That gets the next call past the view's own checks, and the refusal has to come from the
    // group.
    QVERIFY(f.view.rootInstance()->addLink(stray));

    QTest::ignoreMessage(QtWarningMsg, "SystemView::_addLink: link already exists in its group");
    QVERIFY(!f.view.createLink(a, Fixture::out(a), b, Fixture::in(b)));
    QVERIFY(f.view.links().isEmpty());
    // A refusal this late must leave both counters at zero and the view's list empty. The root
    // still holds its one stray link, which was neither replaced nor joined by another.
    QCOMPARE(Fixture::out(a)->linksCount(), 0);
    QCOMPARE(Fixture::in(b)->linksCount(), 0);
    QCOMPARE(f.view.rootInstance()->linksAsReference().count(), 1);

    auto* fromFile = new SystemViewLink(a, Fixture::out(a), b, Fixture::in(b));
    QTest::ignoreMessage(QtWarningMsg, "SystemView::_addLink: link already exists in its group");
    QVERIFY(!f.view.addLink(fromFile));
    QVERIFY(!fromFile->isCleared()); // still the caller's
    delete fromFile;
}

void TestSystemViewLinking::deletingALinkItsGroupDoesNotList()
{
    Fixture f;
    SystemViewClassInstance* a = f.make("a", false);
    SystemViewClassInstance* b = f.make("b", false);
    // Passing the root as parent makes it the QObject owner but does not enter the link in the
    // root's lists. deleteLink() must still free it at once, without relying on finding it there.
    QPointer<SystemViewLink> orphan = new SystemViewLink(a, Fixture::out(a), b, Fixture::in(b), f.view.rootInstance());
    QVERIFY(f.view.deleteLink(orphan));
    QVERIFY(orphan.isNull());
    QVERIFY(f.view.rootInstance()->linksAsReference().isEmpty());
}

void TestSystemViewLinking::linksInTheIndexesOfGroupAndView()
{
    // A link between siblings sits in its group's index and in its view's, a chained link in its
    // view's only and its segments in their groups'. Each index answers for what it holds, in lists
    // longer than 32 links, and lets go of what is deleted.
    Fixture f;
    SystemViewBaseGroupInstance* root = f.view.rootInstance();
    SystemViewClassInstance* group = f.make("G", false);
    SystemViewClassInstance* inner = f.make("inner", false, group);
    QList<SystemViewClassInstance*> top;
    for (int i = 0; i < 40; ++i)
        top.append(f.make(QStringLiteral("t%1").arg(i), false));
    // Looks up the link from instance i to instance i + 1 through the view, and gives null once it
    // has been deleted. The same question is put to the root separately, so the two indexes are
    // checked independently.
    const auto sibling = [&f, &top](int i) {
        return f.view.getLink(top.at(i), Fixture::out(top.at(i)), top.at(i + 1), Fixture::in(top.at(i + 1)));
    };
    QList<SystemViewLink*> siblings;
    for (int i = 0; i + 1 < top.size(); ++i)
        siblings.append(f.view.createLink(top.at(i), Fixture::out(top.at(i)), top.at(i + 1), Fixture::in(top.at(i + 1))));
    // Uses "level" on the first instance. Its "in" stays free, so the counter checked at the end
    // of the test belongs to this link alone.
    SystemViewLink* chained = f.view.createLink(inner, Fixture::out(inner), top.at(0), Fixture::in(top.at(0), "level"));
    QVERIFY(chained);
    QCOMPARE(chained->parent(), &f.view);
    QCOMPARE(chained->subLinks().size(), 2);
    SystemViewSubLink* innerSegment = chained->subLinks().at(0);
    SystemViewSubLink* rootSegment = chained->subLinks().at(1);
    QCOMPARE(innerSegment->parent(), group);
    QCOMPARE(rootSegment->parent(), root);
    // 40 instances in a row give 39 sibling links, and the root segment of the chained link makes
    // 40. The view also counts 40, but there it is the 39 plus the chained link itself.
    QCOMPARE(root->linksAsReference().count(), 40);
    for (int i = 0; i < siblings.size(); ++i) {
        QCOMPARE(sibling(i), siblings.at(i));
        QCOMPARE(root->getLink(top.at(i + 1), Fixture::in(top.at(i + 1)), top.at(i), Fixture::out(top.at(i))),
                 siblings.at(i));
    }

    // A group refuses to remove what another one or the view holds; the view refuses a link it lists.
    QVERIFY(!root->removeLink(chained));
    // Root does not own the segment inside G, nor does G own the one in the root or a sibling
    // link. A refusal has to leave both indexes alone, which the unchanged counts afterwards
    // confirm.
    QVERIFY(!root->removeLink(innerSegment));
    QVERIFY(!group->removeLink(siblings.at(3)));
    QVERIFY(!group->removeLink(rootSegment));
    QVERIFY(!f.view.addLink(siblings.at(3)));
    QCOMPARE(f.view.links().size(), 40);
    QCOMPARE(root->linksAsReference().count(), 40);
    QCOMPARE(group->linksAsReference().count(), 1);

    // Deleted through the view, a link leaves both indexes and its ends can be joined again.
    QVERIFY(f.view.deleteLink(siblings.at(3)));
    QVERIFY(!sibling(3));
    QVERIFY(!root->getLink(top.at(3), Fixture::out(top.at(3)), top.at(4), Fixture::in(top.at(4))));
    QCOMPARE(root->linksAsReference().count(), 39);
    // The ends are swapped on purpose: the new link is oriented from the output again, so the same
    // lookup, sibling(3), finds it in the place of the deleted one.
    SystemViewLink* again = f.view.createLink(top.at(4), Fixture::in(top.at(4)), top.at(3), Fixture::out(top.at(3)));
    QVERIFY(again);
    QCOMPARE(again->parent(), root);
    QCOMPARE(sibling(3), again);
    QCOMPARE(root->getLink(top.at(3), Fixture::out(top.at(3)), top.at(4), Fixture::in(top.at(4))), again);

    // The chained link takes its segments out of their groups.
    const QPointer<SystemViewSubLink> innerWatch = innerSegment;
    const QPointer<SystemViewSubLink> rootWatch = rootSegment;
    // Deleting the link frees its segments within the call; no event has to be processed before
    // the pointers are null.
    QVERIFY(f.view.deleteLink(chained));
    QVERIFY(innerWatch.isNull() && rootWatch.isNull());
    QCOMPARE(group->linksAsReference().count(), 0);
    // Root went from 40 to 39 with the deleted sibling, back to 40 with its replacement, and to 39
    // now that the segment is gone. The view has the same 39 sibling links left.
    QCOMPARE(root->linksAsReference().count(), 39);
    QCOMPARE(Fixture::in(top.at(0), "level")->linksCount(), 0);
    QCOMPARE(f.view.links().size(), 39);
}

void TestSystemViewLinking::linksOutlivingTheirEnds()
{
    // The class goes first: its instances lose their class IOs while links still join them.
    auto* type = new TestClassType(QStringLiteral("Doomed"));
    type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    type->addIO(IOType::INPUT, QStringLiteral("in"));
    Fixture f;
    auto* plain = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    agent->setisAgent(true);
    f.view.addInstances({plain, agent});
    SystemViewToolInstance* display = f.tool(QStringLiteral("test.display"), "value", "copy");
    SystemViewLink* toTool = f.view.createLink(plain, Fixture::out(plain), display, Fixture::in(display, "value"));
    SystemViewLink* toAgent = f.view.createLink(plain, Fixture::out(plain), agent, Fixture::in(agent));
    f.run(agent, "r-agent");
    QVERIFY(toTool && toAgent);

    // One warning for each of the two instances that still use the class when it is deleted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Something went wrong: class of instance"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Something went wrong: class of instance"));
    delete type;
    // The IO went with the class, and the link now reports null for it. Deleting the link must
    // cope with one end missing and still release the counter on the other, the display's input.
    QVERIFY(!toTool->sourceIO());
    QSignalSpy requests(&f.view, &SystemView::mappingRequest);
    QVERIFY(f.view.deleteLink(toTool));
    QVERIFY(f.view.deleteLink(toAgent));
    QVERIFY(f.view.links().isEmpty());
    QCOMPARE(Fixture::in(display, "value")->linksCount(), 0);
    // The receiver has a running agent, so a request could have been sent; but the source is no
    // agent, which makes this a plain link, and plain links ask nothing of running agents.
    QCOMPARE(requests.count(), 0);
}

void TestSystemViewLinking::splitsThroughOneSplitter()
{
    Fixture f;
    SystemViewClassInstance* a = f.make("A", true);
    SystemViewClassInstance* b = f.make("B", true);
    SystemViewClassInstance* c = f.make("C", true);
    SystemViewToolInstance* splitter = f.splitter();
    // Made with the ordinary createLink(), yet it is a split because an agent feeds a splitter.
    SystemViewLink* feed = f.view.createLink(a, Fixture::out(a), splitter, Fixture::in(splitter, "input"));
    QVERIFY(feed);
    QCOMPARE(feed->type(), SystemViewLinkType::SPLIT);

    // Since A's output already feeds a splitter, this adds just the link from that splitter to B.
    // The call for C does the same with the ends given in reverse.
    QVERIFY(f.view.createSplit(a, Fixture::out(a), b, Fixture::in(b)));
    QVERIFY(f.view.createSplit(c, Fixture::in(c), a, Fixture::out(a)));
    // A, B, C and the one splitter make 4. The three splits are the feed and one link to each
    // receiver.
    QCOMPARE(f.view.rootInstance()->instancesAsReference().count(), 4); // no second splitter
    QCOMPARE(f.view.splits().size(), 3);
    QCOMPARE(f.view.getDestinationLinksOfSplitter(splitter).size(), 2);
    SystemViewLink* toC = f.view.getDestinationLinkOfSplitter(splitter, Fixture::in(c));
    QVERIFY(toC);
    QCOMPARE(toC->type(), SystemViewLinkType::SPLIT);
    QCOMPARE(toC->source(), splitter);
    QCOMPARE(f.view.getSourceLinkOfSplitter(splitter), feed);
    QCOMPARE(f.view.getSplitterFromSourceIO(Fixture::out(a)), splitter);
    QVERIFY(f.view.isSplitterLinkedToInstance(splitter, b));

    // Asking for a split that exists already is a success that adds nothing, unlike createLink(),
    // which refuses a duplicate.
    QVERIFY(f.view.createSplit(a, Fixture::out(a), b, Fixture::in(b)));
    QCOMPARE(f.view.links().size(), 3);
}

void TestSystemViewLinking::splitRules()
{
    Fixture f;
    SystemViewClassInstance* a = f.make("A", true);
    SystemViewClassInstance* b = f.make("B", true);
    SystemViewClassInstance* plain = f.make("plain", false);
    SystemViewToolInstance* splitter = f.splitter();
    SystemViewToolInstance* other = f.splitter();
    SystemViewBaseIO* splitterIn = Fixture::in(splitter, "input");
    SystemViewBaseIO* splitterOut = Fixture::out(splitter, "output");

    // canCreateOrvSplit() is asked about two agents and concerns a split by way of a splitter;
    // canCreateSplit() is about a single link that has a splitter at one end. That is why two
    // agents are accepted here and refused by the other one further down.
    QVERIFY(f.view.canCreateOrvSplit(a, Fixture::out(a), b, Fixture::in(b)));
    QVERIFY(!f.view.canCreateOrvSplit(plain, Fixture::out(plain), b, Fixture::in(b)));
    QVERIFY(f.view.canCreateSplit(a, Fixture::out(a), splitter, splitterIn));
    QVERIFY(f.view.createLink(a, Fixture::out(a), splitter, splitterIn));
    QVERIFY(f.view.createLink(splitter, splitterOut, b, Fixture::in(b)));

    // One output feeds at most one splitter, so the unused second splitter is refused although it
    // has no links at all.
    QVERIFY(!f.view.canCreateSplit(a, Fixture::out(a), other, Fixture::in(other, "input"))); // feeds a splitter
    // The limit is per instance, not per input: B's "level" is free, but B is already linked to
    // this splitter through "in".
    QVERIFY(!f.view.canCreateSplit(splitter, splitterOut, b, Fixture::in(b, "level"))); // linked to B already
    QVERIFY(!f.view.canCreateSplit(splitter, splitterOut, a, a->triggerIn()));
    QVERIFY(!f.view.canCreateSplit(splitter, splitterOut, plain, Fixture::in(plain)));
    QVERIFY(!f.view.canCreateSplit(a, Fixture::out(a, "flow"), b, Fixture::in(b, "level"))); // no splitter end
    // Both ends of the existing splitter are taken for B.
    QVERIFY(!f.view.canCreateOrvSplit(a, Fixture::out(a), b, Fixture::in(b, "level")));
}

// The agents need a splitter between them and there is none, so one would have to be created
// through its plug-in. That fails in this program, and the call must leave neither a link nor a
// half-made splitter: the root still has its two agents.
void TestSystemViewLinking::createSplitWithoutSplitterPlugin()
{
    Fixture f;
    SystemViewClassInstance* a = f.make("A", true);
    SystemViewClassInstance* b = f.make("B", true);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Can not create instance - plugin \".*\" does not exist$"));
    QVERIFY(!f.view.createSplit(a, Fixture::out(a), b, Fixture::in(b)));
    QVERIFY(f.view.links().isEmpty());
    QCOMPARE(f.view.rootInstance()->instancesAsReference().count(), 2);
}

void TestSystemViewLinking::mappings()
{
    Fixture f;
    SystemViewClassInstance* a = f.make("A", true);
    SystemViewClassInstance* b = f.make("B", true);
    SystemViewClassInstance* plain = f.make("plain", false);
    // The receiver has a running agent from the start, so a request sent too early or by mistake
    // would be recorded by the spy.
    f.run(b, "agent-b");
    QSignalSpy requests(&f.view, &SystemView::mappingRequest);

    QVERIFY(!f.view.createMapping(plain, Fixture::out(plain), b, Fixture::in(b)));
    QVERIFY(!f.view.canCreateMapping(plain, Fixture::out(plain), b, Fixture::in(b)));
    // Without the last argument the mapping is drawn but not connected: it is listed and typed,
    // yet neither requests nor values go through it.
    SystemViewLink* mapping = f.view.createMapping(b, Fixture::in(b), a, Fixture::out(a));
    QVERIFY(mapping);
    QCOMPARE(mapping->type(), SystemViewLinkType::MAPPING);
    QCOMPARE(mapping->source(), a);
    QCOMPARE(f.view.mappings(), QList<SystemViewLink*>({mapping}));
    QCOMPARE(requests.count(), 0); // not connected
    // Not connected: a value written on A's output goes nowhere.
    Fixture::out(a)->write(7);
    QVERIFY(!Fixture::in(b)->currentValue().isValid());

    // Connected, as a mapping read from a file: the running receiver is asked for it, and values pass on.
    SystemViewClassInstance* c = f.make("C", true);
    SystemViewLink* connected = f.view.createMapping(b, Fixture::in(b), c, Fixture::out(c), true);
    QVERIFY(connected);
    QCOMPARE(connected->source(), c);
    QCOMPARE(requests.count(), 1);
    // Between two agents the value shows as the written signal on the receiving input, running
    // agent or not. valuesToRunningAgents has the contrast: from an instance that is no agent, the
    // input stays silent and the value goes out through the view.
    QSignalSpy reached(Fixture::in(b), &SystemViewBaseIO::written);
    Fixture::out(c)->write(8);
    QCOMPARE(reached.count(), 1);
    // Refused like the others: nothing is asked of the running agent.
    QVERIFY(!f.view.createMapping(c, Fixture::out(c), b, Fixture::in(b), true));
    // Still 1: the check comes before the request, so a refused duplicate does not ask the running
    // agent to map the same output twice.
    QCOMPARE(requests.count(), 1);

    // A link built from ends that stop being agents changes type.
    a->setisAgent(false);
    // type() depends on what the ends are now, not on what they were when the link was made. The
    // same object moves from mapping to plain link when one agent flag is cleared.
    QCOMPARE(mapping->type(), SystemViewLinkType::LINK);
}

void TestSystemViewLinking::mappingRequestsReachTheHandler()
{
    // The handler is shared by the whole program, so the test gives it a document of its own and
    // clears it at the end. The view is the document's current one here, not that of a Fixture.
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.createEmptySystemDocument();
    handler.setdocument(document);
    SystemView* view = document->currentSystemView();
    TestClassType type(QStringLiteral("Pump"));
    type.addIO(IOType::INPUT, "in");
    type.addIO(IOType::OUTPUT, "out");
    Host host(QStringLiteral("10.2.0.2"), QStringLiteral("pc"));
    Peer peer(&host, QStringLiteral("peer-2"), QString(), QString(), QString(), QString());

    auto* source = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    source->setname("source");
    source->setisAgent(true);
    auto* receiver = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    receiver->setname("receiver");
    receiver->setisAgent(true);
    view->addInstances({source, receiver});
    // Two running agents of one instance: each request has to be repeated for both, in the order
    // in which they were registered.
    RunningAgentInfo* first = view->getOrCreateRunningAgentInfo(receiver, &peer, &host, "r1", "receiver", {}, false);
    RunningAgentInfo* second = view->getOrCreateRunningAgentInfo(receiver, &peer, &host, "r2", "receiver", {}, false);

    QSignalSpy viewRequests(view, &SystemView::mappingRequest);
    QSignalSpy handlerRequests(&handler, &SystemDocumentHandler::mappingRequest);
    SystemViewLink* link = view->createLink(source, source->getOutput("out"), receiver, receiver->getInput("in"));
    QVERIFY(link);
    QCOMPARE(s_requests(viewRequests), QList<Request>({{first, "in", "source", "out", true},
                                                       {second, "in", "source", "out", true}}));
    // Each of the two requests of the view is passed on once by the handler. This spy is not
    // cleared below, so after the link is deleted it stands at 2 + 2 = 4.
    QCOMPARE(handlerRequests.count(), 2);
    viewRequests.clear();
    QVERIFY(view->deleteLink(link));
    QCOMPARE(s_requests(viewRequests), QList<Request>({{first, "in", "source", "out", false},
                                                       {second, "in", "source", "out", false}}));
    QCOMPARE(handlerRequests.count(), 4);

    // Type, host and peer are locals of this function, so the running agents and the document that
    // refer to them are ended before it returns.
    view->stopAllRunningAgentInfo();
    handler.clearCurrentDocument();
}

void TestSystemViewLinking::splitRequests()
{
    Fixture f;
    SystemViewClassInstance* a = f.make("A", true);
    SystemViewClassInstance* b = f.make("B", true);
    SystemViewClassInstance* c = f.make("C", true);
    SystemViewToolInstance* splitter = f.splitter();
    RunningAgentInfo* rb = f.run(b, "rb");
    RunningAgentInfo* rc1 = f.run(c, "rc1");
    RunningAgentInfo* rc2 = f.run(c, "rc2");
    // The receivers are joined first, while the splitter has no source. The spy starts after these
    // two links, so what it records is due to the feed alone.
    QVERIFY(f.view.createLink(splitter, Fixture::out(splitter, "output"), b, Fixture::in(b)));
    QVERIFY(f.view.createLink(splitter, Fixture::out(splitter, "output"), c, Fixture::in(c, "level")));

    QSignalSpy requests(&f.view, &SystemView::splitRequest);
    SystemViewLink* feed = f.view.createLink(a, Fixture::out(a), splitter, Fixture::in(splitter, "input"));
    // Feeding the splitter completes the way to every receiver at once: one running agent of B and
    // two of C make 3 requests. They name A and its output as the source, not the splitter, which
    // exists in the model only.
    QCOMPARE(s_requests(requests), QList<Request>({{rb, "in", "A", "out", true},
                                                   {rc1, "level", "A", "out", true},
                                                   {rc2, "level", "A", "out", true}}));

    // A new receiver: requests for that instance only.
    SystemViewClassInstance* d = f.make("D", true);
    RunningAgentInfo* rd = f.run(d, "rd");
    requests.clear();
    SystemViewLink* toD = f.view.createLink(splitter, Fixture::out(splitter, "output"), d, Fixture::in(d));
    QCOMPARE(s_requests(requests), QList<Request>({{rd, "in", "A", "out", true}}));

    requests.clear();
    QVERIFY(f.view.deleteLink(toD));
    QCOMPARE(s_requests(requests), QList<Request>({{rd, "in", "A", "out", false}}));
    requests.clear();
    QVERIFY(f.view.deleteLink(feed));
    // The link to D is gone by now, so the 3 requests are for the agents of B and C again, this
    // time to take the connection down.
    QCOMPARE(requests.count(), 3);
    QVERIFY(!requests.last().at(4).toBool());
}

void TestSystemViewLinking::valuesToRunningAgents()
{
    Fixture f;
    SystemViewClassInstance* plain = f.make("plain", false);
    SystemViewClassInstance* agent = f.make("agent", true);
    SystemViewClassInstance* inside = f.make("inside", false, agent);
    RunningAgentInfo* first = f.run(agent, "ra1");
    RunningAgentInfo* second = f.run(agent, "ra2");
    SystemViewBaseIO* agentIn = Fixture::in(agent);
    QVERIFY(f.view.createLink(plain, Fixture::out(plain), agent, agentIn));
    // Of the signal's arguments the test reads the running agent at 0, the input at 1 and the
    // value at 3.
    QSignalSpy values(&f.view, &SystemView::sendIoValueToSystemAgentRequest);
    QSignalSpy inputWritten(agentIn, &SystemViewBaseIO::written);

    Fixture::out(plain)->write(5);
    // One write gives one signal per running agent, in the order they were started.
    QCOMPARE(values.count(), 2);
    QCOMPARE(values.at(0).at(0).value<RunningAgentInfo*>(), first);
    QCOMPARE(values.at(1).at(0).value<RunningAgentInfo*>(), second);
    QCOMPARE(values.at(0).at(1).value<SystemViewIO*>(), agentIn);
    QCOMPARE(values.at(0).at(3).toInt(), 5);
    QVERIFY(!agentIn->currentValue().isValid()); // the running agent gets it through the network
    QCOMPARE(inputWritten.count(), 0);

    // An input that feeds further links also stores the value and passes it on.
    QVERIFY(f.view.createLink(agent, agentIn, inside, Fixture::in(inside)));
    Fixture::out(plain)->write(6);
    // Two more for the second write, 2 + 2. Being linked further changes what happens in the
    // model, not what is sent to the running agents.
    QCOMPARE(values.count(), 4);
    QCOMPARE(agentIn->currentValue().toInt(), 6);
    QCOMPARE(inputWritten.count(), 1);
    // The inner class instance is not a tool, so the value passed on to it is not stored there;
    // compare valuesIntoTools.
    QVERIFY(!Fixture::in(inside)->currentValue().isValid());

    // Without running agents the value is handled in the model alone.
    f.view.stopAllRunningAgentInfo();
    Fixture::out(plain)->write(8);
    QCOMPARE(values.count(), 4);
    QCOMPARE(agentIn->currentValue().toInt(), 8);
}

void TestSystemViewLinking::valuesIntoTools()
{
    Fixture f;
    SystemViewClassInstance* plain = f.make("plain", false);
    SystemViewToolInstance* display = f.tool(QStringLiteral("test.display"), "value", "copy");
    SystemViewToolInstance* relay = f.tool(QStringLiteral("test.relay"), "value", "copy");
    SystemViewBaseIO* flow = Fixture::out(plain, "flow");
    // An output without links has nobody to pass a value to. A null IO is answered with false too,
    // so callers need not check first.
    QVERIFY(!f.view.needToPropagateValueToIO(flow));
    QVERIFY(!f.view.needToPropagateValueToIO(nullptr));

    SystemViewLink* link = f.view.createLink(plain, flow, display, Fixture::in(display, "value"));
    // The link to a tool input is what turns the answer to true, and deleting it below turns it
    // back.
    QVERIFY(f.view.needToPropagateValueToIO(flow));
    const SystemSimulationContext context;
    // The simulation context is set before the write because it travels with the value: the tool's
    // input must end up with the same context uuid as the output.
    flow->setcurrentSimulationContext(context);
    flow->write(12);
    QCOMPARE(Fixture::in(display, "value")->currentValue().toInt(), 12);
    QCOMPARE(Fixture::in(display, "value")->currentSimulationContext().uuid(), context.uuid());

    // Tool to tool: copied as well.
    QVERIFY(f.view.createLink(display, Fixture::out(display, "copy"), relay, Fixture::in(relay, "value")));
    Fixture::out(display, "copy")->write(3);
    QCOMPARE(Fixture::in(relay, "value")->currentValue().toInt(), 3);

    QVERIFY(f.view.deleteLink(link));
    QVERIFY(!f.view.needToPropagateValueToIO(flow));
    // The tool keeps 12, the last value that reached it while the link existed; 13 stays on the
    // output.
    flow->write(13);
    QCOMPARE(Fixture::in(display, "value")->currentValue().toInt(), 12);
}

void TestSystemViewLinking::propagationQueryFromAnotherThread()
{
    Fixture f;
    SystemViewClassInstance* plain = f.make("plain", false);
    SystemViewClassInstance* other = f.make("other", false);
    SystemViewToolInstance* display = f.tool(QStringLiteral("test.display"), "value", "copy");
    SystemViewBaseIO* flow = Fixture::out(plain, "flow");

    // These two are shared with the reader thread: stop ends its loop, answers shows that it
    // really ran. Both are atomic because the threads use them at the same time without a lock.
    std::atomic<bool> stop{false};
    std::atomic<int> answers{0};
    QThread* reader = QThread::create([&]() {
        while (!stop.load()) {
            // The answer may be either one, depending on how far the main thread is with its
            // links, so it is ignored. What counts is that the question can be asked while links
            // come and go.
            f.view.needToPropagateValueToIO(flow);
            answers.fetch_add(1);
        }
    });
    reader->start();
    // Each round adds and removes a link to a tool and one to a plain instance on the same output,
    // so what the reader asks about changes four times a round, 1200 times in all.
    for (int round = 0; round < 300; ++round) {
        SystemViewLink* toTool = f.view.createLink(plain, flow, display, Fixture::in(display, "value"));
        SystemViewLink* toOther = f.view.createLink(plain, flow, other, Fixture::in(other));
        QVERIFY(toTool && toOther);
        QVERIFY(f.view.needToPropagateValueToIO(flow));
        f.view.deleteLink(toTool);
        f.view.deleteLink(toOther);
    }
    // The rounds may be over before the new thread has asked even once, so the test waits for a
    // first answer before it stops the reader.
    QTRY_VERIFY_WITH_TIMEOUT(answers.load() > 0, 5000);
    stop.store(true);
    // The lambda refers to locals of this function, so the thread has to be finished before they
    // go, and before its QThread is deleted.
    QVERIFY(reader->wait(5000));
    delete reader;
    QVERIFY(!f.view.needToPropagateValueToIO(flow));
}

void TestSystemViewLinking::valuesFollowConnectedLinks()
{
    // A connected link lights up, then passes the value on; from another thread both happen on the GUI
    // thread once per value; a link gone (deleted, or disconnected from the view) passes nothing on.
    auto f = std::make_unique<Fixture>();
    SystemViewClassInstance* plain = f->make("plain", false);
    SystemViewToolInstance* display = f->tool(QStringLiteral("test.display"), "value", "copy");
    SystemViewBaseIO* flow = Fixture::out(plain, "flow");
    SystemViewBaseIO* value = Fixture::in(display, "value");
    QPointer<SystemViewLink> link = f->view.createLink(plain, flow, display, value);
    QVERIFY(link);
    QList<bool> litWhenPassed;
    // Runs when the tool's input is written and records whether the link was highlighted at that
    // moment, which proves the order: first the light, then the value.
    const QMetaObject::Connection watch = QObject::connect(value, &SystemViewBaseIO::written, value, [&]() {
        litWhenPassed << (!link.isNull() && link->isHighlighted());
    });
    flow->write(4);
    // On the main thread the value has arrived by the time write() returns; no event needs
    // processing.
    QCOMPARE(litWhenPassed, QList<bool>{true});
    QCOMPARE(value->currentValue().toInt(), 4);

    flow->write(5);
    // The worker repeats the signal without writing a new value, so the three deliveries can be
    // told from the two writes by their number alone.
    QThread* worker = QThread::create([flow]() {
        for (int i = 0; i < 3; ++i)
            flow->emitWrittenSignal();
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    // Still 2 from the two writes, although the worker has finished: its three signals wait in the
    // event queue of the main thread. Processing the events brings 2 + 3 = 5 entries, each with
    // the link lit.
    QCOMPARE(litWhenPassed.count(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(litWhenPassed, QList<bool>({true, true, true, true, true}));

    // Values in flight when the link goes are dropped with it.
    worker = QThread::create([flow]() { flow->emitWrittenSignal(); });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    // The link is deleted after the signal was sent and before the events are processed. The
    // waiting delivery then finds no link, so the count stays at 5.
    QVERIFY(f->view.deleteLink(link));
    QVERIFY(link.isNull());
    QCoreApplication::processEvents();
    QCOMPARE(litWhenPassed.count(), 5);
    // The same input is linked again below, and its later values are not meant for this list.
    QObject::disconnect(watch);

    // A connected link deleted behind the view's back leaves the view (freed below under the sanitizers),
    // and the other links of the same output still pass values on.
    SystemViewClassInstance* other = f->make("other", false);
    // Three links leave the one output, connected in the order other, third, display. Deleting the
    // first and later the last covers both ends of that order, with third as the link that must
    // keep working throughout.
    QPointer<SystemViewLink> toOther = f->view.createLink(plain, flow, other, Fixture::in(other));
    SystemViewClassInstance* third = f->make("third", false);
    QVERIFY(f->view.createLink(plain, flow, third, Fixture::in(third)));
    QPointer<SystemViewLink> toDisplay = f->view.createLink(plain, flow, display, value);
    QVERIFY(toDisplay);
    QSignalSpy otherWritten(Fixture::in(other), &SystemViewBaseIO::written);
    QSignalSpy thirdWritten(Fixture::in(third), &SystemViewBaseIO::written);
    flow->write(6);
    QCOMPARE(otherWritten.count(), 1);
    QCOMPARE(thirdWritten.count(), 1);
    delete toOther.data();
    // other stays at 1 because its link is gone, third rises to 2 and the display takes the 7.
    flow->write(7);
    QCOMPARE(otherWritten.count(), 1);
    QCOMPARE(thirdWritten.count(), 2);
    QCOMPARE(value->currentValue().toInt(), 7);
    // The link connected last leaves the same way; the one connected before it goes on.
    delete toDisplay.data();
    // third rises to 3, while the display keeps the 7, since its link has gone as well.
    flow->write(8);
    QCOMPARE(thirdWritten.count(), 3);
    QCOMPARE(value->currentValue().toInt(), 7);
    f.reset();
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included
// because the classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSystemViewLinking)
#include "tst_systemviewlinking.moc"
