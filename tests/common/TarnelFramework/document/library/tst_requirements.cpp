// Requirements: their JSON, the order of their packages, derivations (never a
// cycle), script links, and the "Test Status" updates sent to the
// requirements server, checked against a recording HTTP server on 127.0.0.1.

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "visuretestserver.h"

namespace {

/// The first fields of a block line as the script runner writes them: time, script file, line.
const QString s_tstRun = QStringLiteral("2026-12-28 10:00:00;Check.orvscript;3;");

/// The recording server of the requirements server's tests, answering every request with @p status.
std::unique_ptr<TstVisureServer> s_recordingServer(int status)
{
    // The caller owns the server and has to keep it alive until the replies it waits for have come
    // in.
    auto server = std::make_unique<TstVisureServer>();
    server->fallback = TstVisureAnswer{status, (status == 200) ? "OK" : "Error", QByteArray()};
    return server;
}

// The caller takes ownership. Both IDs are non-zero because sending needs them, and they differ so
// that a mix-up shows in the posted body: 42 goes out as "parentId" and 7 as "id".
Requirement* s_linkedRequirement(const QString& name)
{
    auto* requirement = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, QUuid::createUuid().toString());
    requirement->setname(name);
    requirement->setvisureId(42);
    requirement->setvisureTestAttrId(7);
    return requirement;
}

} // namespace

// Each test builds its own requirements, so most share no state. The exception is the document
// handler singleton, which the description test clears before and after use. The sending tests
// rely on the event loop: a call only starts its requests, and the test then waits for the server
// or the replies.
class TestRequirements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportAndFlatten();
    void readingFromJson_data();
    void readingFromJson();
    void plainDescriptionCountsAsAChange();
    void childrenAreRenumbered();
    void derivationsNeverFormACycle();
    void scriptLinks();
    void testStatusVerdicts_data();
    void testStatusVerdicts();
    void testStatusUpdateIsPosted();
    void onlyLinkedRequirementsSendUpdates();
    void tokenStaysOffClearTextNetworks();
    void failedAnswersAreReported();
};

void TestRequirements::exportAndFlatten()
{
    RequirementPackage root(ReservedRequirementType::ORV_REQUIREMENT, "root");
    auto* outer = new RequirementPackage(ReservedRequirementType::ORV_REQUIREMENT, "outer");
    outer->setname("Outer");
    auto* inner = new RequirementPackage(ReservedRequirementType::ORV_REQUIREMENT, "inner");
    inner->setname("Inner");
    auto* requirement = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, "req");
    requirement->setname("R");
    root.addPackageOrRequirement(outer);
    outer->addPackageOrRequirement(inner);
    inner->addPackageOrRequirement(requirement);

    // Empty links are left out of the JSON instead of being written as empty arrays, and a package
    // carries no detailed description.
    const QJsonObject packageJson = outer->exportToJsonObject();
    QCOMPARE(packageJson.value("isPackage"), QJsonValue(true));
    QVERIFY(!packageJson.contains("derivedFrom") && !packageJson.contains("scripts"));
    QVERIFY(!packageJson.contains("detailedDescription"));

    const QJsonObject requirementJson = requirement->exportToJsonObject();
    // The key is missing for a requirement, not set to false, so its presence marks a package.
    QVERIFY(!requirementJson.contains("isPackage"));
    QVERIFY(!requirementJson.contains("derivedFrom") && !requirementJson.contains("scripts"));
    // The path is made of the names of the enclosing packages and starts below the root, whose own
    // name does not appear.
    QCOMPARE(requirementJson.value("package").toString(), QStringLiteral("Outer::Inner"));
    QCOMPARE(requirementJson.value("plugin").toString(), ReservedRequirementType::ORV_REQUIREMENT);
    QVERIFY(requirementJson.contains("importUUID") && requirementJson.contains("description"));

    // The tree is written as one flat list without the root, each package ahead of its content:
    // outer, inner, req.
    const QJsonArray flat = root.exportChilrenToJsonArray();
    QCOMPARE(flat.size(), 3);
    QCOMPARE(flat.at(0).toObject().value("uuid").toString(), QStringLiteral("outer"));
    QCOMPARE(flat.at(1).toObject().value("uuid").toString(), QStringLiteral("inner"));
    QCOMPARE(flat.at(2).toObject().value("uuid").toString(), QStringLiteral("req"));

    // Derivations and scripts appear once there are some.
    auto* other = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, "other");
    other->setname("O");
    root.addPackageOrRequirement(other);
    Script script("script-uuid", "S", "code");
    QVERIFY(requirement->addDerivedFrom(other));
    requirement->addScript(&script);
    const QJsonObject linkedJson = requirement->exportToJsonObject();
    // Links are stored by UUID: the array holds "other", not the name "O".
    QCOMPARE(linkedJson.value("derivedFrom").toArray(), QJsonArray{"other"});
    QCOMPARE(linkedJson.value("scripts").toArray(), QJsonArray{"script-uuid"});
    // The script is destroyed before root at the end of the scope, so the link is taken away while
    // both ends still exist.
    requirement->removeScript(&script);
}

void TestRequirements::readingFromJson_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<bool>("isPackage");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("package");
    // The expected messages in the order they are reported; an empty list means that the JSON is
    // read without complaint.
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("clean") << QJsonObject{{"name", "R"}, {"package", "A::B"}} << false << "R" << "A::B"
                           << QStringList{};
    // The colon and the tab are both dropped, giving "TestsA". The message shows the tab as a
    // backslash and a t.
    QTest::newRow("forbidden characters")
        << QJsonObject{{"name", "Tests:\tA"}} << false << "TestsA" << ""
        << QStringList{"req.name contains forbidden characters. Value 'Tests:\\tA' is replaced by 'TestsA'"};
    // A name of the wrong type is reported and then treated as missing, which gives two messages
    // and the default name.
    QTest::newRow("name not a string")
        << QJsonObject{{"name", 12}} << false << "Unnamed requirement" << ""
        << QStringList{"req.name must be a string",
                       "req does not have a name. Its name is set to 'Unnamed requirement'"};
    // A missing name gets a default that depends on the kind of element, here the one for
    // packages.
    QTest::newRow("package without name")
        << QJsonObject{} << true << "Unnamed package" << ""
        << QStringList{"req does not have a name. Its name is set to 'Unnamed package'"};
    // The doubled separator encloses an empty part, which is dropped: "A::::B" becomes "A::B".
    QTest::newRow("ill-formed path")
        << QJsonObject{{"name", "R"}, {"package", "A::::B"}} << false << "R" << "A::B"
        << QStringList{"req.package is illformed. Value 'A::::B' is replaced by 'A::B'"};
    // Each wrong field is reported on its own and does not stop the reading: the name "R" still
    // arrives.
    QTest::newRow("wrong types")
        << QJsonObject{{"name", "R"}, {"description", 1}, {"importUUID", 2}, {"detailedDescription", "x"}} << false
        << "R" << ""
        << QStringList{"req.description must be a string", "req.importUUID must be a string",
                       "req.detailedDescription must be an object"};
}

void TestRequirements::readingFromJson()
{
    QFETCH(QJsonObject, json);
    QFETCH(bool, isPackage);
    QFETCH(QString, name);
    QFETCH(QString, package);
    QFETCH(QStringList, messages);

    std::unique_ptr<PackageOrRequirement> element;
    if (isPackage)
        element = std::make_unique<RequirementPackage>(ReservedRequirementType::ORV_REQUIREMENT, "kept");
    else
        element = std::make_unique<Requirement>(ReservedRequirementType::ORV_REQUIREMENT, "kept");
    // Added to every row: an element that already has the UUID "kept" must not take this one over.
    json.insert("uuid", "ignored");

    QList<JsonDocumentError> errors;
    // The last argument is the prefix of the messages, which is why the expected texts begin with
    // "req".
    element->initFromJsonObject(json, &errors, "req");
    QStringList read;
    for (const JsonDocumentError& error : errors)
        read.append(error.message);
    QCOMPARE(read, messages);
    QCOMPARE(element->name(), name);
    QCOMPARE(element->package(), package);
    QCOMPARE(element->uuid(), QStringLiteral("kept"));

    // Without a list, the same element comes out.
    std::unique_ptr<Requirement> quiet = std::make_unique<Requirement>(ReservedRequirementType::ORV_REQUIREMENT, "");
    quiet->initFromJsonObject(json, nullptr, "req");
    // This second element is a Requirement in every row. For the unnamed package its default would
    // be "Unnamed requirement", so the name is compared only in the other rows.
    if (!isPackage)
        QCOMPARE(quiet->name(), name);
    // Unlike the element built with "kept", this one takes its UUID from the JSON.
    QCOMPARE(quiet->uuid(), QStringLiteral("ignored"));
}

void TestRequirements::plainDescriptionCountsAsAChange()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The handler is shared, so changes noted earlier are dropped before the first check that
    // there are none.
    handler.clearCurrentDocument();
    Requirement requirement(ReservedRequirementType::ORV_REQUIREMENT, "r");

    // A description that is already HTML is taken as it stands, so reading it leaves the document
    // unchanged.
    requirement.initFromJsonObject({{"name", "R"}, {"description", "<html><body>x</body></html>"}}, nullptr, "");
    QVERIFY(!handler.hasNonUndoableChanges());

    requirement.initFromJsonObject({{"name", "R"}, {"description", "plain text"}}, nullptr, "");
    // Plain text is converted to HTML on reading, so the document now differs from its JSON. No
    // undo command stands for that, hence the separate kind of change.
    QVERIFY(handler.hasNonUndoableChanges());
    QVERIFY(handler.hasChanges());
    QVERIFY(requirement.description().contains("<html>"));
    QVERIFY(requirement.description().contains("plain text"));
    // Leaves no pending change behind in the shared handler.
    handler.clearCurrentDocument();
}

void TestRequirements::childrenAreRenumbered()
{
    RequirementPackage package(ReservedRequirementType::ORV_REQUIREMENT, "p");
    QList<Requirement*> children;
    for (const char* name : {"a", "b", "c"})
    {
        auto* child = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, name);
        child->setname(name);
        package.addPackageOrRequirement(child);
        // Mirrors the order within the package, so positions can be checked against a list kept
        // independently of it.
        children.append(child);
    }

    auto* first = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, "d");
    first->setname("d");
    // Connected after the three additions, so the count covers only the insertion and the move
    // below.
    QSignalSpy moved(&package, &PackageOrElement::packageOrElementMoved);
    package.insertPackageOrRequirement(first, 0);
    children.prepend(first);
    // Inserting ahead of existing children is signalled as a move, once and not per shifted child.
    QCOMPARE(moved.count(), 1);
    // The order is now d, a, b, c, with the indexes 0 to 3; a, b and c each went up by one.
    for (qsizetype i = 0; i < children.size(); ++i)
        QCOMPARE(children.at(i)->indexInParentPackage(), i);

    package.movePackageOrRequirement(children.last(), 0);
    QCOMPARE(moved.count(), 2);
    // Moving c to the front gives c, d, a, b. The mirror list no longer matches, so the stored
    // index is compared with the position in the package itself.
    for (PackageOrElement* child : package.packagesAndElementsAsReference().toList())
    {
        auto* element = qobject_cast<PackageOrRequirement*>(child);
        QCOMPARE(element->indexInParentPackage(), package.packagesAndElementsAsReference().indexOf(child));
    }

    package.removePackageOrRequirement(children.at(1), true);
    // In the mirror list, index 1 is a. Its removal leaves c, d, b, so b has to go from 3 to 2.
    // The loop walks the package because the mirror list still holds the deleted a.
    for (PackageOrElement* child : package.packagesAndElementsAsReference().toList())
    {
        auto* element = qobject_cast<PackageOrRequirement*>(child);
        QCOMPARE(element->indexInParentPackage(), package.packagesAndElementsAsReference().indexOf(child));
    }
}

void TestRequirements::derivationsNeverFormACycle()
{
    RequirementPackage root(ReservedRequirementType::ORV_REQUIREMENT, "root");
    // UUID and name are the same letter, so the expected lists and warnings below can be read
    // either way.
    auto make = [&root](const char* name) {
        auto* requirement = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, name);
        requirement->setname(name);
        root.addPackageOrRequirement(requirement);
        return requirement;
    };
    Requirement* a = make("A");
    Requirement* b = make("B");
    Requirement* c = make("C");

    QVERIFY(b->addDerivedFrom(a));
    // Adding an existing link again succeeds but changes nothing: both ends still count one entry.
    QVERIFY(b->addDerivedFrom(a));
    QCOMPARE(b->derivedFromAsReference().count(), 1);
    QCOMPARE(a->derivedIntoAsReference().count(), 1);
    QVERIFY(c->addDerivedFrom(b));
    // Only B is listed, although C derives from B and so indirectly from A.
    QCOMPARE(a->getAllDerivedInto(), QList<QString>{"B"});

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"A\" can not derive from \"A\""));
    // The shortest cycle, a requirement that derives from itself, is refused with a warning.
    QVERIFY(!a->addDerivedFrom(a));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\"A\" can not derive from \"C\""));
    // C derives from B and B from A, so this link would close the cycle A, C, B, A. Finding that
    // takes a search through B, not a look at direct links.
    QVERIFY(!a->addDerivedFrom(c));
    // A refused link leaves no entry behind.
    QVERIFY(a->derivedFromAsReference().isEmpty());
    // The query follows indirect links, and only in the one direction.
    QVERIFY(c->isDerivedFrom(a) && !a->isDerivedFrom(c));

    // Even links forced into a cycle behind the model's back keep the queries finite.
    a->derivedFromAsReference().append(c);
    // Each requirement keeps its own list, so both ends are written by hand. The links now run
    // from A to C to B and back to A.
    c->derivedIntoAsReference().append(a);
    // Reached through C, along the forced link.
    QVERIFY(a->isDerivedFrom(b));
    QVERIFY(c->isDerivedInto(b));
    auto* outsider = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, "D");
    outsider->setname("D");
    root.addPackageOrRequirement(outsider);
    // D has no links, so no early hit can end the search. It has to go round the whole cycle and
    // stop by itself; a search that forgot what it had visited would not return.
    QVERIFY(!a->isDerivedFrom(outsider));
    QVERIFY(!a->isDerivedInto(outsider));

    // A deleted requirement leaves the lists of the others.
    QPointer<Requirement> guard(b);
    root.removePackageOrRequirement(b, true);
    QVERIFY(guard.isNull());
    // After the deletion b is only compared as an address and never dereferenced.
    QVERIFY(!a->derivedIntoAsReference().toList().contains(b));
    // B was the only source of C, so its list is now empty.
    QCOMPARE(c->derivedFromAsReference().count(), 0);
}

void TestRequirements::scriptLinks()
{
    Requirement requirement(ReservedRequirementType::ORV_REQUIREMENT, "r");
    Script script("s", "S", "code");
    requirement.addScript(&script);
    // A second add of the same script leaves a single entry, so one removal is enough to take the
    // link away.
    requirement.addScript(&script);
    QCOMPARE(requirement.scriptsAsReference().count(), 1);
    QVERIFY(requirement.hasScript(&script));
    requirement.removeScript(&script);
    QVERIFY(!requirement.hasScript(&script));
}

void TestRequirements::testStatusVerdicts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("verdicts");

    // The three fixed fields are followed by a blank, the block's result, the requirement's ID and
    // a further text, parted by bars.
    const QString ok = s_tstRun + " block OK | REQ-12 | t\n";
    // The ID in the line is compared with the first word of the name: "REQ-12" matches "REQ-12
    // Speed limit".
    QTest::newRow("pass") << "REQ-12 Speed limit" << ok << QStringList{"Pass"};
    QTest::newRow("fail") << "REQ-12 Speed limit" << s_tstRun + " block NOK | REQ-12 | t\n" << QStringList{"Fail"};
    QTest::newRow("name is the id") << "REQ-12" << ok << QStringList{"Pass"};
    // "REQ-123" begins with "REQ-12", but the next character is a digit and not a blank, so the
    // line belongs to another requirement.
    QTest::newRow("longer id in the name") << "REQ-123 Other" << ok << QStringList{};
    QTest::newRow("shorter name") << "REQ-1" << ok << QStringList{};
    QTest::newRow("id is the first word") << "REQ-1 Brakes" << s_tstRun + " block OK | REQ-1 | t\n"
                                          << QStringList{"Pass"};
    // The blank after the third semicolon is part of the form; without it the line is not taken as
    // a block line.
    QTest::newRow("no leading blank") << "REQ-12 Speed limit" << s_tstRun + "block OK | REQ-12 | t\n" << QStringList{};
    // The script file is missing here, so the text does not stand in the fourth field.
    QTest::newRow("three fields") << "REQ-12 Speed limit" << "2026-12-28 10:00:00;3; block OK | REQ-12 | t\n" << QStringList{};
    QTest::newRow("no id part") << "REQ-12 Speed limit" << s_tstRun + " block OK\n" << QStringList{};
    // An empty ID is a prefix of any name and must not match on that account.
    QTest::newRow("empty id names nobody") << "REQ-12 Speed limit" << s_tstRun + " block OK |  | t\n" << QStringList{};
    // Lines of other forms, whatever they quote: the header, which holds paths, a manual
    // entry, a time or line number of another form.
    QTest::newRow("header line") << "REQ-12 Speed limit" << "system: /data/a;b;3; block OK | REQ-12 | t\n"
                                 << QStringList{};
    // The first three fields are well formed here and a complete block line is quoted further on.
    // Only what directly follows the third field decides, and that is "manual".
    QTest::newRow("manual entry")
        << "REQ-12 Speed limit"
        << "2026-12-28 10:00:00;Check.orvscript;2; manual | 2026-12-28 10:00:00;x.orvscript;1; block OK | REQ-12 | f\n"
        << QStringList{};
    QTest::newRow("time of another form") << "REQ-12 Speed limit" << "28/12/2026 10:00;Check;3; block OK | REQ-12 | t\n"
                                          << QStringList{};
    QTest::newRow("no line number") << "REQ-12 Speed limit"
                                    << "2026-12-28 10:00:00;Check.orvscript;x; block OK | REQ-12 | t\n" << QStringList{};
    // Each matching line gives its own verdict in report order. They are not merged into one, and
    // blank lines are skipped.
    QTest::newRow("twice, blank lines between")
        << "REQ-12 Speed limit"
        << s_tstRun + " block OK | REQ-12 | t\n\n\n" + s_tstRun + " block NOK | REQ-12 | u\n" << QStringList{"Pass", "Fail"};
}

void TestRequirements::testStatusVerdicts()
{
    QFETCH(QString, name);
    QFETCH(QString, report);
    QFETCH(QStringList, verdicts);

    Requirement requirement(ReservedRequirementType::ORV_REQUIREMENT, "r");
    requirement.setname(name);
    // Neither server ID is set on this requirement, as the verdicts depend only on its name and
    // the report.
    QCOMPARE(requirement.testStatusVerdicts(report), verdicts);
}

void TestRequirements::testStatusUpdateIsPosted()
{
    const std::unique_ptr<TstVisureServer> recording = s_recordingServer(200);
    TstVisureServer& server = *recording;
    // Port 0 lets the system pick a free port, so test runs side by side do not collide.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QNetworkAccessManager nam;
    std::unique_ptr<Requirement> requirement(s_linkedRequirement("REQ-12 Speed limit"));

    const int sent = requirement->sendTestStatusUpdates(s_tstRun + " block OK | REQ-12 | t\n", &nam, server.baseUrl(),
                                                        "secret-token");
    // The result counts the requests started, not those answered. The wait below runs the event
    // loop that delivers them.
    QCOMPARE(sent, 1);
    QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 10000);

    const TstVisureRequest& request = server.requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/api/v1/element/attribute/values"));
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer secret-token"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("text/json"));
    // The verdict is sent as a list even though there is only one value. The order of the keys
    // here does not matter, as QJsonObject sorts them.
    const QJsonObject expected{{"baseType", "ENUMERATED"}, {"id", 7},        {"isMultivalued", false},
                               {"parentId", 42},           {"values", QJsonArray{"Pass"}}};
    QCOMPARE(QJsonDocument::fromJson(request.body).object(), expected);
    // The comparison above ignores layout; this one also fixes the exact bytes, compact and
    // without line breaks.
    QCOMPARE(request.body, QJsonDocument(expected).toJson(QJsonDocument::Compact));

    // One request per line that names the requirement.
    QCOMPARE(requirement->sendTestStatusUpdates(s_tstRun + " block OK | REQ-12 | t\n" + s_tstRun + " block NOK | REQ-12 | u\n",
                                                &nam, server.baseUrl(), "secret-token"),
             2);
    // One request from the first call and two from the second make three.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 3, 10000);
}

void TestRequirements::onlyLinkedRequirementsSendUpdates()
{
    QNetworkAccessManager nam;
    std::unique_ptr<Requirement> requirement(s_linkedRequirement("REQ-12 Speed limit"));
    const QString line = s_tstRun + " block OK | REQ-12 | t\n";

    // Each condition is broken alone and then restored, so every 0 below has a single cause. The
    // host name is under the reserved "invalid" domain and cannot resolve.
    requirement->setvisureTestAttrId(0);
    QCOMPARE(requirement->sendTestStatusUpdates(line, &nam, "https://server.invalid", "t"), 0);
    requirement->setvisureTestAttrId(7);
    requirement->setvisureId(0);
    QCOMPARE(requirement->sendTestStatusUpdates(line, &nam, "https://server.invalid", "t"), 0);
    requirement->setvisureId(42);
    // Without a network manager nothing is sent and the call still returns normally.
    QCOMPARE(requirement->sendTestStatusUpdates(line, nullptr, "https://server.invalid", "t"), 0);
    // Everything is set here, but the line names REQ-1 and not REQ-12, so there is no verdict to
    // send.
    QCOMPARE(requirement->sendTestStatusUpdates(s_tstRun + " block OK | REQ-1 | t\n", &nam, "https://server.invalid", "t"),
             0);
}

void TestRequirements::tokenStaysOffClearTextNetworks()
{
    QNetworkAccessManager nam;
    std::unique_ptr<Requirement> requirement(s_linkedRequirement("REQ-12 Speed limit"));
    const QString line = s_tstRun + " block OK | REQ-12 | t\n";

    // The posting test uses plain http as well, but to a server on this machine. Here the host is
    // elsewhere, so the request with the token is refused before it is made.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not sent: server \"http://server.invalid\" is reached "
                                                          "neither over https nor on this machine"));
    QCOMPARE(requirement->sendTestStatusUpdates(line, &nam, "http://server.invalid", "secret-token"), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not sent"));
    // This host begins like a loopback address but is a domain name, and the scheme is neither
    // http nor https.
    QCOMPARE(requirement->sendTestStatusUpdates(line, &nam, "ftp://127.0.0.2.invalid", "secret-token"), 0);
}

void TestRequirements::failedAnswersAreReported()
{
    const std::unique_ptr<TstVisureServer> recording = s_recordingServer(500);
    TstVisureServer& server = *recording;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QNetworkAccessManager nam;
    std::unique_ptr<Requirement> requirement(s_linkedRequirement("REQ-12 Speed limit"));

    // Registered before the call, although the warning comes only once the reply is handled while
    // the test waits.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Test Status update request failed with code 500"));
    // A request that fails later still counts as sent, so the error shows only in the warning.
    QCOMPARE(requirement->sendTestStatusUpdates(s_tstRun + " block NOK | REQ-12 | t\n", &nam, server.baseUrl(), "t"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 10000);
    // The answer is handled after the request was read: wait for the reply to finish.
    QTRY_VERIFY_WITH_TIMEOUT(nam.findChildren<QNetworkReply*>().isEmpty(), 10000);

    // Nobody listening: the failure is reported as well.
    const quint16 closedPort = server.serverPort();
    server.close();
    // The server keeps connections open: the next request must not find one to reuse.
    nam.clearConnectionCache();
    // Without an HTTP answer there is no status code, and the warning shows 0 in its place.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Test Status update request failed with code 0"));
    QCOMPARE(requirement->sendTestStatusUpdates(s_tstRun + " block NOK | REQ-12 | t\n", &nam,
                                                QStringLiteral("http://127.0.0.1:%1").arg(closedPort), "t"),
             1);
    // The replies are children of the manager until they are deleted, so an empty list means that
    // the failure was handled and the expected warning had its chance to appear.
    QTRY_VERIFY_WITH_TIMEOUT(nam.findChildren<QNetworkReply*>().isEmpty(), 10000);
}

// Creates the application object too, without which the event loop that the network tests wait on
// could not run.
QTEST_MAIN(TestRequirements)
#include "tst_requirements.moc"
