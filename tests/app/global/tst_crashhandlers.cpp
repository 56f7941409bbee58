// The crash and quit handlers, seen from outside: the probe program
// (crashhandlers_probe.cpp) installs them as the program's start-up does and
// faults, throws or waits for a signal; this test reads its Orvalink log, its
// exit status, the crash data it leaves and the copy it starts.

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <TarnelFramework/global/crashtoken.h>

#include "global/crashhandlers.h"

namespace {

// Also bounds the wait for the probe's "running" line in quitRequests(), which covers its whole
// start-up.
constexpr int TST_CRASH_START_TIMEOUT_MS = 90000;
// Serves as well as the largest gap crashes() accepts between the start line and the fatal line of
// the log.
constexpr int TST_CRASH_END_TIMEOUT_MS = 60000;
// How long a copy that should come, or should not, is waited for.
constexpr int TST_CRASH_COPY_WAIT_MS = 15000;
// Always spent in full, because the absence of a copy can't be signalled; the wait for an expected
// copy ends as soon as it is recorded.
constexpr int TST_CRASH_NO_COPY_WAIT_MS = 3000;

// Reads milliseconds, whereas the log writes microseconds; s_tstCrashLineTime() cuts the surplus
// digits before it uses this format.
const char* const TST_CRASH_TIMESTAMP_FORMAT = "dd/MM/yyyy;HH:mm:ss.zzz";
// A frame line of the log file: number, object file, function, then source file and line when known.
const char* const TST_CRASH_FRAME_PATTERN =
    "^[^;]*;[^;]+;[^;]+;FATAL;onApplicationCrashed;#(\\d+)   \"([^\"]*)\", at 0x[0-9a-f]+, in (.*?)(?: \\((.+):(\\d+)\\))?$";

// One run of the probe in a throw-away home.
struct CrashProbeRun
{
    // Declared before the process, so it is destroyed after it: QProcess first ends a probe that
    // is still running, then its home is deleted.
    std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
    QProcess process;
    QString recordPath() const { return home->filePath(QStringLiteral("record.txt")); }
    QString logPath() const { return home->filePath(QStringLiteral("probe.log")); }
    QString crashFolder() const
    {
        // Has to match the XDG_DATA_HOME that _start() sets, followed by the probe's organization
        // and application names. If they drift apart, crashData() finds no folder and returns an
        // empty string.
        return QDir(home->path()).filePath(QStringLiteral(".local/share/TarnelTests/tst_crashhandlers/crash"));
    }

    // Read afresh at every call, since the probe and its copy add lines while the test waits. A
    // file that doesn't exist yet gives an empty list, so polling may begin before the probe has
    // written anything.
    QStringList record() const
    {
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The last line with the key wins. An empty result means either that the key is missing or
    // that its value is empty.
    QString recorded(const QString& key) const
    {
        QString value;
        for (const QString& line : record()) {
            // The "=" is part of the match, so "crashData" doesn't pick up a line
            // "crashDataAfter=...".
            if (line.startsWith(key + QLatin1Char('=')))
                value = line.mid(key.size() + 1);
        }
        return value;
    }
    // Keeps every value in file order, so the tests can count copies where recorded() would hide
    // all but the last.
    QStringList recordedAll(const QString& key) const
    {
        QStringList values;
        for (const QString& line : record()) {
            if (line.startsWith(key + QLatin1Char('=')))
                values.append(line.mid(key.size() + 1));
        }
        return values;
    }
    QStringList logLines() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Waits until the record holds a line starting with @p prefix.
    bool waitForRecord(const QString& prefix, int timeoutMs) const
    {
        // The record is looked at before the clock, so even a timeout of 0 checks once.
        // QTest::qWait() keeps the event loop running between the looks.
        QElapsedTimer clock;
        clock.start();
        do {
            for (const QString& line : record()) {
                if (line.startsWith(prefix))
                    return true;
            }
            QTest::qWait(50);
        } while (clock.elapsed() < timeoutMs);
        return false;
    }
    // Names and hashes of the crash-data files, as the probe records them.
    QString crashData() const
    {
        // Builds "name:sha1,name:sha1", sorted by name. The tests compare it as a whole with the
        // string the probe recorded, so order, separators and hash have to stay the same on both
        // sides. An empty or missing folder gives an empty string.
        QStringList entries;
        const QDir folder(crashFolder());
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            // Left out so that the presence of the lock file can't make two otherwise equal states
            // differ.
            if (name == CrashToken::LOCK_FILE_NAME)
                continue;
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            entries.append(name + QLatin1Char(':')
                           + QString::fromLatin1(
                               QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()));
        }
        return entries.join(QLatin1Char(','));
    }
};

// Drops the hashes: "a:12,b:34" becomes "a,b". Used where the same files must be there but their
// content may have changed.
QString s_tstCrashNames(const QString& crashData)
{
    QStringList names;
    for (const QString& entry : crashData.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.append(entry.section(QLatin1Char(':'), 0, 0));
    return names.join(QLatin1Char(','));
}

// The token and a backup of the unsaved document.
bool s_tstCrashHasBackup(const QString& crashData)
{
    const QStringList names = s_tstCrashNames(crashData).split(QLatin1Char(','));
    // Two files, one of them the token; the other counts as the backup whatever its name.
    // Splitting an empty string gives one empty entry, so a folder without files fails the size
    // check.
    return names.size() == 2 && names.contains(CrashToken::TOKEN_FILE_NAME);
}

// The time of a log file line "<agent>;dd/mm/yyyy;HH:MM:SS.uuuuuu;...".
QDateTime s_tstCrashLineTime(const QString& line)
{
    // Takes the second and third fields, date and time, with the ";" between them. Of a time such
    // as 05:06:07.123456 the last three digits are cut, which leaves 05:06:07.123 for the format.
    // Text that doesn't fit gives an invalid QDateTime.
    const QString stamp = line.section(QLatin1Char(';'), 1, 2);
    return QDateTime::fromString(stamp.left(stamp.size() - 3), QLatin1String(TST_CRASH_TIMESTAMP_FORMAT));
}

} // namespace

// Each test starts a probe process of its own in a fresh home, so no crash data, log or record
// passes from one test to the next. What the probe reports about itself is read from the record,
// what the handlers write from the log, and what is left on disk from the crash folder.
class TestCrashHandlers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalNames_data();
    void signalNames();
    void crashes_data();
    void crashes();
    void quitRequests_data();
    void quitRequests();
    void crashAgainSoonAfterACrashRestart();

private:
    static void _start(CrashProbeRun& run, const QString& mode, const QString& crashRestartMark = QString());
};


// A check that fails here returns from this function only, not from the test that called it. The
// caller then goes on to wait for a process that isn't running, and that wait fails too.
void TestCrashHandlers::_start(CrashProbeRun& run, const QString& mode, const QString& crashRestartMark)
{
    QVERIFY(run.home->isValid());
    const QString home = run.home->path();
    QDir(home).mkpath(QStringLiteral("run"));
    // The XDG rules want the runtime directory to be accessible to its owner alone, and Qt checks
    // this when it looks the directory up.
    QFile::setPermissions(QDir(home).filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Starts from the real environment, so the probe still finds its libraries, then moves every
    // user directory into the throw-away home. A started copy reports into the same record file,
    // which is how the tests can count copies.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home).filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("TST_CRASH_RECORD"), run.recordPath());
    environment.insert(QStringLiteral("TST_CRASH_LOG"), run.logPath());
    // Removed even when no mark is wanted: a mark inherited from the environment of the test would
    // make the probe take itself for a restarted copy.
    environment.remove(QLatin1String(CrashHandlers::CRASH_RESTART_VARIABLE));
    if (!crashRestartMark.isEmpty())
        environment.insert(QLatin1String(CrashHandlers::CRASH_RESTART_VARIABLE), crashRestartMark);
    run.process.setProcessEnvironment(environment);
    // TST_CRASH_PROBE is a macro that has to expand to a string literal, the path of the probe
    // program.
    run.process.start(QStringLiteral(TST_CRASH_PROBE), {mode});
    QVERIFY2(run.process.waitForStarted(TST_CRASH_START_TIMEOUT_MS), qPrintable(run.process.errorString()));
}


void TestCrashHandlers::signalNames_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("name");
    QTest::newRow("SIGABRT") << SIGABRT << "SIGABRT: abnormal termination condition";
    QTest::newRow("SIGFPE") << SIGFPE << "SIGFPE: erroneous arithmetic operation a.k.a. floating point exception";
    QTest::newRow("SIGILL") << SIGILL << "SIGILL: invalid instruction";
    QTest::newRow("SIGINT") << SIGINT << "SIGINT: external interrupt";
    QTest::newRow("SIGSEGV") << SIGSEGV << "SIGSEGV: invalid memory access a.k.a. segmentation fault";
    QTest::newRow("SIGTERM") << SIGTERM << "SIGTERM: termination request";
    // SIGHUP stands here for the signals without a text of their own.
    QTest::newRow("other") << SIGHUP << "Unhandled signal";
}


void TestCrashHandlers::signalNames()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, name);
    // The whole text is compared, because the crash and quit tests build their expected log lines
    // from signalName().
    QCOMPARE(QString::fromLatin1(CrashHandlers::signalName(signalNumber)), name);
}


void TestCrashHandlers::crashes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signalNumber"); // 0: an exception nothing caught
    // Looked for inside the function text of the trace, so a namespace or parameter list around
    // the name does no harm. The names must match functions in the probe's source.
    QTest::addColumn<QString>("faultingFunction");
    QTest::newRow("invalid access on a worker thread") << "segv" << SIGSEGV << "tstCrashProbeFaultOnWorker";
    QTest::newRow("abort on the GUI thread") << "abort" << SIGABRT << "tstCrashProbeAbort";
    QTest::newRow("exception nothing caught") << "throw" << 0 << "tstCrashProbeThrow";
}


void TestCrashHandlers::crashes()
{
    QFETCH(QString, mode);
    QFETCH(int, signalNumber);
    QFETCH(QString, faultingFunction);

    CrashProbeRun run;
    _start(run, mode);
    QVERIFY(run.process.waitForFinished(TST_CRASH_END_TIMEOUT_MS));
    const QString output = QString::fromLocal8Bit(run.process.readAllStandardOutput());
    // A normal exit with code 1 means that the handler ended the process itself. Had the signal
    // killed it, QProcess would report CrashExit.
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 1);
    QVERIFY(run.recorded(QStringLiteral("loop")).isEmpty()); // the event loop never returned

    // The fatal line, then the trace of the faulting thread.
    const QStringList lines = run.logLines();
    // On Linux SIGSEGV is 11, so that row expects "...signal (11, SIGSEGV: invalid memory access
    // a.k.a. segmentation fault)". An exception has no signal number: its line stays empty and its
    // message is looked for in the standard output instead.
    const QString fatalLine = signalNumber != 0
                                  ? QStringLiteral("FATAL;signalHandler;Orvalink Tarnel was ended "
                                                   "forcefully as a result of signal (%1, %2)")
                                        .arg(signalNumber)
                                        .arg(QLatin1String(CrashHandlers::signalName(signalNumber)))
                                  : QString();
    if (signalNumber == 0) {
        QVERIFY2(output.contains(QLatin1String(
                     "Orvalink Tarnel was ended forcefully due to an unhlandhed exception\n")),
                 qPrintable(output));
    }
    qsizetype fatalIndex = -1;
    qsizetype traceIndex = -1;
    QDateTime startTime;
    QString agent;
    // Goes through the log once and keeps the first fatal line and the first trace header. The
    // start line has to come earlier, as it supplies the agent and the time that the fatal line is
    // compared with.
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        // "<agent>;<date>;<time>;<level>;<origin>;<text>", whether written through the log's lock or not.
        const QString withoutTime = line.section(QLatin1Char(';'), 3);
        if (withoutTime == QLatin1String("INFO;main;probe started")) {
            startTime = s_tstCrashLineTime(line);
            agent = line.section(QLatin1Char(';'), 0, 0);
        }
        if (!fatalLine.isEmpty() && withoutTime == fatalLine && fatalIndex < 0) {
            fatalIndex = index;
            QVERIFY(startTime.isValid());
            QCOMPARE(line.section(QLatin1Char(';'), 0, 0), agent);
            // The fatal line must carry the same agent and a time between the start and the end
            // timeout, so a stamp in another time zone or with misplaced digits would be caught.
            const qint64 apart = startTime.msecsTo(s_tstCrashLineTime(line));
            QVERIFY2(apart >= 0 && apart < TST_CRASH_END_TIMEOUT_MS, qPrintable(line));
        }
        if (withoutTime == QLatin1String("FATAL;onApplicationCrashed;Stack trace:") && traceIndex < 0)
            traceIndex = index;
    }
    QVERIFY2(signalNumber == 0 || fatalIndex >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    // For a signal this demands that the trace follows the fatal line. For an exception fatalIndex
    // is still -1, so it demands only that there is a trace.
    QVERIFY2(traceIndex > fatalIndex, qPrintable(lines.join(QLatin1Char('\n'))));

    static const QRegularExpression frame(QString::fromLatin1(TST_CRASH_FRAME_PATTERN));
    int frames = 0;
    bool faultingFrameFound = false;
    // Frames have to follow the header without a gap; the first line of another shape ends the
    // trace.
    for (qsizetype index = traceIndex + 1; index < lines.size(); ++index) {
        const QRegularExpressionMatch match = frame.match(lines.at(index));
        if (!match.hasMatch())
            break;
        // Numbers run from #0 without holes, so the number in each line equals the count of frames
        // read before it.
        QCOMPARE(match.captured(1).toInt(), frames);
        ++frames;
        // Groups 4 and 5, source file and line, are optional in the pattern, as library frames may
        // lack them. They are required only for the function that faulted, whose source is the
        // probe.
        if (match.captured(3).contains(faultingFunction)) {
            faultingFrameFound = true;
            QVERIFY2(match.captured(4).endsWith(QLatin1String("crashhandlers_probe.cpp")), qPrintable(lines.at(index)));
            QVERIFY(match.captured(5).toInt() > 0);
            QVERIFY2(match.captured(2).endsWith(QLatin1String("tst_crashhandlers_probe")), qPrintable(lines.at(index)));
        }
    }
    QVERIFY(frames >= 1);
    QVERIFY(frames <= CrashHandlers::STACK_TRACE_MAX_FRAMES);
    QVERIFY2(faultingFrameFound, qPrintable(lines.join(QLatin1Char('\n'))));

    // One copy, with the same arguments, marked as started after this crash.
    QVERIFY(run.waitForRecord(QStringLiteral("copy="), TST_CRASH_COPY_WAIT_MS));
    // The wait above ends with the first copy; this pause gives a second one time to be recorded,
    // so that the comparison can prove there was just one.
    QTest::qWait(500);
    // The mark is the process number of the crashed run: if that was 4242, mode "segv" expects
    // "segv|mark=4242".
    QCOMPARE(run.recordedAll(QStringLiteral("copy")),
             QStringList{mode + QStringLiteral("|mark=") + run.recorded(QStringLiteral("pid"))});

    // The handler wrote nothing: the crash data is what the autosave left.
    if (mode == QLatin1String("segv")) {
        // Recorded by the probe, then compared with the folder as it is now. Since the hashes are
        // included, a rewritten backup would show as well as a new or missing file.
        const QString before = run.recorded(QStringLiteral("crashData"));
        QVERIFY2(s_tstCrashHasBackup(before), qPrintable(before));
        QCOMPARE(run.crashData(), before);
    }
}


void TestCrashHandlers::quitRequests_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("SIGTERM with unsaved changes") << SIGTERM << true;
    QTest::newRow("SIGTERM, nothing unsaved") << SIGTERM << false;
    QTest::newRow("SIGINT with unsaved changes") << SIGINT << true;
}


void TestCrashHandlers::quitRequests()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, unsaved);

    CrashProbeRun run;
    _start(run, unsaved ? QStringLiteral("quitUnsaved") : QStringLiteral("quitSaved"));
    // The signal must not come too early: before the handlers are installed, SIGTERM and SIGINT
    // would simply kill the process, and the exit status below would be wrong.
    QVERIFY(run.waitForRecord(QStringLiteral("running"), TST_CRASH_START_TIMEOUT_MS));
    QCOMPARE(::kill(pid_t(run.process.processId()), signalNumber), 0);
    QVERIFY(run.process.waitForFinished(TST_CRASH_END_TIMEOUT_MS));
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    // Code 0, where a crash gives 1: a quit request passes through the normal end of the program.
    QCOMPARE(run.process.exitCode(), 0);
    // The event loop ended and the shutdown ran.
    QCOMPARE(run.recorded(QStringLiteral("loop")), QStringLiteral("0"));

    const QString log = run.logLines().join(QLatin1Char('\n'));
    // A quit request is logged with the same sentence as a crash; what sets it apart in the log is
    // the "Application killed" line and the absence of a stack trace.
    QVERIFY2(log.contains(QStringLiteral("Orvalink Tarnel was ended forcefully as a result of signal (%1, %2)")
                              .arg(signalNumber)
                              .arg(QLatin1String(CrashHandlers::signalName(signalNumber)))),
             qPrintable(log));
    QVERIFY2(log.contains(QLatin1String(";INFO;orvMessageOutput;Application killed")), qPrintable(log));
    QVERIFY(!log.contains(QLatin1String("Stack trace:")));

    // No copy, not even the restart asked for before the signal.
    QTest::qWait(TST_CRASH_NO_COPY_WAIT_MS);
    QCOMPARE(run.recordedAll(QStringLiteral("copy")), QStringList());

    // The crash data stays only with unsaved changes.
    const QString after = run.recorded(QStringLiteral("crashDataAfter"));
    // The probe's own account of what it left has to agree with the folder after its exit, so
    // nothing may change the files in between.
    QCOMPARE(run.crashData(), after);
    if (unsaved) {
        // Names only: the backup may be written anew during the shutdown, which would change its
        // hash.
        QCOMPARE(s_tstCrashNames(after), s_tstCrashNames(run.recorded(QStringLiteral("crashData"))));
        QVERIFY2(s_tstCrashHasBackup(after), qPrintable(after));
    } else {
        QCOMPARE(after, QString());
    }
}


void TestCrashHandlers::crashAgainSoonAfterACrashRestart()
{
    // Marked as started after the crash of a process that is not our parent: no wait.
    CrashProbeRun run;
    // The largest signed 32-bit number. Linux hands out far smaller process numbers, so it can't
    // be that of the probe's parent.
    _start(run, QStringLiteral("abort"), QStringLiteral("2147483647"));
    QVERIFY(run.process.waitForFinished(TST_CRASH_END_TIMEOUT_MS));
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 1);
    const QString log = run.logLines().join(QLatin1Char('\n'));
    // The message is checked in two pieces, with the text between them left open.
    QVERIFY2(log.contains(QLatin1String(";FATAL;signalHandler;This run was started after a crash and crashed again ")),
             qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("(less than 60): the program is not started again")), qPrintable(log));
    // Only the restart is held back; the trace is still written.
    QVERIFY(log.contains(QLatin1String("Stack trace:")));
    QTest::qWait(TST_CRASH_NO_COPY_WAIT_MS);
    QCOMPARE(run.recordedAll(QStringLiteral("copy")), QStringList());
}


// Makes a QCoreApplication, so the test itself needs no display, yet has the event loop that
// QTest::qWait() runs.
QTEST_GUILESS_MAIN(TestCrashHandlers)

#include "tst_crashhandlers.moc"
