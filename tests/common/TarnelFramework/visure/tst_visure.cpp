// The requirements-server client and the import of a project, against a
// recording HTTP server on 127.0.0.1 that answers canned JSON per path.

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <qt6keychain/keychain.h>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/visure/visure.h>
#include <TarnelFramework/visure/visureproject.h>

#include "tarneltestplugins.h"
#include "visuretestserver.h"

namespace {

// Upper limit for the waits. They return as soon as their condition holds, so a large value costs
// time only in a failing test.
constexpr int TST_VISURE_TIMEOUT_MS = 10000;

// A value that is neither array nor object comes out as "{}", because toObject() then gives an
// empty object. The compact form lets results be compared byte by byte.
QByteArray s_tstVisureJson(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Project 1 has no groups and must not be listed. Project 7 has groups 70 and 71, and 70 is the
// one expected in later requests. Its name also appears in the error messages that
// badRepliesImportNothing() expects.
QByteArray s_tstVisureAuthBody()
{
    const QJsonObject body{
        {"accessToken", QJsonObject{{"token", "tok-123"}, {"refreshToken", "ref-456"}}},
        {"projects",
         QJsonArray{
             QJsonObject{{"id", 1}, {"code", "NOGRP"}, {"name", "No groups"}, {"groups", QJsonArray{}}},
             QJsonObject{{"id", 7},
                         {"code", "P7"},
                         {"name", "Project seven"},
                         {"groups", QJsonArray{QJsonObject{{"id", 70}}, QJsonObject{{"id", 71}}}}},
         }},
    };
    return s_tstVisureJson(body);
}

// Runs the event loop until the job ends. A timeout, a keychain error and a stored empty password
// all give an empty string, so callers should compare with a non-empty one.
QString s_tstVisureReadKeyring()
{
    QKeychain::ReadPasswordJob job(Visure::KEYCHAIN_SERVICE);
    // The job lives on the stack, while QKeychain jobs delete themselves after finishing by
    // default. Without this line the object would be destroyed twice.
    job.setAutoDelete(false);
    job.setKey(Visure::KEYCHAIN_KEY_PASSWD);
    QSignalSpy done(&job, &QKeychain::Job::finished);
    job.start();
    if (!done.wait(TST_VISURE_TIMEOUT_MS) || (job.error() != QKeychain::NoError))
        return QString();
    return job.textData();
}

} // namespace

// The client, the document handler and the settings are singletons that outlive a test function.
// init() and cleanup() therefore rebuild or reset what the tests touch, and each function starts
// with its own server, document and target package.
class TestVisure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void credentialsGoOnlyToSafeServers_data();
    void credentialsGoOnlyToSafeServers();
    void connectingSignsInAndListsProjects();
    void failedConnections_data();
    void failedConnections();
    void unsafeOrMissingServerSendsNothing_data();
    void unsafeOrMissingServerSendsNothing();
    void importBuildsThePackagesAndRequirements();
    void oddHierarchiesEndTheImport_data();
    void oddHierarchiesEndTheImport();
    void unnamedElementsTakeFallbackNames();
    void badRepliesImportNothing_data();
    void badRepliesImportNothing();
    void lateRepliesHaveNoEffect();
    void reconnectingDuringCurrentProjectReplyIsHarmless();

private:
    // True means that the attempt ended within the timeout, not that the sign-in succeeded;
    // callers check connectionErrorMsg() for that.
    bool _connect(const QString& base = QString());
    VisureProject* _project() const;

    std::unique_ptr<TstVisureServer> _server;
    Library* _library = nullptr;
    RequirementPackage* _target = nullptr;
};

void TestVisure::initTestCase()
{
    TarnelTestPlugins::ensureLoaded();
}

void TestVisure::init()
{
    // A new server starts with an empty request list, so the tests can compare absolute request
    // counts.
    _server = std::make_unique<TstVisureServer>();
    // No port is given, so the system picks a free one. baseUrl() can be used only after this
    // call.
    QVERIFY(_server->listen(QHostAddress::LocalHost));
    // Defaults shared by the tests. A test that needs another reply inserts it under the same path
    // and so replaces the one set here.
    _server->answers.insert("/api/v1/authenticate", TstVisureAnswer{200, "OK", s_tstVisureAuthBody()});
    _server->answers.insert("/api/v1/project/current", TstVisureAnswer{200, "OK", "{}"});
    // Written again for each test, since the port changes with the server and some tests overwrite
    // the URL.
    TarnelSettings::instance().setValue(Visure::SETTINGS_KEY_URL, _server->baseUrl());

    SystemDocumentHandler::instance().setdocument(new SystemDocument());
    _library = SystemDocumentHandler::instance().library();
    QVERIFY(_library != nullptr);
    _target = _library->createRequirementPackage(ReservedRequirementType::ORV_REQUIREMENT, QString());
    // This name shows up in expected paths such as "Target::Doc" and "Target::Unnamed package".
    _target->setname(QStringLiteral("Target"));
    _library->addPackageOrRequirement(_target, -1);
}

void TestVisure::cleanup()
{
    // Ends a running import first, because it works with the projects and the document that are
    // removed next.
    Visure::instance().clearReqs();
    Visure::instance().projectsAsReference().deleteAllItems();
    // The token sits in the singleton, so it would otherwise carry over into the next test.
    Visure::instance().setauthToken(QString());
    SystemDocumentHandler::instance().clearCurrentDocument();
    _server.reset();
    _library = nullptr;
    _target = nullptr;
}

bool TestVisure::_connect(const QString& base)
{
    // An empty base keeps the URL that is already in the settings. A given one stays there until
    // init() writes the next.
    if (!base.isEmpty())
        TarnelSettings::instance().setValue(Visure::SETTINGS_KEY_URL, base);
    Visure& visure = Visure::instance();
    visure.connectToVisure(QStringLiteral("alice"), QStringLiteral("s3cret pass"));
    // Processes events while waiting, which the server in this same thread needs to answer. An
    // attempt refused at once is no longer busy, so the wait ends immediately.
    return QTest::qWaitFor([&visure]() { return !visure.busyConnecting(); }, TST_VISURE_TIMEOUT_MS);
}

// Null when nothing is listed. The pointer is good only until the next connectToVisure(), which
// discards the listed projects.
VisureProject* TestVisure::_project() const
{
    const QList<VisureProject*>& projects = Visure::instance().projectsAsReference().toList();
    return projects.isEmpty() ? nullptr : projects.first();
}

// Plain http is accepted for the loopback host alone, given as IPv4, IPv6 or by name. An address
// in a private network counts as any other remote host.
void TestVisure::credentialsGoOnlyToSafeServers_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https anywhere") << "https://requirements.example.com/api" << true;
    QTest::newRow("http loopback v4") << "http://127.0.0.1:8080/x" << true;
    QTest::newRow("http loopback v6") << "http://[::1]:8080/x" << true;
    QTest::newRow("http localhost") << "http://localhost/x" << true;
    QTest::newRow("http elsewhere") << "http://requirements.example.com/x" << false;
    QTest::newRow("http private address") << "http://192.168.1.10/x" << false;
    // Differs from the accepted loopback rows in its scheme, so the host alone is not enough.
    QTest::newRow("ftp loopback") << "ftp://127.0.0.1:21/x" << false;
    // The scheme is accepted elsewhere; here the empty host is what rules the URL out.
    QTest::newRow("no host") << "https:///x" << false;
}

void TestVisure::credentialsGoOnlyToSafeServers()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(Visure::mayCarryCredentials(QUrl(url)), allowed);
}

// Follows one sign-in from the request on the wire to the project list, then to what is stored for
// a later client, and ends with a second sign-in that replaces the first one's projects.
void TestVisure::connectingSignsInAndListsProjects()
{
    Visure& visure = Visure::instance();
    // Taken before the sign-in to show further down that this instance keeps the values it had,
    // although the stored ones change.
    const QString savedIdBefore = visure.savedId();
    const QString savedPasswdBefore = visure.savedPasswd();
    // A base URL ending in "/" keeps its slash: the paths get a double one.
    TarnelSettings::instance().setValue(Visure::SETTINGS_KEY_URL, _server->baseUrl() + "/");

    QSignalSpy busy(&visure, &Visure::busyConnectingChanged);
    // A digit followed by two slashes is the port and then the doubled separator, so the pattern
    // checks the URL as the client built it. The test also fails if the message never comes.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Calling \".*[0-9]//api/v1/authenticate\"$")));
    visure.connectToVisure(QStringLiteral("alice"), QStringLiteral("s3cret pass"));
    // The flag is already set when the call returns, so code that starts waiting afterwards cannot
    // miss the attempt.
    QVERIFY(visure.busyConnecting());
    QTRY_VERIFY_WITH_TIMEOUT(!visure.busyConnecting(), TST_VISURE_TIMEOUT_MS);
    // One change to busy and one back; a repeated signal without a change would make this larger.
    QCOMPARE(busy.size(), 2);

    QCOMPARE(_server->requests.size(), 1);
    const TstVisureRequest& request = _server->requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    // Qt's HTTP layer sends the path with its double slash collapsed.
    QVERIFY(request.path.endsWith("/api/v1/authenticate"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("text/json"));
    // QJsonObject keeps its keys sorted, so the serialized body has a fixed order and can be
    // compared as bytes.
    QCOMPARE(request.body, QByteArray(R"({"licenseType":"AUTHORING","password":"s3cret pass","username":"alice"})"));

    QCOMPARE(visure.connectionErrorMsg(), QString());
    QCOMPARE(visure.lastHttpCode(), 200);
    QCOMPARE(visure.authToken(), QStringLiteral("tok-123"));
    QCOMPARE(visure.refreshToken(), QStringLiteral("ref-456"));

    // Only the project with groups, with its first group.
    QCOMPARE(visure.projectsAsReference().count(), 1);
    // A QPointer becomes null when its object is destroyed, which is what the check after the
    // second connection looks at.
    QPointer<VisureProject> project = _project();
    QCOMPARE(project->projId(), 7);
    QCOMPARE(project->groupId(), 70);
    QCOMPARE(project->code(), QStringLiteral("P7"));
    QCOMPARE(project->name(), QStringLiteral("Project seven"));
    QVERIFY(!project->busyImporting());

    // The typed name is stored; the password goes to the secure store only.
    QCOMPARE(TarnelSettings::instance().value(Visure::SETTINGS_KEY_ID).toString(), QStringLiteral("alice"));
    // Settings may still be in memory only; sync() writes them out before the file is searched.
    TarnelSettings::instance().sync();
    QFile settingsFile(TarnelSettings::instance().fileName());
    // Where the settings are not kept in a readable file, this check is left out and the test goes
    // on.
    if (settingsFile.open(QIODevice::ReadOnly))
        QVERIFY(!settingsFile.readAll().contains("s3cret"));
    QCOMPARE(visure.savedId(), savedIdBefore);
    QCOMPARE(visure.savedPasswd(), savedPasswdBefore);

    // Stands for the next start of the program: the name is there right after construction, while
    // the password may come later from an asynchronous read and is waited for.
    Visure fresh;
    QCOMPARE(fresh.savedId(), QStringLiteral("alice"));
    // Reading the system keyring directly needs one that is set up for tests, so it happens only
    // when the environment asks for it.
    if (qEnvironmentVariableIsSet("TARNEL_TEST_KEYRING"))
    {
        QCOMPARE(s_tstVisureReadKeyring(), QStringLiteral("s3cret pass"));
        QTRY_COMPARE_WITH_TIMEOUT(fresh.savedPasswd(), QStringLiteral("s3cret pass"), TST_VISURE_TIMEOUT_MS);
    }
    else
    {
        // No store answers: the password is kept for this run only.
        QTRY_COMPARE_WITH_TIMEOUT(fresh.savedPasswd(), QStringLiteral("s3cret pass"), TST_VISURE_TIMEOUT_MS);
    }

    // A second connection discards the listed projects first.
    visure.connectToVisure(QStringLiteral("alice"), QStringLiteral("s3cret pass"));
    // Checked before any event is processed: the old projects must be gone when the call returns,
    // not at some later deleteLater(). Pointers from _project() are dead from this moment.
    QVERIFY(project.isNull());
    QCOMPARE(visure.projectsAsReference().count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!visure.busyConnecting(), TST_VISURE_TIMEOUT_MS);
    QCOMPARE(visure.projectsAsReference().count(), 1);
}

// Each row gives the server's reply, the HTTP code the client should report and a pattern for
// lastErrorMsg(). The rows with code 200 are replies that arrive well but have unusable content.
void TestVisure::failedConnections_data()
{
    QTest::addColumn<TstVisureAnswer>("answer");
    QTest::addColumn<int>("httpCode");
    QTest::addColumn<QString>("errorMsg"); // a pattern
    QTest::newRow("refused") << TstVisureAnswer{401, "Unauthorized", "{}"} << 401 << "^Unauthorized$";
    // The fourth value makes the server close the connection instead of answering, so there is no
    // status to report and the code is 0.
    QTest::newRow("connection closed") << TstVisureAnswer{200, "OK", {}, true} << 0 << "^$";
    // A sign-in that the server says succeeded but whose reply cannot be read is no success.
    QTest::newRow("broken JSON") << TstVisureAnswer{200, "OK", R"({"accessToken":{"token":"t"},"projects":[)"} << 200
                                 << "^The sign-in reply of the requirements server is not valid JSON \\(.+ at byte \\d+\\)$";
    // A complete and correct reply with one extra byte. It must be refused as a whole, not used up
    // to the point where it stops being valid.
    QTest::newRow("trailing bytes") << TstVisureAnswer{200, "OK", s_tstVisureAuthBody() + "]"} << 200
                                    << "is not valid JSON";
    // An empty project list is not the fault in this row; the missing token is.
    QTest::newRow("no token") << TstVisureAnswer{200, "OK", R"({"projects":[]})"} << 200 << "holds no access token";
    // The token is present here, but "projects" is an object. Both parts are needed before either
    // is taken over.
    QTest::newRow("projects of another type")
        << TstVisureAnswer{200, "OK", R"({"accessToken":{"token":"t"},"projects":{"id":7}})"} << 200
        << "holds no access token and list of projects";
}

void TestVisure::failedConnections()
{
    QFETCH(TstVisureAnswer, answer);
    QFETCH(int, httpCode);
    QFETCH(QString, errorMsg);
    _server->answers.insert("/api/v1/authenticate", answer);
    Visure& visure = Visure::instance();
    // Gives the client a token to lose: a failed sign-in must leave it as it was.
    visure.setauthToken(QStringLiteral("earlier"));
    // An announced message that does not come fails the test, so it is announced only for the rows
    // where a reply was received and found unusable.
    if (httpCode == 200)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^The sign-in reply")));
    QVERIFY(_connect());
    // The same fixed text for each kind of failure; the details that tell the rows apart are in
    // lastErrorMsg() and lastHttpCode().
    QCOMPARE(visure.connectionErrorMsg(), Visure::FAILED_TO_CONNECT);
    QCOMPARE(visure.lastHttpCode(), httpCode);
    QVERIFY2(QRegularExpression(errorMsg).match(visure.lastErrorMsg()).hasMatch(), qPrintable(visure.lastErrorMsg()));
    QCOMPARE(visure.authToken(), QStringLiteral("earlier"));
    QCOMPARE(visure.projectsAsReference().count(), 0);
}

void TestVisure::unsafeOrMissingServerSendsNothing_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("ftp") << "ftp";
    QTest::newRow("no server") << "";
}

void TestVisure::unsafeOrMissingServerSendsNothing()
{
    QFETCH(QString, scheme);
    // The ftp row points at the port where the test server really listens, so a connection sent by
    // mistake would reach it. The other row leaves the URL empty.
    const QString url = scheme.isEmpty() ? QString() : QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(_server->serverPort());
    TarnelSettings::instance().setValue(Visure::SETTINGS_KEY_URL, url);
    Visure& visure = Visure::instance();
    visure.connectToVisure(QStringLiteral("alice"), QStringLiteral("pw"));
    // The refusal is immediate, with no busy phase to wait for.
    QVERIFY(!visure.busyConnecting());
    QCOMPARE(visure.connectionErrorMsg(), Visure::FAILED_TO_CONNECT);
    // Gives a wrongly sent request time to arrive; without the wait, a count of zero would prove
    // nothing.
    QTest::qWait(200);
    QCOMPARE(_server->requests.size(), 0);

    // The same server over http works.
    QVERIFY(_connect(_server->baseUrl()));
    QCOMPARE(visure.connectionErrorMsg(), QString());
    // Counts both attempts. One request means that the refused sign-in was not kept and sent
    // later.
    QCOMPARE(_server->requests.size(), 1);
}

// Prepares a project with two documents and a nested one, imports it, and then checks the request
// order, the packages, the requirements, their links and the script. The last part uses the
// imported objects to check what is sent back to the server after an edit and after a script
// report.
void TestVisure::importBuildsThePackagesAndRequirements()
{
    // The script text names the code R-1, which items 11 and 14 share. That makes it possible to
    // see which of the two receives the script.
    Script* script = _library->createScript(QString(), QStringLiteral("Check"),
                                            QStringLiteral("setup\n  \"R-1\"  \"speed ok\"  {\nend"));
    _library->addScript(script);

    // The nested document 3 stands between the two top-level ones. It gets a package under
    // document 1, but the expected requests load only 1 and 2.
    const QByteArray hierarchy = s_tstVisureJson(QJsonArray{
        QJsonObject{{"id", 1}, {"parentId", -1}, {"name", "Doc A"}},
        QJsonObject{{"id", 3}, {"parentId", 1}, {"name", "Sub A"}},
        QJsonObject{{"id", 2}, {"parentId", -1}, {"name", "Doc B"}},
    });
    const QJsonArray docA{QJsonObject{{"specific\x61tions", QJsonArray{QJsonObject{{"name", "Doc A"}}}}}};
    const QJsonArray inDocA{QJsonObject{{"name", "Doc A"}}};
    // The first element, 99, is never imported. A parentId of 0 means directly in the document:
    // heading 10 becomes a package there, and 11 goes into it. Item 12 lists Doc A and then Sub A
    // and ends up in Sub A. Item 13 names a document that does not exist and is skipped with a
    // message, and 14 lands in Doc A.
    const QByteArray items = s_tstVisureJson(QJsonObject{
        {"items",
         QJsonArray{
             QJsonObject{{"id", 99}, {"isRequirement", "Requirement"}, {"code", "FIRST"}, {"name", "Never"},
                         {"parentId", 0}, {"specific\x61tions", inDocA}},
             QJsonObject{{"id", 10}, {"isRequirement", "Heading"}, {"name", "Head"}, {"parentId", 0},
                         {"specific\x61tions", inDocA}},
             QJsonObject{{"id", 11},
                         {"isRequirement", "Requirement"},
                         {"code", "R-1"},
                         {"name", "Speed"},
                         {"parentId", 10},
                         {"specific\x61tions", inDocA},
                         {"attributes",
                          QJsonArray{QJsonObject{{"name", "Test status"}, {"id", 5}},
                                     QJsonObject{{"name", "Test Status"}, {"id", 7}},
                                     QJsonObject{{"name", "Test Status"}, {"id", 8}}}}},
             QJsonObject{{"id", 12},
                         {"isRequirement", "Requirement"},
                         {"code", "R-2"},
                         {"name", ""},
                         {"parentId", 0},
                         {"specific\x61tions", QJsonArray{QJsonObject{{"name", "Doc A"}}, QJsonObject{{"name", "Sub A"}}}}},
             QJsonObject{{"id", 13},
                         {"isRequirement", "Requirement"},
                         {"code", "R-3"},
                         {"name", "Lost"},
                         {"parentId", 0},
                         {"specific\x61tions", QJsonArray{QJsonObject{{"name", "Nowhere"}}}}},
             QJsonObject{{"id", 14},
                         {"isRequirement", "Requirement"},
                         {"code", "R-1"},
                         {"name", "Again"},
                         {"parentId", 0},
                         {"specific\x61tions", inDocA},
                         {"attributes", QJsonArray{QJsonObject{{"name", "Test Status"}, {"id", 9}}}}},
         }},
    });
    _server->answers.insert("/api/v1/specific\x61tion/hierarchy/tolist", TstVisureAnswer{200, "OK", hierarchy});
    _server->answers.insert("/api/v1/specific\x61tion/1/load", TstVisureAnswer{200, "OK", "{}"});
    // Replies are looked up by the whole request path, query included, so a changed page size or
    // parameter would miss this entry.
    _server->answers.insert("/api/v1/specific\x61tion/1/document/0/500?includeAttributes=true",
                            TstVisureAnswer{200, "OK", items});
    // The last document is refused: the import still ends normally.
    _server->answers.insert("/api/v1/specific\x61tion/2/load", TstVisureAnswer{500, "Server Error", "{}"});
    _server->answers.insert("/api/v1/element/10/description", TstVisureAnswer{200, "OK", R"({"description":"Heading text"})"});
    _server->answers.insert("/api/v1/element/11/description", TstVisureAnswer{200, "OK", R"({"description":"Speed text"})"});
    _server->answers.insert("/api/v1/element/12/description", TstVisureAnswer{200, "OK", R"({"description":""})"});
    _server->answers.insert("/api/v1/element/14/description", TstVisureAnswer{200, "OK", R"({"description":"Again text"})"});
    // Seen from item 11: the incoming link to 12 is listed twice but must give one link, the one
    // to 14 is outgoing and is ignored, and 555 was not imported.
    _server->answers.insert("/api/v1/element/11/linkeditems",
                            TstVisureAnswer{200, "OK",
                                            R"([{"linkedItemID":12,"direction":"Incoming"},)"
                                            R"({"linkedItemID":12,"direction":"Incoming"},)"
                                            R"({"linkedItemID":14,"direction":"Outgoing"},)"
                                            R"({"linkedItemID":555,"direction":"Incoming"}])"});
    _server->answers.insert("/api/v1/element/12/linkeditems", TstVisureAnswer{200, "OK", "[]"});
    _server->answers.insert("/api/v1/element/14/linkeditems", TstVisureAnswer{200, "OK", "[]"});
    _server->answers.insert("/api/v1/element/11/description", TstVisureAnswer{200, "OK", R"({"description":"Speed text"})"});
    _server->answers.insert("/api/v1/element/attribute/values", TstVisureAnswer{200, "OK", "{}"});

    QVERIFY(_connect());
    VisureProject* project = _project();
    QVERIFY(project != nullptr);
    // The setup has already changed the document. Resetting here lets the later check for
    // non-undoable changes speak about the import alone.
    SystemDocumentHandler::instance().resetChangesCount();

    // This one belongs to item 13, whose document is unknown. The next three belong to document 2,
    // whose load is answered with status 500.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Cannot get package for a requirement. Skipping"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Skipping requirements from document.*Doc B"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Reason:.*"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Reply content:.*"));
    Visure::instance().loadProject(project, _target);
    QVERIFY(project->busyImporting());
    QCOMPARE(Visure::instance().currentProject(), project);
    QTRY_VERIFY_WITH_TIMEOUT(!project->busyImporting(), TST_VISURE_TIMEOUT_MS);
    // Requests for single elements can still be under way when busyImporting() turns false, so the
    // test waits for them separately.
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/11/linkeditems"), 1, TST_VISURE_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/14/description"), 1, TST_VISURE_TIMEOUT_MS);

    // The chain of requests, in order, each with the token.
    const QByteArrayList chain{"/api/v1/authenticate", "/api/v1/project/current",
                               "/api/v1/specific\x61tion/hierarchy/tolist", "/api/v1/specific\x61tion/1/load",
                               "/api/v1/specific\x61tion/1/document/0/500?includeAttributes=true",
                               "/api/v1/specific\x61tion/2/load"};
    // Requests for descriptions and links fall in between in no fixed order. Only the paths of the
    // chain are kept, and their order is compared.
    QByteArrayList seen;
    for (const QByteArray& path : _server->paths())
        if (chain.contains(path))
            seen.append(path);
    QCOMPARE(seen, chain);
    for (const TstVisureRequest& request : std::as_const(_server->requests))
        if (request.path != "/api/v1/authenticate")
            QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer tok-123"));
    // Request 0 is the sign-in; request 1 selects the project, with its first group, 70.
    QCOMPARE(_server->requests.at(1).body, QByteArray(R"({"group":70,"project":7})"));
    // Neither the first element nor the one without a package may cause a request of its own.
    QCOMPARE(_server->count("/api/v1/element/99/description"), 0);
    QCOMPARE(_server->count("/api/v1/element/13/description"), 0);

    // Packages as the hierarchy says, under the chosen package.
    auto* docAPackage = qobject_cast<RequirementPackage*>(_target->getPackageWithName("Doc A"));
    auto* docBPackage = qobject_cast<RequirementPackage*>(_target->getPackageWithName("Doc B"));
    QVERIFY(docAPackage != nullptr);
    QVERIFY(docBPackage != nullptr);
    QCOMPARE(docAPackage->visureId(), 1);
    auto* subA = qobject_cast<RequirementPackage*>(docAPackage->getPackageWithName("Sub A"));
    QVERIFY(subA != nullptr);
    auto* head = qobject_cast<RequirementPackage*>(docAPackage->getPackageWithName("Head"));
    QVERIFY(head != nullptr);
    QCOMPARE(head->visureId(), 10);
    // The server sent plain text; the import wraps it as html before storing it.
    QCOMPARE(head->description(), QStringLiteral("<html>Heading text</html>"));

    // Code and name are joined with " - ". For item 12, whose name is empty, the code stands alone
    // as "R-2".
    auto* speed = qobject_cast<Requirement*>(head->getElementWithName("R-1 - Speed"));
    QVERIFY(speed != nullptr);
    QCOMPARE(speed->visureId(), 11);
    // Id 5 is passed over because "Test status" differs in case; of the two exact matches, 7 and
    // 8, the first wins.
    QCOMPARE(speed->visureTestAttrId(), 7);
    QTRY_COMPARE_WITH_TIMEOUT(speed->description(), QStringLiteral("<html>Speed text</html>"), TST_VISURE_TIMEOUT_MS);
    auto* r2 = qobject_cast<Requirement*>(subA->getElementWithName("R-2"));
    QVERIFY(r2 != nullptr);
    // Item 12 has no attributes, and 0 stands for no Test Status.
    QCOMPARE(r2->visureTestAttrId(), 0);
    QVERIFY(docAPackage->getElementWithName("FIRST - Never") == nullptr);
    auto* again = qobject_cast<Requirement*>(docAPackage->getElementWithName("R-1 - Again"));
    QVERIFY(again != nullptr);

    // Links: derived once, both sides; outgoing and unknown ones ignored.
    QTRY_COMPARE_WITH_TIMEOUT(speed->derivedFromAsReference().toList(), QList<Requirement*>{r2}, TST_VISURE_TIMEOUT_MS);
    QCOMPARE(r2->derivedIntoAsReference().toList(), QList<Requirement*>{speed});
    QVERIFY(again->derivedFromAsReference().toList().isEmpty());

    // The script goes to the later requirement of its code.
    QCOMPARE(again->scriptsAsReference().toList(), QList<Script*>{script});
    QVERIFY(speed->scriptsAsReference().toList().isEmpty());

    QVERIFY(SystemDocumentHandler::instance().hasNonUndoableChanges());

    // Descriptions from the server were not sent back; the user's edit is.
    QCOMPARE(_server->count("/api/v1/element/11/description"), 1);
    const qsizetype before = _server->requests.size();
    speed->setdescription(QStringLiteral("edited"));
    QTRY_COMPARE_WITH_TIMEOUT(_server->requests.size(), before + 1, TST_VISURE_TIMEOUT_MS);
    const TstVisureRequest& edit = _server->requests.last();
    QCOMPARE(edit.method, QByteArray("POST"));
    QCOMPARE(edit.path, QByteArray("/api/v1/element/11/description"));
    // The edited text is sent as it was set, without the html wrapping that imported descriptions
    // have.
    QCOMPARE(edit.body, QByteArray(R"({"description":"edited"})"));
    QCOMPARE(edit.headers.value("content-type"), QByteArray("text/json"));

    // A report of the linked script updates the Test Status, with the token.
    const qsizetype beforeReport = _server->requests.size();
    // The report line names the code R-1, which two requirements carry.
    SystemDocumentHandler::instance().createScriptReport(script, QDateTime::currentDateTime(),
                                                         QStringLiteral("2026-12-28 10:00:00;Check.a1B2c3;3; block OK | R-1 | t\n"));
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/attribute/values"), 1, TST_VISURE_TIMEOUT_MS);
    QCOMPARE(_server->requests.size(), beforeReport + 1);
    QCOMPARE(_server->requests.last().headers.value("authorization"), QByteArray("Bearer tok-123"));
    // Id 9 is the Test Status of item 14, the requirement that holds the script. Item 11 has the
    // same code, but its id is 7.
    QVERIFY(_server->requests.last().body.contains("\"id\":9"));

    // Without a token nothing is sent.
    Visure::instance().setauthToken(QString());
    SystemDocumentHandler::instance().createScriptReport(script, QDateTime::currentDateTime(),
                                                         QStringLiteral("2026-12-28 10:00:00;Check.a1B2c3;3; block OK | R-1 | t\n"));
    // Time for an unwanted request to arrive; the count below must still be the 1 from the first
    // report.
    QTest::qWait(300);
    QCOMPARE(_server->count("/api/v1/element/attribute/values"), 1);
}

// These lists are well formed but do not describe a proper tree. The import must still end, and
// the number says how many packages it may place.
void TestVisure::oddHierarchiesEndTheImport_data()
{
    QTest::addColumn<QByteArray>("hierarchy");
    QTest::addColumn<int>("placedDocuments");
    // Parent 9 is not in the list, so the document is never reached from the top level.
    QTest::newRow("no top-level document") << QByteArray(R"([{"id":4,"parentId":9,"name":"Orphan"}])") << 0;
    QTest::newRow("empty") << QByteArray("[]") << 0;
    // The id equals the value that marks top-level documents, so the document is at the top and
    // its own child as well. It must be placed once and not followed without end.
    QTest::newRow("own parent") << QByteArray(R"([{"id":-1,"parentId":-1,"name":"Loop"}])") << 1;
}

void TestVisure::oddHierarchiesEndTheImport()
{
    QFETCH(QByteArray, hierarchy);
    QFETCH(int, placedDocuments);
    _server->answers.insert("/api/v1/specific\x61tion/hierarchy/tolist", TstVisureAnswer{200, "OK", hierarchy});
    // Used only by the "own parent" row, the one whose document gets loaded.
    _server->answers.insert("/api/v1/specific\x61tion/-1/load", TstVisureAnswer{200, "OK", "{}"});
    _server->answers.insert("/api/v1/specific\x61tion/-1/document/0/500?includeAttributes=true",
                            TstVisureAnswer{200, "OK", R"({"items":[]})"});
    QVERIFY(_connect());
    VisureProject* project = _project();
    Visure::instance().loadProject(project, _target);
    QTRY_VERIFY_WITH_TIMEOUT(!project->busyImporting(), TST_VISURE_TIMEOUT_MS);
    QCOMPARE(_target->packagesAndElementsAsReference().count(), placedDocuments);
}

void TestVisure::unnamedElementsTakeFallbackNames()
{
    // What a server may leave unnamed: a document, a heading, a requirement
    // without code and name, one whose name is nothing but forbidden characters.
    _server->answers.insert("/api/v1/specific\x61tion/hierarchy/tolist",
                            TstVisureAnswer{200, "OK", R"([{"id":1,"parentId":-1},{"id":2,"parentId":1,"name":""}])"});
    _server->answers.insert("/api/v1/specific\x61tion/1/load", TstVisureAnswer{200, "OK", "{}"});
    // The empty first element takes the place that the import skips. Heading 10 and item 11 have
    // no usable name, and 12 has only forbidden characters and a null name, so these three take
    // fallback names; 13 has a code and is named after it.
    _server->answers.insert(
        "/api/v1/specific\x61tion/1/document/0/500?includeAttributes=true",
        TstVisureAnswer{200, "OK",
                        R"({"items":[{},{"id":10,"isRequirement":"Heading","parentId":0},)"
                        R"({"id":11,"isRequirement":"Requirement","name":"","parentId":10},)"
                        R"({"id":12,"isRequirement":"Requirement","code":"::","name":null,"parentId":0},)"
                        R"({"id":13,"isRequirement":"Requirement","code":"R-13","parentId":0}]})"});
    // Cut off in the middle on purpose. The broken description is reported, but requirement 11
    // itself must still be there.
    _server->answers.insert("/api/v1/element/11/description", TstVisureAnswer{200, "OK", R"({"description":)"});
    for (const QByteArray id : {"10", "12", "13"})
        _server->answers.insert("/api/v1/element/" + id + "/description", TstVisureAnswer{200, "OK", "{}"});
    // Also answers paths that have no entry of their own, which here includes the linked items of
    // the four elements.
    _server->fallback = TstVisureAnswer{200, "OK", "[]"}; // no linked items

    QVERIFY(_connect());
    VisureProject* project = _project();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^The description of .* is not valid JSON")));
    Visure::instance().loadProject(project, _target);
    QTRY_VERIFY_WITH_TIMEOUT(!project->busyImporting(), TST_VISURE_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/11/description"), 1, TST_VISURE_TIMEOUT_MS);

    auto* document = qobject_cast<RequirementPackage*>(_target->getPackageWithName(RequirementPackage::FALLBACK_NAME));
    QVERIFY(document != nullptr);
    QCOMPARE(document->fullyQualifiedName(), QStringLiteral("Target::Unnamed package"));
    auto* sub = qobject_cast<RequirementPackage*>(document->getPackageWithName(RequirementPackage::FALLBACK_NAME));
    QVERIFY(sub != nullptr);
    QCOMPARE(sub->visureId(), 2);
    // The heading comes after the sub-document; both are named alike.
    const QList<PackageOrElement*> children = document->packagesAndElementsList();
    // In order: sub-document 2, heading 10, requirement 12 and requirement 13. Requirement 11 is
    // not among them, as it sits one level deeper.
    QCOMPARE(children.size(), 4);
    QCOMPARE(children.at(1)->name(), RequirementPackage::FALLBACK_NAME);
    auto* heading = qobject_cast<RequirementPackage*>(children.at(1));
    QVERIFY(heading != nullptr && heading != sub);
    QCOMPARE(heading->visureId(), 10);
    // Items of a heading go where its path leads, as for named ones: to the first package of that name.
    QCOMPARE(sub->getElementWithName(Requirement::FALLBACK_NAME)->property("visureId").toInt(), 11);
    QCOMPARE(children.at(2)->name(), Requirement::FALLBACK_NAME);
    QCOMPARE(children.at(2)->property("visureId").toInt(), 12);
    QCOMPARE(children.at(3)->name(), QStringLiteral("R-13"));
    // The broken description may be read after the import has ended, so its error is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(Visure::instance().lastErrorMsg().startsWith(QStringLiteral("The description of")),
                             TST_VISURE_TIMEOUT_MS);
}

// In each row one of the two replies is unusable. The first rows have a bad hierarchy, the later
// ones a good hierarchy and bad items, and the start of the expected message tells the two groups
// apart.
void TestVisure::badRepliesImportNothing_data()
{
    QTest::addColumn<QByteArray>("hierarchy");
    QTest::addColumn<QByteArray>("items"); // of document 1, when the hierarchy is read
    QTest::addColumn<QString>("error");    // start of the message

    // The valid counterparts, so that a row fails for its own reason only.
    const QByteArray oneDocument = R"([{"id":1,"parentId":-1,"name":"Doc"}])";
    const QByteArray noItems = R"({"items":[]})";
    const QString badHierarchy = QStringLiteral("The document hierarchy of project Project seven is ");
    const QString badItems = QStringLiteral("The requirements of document Target::Doc are ");
    // Element 0 has its name under a wrong key and is accepted, since a name may be missing.
    // Element 1 has no "parentId", and that is why the message points to 1.
    QTest::newRow("hierarchy: a document without parent")
        << QByteArray(R"([{"id":1,"parentId":-1,"nama":"Doc A"},{"id":3,"entId":1,"nam":"Outgoing"}])") << noItems
        << badHierarchy + "not an array of documents (its element 1 is not a document";
    QTest::newRow("hierarchy: trailing bytes") << oneDocument + " ]" << noItems << badHierarchy + "not valid JSON";
    QTest::newRow("hierarchy: cut short") << QByteArray(R"([{"id":1,"parentId":-1,)") << noItems
                                          << badHierarchy + "not valid JSON";
    QTest::newRow("hierarchy: an object") << QByteArray(R"({"id":1,"parentId":-1})") << noItems
                                          << badHierarchy + "not an array of documents: nothing";
    // An id written as text is not converted, even though its content is a number.
    QTest::newRow("hierarchy: id as text") << QByteArray(R"([{"id":"1","parentId":-1,"name":"Doc"}])") << noItems
                                           << badHierarchy + "not an array of documents (its element 0";
    QTest::newRow("hierarchy: fractional id") << QByteArray(R"([{"id":1.5,"parentId":-1,"name":"Doc"}])") << noItems
                                              << badHierarchy + "not an array of documents (its element 0";
    // A missing or empty name gets a fallback, as unnamedElementsTakeFallbackNames() shows, but a
    // name of another type refuses the list.
    QTest::newRow("hierarchy: name as number") << QByteArray(R"([{"id":1,"parentId":-1,"name":7}])") << noItems
                                               << badHierarchy + "not an array of documents (its element 0";
    // Two documents with one id would leave it open which of them a child or a load request means.
    QTest::newRow("hierarchy: a repeated id")
        << QByteArray(R"([{"id":1,"parentId":-1,"name":"A"},{"id":1,"parentId":-1,"name":"B"}])") << noItems
        << badHierarchy + "not an array of documents (its element 1 repeats the document id 1)";
    // Far deeper than any package path the library takes: refused before anything is made.
    QByteArray chain = R"([{"id":1,"parentId":-1,"name":"Doc"})";
    // Document 2 has parent 1, document 3 has parent 2, and so on, which gives a single branch of
    // 100000 levels. Following it by recursion could exhaust the call stack.
    for (int id = 2; id <= 100000; ++id)
        chain += R"(,{"id":)" + QByteArray::number(id) + R"(,"parentId":)" + QByteArray::number(id - 1)
                 + R"(,"name":"D"})";
    chain += ']';
    // chopped(4) removes the closing " is " from the common start, so the text reads "... Project
    // seven nests its documents ...".
    QTest::newRow("hierarchy: 100 000 documents deep")
        << chain << noItems << badHierarchy.chopped(4) + " nests its documents beyond 256 packages";

    // The object is complete, but a second one follows it; the reply is refused as a whole.
    QTest::newRow("items: trailing bytes") << oneDocument << QByteArray(R"({"items":[]}{})") << badItems + "not valid JSON";
    QTest::newRow("items: no array") << oneDocument << QByteArray(R"({"items":{}})")
                                     << badItems + "not an object with an array \"items\"";
    // The empty element 0 is accepted, and element 1 is valid. Element 2 has an array as its code,
    // and this alone must keep the valid one from being imported too.
    QTest::newRow("items: the last one of another type")
        << oneDocument
        << QByteArray(R"({"items":[{},{"id":5,"isRequirement":"Requirement","code":"A"},)"
                      R"({"id":6,"isRequirement":"Requirement","code":["B"]}]})")
        << badItems + "not a list of elements with an integer \"id\" (element 2 is not)";
    // The attribute id is needed later to report a test result, so text in its place refuses the
    // list already here.
    QTest::newRow("items: a Test Status without id")
        << oneDocument
        << QByteArray(R"({"items":[{},{"id":5,"code":"A","attributes":[{"name":"Test Status","id":"x"}]}]})")
        << badItems + "not a list of elements";
    QByteArray headings = R"({"items":[{})";
    // Heading 1 has parent 0 and lies directly in the document; each later one lies in the heading
    // before it, down to level 300 and so past the limit of 256.
    for (int id = 1; id <= 300; ++id)
        headings += R"(,{"id":)" + QByteArray::number(id) + R"(,"isRequirement":"Heading","name":"H","parentId":)"
                    + QByteArray::number(id - 1) + '}';
    headings += "]}";
    QTest::newRow("items: headings 300 deep") << oneDocument << headings
                                              << QStringLiteral("The headings of document Target::Doc nest beyond 256");
}

void TestVisure::badRepliesImportNothing()
{
    QFETCH(QByteArray, hierarchy);
    QFETCH(QByteArray, items);
    QFETCH(QString, error);
    _server->answers.insert("/api/v1/specific\x61tion/hierarchy/tolist", TstVisureAnswer{200, "OK", hierarchy});
    _server->answers.insert("/api/v1/specific\x61tion/1/load", TstVisureAnswer{200, "OK", "{}"});
    _server->answers.insert("/api/v1/specific\x61tion/1/document/0/500?includeAttributes=true",
                            TstVisureAnswer{200, "OK", items});
    QVERIFY(_connect());
    VisureProject* project = _project();
    // A snapshot of the target as bytes, taken before the import, to show afterwards that a
    // refused hierarchy changed nothing.
    const QByteArray before = s_tstVisureJson(_target->exportChilrenToJsonArray());
    // Derived from the message and not from a column of its own, so a new row must keep one of the
    // existing message starts.
    const bool hierarchyRefused = error.startsWith(QStringLiteral("The document hierarchy"));
    // Escaped because the messages contain parentheses and quotes, and anchored because the column
    // holds only their beginning.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(error)));
    // Refused items are logged twice, with the reason and with the skipped document. A refused
    // hierarchy never gets as far as a document.
    if (!hierarchyRefused)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Skipping requirements from document")));
    Visure::instance().loadProject(project, _target);
    QTRY_VERIFY_WITH_TIMEOUT(!project->busyImporting(), TST_VISURE_TIMEOUT_MS);
    QVERIFY2(Visure::instance().lastErrorMsg().startsWith(error), qPrintable(Visure::instance().lastErrorMsg()));

    // A refused hierarchy makes nothing; refused items leave their document empty.
    auto* document = qobject_cast<RequirementPackage*>(_target->getPackageWithName(QStringLiteral("Doc")));
    if (hierarchyRefused)
    {
        QCOMPARE(s_tstVisureJson(_target->exportChilrenToJsonArray()), before);
        // The chain of requests stops at the hierarchy; no document is loaded.
        QCOMPARE(_server->count("/api/v1/specific\x61tion/1/load"), 0);
    }
    else
    {
        QVERIFY(document != nullptr);
        // The package was made from the hierarchy before the items were read. It stays, but
        // nothing from the refused list may be in it.
        QCOMPARE(document->packagesAndElementsList().size(), 0);
        QCOMPARE(_target->packagesAndElementsList().size(), 1);
    }
    // Requests for elements would follow the import, so they get time to arrive before the paths
    // are searched.
    QTest::qWait(100);
    for (const QByteArray& path : _server->paths())
        QVERIFY2(!path.startsWith("/api/v1/element/"), path.constData());
}

// Cancels the import while one reply is still missing, then lets that reply come and checks that
// it changes nothing.
void TestVisure::lateRepliesHaveNoEffect()
{
    _server->answers.insert("/api/v1/specific\x61tion/hierarchy/tolist",
                            TstVisureAnswer{200, "OK", R"([{"id":1,"parentId":-1,"name":"Doc"}])"});
    _server->answers.insert("/api/v1/specific\x61tion/1/load", TstVisureAnswer{200, "OK", "{}"});
    _server->answers.insert(
        "/api/v1/specific\x61tion/1/document/0/500?includeAttributes=true",
        TstVisureAnswer{200, "OK",
                        R"({"items":[{},{"id":21,"isRequirement":"Requirement","code":"C","name":"",)"
                        R"("parentId":0,"specific\u0061tions":[{"name":"Doc"}]}]})"});
    TstVisureAnswer held{200, "OK", R"({"description":"late"})"};
    // The server receives the request but keeps the answer back until release().
    held.hold = true;
    _server->answers.insert("/api/v1/element/21/description", held);
    _server->answers.insert("/api/v1/element/21/linkeditems", TstVisureAnswer{200, "OK", "[]"});

    QVERIFY(_connect());
    VisureProject* project = _project();
    Visure::instance().loadProject(project, _target);
    // Both requests must have reached the server before the cancel; otherwise there would be no
    // late reply to test.
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/21/description"), 1, TST_VISURE_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/21/linkeditems"), 1, TST_VISURE_TIMEOUT_MS);
    auto* document = qobject_cast<RequirementPackage*>(_target->getPackageWithName("Doc"));
    QVERIFY(document != nullptr);
    // The requirement exists before its description arrives. It is named by its code alone, since
    // its name is empty.
    auto* requirement = qobject_cast<Requirement*>(document->getElementWithName("C"));
    QVERIFY(requirement != nullptr);

    // Ends the import at once but leaves the imported requirement in the document, so it can still
    // be inspected below.
    Visure::instance().clearReqs();
    QVERIFY(!project->busyImporting());
    const qsizetype before = _server->requests.size();
    _server->release();
    // Long enough for the released reply to reach the client; only then do the two checks below
    // mean something.
    QTest::qWait(500);
    QCOMPARE(requirement->description(), QString());
    QCOMPARE(_server->requests.size(), before);
}

// Signs in again while the first request of an import is unanswered, so the reply arrives when the
// project it belongs to is already gone.
void TestVisure::reconnectingDuringCurrentProjectReplyIsHarmless()
{
    TstVisureAnswer held{200, "OK", "{}"};
    held.hold = true;
    // Replaces the immediate answer from init() with one that waits for release().
    _server->answers.insert("/api/v1/project/current", held);
    QVERIFY(_connect());
    Visure::instance().loadProject(_project(), _target);
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/project/current"), 1, TST_VISURE_TIMEOUT_MS);

    Visure::instance().connectToVisure(QStringLiteral("alice"), QStringLiteral("pw"));
    // Must hold as soon as the call returns: the new sign-in discards the projects, and a
    // remaining pointer would refer to a deleted one.
    QVERIFY(Visure::instance().currentProject() == nullptr);
    // The old reply is let go while the new sign-in is still running, so both are handled in the
    // same stretch of event processing.
    _server->release();
    QTRY_VERIFY_WITH_TIMEOUT(!Visure::instance().busyConnecting(), TST_VISURE_TIMEOUT_MS);
    QTest::qWait(300);
    // The hierarchy request is the next step after the project was selected. None was sent, so the
    // late reply did not carry the old import on.
    QCOMPARE(_server->count("/api/v1/specific\x61tion/hierarchy/tolist"), 0);
    QCOMPARE(_target->packagesAndElementsAsReference().count(), 0);
}

QTEST_MAIN(TestVisure)
#include "tst_visure.moc"
