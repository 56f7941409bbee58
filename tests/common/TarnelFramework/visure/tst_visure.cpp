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

constexpr int TST_VISURE_TIMEOUT_MS = 10000;

QByteArray s_tstVisureJson(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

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

QString s_tstVisureReadKeyring()
{
    QKeychain::ReadPasswordJob job(Visure::KEYCHAIN_SERVICE);
    job.setAutoDelete(false);
    job.setKey(Visure::KEYCHAIN_KEY_PASSWD);
    QSignalSpy done(&job, &QKeychain::Job::finished);
    job.start();
    if (!done.wait(TST_VISURE_TIMEOUT_MS) || (job.error() != QKeychain::NoError))
        return QString();
    return job.textData();
}

} // namespace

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
    void lateRepliesHaveNoEffect();
    void reconnectingDuringCurrentProjectReplyIsHarmless();

private:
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
    _server = std::make_unique<TstVisureServer>();
    QVERIFY(_server->listen(QHostAddress::LocalHost));
    _server->answers.insert("/api/v1/authenticate", TstVisureAnswer{200, "OK", s_tstVisureAuthBody()});
    _server->answers.insert("/api/v1/project/current", TstVisureAnswer{200, "OK", "{}"});
    TarnelSettings::instance().setValue(Visure::SETTINGS_KEY_URL, _server->baseUrl());

    SystemDocumentHandler::instance().setdocument(new SystemDocument());
    _library = SystemDocumentHandler::instance().library();
    QVERIFY(_library != nullptr);
    _target = _library->createRequirementPackage(ReservedRequirementType::ORV_REQUIREMENT, QString());
    _target->setname(QStringLiteral("Target"));
    _library->addPackageOrRequirement(_target, -1);
}

void TestVisure::cleanup()
{
    Visure::instance().clearReqs();
    Visure::instance().projectsAsReference().deleteAllItems();
    Visure::instance().setauthToken(QString());
    SystemDocumentHandler::instance().clearCurrentDocument();
    _server.reset();
    _library = nullptr;
    _target = nullptr;
}

bool TestVisure::_connect(const QString& base)
{
    if (!base.isEmpty())
        TarnelSettings::instance().setValue(Visure::SETTINGS_KEY_URL, base);
    Visure& visure = Visure::instance();
    visure.connectToVisure(QStringLiteral("alice"), QStringLiteral("s3cret pass"));
    return QTest::qWaitFor([&visure]() { return !visure.busyConnecting(); }, TST_VISURE_TIMEOUT_MS);
}

VisureProject* TestVisure::_project() const
{
    const QList<VisureProject*>& projects = Visure::instance().projectsAsReference().toList();
    return projects.isEmpty() ? nullptr : projects.first();
}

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
    QTest::newRow("ftp loopback") << "ftp://127.0.0.1:21/x" << false;
    QTest::newRow("no host") << "https:///x" << false;
}

void TestVisure::credentialsGoOnlyToSafeServers()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(Visure::mayCarryCredentials(QUrl(url)), allowed);
}

void TestVisure::connectingSignsInAndListsProjects()
{
    Visure& visure = Visure::instance();
    const QString savedIdBefore = visure.savedId();
    const QString savedPasswdBefore = visure.savedPasswd();
    // A base URL ending in "/" keeps its slash: the paths get a double one.
    TarnelSettings::instance().setValue(Visure::SETTINGS_KEY_URL, _server->baseUrl() + "/");

    QSignalSpy busy(&visure, &Visure::busyConnectingChanged);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Calling \".*[0-9]//api/v1/authenticate\"$")));
    visure.connectToVisure(QStringLiteral("alice"), QStringLiteral("s3cret pass"));
    QVERIFY(visure.busyConnecting());
    QTRY_VERIFY_WITH_TIMEOUT(!visure.busyConnecting(), TST_VISURE_TIMEOUT_MS);
    QCOMPARE(busy.size(), 2);

    QCOMPARE(_server->requests.size(), 1);
    const TstVisureRequest& request = _server->requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    // Qt's HTTP layer sends the path with its double slash collapsed.
    QVERIFY(request.path.endsWith("/api/v1/authenticate"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("text/json"));
    QCOMPARE(request.body, QByteArray(R"({"licenseType":"AUTHORING","password":"s3cret pass","username":"alice"})"));

    QCOMPARE(visure.connectionErrorMsg(), QString());
    QCOMPARE(visure.lastHttpCode(), 200);
    QCOMPARE(visure.authToken(), QStringLiteral("tok-123"));
    QCOMPARE(visure.refreshToken(), QStringLiteral("ref-456"));

    // Only the project with groups, with its first group.
    QCOMPARE(visure.projectsAsReference().count(), 1);
    QPointer<VisureProject> project = _project();
    QCOMPARE(project->projId(), 7);
    QCOMPARE(project->groupId(), 70);
    QCOMPARE(project->code(), QStringLiteral("P7"));
    QCOMPARE(project->name(), QStringLiteral("Project seven"));
    QVERIFY(!project->busyImporting());

    // The typed name is stored; the password goes to the secure store only.
    QCOMPARE(TarnelSettings::instance().value(Visure::SETTINGS_KEY_ID).toString(), QStringLiteral("alice"));
    TarnelSettings::instance().sync();
    QFile settingsFile(TarnelSettings::instance().fileName());
    if (settingsFile.open(QIODevice::ReadOnly))
        QVERIFY(!settingsFile.readAll().contains("s3cret"));
    QCOMPARE(visure.savedId(), savedIdBefore);
    QCOMPARE(visure.savedPasswd(), savedPasswdBefore);

    Visure fresh;
    QCOMPARE(fresh.savedId(), QStringLiteral("alice"));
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
    QVERIFY(project.isNull());
    QCOMPARE(visure.projectsAsReference().count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!visure.busyConnecting(), TST_VISURE_TIMEOUT_MS);
    QCOMPARE(visure.projectsAsReference().count(), 1);
}

void TestVisure::failedConnections_data()
{
    QTest::addColumn<TstVisureAnswer>("answer");
    QTest::addColumn<int>("httpCode");
    QTest::addColumn<QString>("errorMsg");
    QTest::newRow("refused") << TstVisureAnswer{401, "Unauthorized", "{}"} << 401 << "Unauthorized";
    QTest::newRow("connection closed") << TstVisureAnswer{200, "OK", {}, true} << 0 << QString();
}

void TestVisure::failedConnections()
{
    QFETCH(TstVisureAnswer, answer);
    QFETCH(int, httpCode);
    QFETCH(QString, errorMsg);
    _server->answers.insert("/api/v1/authenticate", answer);
    QVERIFY(_connect());
    Visure& visure = Visure::instance();
    QCOMPARE(visure.connectionErrorMsg(), Visure::FAILED_TO_CONNECT);
    QCOMPARE(visure.lastHttpCode(), httpCode);
    QCOMPARE(visure.lastErrorMsg(), errorMsg);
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
    const QString url = scheme.isEmpty() ? QString() : QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(_server->serverPort());
    TarnelSettings::instance().setValue(Visure::SETTINGS_KEY_URL, url);
    Visure& visure = Visure::instance();
    visure.connectToVisure(QStringLiteral("alice"), QStringLiteral("pw"));
    QVERIFY(!visure.busyConnecting());
    QCOMPARE(visure.connectionErrorMsg(), Visure::FAILED_TO_CONNECT);
    QTest::qWait(200);
    QCOMPARE(_server->requests.size(), 0);

    // The same server over http works.
    QVERIFY(_connect(_server->baseUrl()));
    QCOMPARE(visure.connectionErrorMsg(), QString());
    QCOMPARE(_server->requests.size(), 1);
}

void TestVisure::importBuildsThePackagesAndRequirements()
{
    Script* script = _library->createScript(QString(), QStringLiteral("Check"),
                                            QStringLiteral("setup\n  \"R-1\"  \"speed ok\"  {\nend"));
    _library->addScript(script);

    const QByteArray hierarchy = s_tstVisureJson(QJsonArray{
        QJsonObject{{"id", 1}, {"parentId", -1}, {"name", "Doc A"}},
        QJsonObject{{"id", 3}, {"parentId", 1}, {"name", "Sub A"}},
        QJsonObject{{"id", 2}, {"parentId", -1}, {"name", "Doc B"}},
    });
    const QJsonArray docA{QJsonObject{{"specific\x61tions", QJsonArray{QJsonObject{{"name", "Doc A"}}}}}};
    const QJsonArray inDocA{QJsonObject{{"name", "Doc A"}}};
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
    _server->answers.insert("/api/v1/specific\x61tion/1/document/0/500?includeAttributes=true",
                            TstVisureAnswer{200, "OK", items});
    // The last document is refused: the import still ends normally.
    _server->answers.insert("/api/v1/specific\x61tion/2/load", TstVisureAnswer{500, "Server Error", "{}"});
    _server->answers.insert("/api/v1/element/10/description", TstVisureAnswer{200, "OK", R"({"description":"Heading text"})"});
    _server->answers.insert("/api/v1/element/11/description", TstVisureAnswer{200, "OK", R"({"description":"Speed text"})"});
    _server->answers.insert("/api/v1/element/12/description", TstVisureAnswer{200, "OK", R"({"description":""})"});
    _server->answers.insert("/api/v1/element/14/description", TstVisureAnswer{200, "OK", R"({"description":"Again text"})"});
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
    SystemDocumentHandler::instance().resetChangesCount();

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Cannot get package for a requirement. Skipping"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Skipping requirements from document.*Doc B"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Reason:.*"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Reply content:.*"));
    Visure::instance().loadProject(project, _target);
    QVERIFY(project->busyImporting());
    QCOMPARE(Visure::instance().currentProject(), project);
    QTRY_VERIFY_WITH_TIMEOUT(!project->busyImporting(), TST_VISURE_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/11/linkeditems"), 1, TST_VISURE_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/14/description"), 1, TST_VISURE_TIMEOUT_MS);

    // The chain of requests, in order, each with the token.
    const QByteArrayList chain{"/api/v1/authenticate", "/api/v1/project/current",
                               "/api/v1/specific\x61tion/hierarchy/tolist", "/api/v1/specific\x61tion/1/load",
                               "/api/v1/specific\x61tion/1/document/0/500?includeAttributes=true",
                               "/api/v1/specific\x61tion/2/load"};
    QByteArrayList seen;
    for (const QByteArray& path : _server->paths())
        if (chain.contains(path))
            seen.append(path);
    QCOMPARE(seen, chain);
    for (const TstVisureRequest& request : std::as_const(_server->requests))
        if (request.path != "/api/v1/authenticate")
            QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer tok-123"));
    QCOMPARE(_server->requests.at(1).body, QByteArray(R"({"group":70,"project":7})"));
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
    QCOMPARE(head->description(), QStringLiteral("<html>Heading text</html>"));

    auto* speed = qobject_cast<Requirement*>(head->getElementWithName("R-1 - Speed"));
    QVERIFY(speed != nullptr);
    QCOMPARE(speed->visureId(), 11);
    QCOMPARE(speed->visureTestAttrId(), 7);
    QTRY_COMPARE_WITH_TIMEOUT(speed->description(), QStringLiteral("<html>Speed text</html>"), TST_VISURE_TIMEOUT_MS);
    auto* r2 = qobject_cast<Requirement*>(subA->getElementWithName("R-2"));
    QVERIFY(r2 != nullptr);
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
    QCOMPARE(edit.body, QByteArray(R"({"description":"edited"})"));
    QCOMPARE(edit.headers.value("content-type"), QByteArray("text/json"));

    // A report of the linked script updates the Test Status, with the token.
    const qsizetype beforeReport = _server->requests.size();
    SystemDocumentHandler::instance().createScriptReport(script, QDateTime::currentDateTime(),
                                                         QStringLiteral("x;y;z; block OK | R-1 | t\n"));
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/attribute/values"), 1, TST_VISURE_TIMEOUT_MS);
    QCOMPARE(_server->requests.size(), beforeReport + 1);
    QCOMPARE(_server->requests.last().headers.value("authorization"), QByteArray("Bearer tok-123"));
    QVERIFY(_server->requests.last().body.contains("\"id\":9"));

    // Without a token nothing is sent.
    Visure::instance().setauthToken(QString());
    SystemDocumentHandler::instance().createScriptReport(script, QDateTime::currentDateTime(),
                                                         QStringLiteral("x;y;z; block OK | R-1 | t\n"));
    QTest::qWait(300);
    QCOMPARE(_server->count("/api/v1/element/attribute/values"), 1);
}

void TestVisure::oddHierarchiesEndTheImport_data()
{
    QTest::addColumn<QByteArray>("hierarchy");
    QTest::addColumn<int>("placedDocuments");
    QTest::newRow("no top-level document") << QByteArray(R"([{"id":4,"parentId":9,"name":"Orphan"}])") << 0;
    QTest::newRow("empty") << QByteArray("[]") << 0;
    QTest::newRow("own parent") << QByteArray(R"([{"id":-1,"parentId":-1,"name":"Loop"}])") << 1;
}

void TestVisure::oddHierarchiesEndTheImport()
{
    QFETCH(QByteArray, hierarchy);
    QFETCH(int, placedDocuments);
    _server->answers.insert("/api/v1/specific\x61tion/hierarchy/tolist", TstVisureAnswer{200, "OK", hierarchy});
    _server->answers.insert("/api/v1/specific\x61tion/-1/load", TstVisureAnswer{200, "OK", "{}"});
    _server->answers.insert("/api/v1/specific\x61tion/-1/document/0/500?includeAttributes=true",
                            TstVisureAnswer{200, "OK", R"({"items":[]})"});
    QVERIFY(_connect());
    VisureProject* project = _project();
    Visure::instance().loadProject(project, _target);
    QTRY_VERIFY_WITH_TIMEOUT(!project->busyImporting(), TST_VISURE_TIMEOUT_MS);
    QCOMPARE(_target->packagesAndElementsAsReference().count(), placedDocuments);
}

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
    held.hold = true;
    _server->answers.insert("/api/v1/element/21/description", held);
    _server->answers.insert("/api/v1/element/21/linkeditems", TstVisureAnswer{200, "OK", "[]"});

    QVERIFY(_connect());
    VisureProject* project = _project();
    Visure::instance().loadProject(project, _target);
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/21/description"), 1, TST_VISURE_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/element/21/linkeditems"), 1, TST_VISURE_TIMEOUT_MS);
    auto* document = qobject_cast<RequirementPackage*>(_target->getPackageWithName("Doc"));
    QVERIFY(document != nullptr);
    auto* requirement = qobject_cast<Requirement*>(document->getElementWithName("C"));
    QVERIFY(requirement != nullptr);

    Visure::instance().clearReqs();
    QVERIFY(!project->busyImporting());
    const qsizetype before = _server->requests.size();
    _server->release();
    QTest::qWait(500);
    QCOMPARE(requirement->description(), QString());
    QCOMPARE(_server->requests.size(), before);
}

void TestVisure::reconnectingDuringCurrentProjectReplyIsHarmless()
{
    TstVisureAnswer held{200, "OK", "{}"};
    held.hold = true;
    _server->answers.insert("/api/v1/project/current", held);
    QVERIFY(_connect());
    Visure::instance().loadProject(_project(), _target);
    QTRY_COMPARE_WITH_TIMEOUT(_server->count("/api/v1/project/current"), 1, TST_VISURE_TIMEOUT_MS);

    Visure::instance().connectToVisure(QStringLiteral("alice"), QStringLiteral("pw"));
    QVERIFY(Visure::instance().currentProject() == nullptr);
    _server->release();
    QTRY_VERIFY_WITH_TIMEOUT(!Visure::instance().busyConnecting(), TST_VISURE_TIMEOUT_MS);
    QTest::qWait(300);
    QCOMPARE(_server->count("/api/v1/specific\x61tion/hierarchy/tolist"), 0);
    QCOMPARE(_target->packagesAndElementsAsReference().count(), 0);
}

QTEST_MAIN(TestVisure)
#include "tst_visure.moc"
