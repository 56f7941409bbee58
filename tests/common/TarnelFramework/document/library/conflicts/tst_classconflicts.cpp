// Differences between a library class and the class built from a running
// agent's definition: the order and texts of the conflicts, who owns their
// copies, applying them to the library with undo, and their recomputation on
// the class instance of a running agent.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <StaticPlugins/OrvClass/orvclassreply.h>

#include "tarneltestplugins.h"

namespace {

// A malformed literal ends the whole run through qFatal, so a typo in a fixture can't turn into an
// empty definition and make a comparison pass for the wrong reason.
QJsonObject s_classConflictsJson(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in test: %s", text.constData());
    // Definitions must have an object at the top level: for an array, object() gives back an empty
    // object without raising a parse error.
    return document.object();
}

// "Class|section|explanation|textFromClass|textFromAgent|parameter".
QString s_classConflictsLine(const Conflict* conflict)
{
    // The first field is the runtime class name, so an expected line pins the exact kind of
    // conflict as well as its texts. Empty fields keep their bars: "VersionConflict|Version|||1|"
    // has no explanation, an empty class text, the agent text 1 and no parameter.
    return QStringList{QString::fromLatin1(conflict->metaObject()->className()), conflict->section(),
                       conflict->explanation(), conflict->textFromClass(), conflict->textFromAgent(),
                       conflict->parameter()}
        .join(QLatin1Char('|'));
}

// Turns the conflicts into plain strings in list order. The result holds no pointer to them, so
// callers can delete the conflicts before they compare the lines.
QStringList s_classConflictsLines(const QList<Conflict*>& conflicts)
{
    QStringList lines;
    for (const Conflict* conflict : conflicts)
        lines.append(s_classConflictsLine(conflict));
    return lines;
}

// The agent-side copies of a conflict, read through its meta-object as the report does.
QList<QObject*> s_classConflictsDivergents(const Conflict* conflict)
{
    // Looks the properties up by name because each kind of conflict declares its own; a kind with
    // none of the four yields an empty list. Renaming such a property in a conflict class would
    // silently empty this list, which the count check in copiesOutliveTheAgentClass() is there to
    // notice.
    QList<QObject*> objects;
    for (const char* name : {"divergentIO", "divergentService", "divergentReply", "divergentArgument"}) {
        if (conflict->metaObject()->indexOfProperty(name) < 0)
            continue;
        // The cast to QObject* works for a pointer to any QObject subclass, so one loop serves
        // IOs, services, replies and arguments. A property that holds null is left out, and
        // callers can use each entry without a check.
        if (QObject* object = conflict->property(name).value<QObject*>())
            objects.append(object);
    }
    return objects;
}

// A library class of the agent class type that records which argument positions the
// walk asks its hooks about.
class RecordingOrvClass : public OrvClass
{
public:
    using OrvClass::OrvClass;
    // Mutable because the hooks that fill the lists are const. Positions pile up over successive
    // comparisons, so an instance should serve one computeConflictsWith() call before its lists
    // are read.
    mutable QList<qsizetype> serviceArgumentPositions;
    mutable QList<qsizetype> replyArgumentPositions;

protected:
    // Notes the position of the argument within the class's own service, then hands over to
    // OrvClass, so recording leaves the computed conflicts as they would be without it.
    QList<Conflict*> _computeCustomServiceArgumentsConflicts(Service* thisClassService,
                                                             ServiceArgument* thisClassArgument,
                                                             Service* otherClassService,
                                                             ServiceArgument* otherClassArgument) const override
    {
        serviceArgumentPositions.append(thisClassService->getArgumentIndex(thisClassArgument));
        return OrvClass::_computeCustomServiceArgumentsConflicts(thisClassService, thisClassArgument,
                                                                 otherClassService, otherClassArgument);
    }
    // The reply counterpart. Positions of different replies would land in the same list with
    // nothing to tell them apart, which is why the test that reads it defines a single reply.
    QList<Conflict*> _computeCustomReplyArgumentsConflicts(Service* parentService, Reply* thisClassReply,
                                                           ServiceArgument* thisClassArgument, Reply* otherClassReply,
                                                           ServiceArgument* otherClassArgument) const override
    {
        replyArgumentPositions.append(thisClassReply->getArgumentIndex(thisClassArgument));
        return OrvClass::_computeCustomReplyArgumentsConflicts(parentService, thisClassReply, thisClassArgument,
                                                               otherClassReply, otherClassArgument);
    }
};

// The common starting definition: one input, one output and one service with one argument, but no
// attributes and no replies. The tests on instances rely on its name and version, and changing an
// IO or argument here also changes the expected lines of the tests that compare against it.
const char* const s_classConflictsPlainPump = R"({"name": "Pump", "version": "1.0",
    "inputs": [{"name": "speed", "type": "INTEGER"}],
    "outputs": [{"name": "level", "type": "DOUBLE"}],
    "services": [{"name": "s", "arguments": [{"name": "a", "type": "INTEGER"}]}]})";

} // namespace

// The tests share the handler and undo singletons, so init() and cleanup() give each test, and
// each data row, a fresh document and an empty undo stack. The list from computeConflictsWith()
// belongs to the caller, who must delete the conflicts. Classes from libraryClass() stay with the
// library, while those from agentClass() die with their unique_ptr.
class TestClassConflicts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first init(), whereas init() and cleanup() surround each
    // single data row.
    void initTestCase() { TarnelTestPlugins::ensureLoaded(); }
    void init();
    void cleanup();

    // Qt Test pairs a slot with its data by the _data suffix and does not run the _data slot as a
    // test. Both names must change together, or the QFETCH calls find no columns.
    void orderAndTexts_data();
    void orderAndTexts();
    void descriptionsCompareTheirText();
    void hooksAreAskedForComparedPositionsOnly();
    void emptyReplyNameNeverMatches();

    void copiesOutliveTheAgentClass();
    void libraryObjectsMayGoFirst();
    void adoptedServiceOutlivesItsConflict();

    void applyingEverythingIsUndoneInOneStep_data();
    void applyingEverythingIsUndoneInOneStep();
    void applyingMakesTheClassMatch_data();
    void applyingMakesTheClassMatch();
    void applyingWithoutUsableAgentDataPushesNothing();
    void applyingAfterTheLibraryObjectWentChangesNothing();

    void instanceRecomputesItsAgentsConflicts();
    void immutableClassComputesNothing();

private:
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }
    // Looked up through the handler on each call, because init() replaces the document and a
    // stored pointer would belong to the previous one.
    static Library* library() { return handler().library(); }

    // The library class (in the document's library, detailed types registered) and
    // the agent's class (outside it, as a running agent's class is built).
    static Class* libraryClass(const QByteArray& definition)
    {
        // Adds the class straight to the library. Tests that count undo entries read
        // stack().count() after this call, so their numbers don't depend on what the setup does to
        // the stack.
        Class* systemClass = library()->createClassFromOrvalinkDefinition(s_classConflictsJson(definition), true);
        library()->addClass(systemClass);
        return systemClass;
    }
    // Uses the library as a factory but never adds the class to it, so the returned pointer is the
    // owner. Resetting it is how a test plays an agent that goes away while its conflicts live on.
    static std::unique_ptr<Class> agentClass(const QByteArray& definition)
    {
        return std::unique_ptr<Class>(
            library()->createClassFromOrvalinkDefinition(s_classConflictsJson(definition), false));
    }
    // The macro gathers what the single conflicts push into one entry, so one undo() takes the
    // whole batch back. The conflicts are applied in the order in which they were computed; the
    // caller still owns them afterwards.
    static void applyAll(Class* systemClass, const QList<Conflict*>& conflicts)
    {
        stack().beginMacro(QStringLiteral("Apply conflicts to Library"));
        for (Conflict* conflict : conflicts)
            conflict->apply(systemClass);
        stack().endMacro();
    }
    // deleteLater() normally takes effect once control returns to an event loop, which doesn't
    // happen inside a test function. Asking for this event type by name, with a null receiver
    // meaning every object, destroys the waiting objects now. Without it, a dangling pointer could
    // go unnoticed because its target is still in memory.
    static void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};


void TestClassConflicts::init()
{
    // The undo entries go before the document is replaced, here as in cleanup(), so that none is
    // left that refers to objects of the former document.
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    handler().resetChangesCount();
    // A failed check in init() makes Qt Test skip the test function, so the tests can use
    // library() without checking it for null.
    QVERIFY(library() != nullptr);
}


void TestClassConflicts::cleanup()
{
    stack().clear();
    handler().clearCurrentDocument();
    // Comes last, so that objects scheduled for deletion while the document was cleared are gone
    // before the next init(). Qt Test also calls cleanup() after a failed test.
    processDeferredDeletes();
}


// Order and texts ----------------------------------------------------------------

void TestClassConflicts::orderAndTexts_data()
{
    // The undo test reuses these rows under the same column names. A row added here is thus also
    // applied and undone there, and its conflicts must change the exported class when applied.
    QTest::addColumn<QByteArray>("classDefinition");
    QTest::addColumn<QByteArray>("agentDefinition");
    QTest::addColumn<QStringList>("expected");

    // No difference gives an empty list. In the undo test this row skips the applying step.
    QTest::newRow("identical") << QByteArray(s_classConflictsPlainPump) << QByteArray(s_classConflictsPlainPump)
                               << QStringList();

    // The version comes ahead of the IOs. It is reported with the two texts and no explanation,
    // while a one-sided IO is the reverse: an explanation and three empty fields.
    QTest::newRow("version first")
        << QByteArray(R"({"name": "Pump", "version": "2.0"})")
        << QByteArray(R"({"name": "Pump", "version": "2.0.1", "inputs": [{"name": "x", "type": "BOOL"}]})")
        << QStringList{"VersionConflict|Version||2.0|2.0.1|", "IOAConflict|Input|Input x does not exist in the class|||"};

    // A definition without a version counts as having an empty one, which is compared like any
    // other value and differs from "1".
    QTest::newRow("empty version differs")
        << QByteArray(R"({"name": "Pump"})") << QByteArray(R"({"name": "Pump", "version": "1"})")
        << QStringList{"VersionConflict|Version|||1|"};

    // Each type is spelled in two ways: upper case in the explanation, lower case in the two
    // texts. The class's type comes first in both.
    QTest::newRow("input value type")
        << QByteArray(R"({"name": "Pump", "inputs": [{"name": "speed", "type": "INTEGER"}]})")
        << QByteArray(R"({"name": "Pump", "inputs": [{"name": "speed", "type": "DOUBLE"}]})")
        << QStringList{"IOAValueTypeConflict|Input|Inputs speed have different types : INTEGER vs. DOUBLE|integer|double|Type"};

    // IOs are paired by name, not by position: a and z both stand first, yet they give two
    // one-sided conflicts and no renaming. The agent's outputs are gone through first, which
    // reports z and pairs b, and then the class's leftovers a and c follow in class order.
    QTest::newRow("agent-only output before the class-only ones, in class order")
        << QByteArray(R"({"name": "Pump", "outputs": [{"name": "a", "type": "INTEGER"}, {"name": "b", "type": "INTEGER"},
                                                     {"name": "c", "type": "INTEGER"}]})")
        << QByteArray(R"({"name": "Pump", "outputs": [{"name": "z", "type": "INTEGER"}, {"name": "b", "type": "INTEGER"}]})")
        << QStringList{"IOAConflict|Output|Output z does not exist in the class|||",
                       "IOAConflict|Output|Output a does not exist in the agent|||",
                       "IOAConflict|Output|Output c does not exist in the agent|||"};

    // The order of the sections is fixed and does not follow the JSON: the class definition names
    // its services first and its outputs last, but the output is still reported before the
    // attribute and the service.
    QTest::newRow("inputs, outputs, attributes, services")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s1"}], "attributes": [{"name": "at1", "type": "INTEGER"}],
                         "outputs": [{"name": "o1", "type": "INTEGER"}]})")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s0"}], "inputs": [{"name": "i1", "type": "BOOL"}]})")
        << QStringList{"IOAConflict|Input|Input i1 does not exist in the class|||",
                       "IOAConflict|Output|Output o1 does not exist in the agent|||",
                       "IOAConflict|Attribute|Attribute at1 does not exist in the agent|||",
                       "ServiceConflict|Services|Service s0 does not exist in the class|||",
                       "ServiceConflict|Services|Service s1 does not exist in the agent|||"};

    // Arguments are paired by position, unlike IOs. Swapping a and b therefore isn't seen as the
    // same set: positions 0 and 1 each differ in name and in type, which gives four conflicts,
    // with the name ahead of the type at each position.
    QTest::newRow("arguments by position")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s", "arguments": [{"name": "a", "type": "INTEGER"},
                                                                                  {"name": "b", "type": "STRING"}]}]})")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s", "arguments": [{"name": "b", "type": "STRING"},
                                                                                  {"name": "a", "type": "INTEGER"}]}]})")
        << QStringList{
               "ServiceArgumentNameConflict|Services|Service s -- Argument expected: a (INTEGER) -- Argument found: b (STRING)|a|b|Name",
               "ServiceArgumentValueTypeConflict|Services|Service s -- Argument expected: a (INTEGER) -- Argument found: b (STRING)|integer|string|Type",
               "ServiceArgumentNameConflict|Services|Service s -- Argument expected: b (STRING) -- Argument found: a (INTEGER)|b|a|Name",
               "ServiceArgumentValueTypeConflict|Services|Service s -- Argument expected: b (STRING) -- Argument found: a (INTEGER)|string|integer|Type"};

    // Position 0 exists on both sides and matches. Positions 1 and 2 exist in the class alone and
    // are reported as missing, in ascending order.
    QTest::newRow("arguments the agent lacks")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s", "arguments": [{"name": "a", "type": "INTEGER"},
              {"name": "b", "type": "INTEGER"}, {"name": "c", "type": "STRING"}]}]})")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s", "arguments": [{"name": "a", "type": "INTEGER"}]}]})")
        << QStringList{"ServiceArgumentConflict|Services|Service s is missing an argument : b (INTEGER)|||",
                       "ServiceArgumentConflict|Services|Service s is missing an argument : c (STRING)|||"};

    // A definition may carry an argument of a kind users can not pick: read as UNKNOWN,
    // removing it must be undone as well.
    QTest::newRow("argument of an unknown type")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s", "arguments": [{"name": "a", "type": "bogus"}],
              "replies": [{"name": "r", "arguments": [{"name": "x", "type": "IMPULSION"}]}]}]})")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s", "replies": [{"name": "r"}]}]})")
        << QStringList{"ServiceArgumentConflict|Services|Service s is missing an argument : a (UNKNOWN)|||",
                       "ReplyArgumentConflict|Services|Reply r is missing an argument : x (UNKNOWN)|||"};

    // The conflicts inside s come before the one for flush, in the order in which the agent lists
    // its services.
    QTest::newRow("extra argument and agent-only service")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s"}]})")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s", "arguments": [{"name": "x", "type": "BOOL"}]},
                                                      {"name": "flush"}]})")
        << QStringList{"ServiceArgumentConflict|Services|Service s has an extra argument : x (BOOL)|||",
                       "ServiceConflict|Services|Service flush does not exist in the class|||"};

    // A service is finished, arguments first and replies next, before the following one starts, so
    // the conflict of t comes last. The replies of s follow the scheme of the outputs: the agent's
    // n and r come in agent order, r with the differences of its arguments, and then q, which the
    // class alone has.
    QTest::newRow("replies follow their service")
        << QByteArray(R"({"name": "Pump", "services": [
              {"name": "s", "arguments": [{"name": "a", "type": "INTEGER"}],
               "replies": [{"name": "r", "arguments": [{"name": "x", "type": "INTEGER"}]}, {"name": "q"}]},
              {"name": "t"}]})")
        << QByteArray(R"({"name": "Pump", "services": [
              {"name": "s", "arguments": [{"name": "a", "type": "DOUBLE"}],
               "replies": [{"name": "n"}, {"name": "r", "arguments": [{"name": "x", "type": "DOUBLE"},
                                                                     {"name": "y", "type": "BOOL"}]}]},
              {"name": "t", "arguments": [{"name": "k", "type": "BOOL"}]}]})")
        << QStringList{
               "ServiceArgumentValueTypeConflict|Services|Service s -- Argument expected: a (INTEGER) -- Argument found: a (DOUBLE)|integer|double|Type",
               "ReplyConflict|Services|Reply n does not exist in the class|||",
               "ReplyArgumentValueTypeConflict|Services|Reply r -- Argument expected: x (INTEGER) -- Argument found: x (DOUBLE)|integer|double|Type",
               "ReplyArgumentConflict|Services|Reply r has an extra argument : y (BOOL)|||",
               "ReplyConflict|Services|Reply q does not exist in the agent|||",
               "ServiceArgumentConflict|Services|Service t has an extra argument : k (BOOL)|||"};

    // Position 0 pairs x with w, which share a type, so there is a name conflict alone; x is not
    // also called missing, nor w extra. Position 1 has y on the class side alone.
    QTest::newRow("reply arguments by position")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s", "replies": [{"name": "r", "arguments": [
              {"name": "x", "type": "INTEGER"}, {"name": "y", "type": "INTEGER"}]}]}]})")
        << QByteArray(R"({"name": "Pump", "services": [{"name": "s", "replies": [{"name": "r", "arguments": [
              {"name": "w", "type": "INTEGER"}]}]}]})")
        << QStringList{
               "ReplyArgumentNameConflict|Services|Reply r -- Argument expected: x (INTEGER) -- Argument found: w (INTEGER)|x|w|Name",
               "ReplyArgumentConflict|Services|Reply r is missing an argument : y (INTEGER)|||"};
}


void TestClassConflicts::orderAndTexts()
{
    QFETCH(QByteArray, classDefinition);
    QFETCH(QByteArray, agentDefinition);
    QFETCH(QStringList, expected);

    Class* systemClass = libraryClass(classDefinition);
    std::unique_ptr<Class> agent = agentClass(agentDefinition);
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    const QStringList lines = s_classConflictsLines(conflicts);
    // A freshly computed conflict must not be marked for applying.
    for (const Conflict* conflict : conflicts)
        QVERIFY(!conflict->toBeApplied());
    // The lines are independent strings by now, so the conflicts can go before QCOMPARE, which
    // returns from the function when it fails.
    qDeleteAll(conflicts);
    QCOMPARE(lines, expected);
}


// Uses one HTML description against two plain ones: the same words must give no conflict, other
// words exactly one.
void TestClassConflicts::descriptionsCompareTheirText()
{
    Class* systemClass = libraryClass(R"({"name": "Pump", "description": "<html><body><p>Moves <b>water</b></p></body></html>"})");

    std::unique_ptr<Class> sameText = agentClass(R"({"name": "Pump", "description": "Moves water"})");
    // The premise of the first half: the stored descriptions do differ, so an empty result shows
    // that the markup is left out of the comparison.
    QVERIFY(systemClass->description() != sameText->description());
    const QList<Conflict*> none = systemClass->computeConflictsWith(sameText.get());
    const QStringList noLines = s_classConflictsLines(none);
    qDeleteAll(none);
    QCOMPARE(noLines, QStringList());

    std::unique_ptr<Class> otherText = agentClass(R"({"name": "Pump", "description": "Moves oil"})");
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(otherText.get());
    QCOMPARE(conflicts.count(), 1);
    auto* description = qobject_cast<DescriptionConflict*>(conflicts.first());
    QVERIFY(description != nullptr);
    QCOMPARE(description->section(), QStringLiteral("Description"));
    // The stored HTML, not the plain texts.
    QCOMPARE(description->textFromClass(), systemClass->description());
    QCOMPARE(description->textFromAgent(), otherText->description());
    // Checks for the words inside the stored form, which may have markup around them.
    QVERIFY(description->textFromAgent().contains(QLatin1String("Moves oil")));
    qDeleteAll(conflicts);
}


// The hooks should run for positions that both sides have, so for as many as the shorter argument
// list holds. The service has three arguments against one, the reply two against three, which
// covers a longer list on either side.
void TestClassConflicts::hooksAreAskedForComparedPositionsOnly()
{
    // Built directly on the stack, because the lists can be read only from an object of the
    // recording type. It never joins the library, which would otherwise hold a pointer to a local
    // object.
    RecordingOrvClass systemClass(TarnelUtils::generateUUID());
    systemClass.initFromOrvalinkDefinition(s_classConflictsJson(R"({"name": "Pump", "services": [{"name": "s",
        "arguments": [{"name": "a", "type": "INTEGER"}, {"name": "b", "type": "INTEGER"}, {"name": "c", "type": "INTEGER"}],
        "replies": [{"name": "r", "arguments": [{"name": "x", "type": "INTEGER"}, {"name": "y", "type": "INTEGER"}]}]}]})"),
                                           false, nullptr, QString());
    std::unique_ptr<Class> agent = agentClass(R"({"name": "Pump", "services": [{"name": "s",
        "arguments": [{"name": "a", "type": "INTEGER"}],
        "replies": [{"name": "r", "arguments": [{"name": "x", "type": "INTEGER"}, {"name": "y", "type": "INTEGER"},
                                               {"name": "z", "type": "INTEGER"}]}]}]})");
    const QList<Conflict*> conflicts = systemClass.computeConflictsWith(agent.get());
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas
    // into extra macro arguments.
    QCOMPARE(s_classConflictsLines(conflicts),
             (QStringList{"ServiceArgumentConflict|Services|Service s is missing an argument : b (INTEGER)|||",
                          "ServiceArgumentConflict|Services|Service s is missing an argument : c (INTEGER)|||",
                          "ReplyArgumentConflict|Services|Reply r has an extra argument : z (INTEGER)|||"}));
    // The shorter side has one argument, so the hook sees position 0 while b and c, at 1 and 2,
    // are reported without it. The braces make a list with the single element 0; parentheses would
    // make an empty list of size 0.
    QCOMPARE(systemClass.serviceArgumentPositions, QList<qsizetype>{0});
    // The shorter side has two arguments, x and y, so the positions are 0 and 1. The agent's z at
    // position 2 is reported as extra without a call.
    QCOMPARE(systemClass.replyArgumentPositions, (QList<qsizetype>{0, 1}));
    qDeleteAll(conflicts);
}


// Puts a nameless reply on both sides. If empty names counted as equal, the two would pair up and
// the list would be empty.
void TestClassConflicts::emptyReplyNameNeverMatches()
{
    Class* systemClass = libraryClass(R"({"name": "Pump", "services": [{"name": "s"}]})");
    std::unique_ptr<Class> agent = agentClass(R"({"name": "Pump", "services": [{"name": "s"}]})");
    // Readers never make a nameless reply; a class type might.
    Service* classService = systemClass->getService(QStringLiteral("s"));
    Service* agentService = agent->getService(QStringLiteral("s"));
    // Appends to the reply list itself, which bypasses the reading of definitions and so lets the
    // empty name in.
    classService->repliesAsReference().append(new OrvClassReply(QString()));
    agentService->repliesAsReference().append(new OrvClassReply(QString()));
    QVERIFY(agentService->repliesAsReference().toList().at(0)->name().isEmpty());

    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    // Two one-sided conflicts, the agent's first and the class's second. The double space in each
    // text is where the empty name stands.
    QCOMPARE(s_classConflictsLines(conflicts), (QStringList{"ReplyConflict|Services|Reply  does not exist in the class|||",
                                                            "ReplyConflict|Services|Reply  does not exist in the agent|||"}));
    qDeleteAll(conflicts);
}


// Ownership --------------------------------------------------------------------------

void TestClassConflicts::copiesOutliveTheAgentClass()
{
    // Each agent-side object is a parentless copy that
    // lives on after the agent's class, and goes with its conflict.
    QList<QPair<QByteArray, QByteArray>> pairs{
        {s_classConflictsPlainPump, R"({"name": "Pump", "version": "3", "inputs": [{"name": "speed", "type": "DOUBLE"}],
            "outputs": [{"name": "z", "type": "BOOL"}],
            "services": [{"name": "s", "arguments": [{"name": "b", "type": "STRING"}, {"name": "c", "type": "BOOL"}],
                          "replies": [{"name": "r", "arguments": [{"name": "x", "type": "BOOL"}]}]},
                         {"name": "flush", "arguments": [{"name": "f", "type": "INTEGER"}]}]})"},
        {R"({"name": "Pump", "services": [{"name": "s", "replies": [{"name": "r", "arguments": [
              {"name": "x", "type": "INTEGER"}]}]}]})",
         R"({"name": "Pump", "services": [{"name": "s", "replies": [{"name": "r", "arguments": [
              {"name": "w", "type": "DOUBLE"}, {"name": "v", "type": "DOUBLE"}]}]}]})"},
    };
    // The first pair covers the version, IOs, service arguments, a whole reply and a whole
    // service; the second covers the arguments of a reply that both sides have.
    for (const auto& [classDefinition, agentDefinition] : pairs) {
        Class* systemClass = libraryClass(classDefinition);
        std::unique_ptr<Class> agent = agentClass(agentDefinition);
        const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
        QVERIFY(!conflicts.isEmpty());
        // The agent goes before any conflict is read, and deletions it may have scheduled are
        // carried out as well. A conflict that still pointed into the agent's class would now hold
        // a dead object.
        agent.reset();
        processDeferredDeletes();

        QList<QPointer<QObject>> copies;
        for (const Conflict* conflict : conflicts) {
            QCOMPARE(conflict->parent(), nullptr);
            for (QObject* copy : s_classConflictsDivergents(conflict)) {
                QCOMPARE(copy->parent(), nullptr);
                // A QPointer turns null when its object is destroyed, which lets the loop below
                // look at the copies after the conflicts are deleted.
                copies.append(copy);
            }
        }
        // Not every conflict carries a copy, so this asks for about half. In the second pair, x
        // against w gives a name and a type conflict and v an extra argument: three conflicts, and
        // 3 / 2 requires at least one copy. Without this check, an empty list would let the loop
        // below pass without testing anything.
        QVERIFY(copies.count() >= conflicts.count() / 2);
        qDeleteAll(conflicts);
        // No deferred deletions are run in between, so a conflict must destroy its copy directly
        // in its destructor; deleteLater() would leave the pointer set here.
        for (const QPointer<QObject>& copy : std::as_const(copies))
            QVERIFY(copy.isNull());
    }
}


// A conflict refers to the library's object without owning it, so the user may delete that object
// while the conflict is still on show.
void TestClassConflicts::libraryObjectsMayGoFirst()
{
    Class* systemClass = libraryClass(R"({"name": "Pump", "services": [{"name": "s1"}, {"name": "s2"}]})");
    std::unique_ptr<Class> agent = agentClass(R"({"name": "Pump", "services": [{"name": "s2"}]})");
    QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    QCOMPARE(conflicts.count(), 1);
    // Takes over the single conflict from the list, so the list must not go through qDeleteAll()
    // as in the other tests.
    std::unique_ptr<ServiceConflict> conflict(qobject_cast<ServiceConflict*>(conflicts.first()));
    QVERIFY(conflict != nullptr);
    QCOMPARE(conflict->originalService(), systemClass->getService(QStringLiteral("s1")));

    // Connected before the deletion, as a spy sees only signals sent after it was made. The count
    // below must be exactly one, so the reference is cleared with a single notice.
    QSignalSpy originalSpy(conflict.get(), &ServiceConflict::originalServiceChanged);
    handler().deleteService(systemClass, conflict->originalService());
    processDeferredDeletes();
    QCOMPARE(conflict->originalService(), nullptr);
    QCOMPARE(originalSpy.count(), 1);
    // The text must still name s1, so it can't be put together from the service at the moment it
    // is asked for.
    QCOMPARE(conflict->explanation(), QStringLiteral("Service s1 does not exist in the agent"));
}


// Whoever takes over the agent-side service clears ownsDivergentService first; from then on the
// conflict leaves the copy alone and the taker has to delete it.
void TestClassConflicts::adoptedServiceOutlivesItsConflict()
{
    Class* systemClass = libraryClass(R"({"name": "Pump"})");
    std::unique_ptr<Class> agent = agentClass(R"({"name": "Pump", "services": [{"name": "flush"}]})");
    QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    agent.reset();
    QCOMPARE(conflicts.count(), 1);
    auto* conflict = qobject_cast<ServiceConflict*>(conflicts.first());
    QVERIFY(conflict->ownsDivergentService);
    // Guarded, so that the check after the conflict's deletion reads null and not freed memory if
    // the copy went with it.
    QPointer<Service> copy(conflict->divergentService());
    QCOMPARE(copy->name(), QStringLiteral("flush"));

    conflict->ownsDivergentService = false;
    delete conflict;
    QVERIFY(!copy.isNull());
    // The copy has no parent and its conflict no longer owns it, so the test is the last owner.
    delete copy.data();
}


// Applying ---------------------------------------------------------------------------

void TestClassConflicts::applyingEverythingIsUndoneInOneStep_data()
{
    // Takes over the rows of the text test together with their "expected" column, which this test
    // doesn't fetch.
    orderAndTexts_data();
}


void TestClassConflicts::applyingEverythingIsUndoneInOneStep()
{
    QFETCH(QByteArray, classDefinition);
    QFETCH(QByteArray, agentDefinition);

    Class* systemClass = libraryClass(classDefinition);
    // The exported JSON stands for the state of the class: undo has to bring back the same export,
    // order inside arrays included.
    const QJsonObject before = systemClass->exportToJsonObject();
    std::unique_ptr<Class> agent = agentClass(agentDefinition);
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    // From here on the conflicts have just their own copies to apply from; nothing may reach back
    // into the agent's class.
    agent.reset();

    // The row without conflicts has nothing to apply, and the check below that the export has
    // changed could not hold for it.
    if (!conflicts.isEmpty()) {
        const int entries = stack().count();
        applyAll(systemClass, conflicts);
        // Destroys what applying has scheduled for deletion before undo() runs, so undo can't
        // succeed by leaning on objects that are merely waiting to go.
        processDeferredDeletes();
        // One entry for the whole batch, however many conflicts the row has; this is what makes
        // the single undo() enough.
        QCOMPARE(stack().count(), entries + 1);
        QVERIFY(systemClass->exportToJsonObject() != before);
        stack().undo();
        processDeferredDeletes();
    }
    // The conflicts stay alive through both applying and undoing and are deleted after that, ahead
    // of the final comparison.
    qDeleteAll(conflicts);
    QCOMPARE(systemClass->exportToJsonObject(), before);
}


void TestClassConflicts::applyingMakesTheClassMatch_data()
{
    QTest::addColumn<QByteArray>("classDefinition");
    QTest::addColumn<QByteArray>("agentDefinition");

    QTest::newRow("version and value type")
        << QByteArray(R"({"name": "Pump", "version": "1", "inputs": [{"name": "speed", "type": "INTEGER"}]})")
        << QByteArray(R"({"name": "Pump", "version": "2", "inputs": [{"name": "speed", "type": "DOUBLE"}]})");
    // Output a has to go, input in and attribute at have to come, and output b, equal on both
    // sides, must stay as it is.
    QTest::newRow("IOs on one side")
        << QByteArray(R"({"name": "Pump", "outputs": [{"name": "a", "type": "INTEGER"}, {"name": "b", "type": "BOOL"}]})")
        << QByteArray(R"({"name": "Pump", "inputs": [{"name": "in", "type": "STRING"}],
                         "outputs": [{"name": "b", "type": "BOOL"}], "attributes": [{"name": "at", "type": "DOUBLE"}]})");
    // Touches each level at once. In s, argument a becomes renamed with type DOUBLE and gone is
    // removed; in its reply r, x becomes STRING and y is added, while reply q goes and n comes
    // with its argument m. Service old is removed and new arrives with p.
    QTest::newRow("services, arguments and replies")
        << QByteArray(R"({"name": "Pump", "services": [
              {"name": "s", "arguments": [{"name": "a", "type": "INTEGER"}, {"name": "gone", "type": "BOOL"}],
               "replies": [{"name": "r", "arguments": [{"name": "x", "type": "INTEGER"}]}, {"name": "q"}]},
              {"name": "old"}]})")
        << QByteArray(R"({"name": "Pump", "services": [
              {"name": "s", "arguments": [{"name": "renamed", "type": "DOUBLE"}],
               "replies": [{"name": "r", "arguments": [{"name": "x", "type": "STRING"}, {"name": "y", "type": "BOOL"}]},
                           {"name": "n", "arguments": [{"name": "m", "type": "INTEGER"}]}]},
              {"name": "new", "arguments": [{"name": "p", "type": "INTEGER"}]}]})");
}


// Judges the result with the comparison itself: once everything is applied, a second run against
// the same agent must find nothing. The agent is therefore kept alive to the end, unlike in the
// undo test.
void TestClassConflicts::applyingMakesTheClassMatch()
{
    QFETCH(QByteArray, classDefinition);
    QFETCH(QByteArray, agentDefinition);

    Class* systemClass = libraryClass(classDefinition);
    std::unique_ptr<Class> agent = agentClass(agentDefinition);
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    QVERIFY(!conflicts.isEmpty());
    applyAll(systemClass, conflicts);
    // The conflicts go before the second comparison, so whatever the class took from them must
    // belong to the class by now. If a conflict still owned an adopted service or IO, it would be
    // missing or dangling below.
    qDeleteAll(conflicts);
    processDeferredDeletes();

    const QList<Conflict*> left = systemClass->computeConflictsWith(agent.get());
    const QStringList lines = s_classConflictsLines(left);
    qDeleteAll(left);
    QCOMPARE(lines, QStringList());
}


// The conflicts are built by hand, as the comparison would not readily produce such data. Each
// must be refused without an undo entry, a change to the class or a mark for applying.
void TestClassConflicts::applyingWithoutUsableAgentDataPushesNothing()
{
    Class* systemClass = libraryClass(R"({"name": "Pump", "version": "2.0", "services": [{"name": "s"}]})");
    const QJsonObject before = systemClass->exportToJsonObject();
    Service* service = systemClass->getService(QStringLiteral("s"));
    const int entries = stack().count();

    // The class has the agent's version already.
    VersionConflict version;
    version.settextFromAgent(QStringLiteral("2.0"));
    // An agent IO whose JSON has an empty name, and one with no name at all.
    IOAConflict emptyName(nullptr, new IO(IOType::INPUT, QStringLiteral("x"), IOValueType::BOOL),
                          QJsonObject{{"name", ""}, {"type", "BOOL"}});
    // The IO object has a proper name, x, and just the JSON next to it lacks one. Refusing to
    // apply must therefore rest on the JSON and not on the object.
    IOAConflict noName(nullptr, new IO(IOType::INPUT, QStringLiteral("x"), IOValueType::BOOL),
                       QJsonObject{{"type", "BOOL"}});
    // An agent service without name, an argument without type, a reply without name.
    ServiceConflict nameless(nullptr, new Service(QStringLiteral("t")), QJsonObject{{"name", ""}});
    // The null in the place of the class's argument makes this an argument that the agent alone
    // has, for a service that does exist in the library. What stops it is the missing type, not a
    // missing target.
    ServiceArgumentConflict untyped(service, nullptr, new Service(QStringLiteral("s")),
                                    new ServiceArgument(QStringLiteral("a"), IOValueType::INTEGER),
                                    QJsonObject{{"name", "a"}});
    ReplyConflict namelessReply(service, nullptr, new Reply(QStringLiteral("r")), QJsonObject{{"arguments", QJsonArray()}});

    // The list type is spelled out because the pointers are of different types, from which the
    // compiler could not deduce a common one. The conflicts are local objects, so nothing deletes
    // them by hand.
    for (Conflict* conflict : std::initializer_list<Conflict*>{&version, &emptyName, &noName, &nameless, &untyped,
                                                               &namelessReply}) {
        // Called without applyAll(), so the entry count afterwards shows what apply() itself
        // pushes, free of any entry from the surrounding macro.
        conflict->apply(systemClass);
        QVERIFY(!conflict->toBeApplied());
    }
    QCOMPARE(stack().count(), entries);
    QCOMPARE(systemClass->exportToJsonObject(), before);
}


void TestClassConflicts::applyingAfterTheLibraryObjectWentChangesNothing()
{
    Class* systemClass = libraryClass(R"({"name": "Pump", "inputs": [{"name": "speed", "type": "INTEGER"}],
        "services": [{"name": "s", "arguments": [{"name": "a", "type": "INTEGER"}]}]})");
    std::unique_ptr<Class> agent = agentClass(R"({"name": "Pump", "inputs": [{"name": "speed", "type": "DOUBLE"}],
        "services": [{"name": "s", "arguments": [{"name": "b", "type": "BOOL"}]}]})");
    const QList<Conflict*> conflicts = systemClass->computeConflictsWith(agent.get());
    // One conflict for the type of speed and two for the argument at position 0, whose name (a
    // against b) and type (INTEGER against BOOL) both differ.
    QCOMPARE(conflicts.count(), 3);

    // The user deletes the input and the service before applying: the report shows
    // them gone, and applying must neither crash nor touch anything else.
    handler().deleteIO(systemClass, systemClass->getIO(IOType::INPUT, QStringLiteral("speed")));
    handler().deleteService(systemClass, systemClass->getService(QStringLiteral("s")));
    // Carries out scheduled deletions, so that applying meets objects that are really gone.
    processDeferredDeletes();
    // The state and the entry count are taken after the two deletions, which alter the class
    // themselves and must not be mistaken for an effect of applying.
    const QJsonObject before = systemClass->exportToJsonObject();
    const int entries = stack().count();
    for (Conflict* conflict : conflicts) {
        // Registered anew for each conflict, since one call covers one message. Qt Test fails the
        // test if an expected message doesn't come, so each of the three conflicts has to give its
        // warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("warning: the .* is gone")));
        conflict->apply(systemClass);
    }
    QCOMPARE(stack().count(), entries);
    QCOMPARE(systemClass->exportToJsonObject(), before);
    qDeleteAll(conflicts);
}


// Recomputation on a class instance -------------------------------------------------------

void TestClassConflicts::instanceRecomputesItsAgentsConflicts()
{
    Class* systemClass = libraryClass(s_classConflictsPlainPump);
    // The instance is placed under the root of the current view and found again by the uuid that
    // the handler returns.
    SystemView* view = handler().document()->currentSystemView();
    const QString uuid = handler().createInstanceFromClass(view, view->patternRootInstance(), QPointF(10, 10), false,
                                                           systemClass, SystemDocumentColor::GREY,
                                                           SystemDocumentIcon::ICON_CLASS, QStringLiteral("pump"),
                                                           false);
    auto* instance = qobject_cast<SystemViewClassInstance*>(view->getInstanceByUuid(uuid));
    QVERIFY(instance != nullptr);

    // The running agent offers a service more than its class.
    QJsonObject definition = s_classConflictsJson(s_classConflictsPlainPump);
    // QJson values are copies: appending to this array leaves the definition as it was until the
    // array is inserted back under "services".
    QJsonArray services = definition.value("services").toArray();
    services.append(QJsonObject{{"name", "flush"}});
    definition.insert("services", services);
    // Declared before the peer that points to it, so it is destroyed after the peer.
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    RunningAgentInfo* agentInfo = instance->createRunningAgentInfo(&peer, &host, QStringLiteral("U1"),
                                                                   QStringLiteral("pump"), definition, false);
    QVERIFY(agentInfo != nullptr);
    // Lets the work queued by creating the instance and the agent finish, so that the spies below
    // start from a quiet state and count just what the edit causes.
    processDeferredDeletes();
    QCoreApplication::processEvents();

    QSignalSpy requestSpy(instance, &SystemViewClassInstance::recomputeConflictsRequest);
    QSignalSpy hasSpy(instance, &SystemViewClassInstance::hasConflictsChanged);
    // The edit of the class is what triggers the comparison. The agent's extra service was already
    // a difference, but creating the agent info left no conflict recorded, as the check before the
    // wait shows.
    handler().updateIOValueType(systemClass, systemClass->getIO(IOType::INPUT, QStringLiteral("speed")),
                                IOValueType::DOUBLE);
    QCOMPARE(requestSpy.count(), 1);
    // Queued: nothing computed before the event loop runs.
    QVERIFY(!instance->hasConflictsForAgent(QStringLiteral("U1")));
    // Runs the event loop, which delivers the queued request, and tries again until the condition
    // holds or 5000 ms have passed.
    QTRY_VERIFY_WITH_TIMEOUT(instance->hasConflictsForAgent(QStringLiteral("U1")), 5000);
    QVERIFY(hasSpy.count() >= 1);
    // The whole comparison is redone, so flush shows up next to the edited input. The class now
    // has DOUBLE and the agent still INTEGER, hence this order of the types.
    QCOMPARE(s_classConflictsLines(instance->getConflictsForAgent(QStringLiteral("U1"))),
             (QStringList{"IOAValueTypeConflict|Input|Inputs speed have different types : DOUBLE vs. INTEGER|double|integer|Type",
                          "ServiceConflict|Services|Service flush does not exist in the class|||"}));
    // The agent's service shows on the instance at once.
    QVERIFY(instance->getSystemViewAgentService(QStringLiteral("flush")) != nullptr);

    // The agent now publishes what the class holds: its entry goes.
    QJsonObject matching = systemClass->exportToJsonObject().value("definition").toObject();
    // Name and version are set explicitly, so the result doesn't depend on whether the exported
    // definition has them; a version other than the class's "1.0" would count as a conflict.
    matching.insert("name", "Pump");
    matching.insert("version", "1.0");
    agentInfo->setdefinitionJson(matching);
    // Sends the request by hand, so the recomputation doesn't depend on the setter asking for one.
    Q_EMIT instance->recomputeConflictsRequest();
    QTRY_VERIFY_WITH_TIMEOUT(!instance->hasConflicts(), 5000);
    QVERIFY(instance->getConflictsForAgent(QStringLiteral("U1")).isEmpty());
}


void TestClassConflicts::immutableClassComputesNothing()
{
    // The agent below has version 2 against 1 here, a difference that would be reported for a
    // mutable class. Finding no conflict is thus due to the flag.
    Class* systemClass = libraryClass(R"({"name": "Pump", "version": "1"})");
    SystemView* view = handler().document()->currentSystemView();
    const QString uuid = handler().createInstanceFromClass(view, view->patternRootInstance(), QPointF(10, 10), false,
                                                           systemClass, SystemDocumentColor::GREY,
                                                           SystemDocumentIcon::ICON_CLASS, QStringLiteral("pump"),
                                                           false);
    auto* instance = qobject_cast<SystemViewClassInstance*>(view->getInstanceByUuid(uuid));
    QVERIFY(instance != nullptr);
    // Set after the instance exists, so creating it happens on a class that is still mutable.
    systemClass->setimmutable(true);
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("box"));
    Peer peer(&host, QStringLiteral("agent"));
    instance->createRunningAgentInfo(&peer, &host, QStringLiteral("U1"), QStringLiteral("pump"),
                                     s_classConflictsJson(R"({"name": "Pump", "version": "2"})"), false);

    // Must be registered before the request is sent. The text has to match in full, with the
    // quotes around the class name, and the test fails if the warning doesn't come, which shows
    // that the request did arrive and was turned down.
    QTest::ignoreMessage(QtWarningMsg,
                         "Class \"Pump\" is immutable - we should not recompute conflicts for its instances");
    Q_EMIT instance->recomputeConflictsRequest();
    // Delivers the queued request. There is no condition to wait for, as the expected outcome is
    // that nothing changes.
    QCoreApplication::processEvents();
    QVERIFY(!instance->hasConflicts());
    // The library keeps an immutable class: let it go with the document.
    systemClass->setimmutable(false);
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is declared in a
// source file, and its name must follow that file's name.
QTEST_MAIN(TestClassConflicts)
#include "tst_classconflicts.moc"
