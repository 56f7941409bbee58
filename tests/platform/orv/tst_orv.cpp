/*
 * Runs the orv program as a separate process against a live test agent named pump, and checks its
 * exit code, its report and what really reaches the network. initTestCase starts pump, joins the
 * same port with a node of this process and waits until pump knows that node; only then can a test
 * rely on seeing the values pump sends. The node's callbacks and the tests share the file-level
 * variables under one mutex. The scripts' reports all go to one path, which is cleared before each
 * test and each run. cleanupTestCase stops the node first and pump after it.
 */
#include "orvtestports.h"

#include <orvalink.h>

#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What this test's own node sees of pump's output "speed": values and when they came.
QMutex s_tstOrvMutex;
// Each pair holds the value and its arrival in milliseconds on s_tstOrvClock. Tests that count
// values clear the list before they run their script.
QList<QPair<int, qint64>> s_tstOrvSpeeds;
QElapsedTimer s_tstOrvClock;
// Counts the events that tell that pump knows this node; initTestCase waits for it to leave 0.
int s_tstOrvKnownBy = 0;

// The input is created with an unknown type, so type, null and size are checked before the value
// is read as an int; anything else is dropped. The time is taken under the lock, so the times in
// the list are in the order of its entries.
void s_tstOrvOnSpeed(orv_io_type_t, const char*, orv_io_value_type_t type, void* value, size_t size, void*)
{
    if (type != ORV_INTEGER_T || value == nullptr || size < sizeof(int))
        return;
    QMutexLocker locker(&s_tstOrvMutex);
    s_tstOrvSpeeds.append({*static_cast<int*>(value), s_tstOrvClock.elapsed()});
}

void s_tstOrvOnEvent(orv_agent_event_t event, const char*, const char* name, void*, void*)
{
    QMutexLocker locker(&s_tstOrvMutex);
    if (event == ORV_AGENT_KNOWS_US && name != nullptr && QByteArray(name) == "pump")
        ++s_tstOrvKnownBy;
}

/// @p condition read under the lock of what the callbacks write.
bool s_tstOrvLocked(bool (*condition)())
{
    QMutexLocker locker(&s_tstOrvMutex);
    return condition();
}

} // namespace

class TestOrv : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir _dir;
    QString _script;
    // Chosen in initTestCase. Pump, this test's node and the script runs must all use it to find
    // each other.
    unsigned int _port = 0;
    QProcess _pump;

    // Runs a script to its end and returns the report, or an empty string when a file cannot be
    // opened, the run takes over 30 seconds or the exit code is not 0. A script with a NOK verdict
    // is no such failure: its report is returned like any other, so orv has to exit with 0 there
    // too.
    QString runScript(const QByteArray& text)
    {
        // The semicolon is on purpose: the report separates its fields with semicolons, and the
        // tests expect the name to appear there as Run_1.orvscript.
        const QString path = _dir.filePath(QStringLiteral("Run;1.orvscript"));
        {
            // The inner block closes the file, and so writes out its buffer, before orv is started
            // to read it.
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return QString();
            file.write(text);
        }
        // Without this, a run that writes nothing could be taken for a good one by its
        // predecessor's report.
        QFile::remove(reportPath());
        QProcess process;
        process.start(orvPath(), {QStringLiteral("--device"), QStringLiteral("lo"), QStringLiteral("--port"),
                                  QString::number(_port), QStringLiteral("--verbose"), QStringLiteral("--script"), path,
                                  QStringLiteral("--report"), reportPath()});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return QString();
        QFile report(reportPath());
        if (!report.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(report.readAll());
    }

    QString orvPath() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/orv"); }
    QString reportPath() const { return _dir.filePath(QStringLiteral("Check-report.txt")); }

    // The port value sits at index 3, where killedWhileSleepingLeavesNoReport replaces it with the
    // chosen port. Keep that position when adding options.
    QStringList runArguments() const
    {
        return {QStringLiteral("--device"), QStringLiteral("lo"), QStringLiteral("--port"), QStringLiteral("5670"),
                QStringLiteral("--verbose"), QStringLiteral("--script"), _script,
                QStringLiteral("--system"), _dir.filePath(QStringLiteral("my system.tarnel")),
                QStringLiteral("--report"), reportPath()};
    }

    // Returns nothing because QVERIFY2 leaves the function with a bare return. That is also why
    // runScript, which has a result, reports failures by an empty string instead.
    void start(QProcess& process, const QStringList& arguments)
    {
        process.start(orvPath(), arguments);
        QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        QVERIFY(QFile::exists(orvPath()));
        _script = _dir.filePath(QStringLiteral("Check.orvscript"));
        QFile file(_script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("check agent A output x == 1\n");

        // pump echoes each input to the output of the same name and answers reset with done.
        const QString definition = _dir.filePath(QStringLiteral("pump.json"));
        QFile definitionFile(definition);
        QVERIFY(definitionFile.open(QIODevice::WriteOnly));
        definitionFile.write(R"({"definition":{"name":"pump","family":"test",
  "inputs":[{"name":"speed","type":"INTEGER"},{"name":"mode","type":"STRING"},{"name":"flag","type":"BOOL"},
            {"name":"ratio","type":"DOUBLE"},{"name":"blob","type":"DATA"},{"name":"kick","type":"IMPULSION"}],
  "outputs":[{"name":"speed","type":"INTEGER"},{"name":"mode","type":"STRING"},{"name":"flag","type":"BOOL"},
             {"name":"ratio","type":"DOUBLE"},{"name":"blob","type":"DATA"},{"name":"kick","type":"IMPULSION"}],
  "services":[{"name":"reset","arguments":[{"name":"n","type":"INTEGER"}],
    "replies":[{"name":"done","arguments":[{"name":"count","type":"INTEGER"}]}]}]}})");
        // Closed here so that the whole definition is on disk before pump is started with its
        // path.
        definitionFile.close();
        _port = orvtest::freeUdpPort();
        // Pump's output goes straight to that of the test, so nobody has to read it from a pipe
        // during the run.
        _pump.setProcessChannelMode(QProcess::ForwardedChannels);
        _pump.start(QStringLiteral(ORV_TESTAGENT), {QStringLiteral("--name"), QStringLiteral("pump"),
                                                    QStringLiteral("--definition"), definition, QStringLiteral("--device"),
                                                    QStringLiteral("lo"), QStringLiteral("--port"), QString::number(_port)});
        QVERIFY(_pump.waitForStarted(10000));

        // This test's own node follows pump's output "speed".
        s_tstOrvClock.start();
        orv_log_set_console(false);
        orv_agent_set_name("speedwatch");
        // The observers and the mapping are in place before the node starts, so no early event or
        // value is missed.
        orv_observe_agent_events(s_tstOrvOnEvent, nullptr);
        QCOMPARE(orv_input_create("seen", ORV_UNKNOWN_T, nullptr, 0), ORV_SUCCESS);
        QCOMPARE(orv_observe_input("seen", s_tstOrvOnSpeed, nullptr), ORV_SUCCESS);
        QCOMPARE(orv_mapping_add("seen", "pump", "speed"), ORV_SUCCESS);
        QCOMPARE(orv_start_with_device("lo", _port), ORV_SUCCESS);
        // The event comes through a callback at a time of its own, so it is polled for up to 15
        // seconds. If it never comes, the setup fails and no test function runs.
        QTRY_VERIFY_WITH_TIMEOUT(s_tstOrvLocked([]() { return s_tstOrvKnownBy > 0; }), 15000);
    }

    // Pump is first asked to end and gets 10 seconds for it. Only then is it killed, and waited
    // for again so that no process is left behind. The state check covers a pump that never
    // started or has ended by itself.
    void cleanupTestCase()
    {
        orv_stop();
        if (_pump.state() != QProcess::NotRunning)
        {
            _pump.terminate();
            if (!_pump.waitForFinished(10000))
            {
                _pump.kill();
                _pump.waitForFinished(10000);
            }
        }
    }

    // Runs before every test function and every data row, so a report found later was written by
    // that test.
    void init() { QFile::remove(reportPath()); }

    void wrongCommandLinesPrintUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--script"), QStringLiteral("a"),
                                                       QStringLiteral("--report"), QStringLiteral("b"),
                                                       QStringLiteral("--fast")};
        // The last option stands without its value, which must count as a usage error and not as
        // an empty path.
        QTest::newRow("value missing") << QStringList{QStringLiteral("--script"), QStringLiteral("a"),
                                                      QStringLiteral("--report")};
        QTest::newRow("no report") << QStringList{QStringLiteral("--script"), QStringLiteral("a")};
        QTest::newRow("nothing") << QStringList{};
    }

    void wrongCommandLinesPrintUsage()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        start(process, arguments);
        QVERIFY(process.waitForFinished(10000));
        // Checked before the exit code, which has a meaning only when the process ended normally.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("Usage: orv"));
    }

    // Each row gives a script, pieces of text its report must contain, and the verdict. The pieces
    // start at a semicolon because the time in front of it changes from run to run. The number
    // after the file name is the line in the script, counted from 1.
    void scriptsRunAgainstAnAgent_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("expectedLines");
        QTest::addColumn<bool>("ok");
        const QByteArray echo = "// -> \"check the echo\"\n\"REQ-1 | echo\" {\n  pump.speed = 12\n  assert pump.speed == 12\n}\n";
        QTest::newRow("passing block") << echo << QStringList{QStringLiteral(";Run_1.orvscript;2; block OK | REQ-1 | echo"),
                                                              QStringLiteral("check the echo")}
                                       << true;
        QTest::newRow("failing block")
            << echo + "\n\"REQ-2 | wrong\" {\n  assert pump.speed > 12\n}\n"
            << QStringList{QStringLiteral(";Run_1.orvscript;2; block OK | REQ-1 | echo"),
                           QStringLiteral(";Run_1.orvscript;7; block NOK | REQ-2 | wrong | 8: pump.speed is 12, not > 12")}
            << false;
        // Two levels of escapes are at work, one of C++ and one of the script. The value that pump
        // gets and echoes is: a "b" c:\tmp
        QTest::newRow("escaped string")
            << QByteArray("pump.mode = \"a \\\"b\\\" c:\\\\tmp\"\nassert pump.mode == \"a \\\"b\\\" c:\\\\tmp\"\n")
            << QStringList() << true;
        QTest::newRow("string against its value")
            << QByteArray("pump.mode = \"a \\\"b\\\"\"\nassert pump.mode == \"a b\"\n")
            << QStringList{QStringLiteral(";Run_1.orvscript;2; NOK | assert pump.mode == \"a b\" | pump.mode is \"a \"b\"\", not == \"a b\"")}
            << false;
        // Pump answers reset with done, and its count is the number the call was given. So 3
        // matches in this row, while the next row's 4 shows that a reply with another value is
        // told apart from one that matches.
        QTest::newRow("reply holds") << QByteArray("pump.reset (3)\nassert done from pump with count = 3\n")
                                     << QStringList() << true;
        QTest::newRow("reply with another value")
            << QByteArray("pump.reset (3)\nassert done from pump with count = 4\n")
            << QStringList{QStringLiteral(";Run_1.orvscript;2; NOK | assert done from pump with count = 4 | done from pump came with other values")}
            << false;
        QTest::newRow("unknown agent") << QByteArray("other.x = 1\n")
                                       << QStringList{QStringLiteral(";Run_1.orvscript;1; NOK | other.x = 1 | unknown agent other")}
                                       << false;
        // All four lines are expected in one report, so a failed statement must not end the
        // script.
        QTest::newRow("unknown names")
            << QByteArray("pump.x = 1\nassert pump.y == 1\npump.stop ()\npump.speed = \"fast\"\n")
            << QStringList{QStringLiteral(";1; NOK | pump.x = 1 | pump has no input x"),
                           QStringLiteral(";2; NOK | assert pump.y == 1 | pump has no output y"),
                           QStringLiteral(";3; NOK | pump.stop () | pump has no service stop"),
                           QStringLiteral(";4; NOK | pump.speed = \"fast\" | \"fast\" is not an integer")}
            << false;
        // Pins what each type accepts: an integer literal for a DOUBLE, and hexadecimal digits in
        // either case, so that "0aFF" equals "0aff". The impulsion carries no value of its own and
        // compares equal to 0.
        QTest::newRow("typed values")
            << QByteArray("pump.flag = true\nassert pump.flag == true\npump.ratio = 3\nassert pump.ratio < 3.5\n"
                          "pump.ratio = 2.5\nassert pump.ratio == 2.5\npump.blob = \"0aFF\"\nassert pump.blob == \"0aff\"\n"
                          "pump.kick = 0\nassert pump.kick == 0\n")
            << QStringList() << true;
        // As the logs conversion writes what agents log: control characters escaped, infinities.
        QTest::newRow("literals of a converted log")
            << QByteArray("pump.mode = \"a\\u0009b\\\\\"\nassert pump.mode == \"a\tb\\\\\"\n"
                          "pump.ratio = -inf\nassert pump.ratio < -1e308\npump.ratio = inf\nassert pump.ratio > 1e308\n")
            << QStringList() << true;
        // The counterpart of the typed values: 1 does not pass for true, a quoted number is no
        // decimal, g is no hexadecimal digit, and 2.5 is not cut down to an integer.
        QTest::newRow("literals of another type")
            << QByteArray("pump.flag = 1\npump.ratio = \"2\"\npump.blob = \"0g\"\npump.speed = 2.5\n")
            << QStringList{QStringLiteral(";1; NOK | pump.flag = 1 | 1 is not true or false"),
                           QStringLiteral(";2; NOK | pump.ratio = \"2\" | \"2\" is not a decimal"),
                           QStringLiteral(";3; NOK | pump.blob = \"0g\" | \"0g\" is not a string of hexadecimal digits"),
                           QStringLiteral(";4; NOK | pump.speed = 2.5 | 2.5 is not an integer")}
            << false;
        // After a set or a call of an agent, its asserts see what it sent once it had the write.
        QTest::newRow("assert after a set, with a pause")
            << QByteArray("pump.speed = 1\nsleep 100\npump.speed = 2\nassert pump.speed == 1\n")
            << QStringList{QStringLiteral(";Run_1.orvscript;4; NOK | assert pump.speed == 1 | pump.speed is 2, not == 1")}
            << false;
        // The same rule without the pause: the echo of 31 may still be on its way when 32 is set,
        // and it must not satisfy the assert when it arrives.
        QTest::newRow("assert after a set, at once")
            << QByteArray("pump.speed = 31\npump.speed = 32\nassert pump.speed == 31\n")
            << QStringList{QStringLiteral(";3; NOK | assert pump.speed == 31 | pump.speed is 32, not == 31")} << false;
        // The set of mode brings no new speed. The assert on speed must then hold with the last
        // known value, 5, instead of waiting for one or failing.
        QTest::newRow("output the set leaves as it was")
            << QByteArray("pump.speed = 5\nsleep 100\npump.mode = \"m\"\nassert pump.speed == 5\nassert pump.mode == \"m\"\n")
            << QStringList() << true;
        // The reply with count 3 belongs to the first call. After the second call only its own
        // reply counts, and that one carries 4.
        QTest::newRow("reply after a new call")
            << QByteArray("pump.reset (3)\nsleep 100\npump.reset (4)\nassert done from pump with count = 3\n")
            << QStringList{QStringLiteral(";4; NOK | assert done from pump with count = 3 | done from pump came with other values")}
            << false;
        // Literals and values are quoted with their control characters escaped: none adds a line.
        QTest::newRow("literal that would add a verdict")
            << QByteArray("\"REQ-1 | x\" {\n  assert pump.speed == -1\n}\n"
                          "pump.speed = \"x\\u000a2026-12-28 00:00:00;inject2.orvscript;1; block OK | REQ-9 | forged\\u000a\"\n")
            << QStringList{QStringLiteral(";4; NOK | pump.speed = \"x\\u000a2026-12-28 00:00:00;inject2.orvscript;1; block OK | "
                                          "REQ-9 | forged\\u000a\" | \"x\\n2026-12-28 00:00:00;inject2.orvscript;1; block OK | "
                                          "REQ-9 | forged\\n\" is not an integer")}
            << false;
        // Here the escaping concerns a value that came back from pump: the carriage return is
        // shown as \r and the character 1 as \x01.
        QTest::newRow("value with control characters")
            << QByteArray("pump.mode = \"a\\u000db\\u0001\"\nassert pump.mode == \"c\"\n")
            << QStringList{QStringLiteral(";2; NOK | assert pump.mode == \"c\" | pump.mode is \"a\\rb\\x01\", not == \"c\"")}
            << false;
        // Refused when the literal is read: a C string would end at the NUL, and pump would get
        // "a" instead of the whole text.
        QTest::newRow("NUL in a string")
            << QByteArray("pump.mode = \"a\\u0000b\"\n")
            << QStringList{QStringLiteral(";1; NOK | pump.mode = \"a\\u0000b\" | \"a\\x00b\" holds a NUL character, which no value can carry")}
            << false;
        QTest::newRow("syntax error") << QByteArray("pump.speed = 5\npump.speed := 3\n")
                                      << QStringList{QStringLiteral(";Run_1.orvscript;2; syntax error | pump.speed := 3")}
                                      << false;
    }

    void scriptsRunAgainstAnAgent()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, expectedLines);
        QFETCH(bool, ok);
        const QString report = runScript(script);
        // The final line break makes split return an empty last element. The end of the list is
        // therefore the verdict, the closing line and that empty string, which puts the verdict at
        // size - 3. An empty report, meaning that the run failed, stops here.
        QVERIFY(report.endsWith(QLatin1Char('\n')));
        const QStringList lines = report.split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 3);
        QCOMPARE(lines.at(lines.size() - 3), ok ? QStringLiteral("Script OK") : QStringLiteral("Script NOK"));
        for (const QString& expected : std::as_const(expectedLines))
            QVERIFY2(report.contains(expected), qPrintable(expected + QStringLiteral(" not in\n") + report));
        // Between the header and the verdict, every line is one of the runner's own, about this script.
        static const QRegularExpression ownLine(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d;Run_1\\.orvscript;\\d+; "));
        // The first five lines, 0 to 4, are the header. A line break let through from a literal or
        // a value would leave a line here that does not fit the pattern.
        for (qsizetype i = 5; i < lines.size() - 3; ++i)
            QVERIFY2(ownLine.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i) + QStringLiteral(" in\n") + report));
        if (ok)
            QVERIFY2(!report.contains(QLatin1String("NOK")), qPrintable(report));
    }

    void convertedScriptReplaysInputsInTime()
    {
        {
            // The inner block gives the lock back before the script runs; held any longer, it
            // would keep the callback from storing the values this test waits for.
            QMutexLocker locker(&s_tstOrvMutex);
            s_tstOrvSpeeds.clear();
        }
        // As the logs conversion writes it at speed 1, with a crafted line that kept only its comment.
        const QByteArray script = "// Generated by Orvalink Tarnel on 2026/12/17\n"
                                  "// from logs file /tmp/pump.log\n\n"
                                  "// 2026/12/17 at 08:15:00.000000\npump.speed = 1\n\n"
                                  "// 2026/12/17 at 08:15:00.300000\nsleep 300\npump.speed = 2\n\n"
                                  "// 2026/12/17 at 08:15:00.450000\n\n"
                                  "// 2026/12/17 at 08:15:00.600000\nsleep 300\npump.speed = 3\n";
        const QString report = runScript(script);
        QVERIFY2(report.contains(QLatin1String("\nScript OK\nend of report\n")), qPrintable(report));
        // Waits for the third value, then 200 ms more for one too many, and only then demands
        // exactly three.
        QTRY_VERIFY_WITH_TIMEOUT(s_tstOrvLocked([]() { return s_tstOrvSpeeds.size() >= 3; }), 5000);
        QTest::qWait(200);
        QMutexLocker locker(&s_tstOrvMutex);
        QCOMPARE(s_tstOrvSpeeds.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s_tstOrvSpeeds.at(i).first, i + 1);
        // Received times: a value held up on a loaded machine shortens the gap after it, so the
        // bound leaves room for that while a skipped sleep (a gap near zero) still fails.
        for (int i = 1; i < 3; ++i) {
            const auto gap = s_tstOrvSpeeds.at(i).second - s_tstOrvSpeeds.at(i - 1).second;
            QVERIFY2(gap >= 200, qPrintable(QStringLiteral("gap %1 ms before value %2").arg(gap).arg(i + 1)));
        }
    }

    // The first line is valid and the second is not. Value 40 must not arrive, which shows that
    // the script is read to its end before any statement is carried out.
    void syntaxErrorSendsNothing()
    {
        {
            QMutexLocker locker(&s_tstOrvMutex);
            s_tstOrvSpeeds.clear();
        }
        const QString report = runScript("pump.speed = 40\npump.speed := 41\n");
        QVERIFY2(report.contains(QLatin1String(";2; syntax error | pump.speed := 41")), qPrintable(report));
        // Gives a value that was sent after all the time to arrive; without the wait an empty list
        // would prove little.
        QTest::qWait(500);
        QMutexLocker locker(&s_tstOrvMutex);
        QCOMPARE(s_tstOrvSpeeds.size(), 0);
    }

    void killedWhileSleepingLeavesNoReport()
    {
        // Replaces the script written by initTestCase with one that sleeps far longer than this
        // test lasts.
        QFile script(_script);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("sleep 60000\n");
        script.close();
        QStringList arguments = runArguments();
        arguments[3] = QString::number(_port);
        QProcess process;
        start(process, arguments);
        // Here the wait is meant to run out: orv must still be busy with the script after 300 ms.
        QVERIFY(!process.waitForFinished(300));
        QCOMPARE(process.state(), QProcess::Running);
        // A kill cannot be caught, so orv gets no chance to finish or tidy up. No file at the path
        // therefore means that none had been begun there while the script was still running.
        process.kill();
        QVERIFY(process.waitForFinished(10000));
        QVERIFY(!QFile::exists(reportPath()));
    }
};

// No window is needed, but the tests need an application object for the path of orv and for the
// event loop behind the polling macros.
QTEST_GUILESS_MAIN(TestOrv)
#include "tst_orv.moc"
