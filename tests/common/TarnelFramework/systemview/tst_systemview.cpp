// The system view as a registry of its instances, the document's main and
// pattern views, the class pattern, the deletion and conversion rules, and the
// instance UUIDs and names that the view hands out.
#include <QAbstractItemModel>
#include <QJSEngine>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>

#include "systemviewtestinstances.h"

namespace {

// A peer and its host, for running-agent records.
struct TestPeer
{
    // The peer's initialiser takes the host's address, and members are built in the order they are
    // declared, so host has to stay above peer. Destruction runs the other way round: the peer
    // goes first and its host is still there.
    Host host{QStringLiteral("10.1.0.1"), QStringLiteral("plantpc")};
    Peer peer{&host, QStringLiteral("peer-1"), QString(), QString(), QString(), QString()};
};

// Builds an instance with a fresh UUID that belongs to no view or group yet. The raw pointer is
// the caller's to place in a view or group, or to delete. Name and agent mark are set here, so
// both are settled before any view registers the instance.
SystemViewClassInstance* s_classInstance(TestClassType* type, const QString& name, bool agent)
{
    auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    instance->setname(name);
    instance->setisAgent(agent);
    return instance;
}

// Keeps the order and any duplicates of the list, so a comparison with the result also proves the
// order and that nothing is listed twice. The list may hold no null, since each entry is
// dereferenced.
QStringList s_names(const QList<SystemViewBaseInstance*>& instances)
{
    QStringList names;
    for (const SystemViewBaseInstance* instance : instances)
        names.append(instance->name());
    return names;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and the slots build their own
// views and documents. What they share is the SystemDocumentHandler singleton: a slot that gives
// it a document takes that document back at its end, so that the next slot does not start with a
// leftover one.
class TestSystemView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, by its name, before the first test.
    void initTestCase();

    void patternViewOfAClass();
    void addingInstancesOfClassesInPatterns();
    void patternsNestNoDeeperThanTheReaderAccepts();
    void classPatternFollowsItsView();

    void documentMainViews();
    void documentViewNamesAndUuids();
    void requestsOfMainViewsReachTheHandler();
    void deletedPatternViewLeavesTheIndex();

    void registrationOfGroups();
    void agentsJoinAtRegistration();
    void sortedServicesStartAtFirstUse();
    void noMethodHandsAModelToScripts();
    void instancesDeletedBehindTheViewsBack();
    void instancesOutlivingTheirViewForgetIt();
    void agentRequestsPassThroughTheView();

    void deletionRules();
    void deleteInstanceDropsItsLinksAndRecords();
    // Qt Test pairs this slot with conversionRules by its suffix: it fills the table, and the test
    // then runs once for each row.
    void conversionRules_data();
    void conversionRules();
    void canDeleteClassLooksAtTheCurrentView();

    void topMostInstances();
    void geometryCandidates();

    void instanceUuids();
    void classInstanceNames();
    void viewNamesLoseLineBreaks();
};

void TestSystemView::initTestCase()
{
    // A QSettings built without arguments derives its storage place from these two names, so they
    // are set before any test can touch settings, and stay apart from those of an installed
    // application.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemview"));
}

void TestSystemView::patternViewOfAClass()
{
    // Declared before the class, so the class is destroyed first, while the document that lists
    // its pattern view is still alive.
    SystemDocument document;
    TestClassType pump(QStringLiteral("Pump"));
    SystemView* pattern = document.createPatternSystemView(&pump);
    QCOMPARE(pump.pattern(), pattern);
    QVERIFY(pattern->isPatternView());
    QCOMPARE(pattern->uuid(), QStringLiteral("class://") + pump.uuid());
    QVERIFY(pattern->name().isEmpty());
    // A new pattern view counts as filled from the start because it already holds its pattern
    // root. The main view at the end of this test, with nothing but its own root, counts as empty.
    QVERIFY(!pattern->isEmpty());
    QCOMPARE(document.getSystemViewForUUID(pattern->uuid()), pattern);
    QVERIFY(document.allSystemViewsAsReference().contains(pattern));
    QVERIFY(!document.mainSystemViewsAsReference().contains(pattern));

    SystemViewClassPatternRootInstance* root = pattern->patternRootInstance();
    QVERIFY(root);
    QCOMPARE(root->uuid(), pump.uuid());
    // A pattern view has two levels before any content: the view's root and, as its child, the
    // pattern root. Code that places content in a pattern has to name the second one, which
    // defaultParentGroupInstance returns.
    QCOMPARE(root->parentGroup(), pattern->rootInstance());
    QCOMPARE(root->position(), QPointF(0, 0));
    QCOMPARE(pattern->defaultParentGroupInstance(), root);
    QCOMPARE(pattern->getInstanceByUuid(pump.uuid()), root);
    QCOMPARE(pattern->getPatternClass(), &pump);
    QVERIFY(root->isInPatternSystemView());
    // Lying in a pattern view and being a pattern instance are separate properties. The second
    // belongs to instances of a class that has a pattern, as instanceOfP is in the next test; the
    // root that stands for the class inside its own pattern is not one.
    QVERIFY(!root->isPatternInstance());

    // Without a parent the instance goes to the root, not to the pattern root.
    auto* loose = new TestInstance();
    pattern->addInstance(loose);
    QCOMPARE(loose->parentGroup(), pattern->rootInstance());
    auto* inner = new TestInstance();
    // The parent is passed explicitly, which is what makes the difference to the loose instance
    // above: addInstance does not look up the default parent by itself.
    pattern->addInstance(inner, pattern->defaultParentGroupInstance());
    QCOMPARE(inner->parentGroup(), root);

    // The root of a main view is the default there.
    SystemView main(QStringLiteral("main-1"), QStringLiteral("Plant"));
    QCOMPARE(main.defaultParentGroupInstance(), main.rootInstance());
    QVERIFY(!main.patternRootInstance());
    QVERIFY(!main.getPatternClass());
    QVERIFY(main.isEmpty());
}

void TestSystemView::addingInstancesOfClassesInPatterns()
{
    SystemDocument document;
    // Declared so that a class outlives the patterns holding its instances.
    TestClassType p(QStringLiteral("P"));
    TestClassType m(QStringLiteral("M"));
    TestClassType k(QStringLiteral("K"));
    TestClassType plain(QStringLiteral("Plain"));
    SystemView* patternOfP = document.createPatternSystemView(&p);
    SystemView* patternOfK = document.createPatternSystemView(&k);
    SystemView* patternOfM = document.createPatternSystemView(&m);

    // M's pattern holds an instance of P; K's pattern holds only an instance of M.
    patternOfM->addInstance(s_classInstance(&p, "p", false), patternOfM->defaultParentGroupInstance());
    // With this line the use runs K to M to P, while the line before made M use P directly. The
    // refusals below tell these two distances apart.
    patternOfK->addInstance(s_classInstance(&m, "m", false), patternOfK->defaultParentGroupInstance());

    // A null class is an accepted argument and is simply refused. The next line refuses the class
    // whose pattern this is, since its pattern would then contain itself.
    QVERIFY(!patternOfP->canAddInstanceOfClass(nullptr));
    QVERIFY(!patternOfP->canAddInstanceOfClass(&p));
    QVERIFY(!patternOfP->canAddInstanceOfClass(&m)); // M's own pattern uses P
    QVERIFY(patternOfP->canAddInstanceOfClass(&k));  // only M, inside K's pattern, uses P
    QVERIFY(patternOfP->canAddInstanceOfClass(&plain));
    QVERIFY(patternOfP->canAddInstanceOfClass(&plain, QVariant(3)));
    // Built from a UUID alone, the view takes the shared default name. It is the pattern of no
    // class, so an instance of P cannot make it recursive and is accepted.
    SystemView main(QStringLiteral("main-2"));
    QCOMPARE(main.name(), SystemView::OTHERVIEWS_DEFAULTNAME);
    QVERIFY(main.canAddInstanceOfClass(&p));

    // Instances of a class with a pattern are pattern instances whose content is not edited.
    QVERIFY(p.hasPattern());
    // The factory only builds the instance and does not add it to the view, so it has to be
    // deleted here by hand.
    SystemViewClassInstance* instanceOfP = main.createInstanceFromClass(&document, &p, false, {}, {}, true, "x");
    QVERIFY(instanceOfP->isPatternInstance());
    // The content of such an instance is defined by the class's pattern, so it refuses children of
    // its own, although class instances without a pattern accept them, as holder does in later
    // tests.
    QVERIFY(!instanceOfP->canHaveInstances());
    QVERIFY(!instanceOfP->isInPatternSystemView());
    delete instanceOfP;
    // isClassUsed asks about the instances this view holds: M's pattern holds one of P and none of
    // K.
    QVERIFY(patternOfM->isClassUsed(&p));
    QVERIFY(!patternOfM->isClassUsed(&k));
}

void TestSystemView::patternsNestNoDeeperThanTheReaderAccepts()
{
    // A chain of 16 patterns, each holding an instance of the class below it: the top one is as deep as
    // a file may nest patterns.
    SystemDocument document;
    // The two lists run in step: index i holds the class L(i+1) and its pattern view. Up to index
    // 15 that pattern is i+1 levels deep, so chain.at(0) is one deep and chain.at(15) sixteen.
    QList<TestClassType*> chain;
    QList<SystemView*> patterns;
    for (int level = 1; level <= 17; ++level) {
        auto* type = new TestClassType(QStringLiteral("L%1").arg(level));
        document.library()->addClass(type);
        patterns.append(document.createPatternSystemView(type));
        // L1 has no class below it, so its pattern stays empty and ends the chain. L17 is left out
        // on purpose: it gets an empty pattern that nothing uses, which serves below as a pattern
        // exactly one level deep.
        if (level <= 16 && !chain.isEmpty())
            patterns.last()->addInstance(s_classInstance(chain.last(), "below", false),
                                         patterns.last()->defaultParentGroupInstance());
        chain.append(type);
    }
    auto* plain = new TestClassType(QStringLiteral("Plain"));
    document.library()->addClass(plain);
    TestClassType* lone = chain.at(16); // an empty pattern of its own, used by no other

    // Into the lone pattern: a pattern 16 deep would then sit at 17; 15 deep is fine.
    QVERIFY(!patterns.at(16)->canAddInstanceOfClass(chain.at(15)));
    // The depth is counted from the pattern that receives the instance: its own level plus the 15
    // of L15 makes 16, the deepest allowed. L16 in the line before would make 17.
    QVERIFY(patterns.at(16)->canAddInstanceOfClass(chain.at(14)));
    // Into the bottom pattern, which 15 others hold: a class without pattern adds no level, any pattern does.
    QVERIFY(patterns.at(0)->canAddInstanceOfClass(plain));
    // L1 lies 16th when counted down from L16, the topmost pattern that reaches it. So the check
    // has to look upwards at the holders too: lone is one level deep and L1's own pattern is
    // empty, yet together they would reach 17.
    QVERIFY(!patterns.at(0)->canAddInstanceOfClass(lone));
    // One level higher up the chain there is room for a pattern one level deep, not two.
    auto* two = new TestClassType(QStringLiteral("Two"));
    document.library()->addClass(two);
    SystemView* patternOfTwo = document.createPatternSystemView(two);
    patternOfTwo->addInstance(s_classInstance(lone, "lone", false), patternOfTwo->defaultParentGroupInstance());
    // L2 lies 15th from the top, so lone fits (15 + 1 = 16) and two does not (15 + 2 = 17). L3
    // lies 14th, where two just fits (14 + 2 = 16).
    QVERIFY(patterns.at(1)->canAddInstanceOfClass(lone));
    QVERIFY(!patterns.at(1)->canAddInstanceOfClass(two));
    QVERIFY(patterns.at(2)->canAddInstanceOfClass(two));

    // Drops of such a class are refused with the other refusals of patterns.
    SystemDocumentHandler::instance().setdocument(&document);
    // A drop is described by a JSON array with one object per item, naming its class by UUID. The
    // class lone creates no recursion in L1's pattern, it is merely too deep there, so
    // createsRecursivePattern must be read as covering both refusals.
    const QJsonArray tooDeep{QJsonObject{{"class", lone->uuid()}}};
    const QJsonArray fine{QJsonObject{{"class", plain->uuid()}}};
    QVERIFY(SystemDocumentHandler::instance().getCreateInstancesFromDragNDropInfo(patterns.at(0), tooDeep)
                .createsRecursivePattern);
    QVERIFY(!SystemDocumentHandler::instance().getCreateInstancesFromDragNDropInfo(patterns.at(0), fine)
                 .createsRecursivePattern);
    // The handler is a singleton and the document lives on this slot's stack: it has to be let go
    // before the slot returns, or the handler would keep a pointer to a destroyed document.
    SystemDocumentHandler::instance().setdocument(nullptr);
}

void TestSystemView::classPatternFollowsItsView()
{
    TestClassType type(QStringLiteral("Tank"));
    // On the stack and in no view at all: the instance learns of its class's pattern from the
    // class, not through a view.
    SystemViewClassInstance instance(TarnelUtils::generateUUID(), &type);
    QSignalSpy patternChanged(&type, &Class::patternChanged);
    QSignalSpy patternUpdated(&type, &Class::patternUpdated);
    QSignalSpy isPatternInstanceChanged(&instance, &SystemViewBaseInstance::isPatternInstanceChanged);
    QVERIFY(!instance.isPatternInstance());

    // Building a view for the class does not yet make it the class's pattern; setpattern does. The
    // single patternChanged counted below covers both lines.
    auto* first = new SystemView(&type);
    type.setpattern(first);
    QCOMPARE(patternChanged.count(), 1);
    QCOMPARE(type.patternAsQObject(), first);
    QVERIFY(instance.isPatternInstance());
    // The number of notifications is left open, here and for patternUpdated below, because one
    // change may be told more than once. What counts is that it is told at all.
    QVERIFY(isPatternInstanceChanged.count() >= 1);

    // Class changes and moves of the pattern root are pattern updates.
    type.setname(QStringLiteral("Tank2"));
    QVERIFY(patternUpdated.count() >= 1);
    // The spies add up over the whole test, so they are cleared before each step whose signals are
    // to be judged on their own.
    patternUpdated.clear();
    first->patternRootInstance()->setposition(40, 10);
    QVERIFY(patternUpdated.count() >= 1);
    patternUpdated.clear();
    type.notifyPatternUpdated();
    // An explicit notification is the one case with an exact count: one call, one signal.
    QCOMPARE(patternUpdated.count(), 1);

    // A replaced pattern stays alive; a destroyed one is forgotten.
    auto* second = new SystemView(&type);
    type.setpattern(second);
    QPointer<SystemView> firstGuard(first);
    QVERIFY(!firstGuard.isNull());
    // Deleting a view that has already been replaced must not clear the class's pattern: the class
    // may react only to the end of the view it currently uses.
    delete first;
    QCOMPARE(type.pattern(), second);
    // This one is the current pattern. The class drops its pointer to it, and the instance, which
    // was a pattern instance until now, stops being one.
    delete second;
    QVERIFY(!type.hasPattern());
    QVERIFY(!instance.isPatternInstance());
    // Cleared because the deletions above may have sent updates themselves. Without a pattern,
    // neither an explicit notification nor a renaming of the class may send patternUpdated.
    patternUpdated.clear();
    type.notifyPatternUpdated();
    type.setname(QStringLiteral("Tank3"));
    QCOMPARE(patternUpdated.count(), 0);
}

void TestSystemView::documentMainViews()
{
    // The handler creates the document without making it its current one, so it belongs to this
    // slot, which frees it through the unique_ptr even when a check returns early.
    std::unique_ptr<SystemDocument> document(SystemDocumentHandler::instance().createEmptySystemDocument());
    QCOMPARE(document->mainSystemViewsAsReference().count(), 1);
    SystemView* first = document->getFirstMainSystemView();
    QVERIFY(first);
    QCOMPARE(first->name(), QStringLiteral("Main view"));
    QCOMPARE(document->currentSystemView(), first);
    QCOMPARE(document->getSystemViewForUUID(first->uuid()), first);
    QVERIFY(document->allSystemViewsAsReference().contains(first));
    // QUuid writes its text with braces unless told otherwise; the UUIDs of views are kept without
    // them.
    QVERIFY(!first->uuid().contains('{'));

    QSignalSpy currentChanged(document.get(), &SystemDocument::currentSystemViewChanged);
    QSignalSpy currentNameChanged(document.get(), &SystemDocument::currentSystemViewNameChanged);
    // The document passes a renaming of its current view on under its own signal, so a listener
    // need not follow the view itself.
    first->setname(QStringLiteral("Renamed"));
    QCOMPARE(currentNameChanged.count(), 1);

    // The second argument decides whether the new view becomes the current one: with false, the
    // first view stays selected.
    SystemView* second = document->createAndAddMainSystemView(QStringLiteral("Second"), false);
    QCOMPARE(document->currentSystemView(), first);
    // The argument names a view to skip, which gives the first of the remaining ones, for example
    // the view to turn to when this one goes.
    QCOMPARE(document->getFirstMainSystemView(first), second);
    QCOMPARE(document->getMainSystemViewWithName(QStringLiteral("Second")), second);
    // An empty name finds nothing rather than some unnamed view.
    QVERIFY(!document->getMainSystemViewWithName(QString()));

    // Inserting at an index, and refusing a view listed already.
    SystemView* third = document->createMainSystemView(QStringLiteral("Third"));
    // Creating and adding are two steps: createMainSystemView builds the view, and only this call
    // lists it. Index 0 puts it ahead of the two existing views.
    document->addMainSystemView(third, 0);
    QCOMPARE(document->mainSystemViewsAsReference().indexOf(third), 0);
    // ignoreMessage does more than silence a warning: Qt Test fails the test if the announced
    // message does not come. It has to stand before the call that prints it.
    QTest::ignoreMessage(QtWarningMsg, "System view already exists");
    document->addMainSystemView(third, 1);
    QCOMPARE(document->mainSystemViewsAsReference().count(), 3);

    // Deleting another view keeps the current one; deleting the current leaves none.
    document->deleteMainSystemView(third);
    QCOMPARE(document->currentSystemView(), first);
    // Copied because the view is gone by the time its UUID is looked up again.
    const QString firstUuid = first->uuid();
    currentChanged.clear();
    document->deleteMainSystemView(first);
    QVERIFY(!document->currentSystemView());
    // Losing the current view is told once, with no other view selected in passing. Choosing the
    // next one is left to the caller, here through selectFirstMainSystemView.
    QCOMPARE(currentChanged.count(), 1);
    QVERIFY(!document->getSystemViewForUUID(firstUuid));
    QVERIFY(document->allSystemViewsAsReference().contains(second));
    document->selectFirstMainSystemView();
    QCOMPARE(document->currentSystemView(), second);
    document->deleteMainSystemView(second);
    QVERIFY(!document->hasMainSystemViews());
    // Called with no main view left, this changes nothing and the current view stays null.
    document->selectFirstMainSystemView();
    QVERIFY(!document->currentSystemView());
}

void TestSystemView::documentViewNamesAndUuids()
{
    SystemDocument document(true);
    TestClassType type(QStringLiteral("Pump"));
    SystemView* pattern = document.createPatternSystemView(&type);
    // The pattern view takes the name first, so the next call shows that the check for used names
    // looks at main views alone.
    pattern->setname(QStringLiteral("Shared"));

    // A name only a pattern view carries is free; a main view's is numbered on.
    SystemView* shared = document.createAndAddMainSystemView(QStringLiteral("Shared"), false);
    QCOMPARE(shared->name(), QStringLiteral("Shared"));
    document.createAndAddMainSystemView(QStringLiteral("Plant"), false);
    QTest::ignoreMessage(QtWarningMsg,
                         R"(SystemView with named "Plant" already exist in document. New name is "Plant_1")");
    // The name is taken, so a number is added: "Plant" becomes "Plant_1".
    QCOMPARE(document.createAndAddMainSystemView(QStringLiteral("Plant"), false)->name(), QStringLiteral("Plant_1"));
    document.createAndAddMainSystemView(QStringLiteral("Plan_7"), false);
    // A name that already ends in a number is counted on instead of getting a second suffix:
    // "Plan_7" is taken, so the result is "Plan_8" and not "Plan_7_1".
    QCOMPARE(document.generateValidMainSystemViewName(QStringLiteral("Plan_7")), QStringLiteral("Plan_8"));
    QCOMPARE(document.generateValidMainSystemViewName(QString()), QStringLiteral("System view"));
    QCOMPARE(document.generateValidMainSystemViewName(QStringLiteral("A\tB")), QStringLiteral("AB"));
    // Renaming a view to the name it already has must not clash with itself, hence the previous
    // name as second argument: "Plant" is in use, yet it comes back without a number.
    QCOMPARE(document.generateValidMainSystemViewNameFromPreviousName(QStringLiteral("Plant"), QStringLiteral("Plant")),
             QStringLiteral("Plant"));
    QVERIFY(document.isMainSystemViewNameAlreadyUsed(QStringLiteral("Plant_1")));
    // The empty name never counts as used.
    QVERIFY(!document.isMainSystemViewNameAlreadyUsed(QString()));

    // A UUID that a pattern view holds is replaced, with a warning.
    const QRegularExpression uuidClash(QStringLiteral("^SystemView with UUID \"class://.*\" already exist in document. "
                                                      "New UUID is \"[0-9a-f-]{36}\"$"));
    QTest::ignoreMessage(QtWarningMsg, uuidClash);
    SystemView* other = document.createMainSystemView(pattern->uuid(), QStringLiteral("Other"));
    QVERIFY(other->uuid() != pattern->uuid());
    QCOMPARE(other->uuid().size(), 36);
    // A UUID that is free is kept, with the blanks around it removed.
    QCOMPARE(document.generateSystemViewUUID(QStringLiteral("  free  ")), QStringLiteral("free"));
    // The view was created but never added to the document's main views, so this slot disposes of
    // it.
    delete other;

    QTest::ignoreMessage(QtWarningMsg, R"(CAN NOT DELETE PATTERN SYSTEM VIEW FOR CLASS "Pump" BECAUSE IT IS NOT SUPPORTED YET)");
    // The request is refused with the warning announced above and changes nothing: the class keeps
    // its pattern.
    document.deletePatternSystemView(&type);
    QCOMPARE(type.pattern(), pattern);
}

void TestSystemView::requestsOfMainViewsReachTheHandler()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.createEmptySystemDocument();
    // From here on the handler works with this document, and the requests of its main views reach
    // the handler's own signals.
    handler.setdocument(document);
    TestClassType type(QStringLiteral("Pump"));
    SystemView* main = document->currentSystemView();
    SystemView* pattern = document->createPatternSystemView(&type);

    SystemViewClassInstance* inMain = s_classInstance(&type, "pump", true);
    main->addInstance(inMain);
    SystemViewClassInstance* inPattern = s_classInstance(&type, "pump", true);
    pattern->addInstance(inPattern, pattern->defaultParentGroupInstance());
    // Encountered agents are grouped by host. The two instances get separate groups for the same
    // host, and so separate records, which lets the check below tell whose request arrived.
    EncounteredAgentsOnHost* group = inMain->getOrCreateEncounteredAgentsOnHost("10.1.0.2", "pc2");
    EncounteredAgentInfo* mainAgent = inMain->createEncounteredAgentInfo(group, QStringLiteral("pump --x"));
    EncounteredAgentsOnHost* patternGroup = inPattern->getOrCreateEncounteredAgentsOnHost("10.1.0.2", "pc2");
    EncounteredAgentInfo* patternAgent = inPattern->createEncounteredAgentInfo(patternGroup, QStringLiteral("pump"));

    QSignalSpy started(&handler, &SystemDocumentHandler::startAgentRequested);
    QSignalSpy stopped(&handler, &SystemDocumentHandler::stopAgentRequested);
    inMain->turnOn(mainAgent);
    inPattern->turnOn(patternAgent);
    // Both instances asked for a start, but just the one in the main view gets through; the
    // argument proves which. Instances in a pattern describe a class and must not start real
    // agents.
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().value<EncounteredAgentInfo*>(), mainAgent);

    TestPeer net;
    RunningAgentInfo* record =
        main->getOrCreateRunningAgentInfo(inMain, &net.peer, &net.host, "agent-1", "pump", {}, false);
    inMain->turnOff(record);
    QCOMPARE(stopped.count(), 1);

    // A removed instance no longer relays.
    QVERIFY(main->deleteRunningAgentInfo("agent-1"));
    QVERIFY(main->deleteInstance(inMain));
    // Done while type and net still exist, since the pattern view of this document holds an
    // instance of that class.
    handler.clearCurrentDocument();
}

void TestSystemView::deletedPatternViewLeavesTheIndex()
{
    SystemDocument document(true);
    // On the heap, so that the class can be deleted in the middle of the test.
    auto* type = new TestClassType(QStringLiteral("Valve"));
    QPointer<SystemView> pattern = document.createPatternSystemView(type);
    const QString uuid = pattern->uuid();
    QCOMPARE(document.getSystemViewForUUID(uuid), pattern.data());
    // The two are the new pattern view and the main view that SystemDocument(true) starts with.
    QCOMPARE(document.allSystemViewsAsReference().count(), 2);

    // The pattern view goes with its class, and the document has to notice: it drops the view from
    // both the lookup by UUID and the list of views, which falls from two to one.
    delete type;
    QVERIFY(pattern.isNull());
    QVERIFY(!document.getSystemViewForUUID(uuid));
    QCOMPARE(document.allSystemViewsAsReference().count(), 1);
    // The UUID is free again.
    QCOMPARE(document.generateSystemViewUUID(uuid), uuid);

    // A class outliving the document keeps a working pattern view.
    TestClassType survivor(QStringLiteral("Survivor"));
    {
        SystemDocument shortLived;
        shortLived.createPatternSystemView(&survivor);
    }
    // The pattern view lives as long as the class, not the document. It must therefore not reach
    // back into the document after the inner block has ended.
    QVERIFY(survivor.hasPattern());
    QVERIFY(!survivor.pattern()->isEmpty());
}

void TestSystemView::registrationOfGroups()
{
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    QSignalSpy registered(&view, &SystemView::systemViewBaseInstanceRegistered);
    QSignalSpy unregistered(&view, &SystemView::systemViewBaseInstanceUnregistered);

    auto* group = new TestGroup();
    auto* firstChild = new TestInstance();
    // The child joins the group while neither is in a view, so nothing is registered yet. Adding
    // the group registers both, the child before the group, which is why the spy counts two
    // signals for one call.
    group->addInstance(firstChild);
    view.addInstance(group);
    QCOMPARE(registered.count(), 2);
    QCOMPARE(registered.at(0).first().value<SystemViewBaseInstance*>(), firstChild);
    QCOMPARE(registered.at(1).first().value<SystemViewBaseInstance*>(), group);
    QCOMPARE(view.getInstanceByUuid(firstChild->uuid()), firstChild);
    // An empty UUID is a valid question with a null answer.
    QVERIFY(!view.getInstanceByUuid(QString()));

    // Registered again: nothing for the group, its new child is registered and signalled.
    registered.clear();
    auto* secondChild = new TestInstance();
    group->addInstance(secondChild);
    view._registerInstance(group);
    QCOMPARE(registered.count(), 1);
    QCOMPARE(registered.first().first().value<SystemViewBaseInstance*>(), secondChild);
    QCOMPARE(view.getInstanceByUuid(secondChild->uuid()), secondChild);

    // Unregistering signals every instance, after its descendants, also one never registered.
    view._unregisterInstance(group);
    // The three are both children and the group, which comes last. A receiver can thus still reach
    // the group while it is told about what the group holds.
    QCOMPARE(unregistered.count(), 3);
    QCOMPARE(unregistered.last().first().value<SystemViewBaseInstance*>(), group);
    QVERIFY(!view.getInstanceByUuid(group->uuid()));
    TestInstance stranger;
    // The signal follows the call, not the state: the count rises from 3 to 4 although this
    // instance was never in the index.
    view._unregisterInstance(&stranger);
    QCOMPARE(unregistered.count(), 4);

    // An empty list adds nothing.
    registered.clear();
    view.addInstances({});
    // A null entry in the list is skipped without a signal.
    view._registerInstances({nullptr});
    QCOMPARE(registered.count(), 0);
}

void TestSystemView::sortedServicesStartAtFirstUse()
{
    // The sorted services follow the view's services from the first time
    // someone asks for them: sorted at once, the same object every time, and
    // kept sorted from then on.
    TestClassType type(QStringLiteral("Pump"));
    // An instance offers the services of its class, so with one service on the class each agent
    // contributes exactly one row to the lists below.
    type.addService(QStringLiteral("start"));
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    SystemViewClassInstance* zed = s_classInstance(&type, "zed", true);
    SystemViewClassInstance* ant = s_classInstance(&type, "ant", true);
    view.addInstances({zed, ant});
    // Renamed before the first use, so the services stand as bee, ant in their source. The sorted
    // list has to take the names as they are when it is first asked for and reverse that order.
    zed->setname(QStringLiteral("bee"));
    // Held and released as a read does, before anyone asked.
    view.sortedServicesToHold().holdSorting();
    view.sortedServicesToHold().releaseSorting();

    const auto sortedNames = [&view] {
        QStringList names;
        // The service's name starts with the name of its instance, followed by the separator.
        // Taking section 0 to 0 keeps the part before the first separator, which is enough to tell
        // the rows apart.
        for (QObject* service : view.sortedServicesAsReference().toQObjectList())
            names.append(service->property("instanceServiceName").toString().section(SystemViewService::SEPARATOR, 0, 0));
        return names;
    };
    SortFilterService* sorted = view.sortedServices();
    QCOMPARE(sorted, &view.sortedServicesAsReference());
    QCOMPARE(sorted->sourceModel(), view.allServices());
    QCOMPARE(sorted->count(), 2);
    QCOMPARE(sortedNames(), (QStringList{"ant", "bee"}));

    QSignalSpy inserted(sorted, &QAbstractItemModel::rowsInserted);
    view.addInstance(s_classInstance(&type, "cat", true));
    // No event loop runs inside this slot, so events posted by the insertion are delivered by hand
    // before the rows are counted.
    QCoreApplication::sendPostedEvents();
    // The new service must arrive as one inserted row. A list that rebuilt itself would pass the
    // check of the names but disturb the views attached to it.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(sortedNames(), (QStringList{"ant", "bee", "cat"}));
    // Renaming moves the row: as "dog" the former first entry belongs last. No posted events are
    // sent here, so the new order has to be there as soon as it is read.
    ant->setname(QStringLiteral("dog"));
    QCOMPARE(sortedNames(), (QStringList{"bee", "cat", "dog"}));
}

void TestSystemView::noMethodHandsAModelToScripts()
{
    // Models reach scripts through properties only, which never hand an
    // object over to the engine: the list models of the document state no
    // ownership (see AbstractZqCustomItemListModel). A method returning a
    // model could let the engine delete a model its owner holds, so none of
    // the classes scripts can reach from a view may return one, nor an
    // untyped object or variant that could be one.
    TestClassType type(QStringLiteral("Pump"));
    // The inputs, outputs and the service are there to be found: without them the walk below would
    // not reach the classes behind them. An agent and a plain instance are both added for the same
    // reason.
    type.addIO(IOType::INPUT, QStringLiteral("in"));
    type.addIO(IOType::OUTPUT, QStringLiteral("out"));
    type.addService(QStringLiteral("start"));
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    view.addInstance(s_classInstance(&type, "agent", true));
    view.addInstance(s_classInstance(&type, "plain", false));

    // Every class reachable from the view through object properties and list rows.
    QSet<const QMetaObject*> classes;
    // Objects refer to each other in circles, such as a group and its children. Remembering the
    // visited ones is what ends the walk.
    QSet<const QObject*> seen;
    QList<const QObject*> pending{&view};
    while (!pending.isEmpty()) {
        const QObject* object = pending.takeFirst();
        if ((object == nullptr) || seen.contains(object))
            continue;
        seen.insert(object);
        // Notes the object's class and its base classes, stopping short of QObject, whose own
        // methods are not under test. Being a set, it holds a shared base class once.
        for (const QMetaObject* meta = object->metaObject(); meta != &QObject::staticMetaObject; meta = meta->superClass())
            classes.insert(meta);
        const QMetaObject* meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // Other property types cannot lead to a further object. A null value may still be
            // queued; it is dropped when its turn comes.
            if (!(property.metaType().flags() & QMetaType::PointerToQObject))
                continue;
            pending.append(property.read(object).value<QObject*>());
        }
        // The interface lies beside QObject in the inheritance, so dynamic_cast finds it from the
        // object's real type. The rows matter because the instances of the view are list items.
        if (const auto* list = dynamic_cast<const ZqItemModelInterface*>(object)) {
            for (QObject* item : list->toQObjectList())
                pending.append(item);
        }
    }
    // Guards the walk itself: had it stopped early, there would be no method to object to and the
    // test would pass without having looked at anything.
    QVERIFY(classes.contains(&SystemViewClassInstance::staticMetaObject));
    QVERIFY(classes.contains(&SystemViewService::staticMetaObject));

    QStringList offending;
    for (const QMetaObject* meta : std::as_const(classes)) {
        // The models' own methods give items, never models.
        if (meta->inherits(&QAbstractItemModel::staticMetaObject))
            continue;
        // Starting at methodOffset leaves out inherited methods. They are not lost, since each
        // base class is in the set in its own right, and this way an offender is reported once,
        // under the class that declares it.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // Scripts can call public slots and invokable methods. Signals and constructors are
            // also in this table and are left out here.
            if ((method.access() != QMetaMethod::Public)
                || ((method.methodType() != QMetaMethod::Method) && (method.methodType() != QMetaMethod::Slot)))
                continue;
            const QMetaType returned = method.returnMetaType();
            // Null for return types without a meta-object, such as void or numbers, so it is
            // tested before use.
            const QMetaObject* returnedClass = returned.metaObject();
            const bool model = (returnedClass != nullptr) && returnedClass->inherits(&QAbstractItemModel::staticMetaObject);
            // These types hide what they carry: a model returned as a plain QObject pointer, a
            // variant, a list of either or a script value would slip past the check by class, so
            // they are refused altogether.
            const bool untyped = (returned.id() == QMetaType::QObjectStar) || (returned.id() == QMetaType::QVariant)
                || (returned.id() == QMetaType::QVariantList) || (returned == QMetaType::fromType<QObjectList>())
                || (returned == QMetaType::fromType<QJSValue>());
            if (model || untyped)
                offending.append(QStringLiteral("%1::%2").arg(QString::fromLatin1(meta->className()),
                                                              QString::fromLatin1(method.methodSignature())));
        }
    }
    // The offenders are gathered first and reported together, so one run names all of them.
    QVERIFY2(offending.isEmpty(), qPrintable(offending.join(QStringLiteral(", "))));
}

void TestSystemView::agentsJoinAtRegistration()
{
    TestClassType type(QStringLiteral("Pump"));
    type.addService(QStringLiteral("start"));
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));

    SystemViewClassInstance* first = s_classInstance(&type, "first", true);
    SystemViewClassInstance* plain = s_classInstance(&type, "plain", false);
    view.addInstances({first, plain});
    QCOMPARE(view.classInstancesAsReference().count(), 2);
    // Both instances are in the list of class instances, but just the marked one is in the list of
    // agents.
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({first}));

    SystemViewClassInstance* second = s_classInstance(&type, "second", true);
    view.addInstance(second);
    // Agents that leave before anyone asks for the services, unmarked or deleted, are not gathered with them.
    SystemViewClassInstance* unmarked = s_classInstance(&type, "unmarked", true);
    SystemViewClassInstance* deleted = s_classInstance(&type, "deleted", true);
    view.addInstances({unmarked, deleted});
    unmarked->setisAgent(false);
    delete deleted;
    // With true as second argument the instance is deleted as well as taken out; with false, as
    // used further below, it survives and belongs to the caller.
    QVERIFY(view.rootInstance()->removeInstance(unmarked, true));
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({first, second}));
    // The services of agents follow the empty first source, in the order the agents joined.
    QCOMPARE(view.allServicesAsReference().count(), 2);
    QCOMPARE(view.allServices(), &view.allServicesAsReference());
    QCOMPARE(view.allServicesAsReference().get(0), first->servicesAsReference().get(0));
    QCOMPARE(view.allServicesAsReference().get(1), second->servicesAsReference().get(0));

    // Toggling after registration moves the instance in and out.
    plain->setisAgent(true);
    // The order is that of becoming an agent, not of joining the view: plain was added second but
    // is listed third, since it was marked after second had joined.
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({first, second, plain}));
    QCOMPARE(view.allServicesAsReference().count(), 3);
    first->setisAgent(false);
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({second, plain}));
    // With first unmarked, its service leaves too, and the service of second moves up to row 0.
    QCOMPARE(view.allServicesAsReference().get(0), second->servicesAsReference().get(0));
    // The sorted list is asked for here for the first time, after several changes, and has to
    // start from the current state: the services of second and plain.
    QCOMPARE(view.sortedServicesAsReference().rowCount(), 2);

    // Unregistering takes the instance out of the view's lists but leaves it in the root group. It
    // is registered again at the end, so the view is destroyed with its records and its group in
    // agreement.
    view._unregisterInstance(second);
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({plain}));
    QCOMPARE(view.classInstancesAsReference().count(), 2);
    view._registerInstance(second);
}

void TestSystemView::instancesDeletedBehindTheViewsBack()
{
    TestClassType type(QStringLiteral("Pump"));
    TestPeer net;
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    SystemViewClassInstance* agent = s_classInstance(&type, "agent", true);
    view.addInstance(agent);
    view.getOrCreateRunningAgentInfo(agent, &net.peer, &net.host, "a-1", "agent", {}, false);
    // Copied because the lookup below happens after the instance has been deleted.
    const QString uuid = agent->uuid();
    QVERIFY(view.rootInstance()->removeInstance(agent, true));
    QVERIFY(!view.getInstanceByUuid(uuid));
    QVERIFY(!view.getExistingRunningAgentInfo("a-1"));
    QVERIFY(!view.getClassInstanceFromAgentUuid("a-1"));
    // The running record goes with its instance. Otherwise the view could still lead from "a-1" to
    // a deleted instance.
    QCOMPARE(view.runningAgentsCount(), 0);
    QVERIFY(view.getAllAgentInstances().isEmpty());
    QCOMPARE(view.classInstancesAsReference().count(), 0);

    // The view's lists of class instances and agents leave the watch of their
    // instances to the view: deleted without the view knowing, by their group
    // or directly, each leaves both lists with one row removal.
    SystemViewClassInstance* plain = s_classInstance(&type, "plain", false);
    SystemViewClassInstance* holder = s_classInstance(&type, "holder", false);
    SystemViewClassInstance* inner = s_classInstance(&type, "inner", true);
    SystemViewClassInstance* other = s_classInstance(&type, "other", true);
    holder->addInstance(inner);
    view.addInstances({plain, holder, other});
    // Here the holder stands before the inner instance, although registrationOfGroups shows the
    // signals coming in the opposite order, children first. The two orders should not be confused.
    QCOMPARE(view.classInstancesAsReference().toList(), QList<SystemViewClassInstance*>({plain, holder, inner, other}));
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({inner, other}));
    QSignalSpy classRows(&view.classInstancesAsReference(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy agentRows(&view.agentInstancesAsReference(), &QAbstractItemModel::rowsRemoved);
    delete holder;
    // Deleting the holder also deletes inner. Both are class instances, so that list loses two
    // rows, but inner alone is an agent, so the other list loses one.
    QCOMPARE(classRows.size(), 2);
    QCOMPARE(agentRows.size(), 1);
    QCOMPARE(view.classInstancesAsReference().toList(), QList<SystemViewClassInstance*>({plain, other}));
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({other}));
    QVERIFY(view.rootInstance()->removeInstance(other, true));
    QCOMPARE(view.classInstancesAsReference().toList(), QList<SystemViewClassInstance*>({plain}));
    QVERIFY(view.getAllAgentInstances().isEmpty());
    // The spy adds up: one removal for inner and now one for other.
    QCOMPARE(agentRows.size(), 2);
    QCOMPARE(view.agentInstancesAsReference().count(), 0);

    // Any registered instance deleted directly leaves the index of UUIDs, with the instances it holds.
    auto* group = new TestGroup;
    auto* child = new TestInstance;
    group->addInstance(child);
    view.addInstance(group);
    const QString groupUuid = group->uuid();
    const QString childUuid = child->uuid();
    QCOMPARE(view.getInstanceByUuid(childUuid), child);
    // Deleting the group deletes its child, and neither deletion passes through a method of the
    // view. The UUIDs were copied beforehand for the lookups that follow.
    delete group;
    QVERIFY(!view.getInstanceByUuid(groupUuid));
    QVERIFY(!view.getInstanceByUuid(childUuid));
}

void TestSystemView::instancesOutlivingTheirViewForgetIt()
{
    // Instances taken out of a view and kept forget it as it goes, each told once; those deleted before,
    // or moved to another view, are not told.
    auto* view = new SystemView(QStringLiteral("v"), QStringLiteral("V"));
    SystemView other(QStringLiteral("o"), QStringLiteral("O"));
    auto* kept = new TestInstance;
    auto* keptToo = new TestInstance;
    auto* gone = new TestInstance;
    auto* moved = new TestInstance;
    auto* stays = new TestInstance;
    view->addInstances({kept, keptToo, gone, moved, stays});
    for (SystemViewBaseInstance* instance : {kept, keptToo, gone, moved, stays})
        QCOMPARE(instance->systemView(), view);
    // Taken out but not deleted: the instance has left the group and now belongs to this slot, yet
    // it still has to be told when the view goes.
    QVERIFY(view->rootInstance()->removeInstance(kept, false));
    QVERIFY(view->rootInstance()->removeInstance(keptToo, false));
    QVERIFY(view->rootInstance()->removeInstance(moved, false));
    other.addInstance(moved);
    // From here on moved belongs to the other view. The old view must not reset this pointer when
    // it goes, which the silent movedChanged spy confirms.
    moved->setsystemView(&other);
    delete gone;

    // Each of the two kept deletes the other when told: the first told is the only one told.
    QPointer<TestInstance> first = kept;
    QPointer<TestInstance> second = keptToo;
    int told = 0;
    connect(kept, &SystemViewBaseInstance::systemViewChanged, this, [&]() {
        ++told;
        // The QPointer turns null when its instance dies, and deleting null does nothing, so
        // neither handler can delete an instance twice.
        delete second.data();
    });
    connect(keptToo, &SystemViewBaseInstance::systemViewChanged, this, [&]() {
        ++told;
        delete first.data();
    });
    QSignalSpy movedChanged(moved, &SystemViewBaseInstance::systemViewChanged);
    delete view;
    // Whichever instance is told first deletes the other, so the view has to check that an
    // instance still exists before telling it. Two calls, or a crash, would mean it walks a list
    // of stale pointers.
    QCOMPARE(told, 1);
    // Exactly one of the two must be left. Which one is open, since the order of telling is not
    // part of the rule.
    QVERIFY(first.isNull() != second.isNull());
    TestInstance* survivor = first ? first.data() : second.data();
    QCOMPARE(survivor->systemView(), nullptr);
    QCOMPARE(moved->systemView(), &other);
    QCOMPARE(movedChanged.count(), 0);
    delete survivor;
    delete moved;
}

void TestSystemView::agentRequestsPassThroughTheView()
{
    // An instance's start and stop requests reach the view's receivers, with
    // their argument, once while it is registered and not at all afterwards;
    // the instance's own signals follow the view's, whether it is registered or not.
    TestClassType type(QStringLiteral("Pump"));
    TestPeer net;
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    SystemViewClassInstance* agent = s_classInstance(&type, "agent", true);
    view.addInstance(agent);
    RunningAgentInfo* record =
        view.getOrCreateRunningAgentInfo(agent, &net.peer, &net.host, "a-1", "agent", {}, false);
    QVERIFY(record);
    QSignalSpy stops(&view, &SystemView::stopAgentRequested);
    QSignalSpy starts(&view, &SystemView::startAgentRequested);
    QStringList heard;
    connect(&view, &SystemView::stopAgentRequested, this, [&heard]() { heard.append("view stop"); });
    connect(&view, &SystemView::startAgentRequested, this, [&heard]() { heard.append("view start"); });
    connect(agent, &SystemViewClassInstance::stopAgentRequested, this, [&heard]() { heard.append("agent stop"); });
    connect(agent, &SystemViewClassInstance::startAgentRequested, this, [&heard]() { heard.append("agent start"); });
    // Sends one stop and one start, always in this order. The start carries null, so it also shows
    // that the view passes a null argument on.
    const auto request = [agent, record]() {
        agent->requestAgentStop(record);
        agent->requestAgentStart(nullptr);
    };
    request();
    QCOMPARE(stops.size(), 1);
    QCOMPARE(stops.at(0).at(0).value<RunningAgentInfo*>(), record);
    QCOMPARE(starts.size(), 1);
    // For each request the view's receivers come before the instance's own, so whoever listens to
    // the instance can count on the view having passed the request on.
    QCOMPARE(heard, (QStringList{"view stop", "agent stop", "view start", "agent start"}));
    // Turning the agent off asks the view the same way.
    heard.clear();
    agent->turnOff();
    QCOMPARE(stops.size(), 2);
    QCOMPARE(heard, (QStringList{"view stop", "agent stop"}));
    // Takes the extra stop of turnOff out of the spy, so that both spies stand at one again and
    // the counts below can be read in parallel.
    stops.removeLast();
    heard.clear();

    view._unregisterInstance(agent);
    request();
    QCOMPARE(stops.size(), 1);
    QCOMPARE(starts.size(), 1);
    // Unregistered, the instance still sends its own signals; just the view stays silent.
    QCOMPARE(heard, (QStringList{"agent stop", "agent start"}));
    view._registerInstance(agent);
    request();
    QCOMPARE(stops.size(), 2);
    QCOMPARE(starts.size(), 2);

    // Agent toggles of a registered instance reach the view once each, and
    // none after it is unregistered.
    SystemViewClassInstance* toggled = s_classInstance(&type, "toggled", false);
    view.addInstance(toggled);
    // Leaving and joining again before the spy starts would expose a connection that was left
    // behind or made twice: the toggle below would then insert more than one row.
    view._unregisterInstance(toggled);
    view._registerInstance(toggled);
    QSignalSpy agentRows(&view.agentInstancesAsReference(), &QAbstractItemModel::rowsInserted);
    toggled->setisAgent(true);
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({agent, toggled}));
    QCOMPARE(agentRows.size(), 1);
    toggled->setisAgent(false);
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({agent}));
    view._unregisterInstance(toggled);
    // The view does not hear this toggle. Registering again reads the mark as it is at that
    // moment, so the instance is listed then without a further signal.
    toggled->setisAgent(true);
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({agent}));
    view._registerInstance(toggled);
    QCOMPARE(view.getAllAgentInstances(), QList<SystemViewClassInstance*>({agent, toggled}));
    // The view lists the change before the instance's receivers hear of it.
    bool listedWhenHeard = true;
    connect(toggled, &SystemViewClassInstance::isAgentToggled, this, [&](bool, bool current) {
        // The flag can only fall, never rise again, so one mismatch in either of the two toggles
        // is enough to fail the check after them.
        listedWhenHeard = listedWhenHeard && (view.getAllAgentInstances().contains(toggled) == current);
    });
    toggled->setisAgent(false);
    toggled->setisAgent(true);
    QVERIFY(listedWhenHeard);

    // An instance that outlives a view it was registered in tells it nothing more.
    auto* shortView = new SystemView(QStringLiteral("s"), QStringLiteral("S"));
    SystemViewClassInstance outliving(TarnelUtils::generateUUID(), &type);
    // Registered without being put in a group, so the view knows the instance but does not own it
    // and does not delete it.
    shortView->_registerInstance(&outliving);
    delete shortView;
    // The view is gone: a connection that still led to it would be used here and by the request
    // below. The instance's own signal has to work as before.
    outliving.setisAgent(true);
    QSignalSpy outlivingStarts(&outliving, &SystemViewClassInstance::startAgentRequested);
    outliving.requestAgentStart(nullptr);
    QCOMPARE(outlivingStarts.size(), 1);
}

void TestSystemView::deletionRules()
{
    using namespace CanNotDeleteSystemViewInstance;
    TestClassType type(QStringLiteral("Pump"));
    TestPeer net;
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));

    // A running class instance that also holds a running agent.
    SystemViewClassInstance* holder = s_classInstance(&type, "holder", false);
    SystemViewClassInstance* inner = s_classInstance(&type, "inner", true);
    holder->addInstance(inner);
    view.addInstance(holder);
    // The holder is not marked as an agent, yet it can have a running record. It is therefore both
    // running and a holder of something that runs, which yields two reasons at once below.
    view.getOrCreateRunningAgentInfo(holder, &net.peer, &net.host, "a-holder", "holder", {}, false);
    view.getOrCreateRunningAgentInfo(inner, &net.peer, &net.host, "a-inner", "inner", {}, false);
    QVERIFY(holder->containsRunningAgents());

    auto* tool = new SystemViewToolInstance(TarnelUtils::generateUUID(), "tool.x", "Tool");
    auto* plain = new TestInstance();
    auto* group = new TestGroup();
    SystemViewClassInstance* runningInGroup = s_classInstance(&type, "g", true);
    group->addInstance(runningInGroup);
    view.addInstances({tool, plain, group});
    view.getOrCreateRunningAgentInfo(runningInGroup, &net.peer, &net.host, "a-g", "g", {}, false);

    // Starts with a value that is wrong for the first check, which proves that the call replaces
    // it: an empty list may be deleted and leaves None.
    Flags reasons = Unknown;
    QVERIFY(view.canDeleteInstances({}, &reasons));
    QCOMPARE(reasons, Flags(None));
    QVERIFY(!view.canDeleteInstances({view.rootInstance(), tool}, &reasons));
    QCOMPARE(reasons, Flags(IsRoot));
    QVERIFY(!view.canDeleteInstance(holder, &reasons));
    // Compared as numbers, which also fixes the values of the two flags: 8 | 16 stands for the
    // holder running itself and containing a running agent.
    QCOMPARE(int(reasons), 8 | 16);
    QVERIFY(!view.canDeleteInstance(inner, &reasons));
    QCOMPARE(reasons, Flags(IsRunningAgent));
    QVERIFY(view.canDeleteInstance(tool, &reasons));
    QCOMPARE(reasons, Flags(None));
    QVERIFY(!view.canDeleteInstance(plain, &reasons));
    // An instance of a kind the rules do not know is refused as Unknown, while a tool instance is
    // accepted.
    QCOMPARE(reasons, Flags(Unknown));
    QVERIFY(!view.canDeleteInstance(group, &reasons));
    QCOMPARE(reasons, Flags(ContainsRunningAgents));
    // The output pointer may be null when the caller does not need the reasons.
    QVERIFY(!view.canDeleteClassInstances({inner, runningInGroup}, nullptr));
    QVERIFY(!view.canDeleteInstances({tool, plain, inner}, &reasons));
    // One refused entry refuses the whole list, and the reasons are gathered over all entries:
    // nothing from the tool, Unknown from the plain one and IsRunningAgent from inner.
    QCOMPARE(reasons, Flags(Unknown | IsRunningAgent));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not delete instance \"" + holder->uuid()));
    QVERIFY(!view.deleteInstance(holder));
    // A refused deletion leaves the instance registered as it was.
    QCOMPARE(view.getInstanceByUuid(holder->uuid()), holder);
    view.stopAllRunningAgentInfo();
    QCOMPARE(view.runningAgentsCount(), 0);
    // The same holder and group that were refused above may go once nothing runs, so the refusals
    // depended on the running records alone.
    QVERIFY(view.canDeleteInstances({holder, group, tool}));
}

void TestSystemView::deleteInstanceDropsItsLinksAndRecords()
{
    TestClassType type(QStringLiteral("Pump"));
    IO* out = type.addIO(IOType::OUTPUT, "flow");
    type.addIO(IOType::INPUT, "level");
    Q_UNUSED(out)
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    SystemViewClassInstance* group = s_classInstance(&type, "group", false);
    SystemViewClassInstance* inside = s_classInstance(&type, "inside", false);
    group->addInstance(inside);
    SystemViewClassInstance* outside = s_classInstance(&type, "outside", false);
    view.addInstances({group, outside});
    // The link crosses the border of the group: it starts at an instance inside and ends at one
    // outside. The group shows this as one implicit output, checked below.
    SystemViewLink* crossing = view.createLink(inside, inside->getOutput("flow"), outside, outside->getInput("level"));
    QVERIFY(crossing);
    QCOMPARE(group->implicitOutputsAsReference().count(), 1);
    QSignalSpy unregistered(&view, &SystemView::systemViewBaseInstanceUnregistered);

    QPointer<SystemViewClassInstance> guard(inside);
    QVERIFY(view.deleteInstance(group));
    QVERIFY(guard.isNull());
    QVERIFY(view.links().isEmpty());
    // One signal for the inner instance and one for the group, although deleteInstance was called
    // once.
    QCOMPARE(unregistered.count(), 2);
    QCOMPARE(view.classInstancesAsReference().toList(), QList<SystemViewClassInstance*>({outside}));
    // The end that survives has to forget the link as well, or its input would refer to a deleted
    // one.
    QVERIFY(!outside->getInput("level")->hasLinks());
}

void TestSystemView::conversionRules_data()
{
    // The value must be a key of the table in conversionRules. The second column is the expected
    // set of flags as a number, where 0 means that the instance may be converted.
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("reasons");
    QTest::newRow("root") << "root" << 2;
    QTest::newRow("pattern root") << "pattern root" << 4;
    QTest::newRow("tool") << "tool" << 8;
    QTest::newRow("agent") << "agent" << 16;
    QTest::newRow("holds running agents") << "holder" << 32;
    QTest::newRow("plain class instance") << "plain" << 0;
}

void TestSystemView::conversionRules()
{
    QFETCH(QString, which);
    QFETCH(int, reasons);
    TestClassType type(QStringLiteral("Pump"));
    TestPeer net;
    // Built for its pattern root alone and never set as the pattern of the class, so the instances
    // below remain ordinary class instances.
    SystemView pattern(&type);
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    SystemViewClassInstance* agent = s_classInstance(&type, "agent", true);
    SystemViewClassInstance* holder = s_classInstance(&type, "holder", false);
    SystemViewClassInstance* inner = s_classInstance(&type, "inner", true);
    holder->addInstance(inner);
    SystemViewClassInstance* plain = s_classInstance(&type, "plain", false);
    auto* tool = new SystemViewToolInstance(TarnelUtils::generateUUID(), "tool.x", "Tool");
    view.addInstances({agent, holder, plain, tool});
    // Just the inner instance runs. The row "agent" is thus refused for being an agent even while
    // stopped, and the holder for what it contains.
    view.getOrCreateRunningAgentInfo(inner, &net.peer, &net.host, "a-inner", "inner", {}, false);

    const QHash<QString, std::pair<SystemView*, SystemViewBaseInstance*>> cases = {
        {"root", {&view, view.rootInstance()}},
        {"pattern root", {&pattern, pattern.patternRootInstance()}},
        {"tool", {&view, tool}},
        {"agent", {&view, agent}},
        {"holder", {&view, holder}},
        {"plain", {&view, plain}},
    };
    // An unknown key would yield two null pointers, and target is dereferenced next, so a new row
    // in the data needs its entry in this table too.
    const auto [target, instance] = cases.value(which);
    // Starts as Unknown, so the row that expects 0 also proves that the call resets the value.
    CanNotConvertSystemViewInstanceIntoContainer::Flags found = CanNotConvertSystemViewInstanceIntoContainer::Unknown;
    QCOMPARE(target->canConvertInstanceIntoContainer(instance, &found), reasons == 0);
    QCOMPARE(int(found), reasons);
}

void TestSystemView::canDeleteClassLooksAtTheCurrentView()
{
    using Flag = SystemDocumentHandler::CanDeleteClassFlag;
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // On the heap because it has to outlive the document, whose instances refer to it, and is
    // deleted by hand after the document is cleared.
    auto* type = new TestClassType(QStringLiteral("Pump"));
    TestPeer net;
    SystemDocument* document = handler.createEmptySystemDocument();
    handler.setdocument(document);
    SystemView* view = document->currentSystemView();

    SystemDocumentHandler::CanDeleteClassFlags reasons;
    QVERIFY(handler.canDeleteClass(type, &reasons));
    QCOMPARE(int(reasons), 0);

    SystemViewClassInstance* holder = s_classInstance(type, "holder", false);
    SystemViewClassInstance* inner = s_classInstance(type, "inner", true);
    holder->addInstance(inner);
    view->addInstance(holder);
    // Instances alone do not protect a class; only running ones do, as the next steps show. The
    // output argument can be left out.
    QVERIFY(handler.canDeleteClass(type));
    view->getOrCreateRunningAgentInfo(holder, &net.peer, &net.host, "a-holder", "holder", {}, false);
    view->getOrCreateRunningAgentInfo(inner, &net.peer, &net.host, "a-inner", "inner", {}, false);

    reasons = Flag::IsImmutable; // bits the variable held before are kept
    QVERIFY(!handler.canDeleteClass(type, &reasons));
    // The holder runs, which gives the first new flag, and it contains the running inner instance,
    // which gives the second. IsImmutable is merely what the variable held before the call.
    QCOMPARE(reasons, Flag::IsImmutable | Flag::HasRunningInstance | Flag::HasInstanceContainingRunningAgents);

    // Instances in a view that is not the current one do not count.
    document->setcurrentSystemView(nullptr);
    // Both agents still have their running records here. With no current view there is nothing to
    // look at, so the answer turns to yes.
    QVERIFY(handler.canDeleteClass(type));
    handler.clearCurrentDocument();
    delete type;
}

void TestSystemView::topMostInstances()
{
    TestClassType type(QStringLiteral("Pump"));
    SystemViewClassInstance* parent = s_classInstance(&type, "parent", false);
    SystemViewClassInstance* child = s_classInstance(&type, "child", false);
    SystemViewClassInstance* grandChild = s_classInstance(&type, "grandChild", false);
    SystemViewClassInstance* other = s_classInstance(&type, "other", false);
    parent->addInstance(child);
    child->addInstance(grandChild);
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    view.addInstances({parent, other});

    using Base = QList<SystemViewBaseInstance*>;
    // Reduces a selection to its topmost instances, so that an action on a group does not meet its
    // children a second time. The result is the same whichever of the two comes first in the list.
    QCOMPARE(SystemView::removeChildrenInstances(Base({child, parent})), Base({parent}));
    QCOMPARE(SystemView::removeChildrenInstances(Base({parent, child})), Base({parent}));
    // The grandchild is dropped because child is listed; child stays because its parent is not.
    // The order of the rest is kept and the null disappears.
    QCOMPARE(SystemView::removeChildrenInstances(Base({grandChild, other, nullptr, child})), Base({other, child}));
    // A list holding nothing but a null comes back unchanged, unlike the null in the longer list
    // above, so callers still have to expect one.
    QCOMPARE(SystemView::removeChildrenInstances(Base({nullptr})), Base({nullptr}));
    using Classes = QList<SystemViewClassInstance*>;
    // The grandchild is dropped although the child between it and parent is not listed: all
    // ancestors count, not just the direct one. This overload keeps the type of class instances.
    QCOMPARE(SystemView::removeChildrenInstances(Classes({grandChild, parent, other})), Classes({parent, other}));
}

void TestSystemView::geometryCandidates()
{
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    auto* top = new TestGroup();
    top->setname("top");
    auto* otherTop = new TestInstance();
    otherTop->setname("otherTop");
    auto* middle = new TestGroup();
    middle->setname("middle");
    auto* sibling = new TestInstance();
    sibling->setname("sibling");
    auto* leaf = new TestInstance();
    leaf->setname("leaf");
    middle->addInstance(leaf);
    // The tree is now top with middle and sibling, leaf inside middle, and otherTop beside top in
    // the root.
    top->addInstances({middle, sibling});
    view.addInstances({top, otherTop});

    QList<SystemViewBaseInstance*> candidates;
    SystemView::computeCandidateInstancesToUpdateGeometry(candidates, top);
    // The direct children come first and the group after them. Neither leaf, two levels down, nor
    // otherTop, the neighbour in the root, is listed.
    QCOMPARE(s_names(candidates), QStringList({"middle", "sibling", "top"}));

    candidates.clear();
    SystemView::computeCandidateInstancesToUpdateGeometry(candidates, middle);
    // Below middle comes leaf, then middle with its sibling, then the group around them. Inner
    // instances stand before the group that holds them, and the walk ends below the view's root.
    QCOMPARE(s_names(candidates), QStringList({"leaf", "middle", "sibling", "top"}));

    // Several instances: what a first walk found is not listed twice.
    candidates.clear();
    SystemView::computeCandidateInstancesToUpdateGeometry(candidates, QList<SystemViewBaseInstance*>({middle, sibling}));
    QCOMPARE(s_names(candidates), QStringList({"leaf", "middle", "sibling", "top"}));
}

void TestSystemView::instanceUuids()
{
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    // A free UUID is trimmed and put in lower case before it is returned.
    QCOMPARE(view.generateInstanceUUID(QStringLiteral("  AbC  ")), QStringLiteral("abc"));
    auto* instance = new TestInstance(QStringLiteral("abc"));
    view.addInstance(instance);
    const QString fresh = view.generateInstanceUUID(QStringLiteral("abc"));
    // The wanted text is taken by the instance just added, so a newly generated UUID comes back,
    // in lower case and without braces. An empty wish also gets a new one.
    QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(fresh).hasMatch());
    QCOMPARE(view.generateInstanceUUID(QString()).size(), 36);
    // Only the exact lower-case text clashes.
    auto* upper = new TestInstance(QStringLiteral("DEF"));
    view.addInstance(upper);
    // The wish is turned into "def" before the comparison, and the registered "DEF" is a different
    // text, so there is no clash.
    QCOMPARE(view.generateInstanceUUID(QStringLiteral("DEF")), QStringLiteral("def"));

    // The class-instance factory warns whenever it changed the UUID, a mere change of case included.
    TestClassType type(QStringLiteral("Pump"));
    // The raw string repeats the message exactly as it is printed, including the blanks around the
    // wish and the space before the full stop. Any change to the warning's wording has to be made
    // here too.
    QTest::ignoreMessage(QtWarningMsg, R"(Instance with UUID "  XyZ " already exist in SystemView "v" . New UUID is "xyz")");
    std::unique_ptr<SystemViewClassInstance> created(
        view.createInstanceFromClass(nullptr, &type, false, {}, QStringLiteral("  XyZ "), false, QString()));
    QCOMPARE(created->uuid(), QStringLiteral("xyz"));
    // The new instance already knows its view although the view cannot find it yet. It belongs to
    // the unique_ptr, since nothing has been added.
    QCOMPARE(created->systemView(), &view);
    QVERIFY(!view.getInstanceByUuid("xyz")); // built, not registered
}

void TestSystemView::classInstanceNames()
{
    TestClassType type(QStringLiteral("Pump"));
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    const auto create = [&](bool setName, const QString& name) {
        // No UUID is given, so each instance gets a generated one, and just the two arguments
        // about the name vary.
        return view.createInstanceFromClass(nullptr, &type, false, {}, QString(), setName, name);
    };

    SystemViewClassInstance* unnamed = create(true, QString());
    // Without a given name and without a default instance name, the class's own name is used.
    QCOMPARE(unnamed->name(), QStringLiteral("Pump"));
    delete unnamed;

    type.setinstanceIsAgentByDefault(true);
    SystemViewClassInstance* firstAgent = create(true, QString());
    QVERIFY(firstAgent->isAgent());
    QCOMPARE(firstAgent->name(), QStringLiteral("Pump"));
    // Names are compared with those of agents in the view, so the first one has to be added before
    // the second can get a number.
    view.addInstance(firstAgent);
    SystemViewClassInstance* secondAgent = create(true, QString());
    QCOMPARE(secondAgent->name(), QStringLiteral("Pump_1"));
    view.addInstance(secondAgent);
    type.setdefaultInstanceName(QStringLiteral("Sensor"));
    SystemViewClassInstance* sensor = create(true, QString());
    // A default instance name, once set, takes precedence over the class's name. Nothing else is
    // called "Sensor", so it gets no number.
    QCOMPARE(sensor->name(), QStringLiteral("Sensor"));
    delete sensor;
    SystemViewClassInstance* named = create(true, QStringLiteral("Pump"));
    // A name given explicitly is numbered as well when it belongs to an agent: "Pump" and "Pump_1"
    // are taken by the two added above, which leaves "Pump_2".
    QCOMPARE(named->name(), QStringLiteral("Pump_2"));
    delete named;

    // Not asked to name: the constructor's name stays; not an agent: the name as given.
    SystemViewClassInstance* keep = create(false, QStringLiteral("ignored"));
    QVERIFY(keep->name() != QStringLiteral("ignored"));
    delete keep;
    type.setinstanceIsAgentByDefault(false);
    SystemViewClassInstance* plain = create(true, QStringLiteral("Pump"));
    // The two agents still use "Pump" and "Pump_1", but an instance that is no agent may share a
    // name, so it is not numbered.
    QCOMPARE(plain->name(), QStringLiteral("Pump"));
    delete plain;
}

void TestSystemView::viewNamesLoseLineBreaks()
{
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    QSignalSpy nameChanged(&view, &SystemView::nameChanged);
    view.setname(QStringLiteral("\r\n\t\v\f"));
    // The name consisted of nothing but such characters, and an empty result is accepted instead
    // of being replaced by a default.
    QVERIFY(view.name().isEmpty());
    view.setname(QStringLiteral("Pl\nant 1"));
    // The line break is removed, not turned into a blank, while the ordinary space in the name
    // stays.
    QCOMPARE(view.name(), QStringLiteral("Plant 1"));
    view.setname(QStringLiteral("Plant\t 1"));
    // Three calls, two signals: "V" became empty, then "Plant 1". The third text, once stripped,
    // equals the current name, so the comparison has to come after the stripping.
    QCOMPARE(nameChanged.count(), 2);
    QSignalSpy uuidChanged(&view, &SystemView::uuidChanged);
    view.setuuid(QStringLiteral("v"));
    view.setuuid(QStringLiteral("w"));
    // Setting the UUID it already has is silent; only the change from "v" to "w" is told.
    QCOMPARE(uuidChanged.count(), 1);
}

// Runs the tests with a QCoreApplication and no graphical platform, so nothing in these tests may
// need a window or other GUI support.
QTEST_GUILESS_MAIN(TestSystemView)
#include "tst_systemview.moc"
