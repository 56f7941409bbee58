// The news reader against our news endpoint on 127.0.0.1: the life of a
// notification, decoding and size of pages, the endpoint rule, the polling
// timer (shortened through the reader's seam) and destruction mid-request.

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <TarnelFramework/global/tarnelsettings.h>

#include "global/corvantanewsreader.h"
#include "newsendpoint.h"

namespace {

// The reader with its seams open to the test.
class NewsReaderUnderTest : public CorvantaNewsReader
{
public:
    using CorvantaNewsReader::CorvantaNewsReader;
    using CorvantaNewsReader::pollTimer;
    using CorvantaNewsReader::sendRequest;
};

} // namespace

// Each test makes its own reader, while the endpoint and the settings are shared by the whole run.
// init() resets the settings and the page before every test function and data row; whatever else a
// test changes on the endpoint it has to put back itself.
class TestCorvantaNewsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void firstNotFoundChangesNothing();
    void notificationIsTakenOnceAndWithdrawnByNotFound();
    void invalidUtf8IsShownWithReplacementCharacters();
    void oversizedPageIsRefused_data();
    void oversizedPageIsRefused();
    void unusableEndpointSendsNothing_data();
    void unusableEndpointSendsNothing();
    void refusedFileEndpointReadsNothing();
    void timerPollsAgain();
    void destroyedWhileRequestRuns();
    void certificateErrorAbortsTheReply();
    void pageFromBody();

private:
    /// Waits (at most 5 s) for the reader's next reply to be handled.
    bool _waitForReply(QSignalSpy& finished, qsizetype before);

    // Removed from disk when the test object is destroyed, together with the settings file that
    // initTestCase() places in it.
    QTemporaryDir _settingsDir;
    // One server for all tests. What it counted for earlier tests is still there, so tests that
    // count connections or requests compare with a number read beforehand.
    NewsEndpoint _endpoint;
};


void TestCorvantaNewsReader::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // Both formats are redirected, so it doesn't matter which one the settings object uses. Paths
    // and application names have to be set before the first call of TarnelSettings::instance(),
    // because a QSettings object takes its file location when it is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_corvantanewsreader"));
    // A guard for init(), which clears the settings before each test: if the file lay outside the
    // temporary directory, that would wipe the settings of the user who runs the tests. A failure
    // here stops the run before init() is called.
    QVERIFY(TarnelSettings::instance().fileName().startsWith(_settingsDir.path()));
    QVERIFY(_endpoint.listen());
}


void TestCorvantaNewsReader::init()
{
    TarnelSettings::instance().clearSettings();
    // Comes after clearSettings(), which would otherwise remove the endpoint again. Tests that
    // need another endpoint overwrite it before they make their reader, since the first request
    // goes out at construction.
    TarnelSettings::instance().setnewsEndpoint(_endpoint.url());
    _endpoint.clearPage();
}


// The caller passes the number of replies it has already seen: 0 waits for the first, 1 for the
// second. A reply that came in before the call therefore counts at once and isn't missed. The
// event loop runs during the wait, which the network code needs to make progress.
bool TestCorvantaNewsReader::_waitForReply(QSignalSpy& finished, qsizetype before)
{
    return QTest::qWaitFor([&]() { return finished.count() > before; }, 5000);
}


void TestCorvantaNewsReader::firstNotFoundChangesNothing()
{
    NewsReaderUnderTest reader;
    // The manager isn't offered by the reader, but it is its child object, so it can be found by
    // type. Spies attached after construction still see the first reply, because that reply can
    // only be delivered once the event loop runs.
    auto* manager = reader.findChild<QNetworkAccessManager*>();
    QVERIFY(manager != nullptr);
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    QSignalSpy htmlSpy(&reader, &CorvantaNewsReader::htmlChanged);
    QSignalSpy notificationSpy(&reader, &CorvantaNewsReader::hasNewNotificationChanged);
    QSignalSpy newsSpy(&reader, &CorvantaNewsReader::newNotification);

    QVERIFY(_waitForReply(finished, 0));
    QVERIFY(!reader.hasNewNotification());
    QVERIFY(reader.html().isEmpty());
    // Counts of zero show more than the empty values above: a property set and reset in between
    // would end with the same value but leave signals behind.
    QCOMPARE(htmlSpy.count(), 0);
    QCOMPARE(notificationSpy.count(), 0);
    QCOMPARE(newsSpy.count(), 0);

    // One plain GET of the page, sent at construction; the next one waits an hour.
    QVERIFY(!_endpoint.requests().isEmpty());
    // Looks at the last request only, so requests recorded for earlier tests play no part.
    QVERIFY(_endpoint.requests().last().requestLine.startsWith("GET /news.html "));
    QCOMPARE(reader.pollTimer().interval(), CorvantaNewsReader::POLL_INTERVAL_MS);
    QVERIFY(reader.pollTimer().isActive());
    QVERIFY(!reader.pollTimer().isSingleShot());
}


void TestCorvantaNewsReader::notificationIsTakenOnceAndWithdrawnByNotFound()
{
    // The bytes c3 a9 are "é" in UTF-8, so the comparison with fromUtf8() below would fail if the
    // reader decoded the page as Latin-1. The space after \xa9 also ends the hex escape, which
    // would otherwise take in any hex digits that follow.
    const QByteArray first = QByteArrayLiteral("<h1>Tarnel 4.2</h1><p>Caf\xc3\xa9 <a href=\"https://x.test\">news</a></p>");
    _endpoint.setPage(first);
    NewsReaderUnderTest reader;
    auto* manager = reader.findChild<QNetworkAccessManager*>();
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    QSignalSpy htmlSpy(&reader, &CorvantaNewsReader::htmlChanged);
    QSignalSpy notificationSpy(&reader, &CorvantaNewsReader::hasNewNotificationChanged);
    QSignalSpy newsSpy(&reader, &CorvantaNewsReader::newNotification);

    QVERIFY(_waitForReply(finished, 0));
    QVERIFY(reader.hasNewNotification());
    QCOMPARE(reader.html(), QString::fromUtf8(first));
    QCOMPARE(newsSpy.count(), 1);
    QCOMPARE(htmlSpy.count(), 1);
    QCOMPARE(notificationSpy.count(), 1);

    // Pending: a changed page is not taken.
    _endpoint.setPage(QByteArrayLiteral("<p>later</p>"));
    // Called by hand, as the poll timer would only fire after its full interval.
    reader.sendRequest();
    QVERIFY(_waitForReply(finished, 1));
    QCOMPARE(reader.html(), QString::fromUtf8(first));
    QCOMPARE(newsSpy.count(), 1);
    QCOMPARE(htmlSpy.count(), 1);

    // 404 withdraws the notification.
    _endpoint.clearPage();
    reader.sendRequest();
    QVERIFY(_waitForReply(finished, 2));
    QVERIFY(!reader.hasNewNotification());
    QVERIFY(reader.html().isEmpty());
    // Withdrawing changes both properties, so each has now signalled twice: once for the page
    // taken, once for the 404. newNotification stays at one, as it announces arrivals only.
    QCOMPARE(notificationSpy.count(), 2);
    QCOMPARE(htmlSpy.count(), 2);
    QCOMPARE(newsSpy.count(), 1);

    // The next page is news again.
    const QByteArray second = QByteArrayLiteral("<p>second</p>");
    _endpoint.setPage(second);
    reader.sendRequest();
    QVERIFY(_waitForReply(finished, 3));
    QVERIFY(reader.hasNewNotification());
    QCOMPARE(reader.html(), QString::fromUtf8(second));
    QCOMPARE(newsSpy.count(), 2);
}


void TestCorvantaNewsReader::invalidUtf8IsShownWithReplacementCharacters()
{
    // ff and fe never occur in UTF-8, and c3 opens a two-byte sequence that "<" can't complete.
    // The space after \xfe is needed: without it the "c" of "cut" would be read as a further hex
    // digit of the escape.
    const QByteArray body = QByteArrayLiteral("<p>ok \xff\xfe cut \xc3</p>");
    _endpoint.setPage(body);
    NewsReaderUnderTest reader;
    QSignalSpy newsSpy(&reader, &CorvantaNewsReader::newNotification);
    QVERIFY(newsSpy.wait(5000));
    QVERIFY(reader.html().startsWith(QStringLiteral("<p>ok ")));
    QVERIFY(reader.html().contains(QChar(QChar::ReplacementCharacter)));
    // The broken c3 must not swallow the "<" behind it: only the bad bytes are replaced and the
    // markup after them survives.
    QVERIFY(reader.html().endsWith(QStringLiteral("</p>")));
    QCOMPARE(reader.html(), QString::fromUtf8(body));
}


void TestCorvantaNewsReader::oversizedPageIsRefused_data()
{
    // With a length the size is known from the header, before the body; without one it shows only
    // as the bytes arrive. The rows cover both ways of noticing an oversized page.
    QTest::addColumn<bool>("announcesLength");
    QTest::newRow("length announced") << true;
    QTest::newRow("body until the connection closes") << false;
}


// A page over the size bound is dropped (the download is aborted); a page within it is taken.
void TestCorvantaNewsReader::oversizedPageIsRefused()
{
    QFETCH(bool, announcesLength);
    _endpoint.setAnnouncesLength(announcesLength);
    // A failing QVERIFY returns from the function at once, so the reset hangs on scope exit.
    // Without it the shared endpoint would go on omitting the length in later tests.
    auto restoreLength = qScopeGuard([this]() { _endpoint.setAnnouncesLength(true); });
    // One byte over the bound is the smallest page to be refused; the page of exactly the bound
    // further down is the largest to be taken. Together they pin the limit to the byte.
    _endpoint.setPage(QByteArray(CorvantaNewsReader::MAXIMUM_PAGE_BYTES + 1, 'a'));
    NewsReaderUnderTest reader;
    auto* manager = reader.findChild<QNetworkAccessManager*>();
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    QSignalSpy newsSpy(&reader, &CorvantaNewsReader::newNotification);
    QVERIFY(_waitForReply(finished, 0));
    QVERIFY(!reader.hasNewNotification());
    QVERIFY(reader.html().isEmpty());
    QCOMPARE(newsSpy.count(), 0);

    _endpoint.setPage(QByteArray(CorvantaNewsReader::MAXIMUM_PAGE_BYTES, 'b'));
    // The same reader is used again, which shows that a refused page doesn't keep it from taking
    // the next one.
    reader.sendRequest();
    QVERIFY(_waitForReply(finished, 1));
    QVERIFY(reader.hasNewNotification());
    // Each "b" is one byte and one QChar, so the length of the string equals the number of bytes
    // sent.
    QCOMPARE(reader.html().size(), CorvantaNewsReader::MAXIMUM_PAGE_BYTES);
}


void TestCorvantaNewsReader::unusableEndpointSendsNothing_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::newRow("empty (the default)") << QString();
    // The %1 becomes the port of the running endpoint, so a reader that ignored the scheme would
    // really reach it and raise the connection count.
    QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1:%1/news.html");
    QTest::newRow("no host") << QStringLiteral("http:///news.html");
    QTest::newRow("not an address") << QStringLiteral("::%1::");
}


void TestCorvantaNewsReader::unusableEndpointSendsNothing()
{
    QFETCH(QString, endpoint);
    // arg() is called only where there is a marker, since Qt prints a warning when it finds none
    // to replace.
    TarnelSettings::instance().setnewsEndpoint(endpoint.contains(QLatin1String("%1")) ? endpoint.arg(_endpoint.port())
                                                                                       : endpoint);
    // With a page on offer, a request that slipped through would also show up as a notification.
    _endpoint.setPage(QByteArrayLiteral("<p>news</p>"));
    const int connectionsBefore = _endpoint.connectionCount();
    NewsReaderUnderTest reader;
    reader.pollTimer().setInterval(100);
    // Nothing signals that a request was not sent, so the test waits a fixed time. At 100 ms per
    // poll, 300 ms leaves room for a few timer polls besides the attempt at construction.
    QTest::qWait(300);
    QCOMPARE(_endpoint.connectionCount(), connectionsBefore);
    QVERIFY(!reader.hasNewNotification());
}


// A "file:" endpoint would make the reader read a local file: refused by the endpoint rule.
void TestCorvantaNewsReader::refusedFileEndpointReadsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile page(dir.filePath(QStringLiteral("news.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<p>local</p>");
    // Closing writes the buffered text to disk, so the file has its content before the reader
    // starts. An empty file would let the test pass for the wrong reason.
    page.close();
    TarnelSettings::instance().setnewsEndpoint(QUrl::fromLocalFile(page.fileName()).toString());

    NewsReaderUnderTest reader;
    reader.pollTimer().setInterval(100);
    QTest::qWait(300);
    QVERIFY(!reader.hasNewNotification());
    QVERIFY(reader.html().isEmpty());
}


void TestCorvantaNewsReader::timerPollsAgain()
{
    NewsReaderUnderTest reader;
    const qsizetype before = _endpoint.requests().size();
    reader.pollTimer().setInterval(50);
    // Asks for three more requests: even if one of them is the request sent at construction, at
    // least two must come from the timer.
    QVERIFY(QTest::qWaitFor([&]() { return _endpoint.requests().size() >= before + 3; }, 5000));

    // The endpoint is read at each poll: set empty, no more requests.
    TarnelSettings::instance().setnewsEndpoint(QString());
    // Requests already sent may still arrive; later polls send none.
    QTest::qWait(500);
    // Counted only after the first pause has let requests under way arrive. The second pause spans
    // about ten intervals of 50 ms, so a timer that still sent requests would show.
    const qsizetype settled = _endpoint.requests().size();
    QTest::qWait(500);
    QCOMPARE(_endpoint.requests().size(), settled);
}


// A reader destroyed while its request waits for an answer aborts it and leaves nothing behind.
void TestCorvantaNewsReader::destroyedWhileRequestRuns()
{
    // Accepts connections but never answers, which keeps the request open for as long as the test
    // needs.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    TarnelSettings::instance().setnewsEndpoint(QStringLiteral("http://127.0.0.1:%1/news.html").arg(silent.serverPort()));

    auto* reader = new NewsReaderUnderTest;
    QSignalSpy htmlSpy(reader, &CorvantaNewsReader::htmlChanged);
    // The connection proves that the request is under way; deleting the reader earlier might test
    // only one that had not begun.
    QVERIFY(QTest::qWaitFor([&]() { return silent.hasPendingConnections(); }, 5000));
    delete reader;
    // Runs the event loop after the deletion, so that events still queued for the aborted request
    // are delivered while the test watches.
    QTest::qWait(100);
    QCOMPARE(htmlSpy.count(), 0);
}


// A server whose certificate does not verify: the reply is aborted and nothing changes.
void TestCorvantaNewsReader::certificateErrorAbortsTheReply()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess openssl;
    // The certificate is self-signed, so no authority vouches for it, and its name differs from
    // the address in the endpoint. -nodes leaves the key unencrypted, as it is read below without
    // a passphrase.
    openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", keyPath,
                                              "-out", certificatePath, "-days", "1", "-subj", "/CN=news.test"});
    // Only a missing program skips the test; an openssl that starts and then fails makes it fail.
    if (!openssl.waitForStarted(5000))
        QSKIP("openssl is not available to make a certificate");
    QVERIFY(openssl.waitForFinished(30000));
    QCOMPARE(openssl.exitCode(), 0);

    QFile keyFile(keyPath);
    QFile certificateFile(certificatePath);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    QVERIFY(certificateFile.open(QIODevice::ReadOnly));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    QSslServer server;
    server.setSslConfiguration(configuration);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TarnelSettings::instance().setnewsEndpoint(QStringLiteral("https://127.0.0.1:%1/news.html").arg(server.serverPort()));

    // Set before the reader is made, as it has to be in place when the warning comes. It is also a
    // check: Qt Test fails the function if the expected message never appears. The number of
    // errors is left open.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^News page refused: \\d+ certificate error")));
    NewsReaderUnderTest reader;
    auto* manager = reader.findChild<QNetworkAccessManager*>();
    QSignalSpy finished(manager, &QNetworkAccessManager::finished);
    // The reply is gone once handled: its outcome is kept on arrival.
    QList<QNetworkReply::NetworkError> outcomes;
    connect(manager, &QNetworkAccessManager::finished, this,
            [&outcomes](QNetworkReply* reply) { outcomes.append(reply->error()); });
    QSignalSpy htmlSpy(&reader, &CorvantaNewsReader::htmlChanged);
    QSignalSpy notificationSpy(&reader, &CorvantaNewsReader::hasNewNotificationChanged);
    QVERIFY(_waitForReply(finished, 0));
    // OperationCanceledError is what abort() leaves on a reply. A handshake that failed by itself
    // would give another error, so this tells the two apart, and the list also proves that there
    // was just one reply.
    QCOMPARE(outcomes, QList<QNetworkReply::NetworkError>({QNetworkReply::OperationCanceledError}));
    QVERIFY(!reader.hasNewNotification());
    QCOMPARE(htmlSpy.count(), 0);
    QCOMPARE(notificationSpy.count(), 0);
}


void TestCorvantaNewsReader::pageFromBody()
{
    // An empty body gives an optional that holds an empty string. That differs from the empty
    // optional for an oversized body in the last check, so callers can tell "no text" from
    // "refused".
    QCOMPARE(CorvantaNewsReader::pageFromBody(QByteArray()), std::optional<QString>(QString()));
    QCOMPARE(CorvantaNewsReader::pageFromBody("caf\xc3\xa9"), std::optional<QString>(QStringLiteral("caf\u00e9")));
    QVERIFY(!CorvantaNewsReader::pageFromBody(QByteArray(CorvantaNewsReader::MAXIMUM_PAGE_BYTES + 1, 'x')).has_value());
}


// Creates the application object, then runs the private slots in the order they are declared. The
// .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestCorvantaNewsReader)

#include "tst_corvantanewsreader.moc"
