// Log records and levels, and the live log stream of an agent: decoding of the
// publisher's messages (sent by a publisher socket of this test on 127.0.0.1),
// the 50 ms batches and the 5000-record bound, a real agent's stream, the
// stream's destruction while its publisher keeps sending, and the level and
// search filter of the log views.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <czmq.h>
#include <orvalink.h>

#include <ZqQuick/base/zqcustomitemlistmodel.h>
#include <ZqQuick/base/zqenumlistmodel.h>

#include <TarnelFramework/logs/log.h>
#include <TarnelFramework/logs/logstream/logstream.h>
#include <TarnelFramework/logs/logstream/qmlsortfilterlogs.h>
#include <TarnelFramework/logs/logtwrapper.h>

#include "../network/networktestsupport.h"
#include "orvtestports.h"

namespace {

// --- Use of the level wrapper after exit-time destruction ------------------
//
// Registered before the wrapper exists (static initialisation of this file), so
// that it runs after its destructor.

bool s_logStreamWrapperWasLive = false;
// It is constructed before the atexit registration below, so its destructor runs after the check
// and the handler can still append to it. Moving it under that registration would reverse the
// order.
QStringList s_logStreamLateWarnings;

// Stores the text of warnings in order and drops messages of other types, so the check can compare
// the exact list. It prints nothing.
void s_collectLogStreamLateWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_logStreamLateWarnings.append(message);
}

// Runs while the process exits, when main has returned and Qt Test can no longer report. It
// therefore gathers its findings in a list, writes them with stdio and sets the exit status
// itself.
void s_checkLogStreamWrapperAfterExit()
{
    // The flag is still false when initTestCase did not get as far as creating the wrapper.
    // Without a wrapper there is no destruction to check.
    if (!s_logStreamWrapperWasLive)
        return;
    // Must be installed before the accesses below, or the warning they provoke would go to the
    // previous handler and the list would stay empty.
    qInstallMessageHandler(s_collectLogStreamLateWarnings);
    QStringList failures;
    if (LogTWrapper::exists() || !LogTWrapper::isDestroyed())
        failures << QStringLiteral("destroyed flag not set");
    // A late access has to give null instead of a pointer to the destroyed object, and it has to
    // log the warning compared next.
    if (LogTWrapper::qmlSingleton(nullptr, nullptr) != nullptr)
        failures << QStringLiteral("qmlSingleton did not return null");
    // The whole list is compared, so one warning is required and a second one, for instance from
    // exists() or isDestroyed() above, fails too.
    const QStringList expected{QStringLiteral("Trying to access destroyed singleton LogTWrapper")};
    if (s_logStreamLateWarnings != expected)
        failures << QStringLiteral("logged %1").arg(s_logStreamLateWarnings.join(QLatin1String(" | ")));
    if (!failures.isEmpty()) {
        std::fprintf(stderr, "FAIL! LogTWrapper after exit: %s\n", qPrintable(failures.join(QLatin1String("; "))));
        // Returning from an exit handler cannot change the exit status, and calling std::exit
        // again from one is undefined. _Exit ends the process at once with the failing status;
        // stderr is unbuffered, so the line above is already out.
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stdout, "PASS   : LogTWrapper after exit\n");
}

// The variable exists only for its initialiser: the comma operator drops the result of atexit and
// stores 0. Exit handlers and static destructors run in reverse order of registration and
// construction, and the wrapper is created later, in initTestCase, so it is gone when the check
// runs.
const int s_logStreamAfterExitCheck = (std::atexit(s_checkLogStreamWrapperAfterExit), 0);

// An endpoint nobody publishes on: the stream subscribes and stays silent.
QString s_silentEndpoint()
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(orvtest::freeTcpPort());
}

// The names are fixed because only the endpoint differs between tests. The caller owns the stream
// and decides when it is destroyed, which destructionWhilePublishing does with reset().
std::unique_ptr<LogStream> s_newStream(const QString& endpoint)
{
    return std::make_unique<LogStream>(QStringLiteral("agent"), QStringLiteral("uuid-1"), QStringLiteral("host"),
                                       endpoint);
}

// Gives the texts in model order, so one comparison covers the count, the order and the content of
// the records.
QStringList s_contents(const ZqCustomItemListModel<Log>& logs)
{
    QStringList contents;
    for (const Log* log : logs)
        contents.append(log->content());
    return contents;
}

// Simulates @p count messages "svc;INFO;<first + i>" arriving within one interval.
void s_receive(LogStream& stream, int first, int count)
{
    // The signal is emitted directly, without a socket. The loop does not return to the event
    // loop, so no timer of this thread can fire halfway and split the burst: s_receive(stream, 10,
    // 6500) leaves 6500 records pending for one flush.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i)
        Q_EMIT stream.logReceived(now, QStringLiteral("svc;INFO;%1").arg(first + i));
}

// Linux lists one directory per thread of the process under /proc/self/task, so the number of
// entries is the number of threads, the main one included.
int s_threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A publisher on 127.0.0.1 that knows when its subscriber has arrived (an XPUB
// socket receives the subscription), so that nothing it sends afterwards is lost.
class TestPublisher
{
public:
    // The asterisk lets the system choose a free port, which endpoint() reads back. A failed bind
    // leaves a null socket, so callers test isValid() before using the other methods.
    TestPublisher()
        : _socket(zsock_new_xpub("tcp://127.0.0.1:*"))
    {
        // With a limit of 100 ms per receive, waitForSubscriber() gets to look at its own
        // deadline. Without it, a receive with no subscriber would block for good.
        if (_socket != nullptr)
            zsock_set_rcvtimeo(_socket, 100);
    }
    ~TestPublisher() { zsock_destroy(&_socket); }
    Q_DISABLE_COPY_MOVE(TestPublisher)

    bool isValid() const { return _socket != nullptr; }
    QString endpoint() const { return QString::fromUtf8(zsock_last_endpoint(_socket)); }

    // Polls until a subscription arrives or the time is up. The deadline is looked at between
    // receives, so a wait of 5000 ms can last about 100 ms longer.
    bool waitForSubscriber(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            // Null means that this receive ran out of time or was interrupted; the loop then
            // checks the deadline again.
            zframe_t* frame = zframe_recv(_socket);
            if (frame == nullptr)
                continue;
            // An XPUB socket reads a subscription as a frame whose first byte is 1, followed by
            // the topic; an unsubscription starts with 0. The size is tested first, because an
            // empty frame has no byte to read.
            const bool subscription = (zframe_size(frame) >= 1) && (zframe_data(frame)[0] == 1);
            // The frame belongs to the caller of zframe_recv, so it is freed on both paths, before
            // the possible return.
            zframe_destroy(&frame);
            if (subscription)
                return true;
        }
        return false;
    }

    // Sends each byte array as one frame of a single message. The size is passed explicitly, so a
    // zero byte inside the data goes out with what follows it, which one decoding row depends on.
    // A successful send takes the message over and clears the pointer.
    bool send(const QList<QByteArray>& frames)
    {
        zmsg_t* message = zmsg_new();
        for (const QByteArray& frame : frames)
            zmsg_addmem(message, frame.constData(), size_t(frame.size()));
        return zmsg_send(&message, _socket) == 0;
    }

private:
    // Owned by this object and destroyed with it. Copying is disabled because two owners would
    // destroy the same socket.
    zsock_t* _socket = nullptr;
};

struct ExpectedRecord
{
    // The level as Log::typeAsInt() gives it, from 0 for TRACE to 5 for FATAL.
    int level;
    QString content;
};

} // namespace

// Makes the type known to Qt's meta-type system, which the test data columns use. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(ExpectedRecord)

class TstLogStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void levelTexts_data();
    void levelTexts();
    void levelWrapperKeys();
    void logRecordNotifiesLevelChanges();

    void decoding_data();
    void decoding();
    void logsMoveAtTheFlushInOneChange();
    void burstAboveTheBoundKeepsTheNewest();
    void flushAboveTheBoundSlides();
    void clearLogsKeepsPendingRecords();

    void realAgentsLogReachesTheStream();
    void destructionWhilePublishing();

    void sortFilterLevels();
    void sortFilterSearchAndOrder();

private:
    // Holds the definition file that the agent process reads. It is declared before _agent, so it
    // is destroyed after it and the folder outlives the process object.
    QTemporaryDir _dir;
    nettest::LineProcess _agent;
};

void TstLogStream::initTestCase()
{
    // A failed QVERIFY returns from the function, so the flag below stays false and the exit check
    // is skipped.
    QVERIFY(_dir.isValid());
    s_logStreamWrapperWasLive = true;
    // The first use creates the wrapper. Doing it here, after static initialisation, is what
    // places its destruction before the exit check.
    LogTWrapper::instance();
}

// The agent process and the network node started by realAgentsLogReachesTheStream stay up through
// the tests that follow it and end here, the agent first.
void TstLogStream::cleanupTestCase()
{
    _agent.stop();
    orv_stop();
}

void TstLogStream::levelTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::newRow("TRACE") << QStringLiteral("TRACE") << 0;
    QTest::newRow("DEBUG") << QStringLiteral("DEBUG") << 1;
    QTest::newRow("INFO") << QStringLiteral("INFO") << 2;
    QTest::newRow("WARNING") << QStringLiteral("WARNING") << 3;
    QTest::newRow("ERROR") << QStringLiteral("ERROR") << 4;
    QTest::newRow("FATAL") << QStringLiteral("FATAL") << 5;
    // Anything else is INFO: case counts, and the key's short form is no text.
    QTest::newRow("Warning") << QStringLiteral("Warning") << 2;
    QTest::newRow("WARN") << QStringLiteral("WARN") << 2;
    QTest::newRow("info") << QStringLiteral("info") << 2;
    QTest::newRow("empty") << QString() << 2;
    // The text is not trimmed: the leading space makes " ERROR" an unknown text, which gives 2 and
    // not 4.
    QTest::newRow("padded") << QStringLiteral(" ERROR") << 2;
}

// The instance method and the static one are checked against the same row, so the two conversions
// cannot drift apart.
void TstLogStream::levelTexts()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    QCOMPARE(LogTWrapper::instance().enumFromString(text), level);
    QCOMPARE(int(LogTWrapper::levelFromString(text)), level);
}

void TstLogStream::levelWrapperKeys()
{
    LogTWrapper& wrapper = LogTWrapper::instance();
    QCOMPARE(wrapper.enumToString(3), QStringLiteral("WARNING"));
    QCOMPARE(wrapper.enumToString(5), QStringLiteral("FATAL"));
    // Numbers outside 0 to 5 give an empty text, on both sides of the range.
    QCOMPARE(wrapper.enumToString(9), QString());
    QCOMPARE(wrapper.enumToString(-1), QString());
    // Key and text differ for this level: the key ends in WARN, while the text is WARNING.
    QCOMPARE(wrapper.enumToKey(3), QStringLiteral("LogTWrapper_ORV_LOG_WARN"));
    QCOMPARE(wrapper.allValues(),
             (QList<LogTWrapper::Value>{LogTWrapper::LogTWrapper_ORV_LOG_TRACE, LogTWrapper::LogTWrapper_ORV_LOG_DEBUG,
                                        LogTWrapper::LogTWrapper_ORV_LOG_INFO, LogTWrapper::LogTWrapper_ORV_LOG_WARN,
                                        LogTWrapper::LogTWrapper_ORV_LOG_ERROR, LogTWrapper::LogTWrapper_ORV_LOG_FATAL}));

    // Starts as true, so the check after the call proves that the call itself wrote false.
    bool ok = true;
    QCOMPARE(LogTWrapper::safeEnumFromKey(QString(), LogTWrapper::LogTWrapper_ORV_LOG_DEBUG, &ok),
             LogTWrapper::LogTWrapper_ORV_LOG_DEBUG);
    QVERIFY(!ok);
    // The fallback is DEBUG and the key names FATAL, so the result cannot come from the fallback.
    QCOMPARE(LogTWrapper::safeEnumFromKey(QStringLiteral("LogTWrapper_ORV_LOG_FATAL"),
                                          LogTWrapper::LogTWrapper_ORV_LOG_DEBUG, &ok),
             LogTWrapper::LogTWrapper_ORV_LOG_FATAL);
    QVERIFY(ok);
    // Has to come before the call that logs. The test also fails if no warning matching the
    // pattern arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("FATAL")));
    // FATAL is a level's text, not a key, so the lookup fails and the fallback TRACE is returned.
    QCOMPARE(LogTWrapper::safeEnumFromKey(QStringLiteral("FATAL"), LogTWrapper::LogTWrapper_ORV_LOG_TRACE, &ok),
             LogTWrapper::LogTWrapper_ORV_LOG_TRACE);
    QVERIFY(!ok);
    // The same two flags are read again by the exit check, which expects the opposite values.
    QVERIFY(LogTWrapper::exists());
    QVERIFY(!LogTWrapper::isDestroyed());
}

void TstLogStream::logRecordNotifiesLevelChanges()
{
    const QDateTime when(QDate(2026, 3, 5), QTime(7, 8, 9, 12));
    Log log(when, LogTWrapper::LogTWrapper_ORV_LOG_ERROR, QStringLiteral("text"));
    QCOMPARE(log.typeAsInt(), 4);
    QCOMPARE(log.typeAsString(), QStringLiteral("ERROR"));
    QCOMPARE(log.dateTime(), when);

    QSignalSpy type(&log, &Log::typeChanged);
    QSignalSpy asInt(&log, &AbstractLog::typeAsIntChanged);
    QSignalSpy asString(&log, &AbstractLog::typeAsStringChanged);
    // Setting the level it already has must not notify.
    log.settype(LogTWrapper::LogTWrapper_ORV_LOG_ERROR);
    QCOMPARE(type.count(), 0);
    log.settype(LogTWrapper::LogTWrapper_ORV_LOG_TRACE);
    QCOMPARE(type.count(), 1);
    // These two spies have watched both calls of settype, so a count of 1 also shows that the
    // first call raised neither signal.
    QCOMPARE(asInt.count(), 1);
    QCOMPARE(asString.count(), 1);
    QCOMPARE(log.typeAsString(), QStringLiteral("TRACE"));
}

// A message reads "service;LEVEL;field;field...". The service is dropped, the level becomes a
// number and the remaining fields are joined with a colon and a space: "svc;FATAL;io;disk;full"
// gives level 5 and "io: disk: full".
void TstLogStream::decoding_data()
{
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<QList<ExpectedRecord>>("expected");

    QTest::newRow("text fields joined, line feed removed")
        << QList<QByteArray>{"svc;FATAL;io;disk;full\n"} << QList<ExpectedRecord>{{5, QStringLiteral("io: disk: full")}};
    QTest::newRow("unknown level is INFO")
        << QList<QByteArray>{"svc;warning;late"} << QList<ExpectedRecord>{{2, QStringLiteral("late")}};
    // A level alone still makes a record, with empty content; a message without any separator
    // makes none.
    QTest::newRow("level without text") << QList<QByteArray>{"svc;ERROR"} << QList<ExpectedRecord>{{4, QString()}};
    // After the level come three fields: empty, "x" and empty. Joined, they give ": x: ", so empty
    // fields are not skipped.
    QTest::newRow("empty fields kept")
        << QList<QByteArray>{"svc;TRACE;;x;"} << QList<ExpectedRecord>{{0, QStringLiteral(": x: ")}};
    QTest::newRow("no separator") << QList<QByteArray>{"just some text\n"} << QList<ExpectedRecord>{};
    QTest::newRow("empty message") << QList<QByteArray>{QByteArray()} << QList<ExpectedRecord>{};
    QTest::newRow("first frame only")
        << QList<QByteArray>{"a;DEBUG;first", "b;ERROR;second"} << QList<ExpectedRecord>{{1, QStringLiteral("first")}};
    // The length is given because a QByteArray built from the literal alone would stop at the zero
    // byte. 16 covers the 15 characters and the literal's closing zero. The text ends before
    // "y;z", so the separator behind the zero byte adds no field.
    QTest::newRow("text ends at a zero byte")
        << QList<QByteArray>{QByteArray("a;WARNING;x\0y;z", 16)} << QList<ExpectedRecord>{{3, QStringLiteral("x")}};
    QTest::newRow("UTF-8") << QList<QByteArray>{"a;INFO;caf\xc3\xa9"}
                           << QList<ExpectedRecord>{{2, QStringLiteral("caf\u00e9")}};

    // 6000 bytes: the fields after byte 4096 are gone before the split.
    QByteArray longMessage = "a;INFO;" + QByteArray(4096 - 7, 'x');
    // The prefix has 7 bytes, so the run of x ends exactly at byte 4096. Each turn adds 5 bytes:
    // 381 turns reach 6001, and the truncation below makes it 6000.
    while (longMessage.size() < 6000)
        longMessage += ";tail";
    longMessage.truncate(6000);
    QTest::newRow("6000 bytes cut to 4096")
        << QList<QByteArray>{longMessage} << QList<ExpectedRecord>{{2, QString(4096 - 7, QLatin1Char('x'))}};
}

void TstLogStream::decoding()
{
    QFETCH(QList<QByteArray>, frames);
    QFETCH(QList<ExpectedRecord>, expected);

    TestPublisher publisher;
    QVERIFY(publisher.isValid());
    // The publisher has to be bound first, because the stream needs the endpoint with the port the
    // system chose.
    const std::unique_ptr<LogStream> stream = s_newStream(publisher.endpoint());
    // A publisher drops what it sends while nobody is subscribed, so sending earlier could lose
    // the row's message.
    QVERIFY(publisher.waitForSubscriber(5000));

    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(publisher.send(frames));
    // A last line tells that everything before it has been read.
    QVERIFY(publisher.send({"end;TRACE;sentinel"}));
    const ZqCustomItemListModel<Log>& logs = stream->logsAsReference();
    // The emptiness test comes first because constLast() requires a non-empty list. The macro runs
    // the event loop between attempts, which lets the stream's flush happen.
    QTRY_VERIFY_WITH_TIMEOUT(!logs.isEmpty() && (logs.toList().constLast()->content() == QLatin1String("sentinel")),
                             5000);
    const QDateTime after = QDateTime::currentDateTime();

    // The extra record is the sentinel. In rows that expect nothing, a count of 1 proves that the
    // message was read and made no record, because messages of one connection arrive in order.
    QCOMPARE(logs.count(), expected.size() + 1);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Log* log = logs.toList().at(i);
        QCOMPARE(log->typeAsInt(), expected.at(i).level);
        QCOMPARE(log->content(), expected.at(i).content);
        // The time of reception: no time is read from the message.
        QVERIFY(log->dateTime() >= before && log->dateTime() <= after);
    }
}

void TstLogStream::logsMoveAtTheFlushInOneChange()
{
    const std::unique_ptr<LogStream> stream = s_newStream(s_silentEndpoint());
    ZqCustomItemListModel<Log>& logs = stream->logsAsReference();
    QSignalSpy inserted(&logs, &QAbstractItemModel::rowsInserted);
    QSignalSpy updated(stream.get(), &LogStream::modelUpdated);

    s_receive(*stream, 0, 10);
    // The event loop has not run since the records arrived, so they are pending and the model is
    // untouched.
    QCOMPARE(logs.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 2000);
    // Ten records, one rowsInserted: views get a single change per flush and not one per record.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(s_contents(logs), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));

    // With nothing pending, the timer stops and no further update comes.
    QTest::qWait(3 * LogStream::FLUSH_INTERVAL_MS);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(inserted.count(), 1);
}

void TstLogStream::burstAboveTheBoundKeepsTheNewest()
{
    const std::unique_ptr<LogStream> stream = s_newStream(s_silentEndpoint());
    const ZqCustomItemListModel<Log>& logs = stream->logsAsReference();
    QSignalSpy updated(stream.get(), &LogStream::modelUpdated);

    s_receive(*stream, 0, 10);
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 2000);
    // This burst alone exceeds the bound. With the 10 records already shown there are 6510,
    // numbered 0 to 6509; the newest 5000 start at 6510 - 5000 = 1510, so every row shown before
    // has to go as well.
    s_receive(*stream, 10, 6500);
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 2, 5000);
    QCOMPARE(logs.count(), LogStream::MAXIMUM_LOGS);
    QCOMPARE(logs.toList().constFirst()->content(), QStringLiteral("1510"));
    QCOMPARE(logs.toList().constLast()->content(), QStringLiteral("6509"));
}

void TstLogStream::flushAboveTheBoundSlides()
{
    const std::unique_ptr<LogStream> stream = s_newStream(s_silentEndpoint());
    const ZqCustomItemListModel<Log>& logs = stream->logsAsReference();
    QSignalSpy updated(stream.get(), &LogStream::modelUpdated);

    s_receive(*stream, 0, 4000);
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 5000);
    // A QPointer becomes null when its object is deleted, which lets the test watch a record that
    // has left the model.
    QPointer<Log> oldest = logs.toList().constFirst();
    // This burst fits the bound, but 4000 + 1500 = 5500 does not. The 500 oldest rows leave, and
    // 500 to 5499 remain.
    s_receive(*stream, 4000, 1500);
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 2, 5000);
    QCOMPARE(logs.count(), LogStream::MAXIMUM_LOGS);
    QCOMPARE(logs.toList().constFirst()->content(), QStringLiteral("500"));
    QCOMPARE(logs.toList().constLast()->content(), QStringLiteral("5499"));
    // The records dropped are deleted (later).
    QTRY_VERIFY_WITH_TIMEOUT(oldest.isNull(), 2000);
}

void TstLogStream::clearLogsKeepsPendingRecords()
{
    const std::unique_ptr<LogStream> stream = s_newStream(s_silentEndpoint());
    const ZqCustomItemListModel<Log>& logs = stream->logsAsReference();
    QSignalSpy updated(stream.get(), &LogStream::modelUpdated);
    QSignalSpy cleared(stream.get(), &LogStream::logsUpdated);

    s_receive(*stream, 0, 10);
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 1, 2000);
    QPointer<Log> shown = logs.toList().constFirst();
    // No event loop runs between this burst and clearLogs(), so the five records are still pending
    // when the model is cleared.
    s_receive(*stream, 10, 5);
    stream->clearLogs();
    QCOMPARE(logs.count(), 0);
    // The spy exists since before the first flush, so a count of 1 also shows that a flush does
    // not raise logsUpdated.
    QCOMPARE(cleared.count(), 1);
    QVERIFY(shown.isNull()); // deleted at once
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 2, 2000);
    QCOMPARE(s_contents(logs), (QStringList{"10", "11", "12", "13", "14"}));
}

namespace {

// Guards the table below, which the channel callback writes and the test reads while it polls.
QMutex s_logStreamEnterMutex;
QHash<QString, QString> s_logStreamLoggerPorts; // peer name -> "logger" header

void s_logStreamOnChannels(const char* event, const char*, const char* peerName, const char*, const char*,
                           zhash_t* headers, zmsg_t*, void*)
{
    // The pointers are tested before streq, which compares like strcmp and must not get null.
    // Events other than ENTER are ignored.
    if ((event == nullptr) || (peerName == nullptr) || (headers == nullptr) || !streq(event, "ENTER"))
        return;
    const char* logger = static_cast<const char*>(zhash_lookup(headers, "logger"));
    const QMutexLocker lock(&s_logStreamEnterMutex);
    // The strings belong to the caller's message, so copies are stored. A peer without the header
    // gets an empty string, which the test treats like a peer not yet seen. A name seen again
    // replaces its earlier entry.
    s_logStreamLoggerPorts.insert(QString::fromUtf8(peerName), QString::fromUtf8(logger != nullptr ? logger : ""));
}

// Returns a copy made under the lock, empty when the peer has not entered yet.
QString s_logStreamLoggerPort(const QString& peerName)
{
    const QMutexLocker lock(&s_logStreamEnterMutex);
    return s_logStreamLoggerPorts.value(peerName);
}

bool s_logStreamShows(const ZqCustomItemListModel<Log>& logs, const QString& piece)
{
    for (const Log* log : logs) {
        if (log->content().contains(piece))
            return true;
    }
    return false;
}

} // namespace

void TstLogStream::realAgentsLogReachesTheStream()
{
    const QString definitionFile = _dir.filePath(QStringLiteral("speaker.json"));
    QFile definition(definitionFile);
    QVERIFY(definition.open(QIODevice::WriteOnly));
    definition.write(R"({"definition":{"name":"speaker","services":[{"name":"ping"}]}})");
    // Closing writes the buffered text out, so the agent process finds the complete definition
    // when it starts.
    definition.close();

    orv_agent_set_name("tst_logstream");
    // Registered before the start, so that the agent's ENTER event cannot come before the
    // observer.
    orv_observe_channels(s_logStreamOnChannels, nullptr);
    const unsigned int port = orvtest::freeUdpPort();
    // The loopback device keeps the traffic on this machine. The agent process gets the same
    // device and port, which lets the two find each other.
    QCOMPARE(orv_start_with_device("lo", port), ORV_SUCCESS);
    QVERIFY(_agent.start(QStringLiteral(ORV_TESTAGENT), {"--name", "speaker", "--definition", definitionFile,
                                                         "--device", "lo", "--port", QString::number(port)}));
    QTRY_VERIFY_WITH_TIMEOUT(!s_logStreamLoggerPort(QStringLiteral("speaker")).isEmpty(), 15000);
    const QString loggerPort = s_logStreamLoggerPort(QStringLiteral("speaker"));
    // toInt() gives 0 for text that is no number, so this also rejects a malformed header.
    QVERIFY2(loggerPort.toInt() > 0, qPrintable(loggerPort));

    LogStream stream(QStringLiteral("speaker"), QStringLiteral("uuid"), QStringLiteral("localhost"),
                     QStringLiteral("tcp://127.0.0.1:%1").arg(loggerPort));
    const ZqCustomItemListModel<Log>& logs = stream.logsAsReference();
    // A subscriber misses the lines published before its subscription arrives:
    // the agent is asked again until its line shows.
    QElapsedTimer timer;
    timer.start();
    // Ends with the line shown or after 15 seconds; the check after the loop tells which. qWait
    // runs the event loop, without which no flush could reach the model.
    while (!s_logStreamShows(logs, QStringLiteral("called ping")) && (timer.elapsed() < 15000)) {
        orv_service_call("speaker", "ping", nullptr, nullptr);
        QTest::qWait(200);
    }
    QVERIFY(s_logStreamShows(logs, QStringLiteral("called ping")));
    // The agent may log other lines, and repeated calls can leave several matching ones, so each
    // matching line is checked and the rest are passed over.
    for (const Log* log : logs) {
        if (log->content().contains(QLatin1String("called ping"))) {
            QCOMPARE(log->typeAsString(), QStringLiteral("INFO"));
            QVERIFY2(log->content().startsWith(QLatin1String("onService: ")), qPrintable(log->content()));
        }
    }
}

void TstLogStream::destructionWhilePublishing()
{
    // The publisher floods from a thread of its own until told to stop.
    std::atomic<bool> stop{false};
    // Set after the endpoint is stored, so the test does not read an empty endpoint.
    std::atomic<bool> ready{false};
    QString endpoint;
    QMutex endpointMutex;
    // The publisher is created, used and destroyed inside this thread, because a ZeroMQ socket
    // must not be shared between threads.
    std::thread flood([&] {
        TestPublisher publisher;
        {
            const QMutexLocker lock(&endpointMutex);
            endpoint = publisher.endpoint();
        }
        ready = true;
        int i = 0;
        while (!stop) {
            publisher.send({QStringLiteral("flood;DEBUG;line %1").arg(i++).toUtf8()});
            if (i % 100 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(ready.load(), 5000);
    QString floodEndpoint;
    {
        const QMutexLocker lock(&endpointMutex);
        floodEndpoint = endpoint;
    }

    // The socket library's own threads exist by now: count the others only.
    const int baseline = s_threadCount();
    for (int round = 0; round < 3; ++round) {
        auto stream = s_newStream(floodEndpoint);
        // The stream adds exactly one thread, which already exists when the constructor returns.
        QCOMPARE(s_threadCount(), baseline + 1);
        // Waits for a first record, so that the destruction below happens while messages are
        // really coming in.
        QTRY_VERIFY_WITH_TIMEOUT(stream->logsAsReference().count() > 0, 5000);
        stream.reset();
        // The actor's function has returned with the destructor; its detached
        // thread ends right after.
        QTRY_COMPARE_WITH_TIMEOUT(s_threadCount(), baseline, 1000);
        // Records raised late would reach a deleted stream here (the sanitizer tells).
        QTest::qWait(100);
    }

    // The order matters: joining before the flag is set would wait for a loop that does not end.
    stop = true;
    flood.join();
}

void TstLogStream::sortFilterLevels()
{
    ZqCustomItemListModel<Log> logs;
    const QDateTime now = QDateTime::currentDateTime();
    // Levels are appended in ascending order, so the row equals the level, and logs.get(2) below
    // is the INFO record.
    for (int level = 0; level <= 5; ++level)
        logs.append(new Log(now, LogTWrapper::Value(level), QStringLiteral("level %1").arg(level), &logs));

    QmlSortFilterLogs proxy;
    proxy.setSourceModel(&logs);
    QCOMPARE(proxy.count(), 0); // nothing selected yet

    // Allocated on the heap because the test deletes it later, while the proxy still uses it.
    auto* types = new ZqEnumListModel<LogTWrapper>;
    types->fillWithAllEnumValues();
    QSignalSpy selection(&proxy, &QmlSortFilterLogs::selectedTypesChanged);
    proxy.setpossibleTypes(types);
    QCOMPARE(proxy.selectedTypes(), (QList<int>{0, 1, 2, 3, 4, 5}));
    // Six levels become selected, yet the change is notified once.
    QCOMPARE(selection.count(), 1);
    QCOMPARE(proxy.count(), 6);

    proxy.unselectType(LogTWrapper::LogTWrapper_ORV_LOG_INFO);
    QCOMPARE(proxy.count(), 5);
    QVERIFY(!proxy.contains(logs.get(2)));
    proxy.unselectType(LogTWrapper::LogTWrapper_ORV_LOG_INFO);
    // One notification for the initial selection and one for the first removal; removing INFO
    // again adds none.
    QCOMPARE(selection.count(), 2);

    proxy.selectType(LogTWrapper::LogTWrapper_ORV_LOG_INFO);
    proxy.selectType(LogTWrapper::LogTWrapper_ORV_LOG_INFO);
    // Selecting a level twice must not enter it twice, or a single removal might leave it
    // selected.
    QCOMPARE(proxy.selectedTypes().count(LogTWrapper::LogTWrapper_ORV_LOG_INFO), 1);
    QCOMPARE(selection.count(), 3);

    proxy.unselectAllTypes();
    QCOMPARE(proxy.count(), 0);
    proxy.unselectAllTypes();
    QCOMPARE(selection.count(), 4);
    proxy.selectAllTypes();
    QCOMPARE(proxy.count(), 6);

    // Losing the possible types clears the selection.
    QSignalSpy possible(&proxy, &QmlSortFilterLogs::possibleTypesChanged);
    // The proxy must notice the deletion itself: nobody calls setpossibleTypes(nullptr), yet the
    // pointer, the selection and the rows have to be reset.
    delete types;
    QCOMPARE(possible.count(), 1);
    QCOMPARE(proxy.possibleTypes(), nullptr);
    QVERIFY(proxy.selectedTypes().isEmpty());
    QCOMPARE(proxy.count(), 0);
    proxy.selectAllTypes(); // without possible types: nothing to select
    QVERIFY(proxy.selectedTypes().isEmpty());
}

void TstLogStream::sortFilterSearchAndOrder()
{
    ZqCustomItemListModel<Log> logs;
    const QDateTime now = QDateTime::currentDateTime();
    const QStringList contents{QStringLiteral("zeta disk full"), QStringLiteral("alpha network down"),
                               QStringLiteral("Full disk on beta"), QStringLiteral("gamma")};
    for (const QString& content : contents)
        logs.append(new Log(now, LogTWrapper::LogTWrapper_ORV_LOG_WARN, content, &logs));

    // Locals are destroyed in reverse order, so the proxy goes first, then the types and the logs
    // it refers to.
    ZqEnumListModel<LogTWrapper> types;
    types.fillWithAllEnumValues();
    QmlSortFilterLogs proxy;
    proxy.setSourceModel(&logs);
    proxy.setpossibleTypes(&types);

    auto shown = [&proxy] {
        QStringList texts;
        for (int row = 0; row < proxy.count(); ++row)
            texts.append(qobject_cast<Log*>(proxy.get(row))->content());
        return texts;
    };
    // The source order, not an alphabetical one.
    QCOMPARE(shown(), contents);

    // Both words must occur, in either order and in either case: "zeta disk full" and "Full disk
    // on beta" match, the other two lack them.
    proxy.setsearchPattern(QStringLiteral("full disk"));
    QCOMPARE(shown(), (QStringList{QStringLiteral("zeta disk full"), QStringLiteral("Full disk on beta")}));
    proxy.setsearchPattern(QStringLiteral("disk beta"));
    QCOMPARE(shown(), (QStringList{QStringLiteral("Full disk on beta")}));
    proxy.setsearchPattern(QString());
    QCOMPARE(shown(), contents);

    // A record added at the end shows at the end.
    logs.append(new Log(now, LogTWrapper::LogTWrapper_ORV_LOG_WARN, QStringLiteral("aaa"), &logs));
    // "aaa" would come first in an alphabetical order, so the last place proves that the source
    // order holds for added rows too.
    QCOMPARE(shown().constLast(), QStringLiteral("aaa"));
}

// Only a core application is created, because these tests need an event loop but no display.
QTEST_GUILESS_MAIN(TstLogStream)

#include "tst_logstream.moc"
