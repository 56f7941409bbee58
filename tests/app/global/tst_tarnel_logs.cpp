// The controller's conversions of an agent log into a record file and into a
// verification script, called directly as the worker thread does: the record's
// snapshot and value rows; the script's pauses, statements, the escaping that keeps
// log content from becoming script text; the failures. Then the requests through the
// controller, with its file dialogs answered by the test.

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>

#include <sys/resource.h>

#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "global/tarnel.h"
#include "orvtestports.h"

namespace {

/// A "set input" line of agent @p agent at 17/12/2026 08:15 plus @p secondsAndMicros ("SS.uuuuuu").
QString s_logsTestInputLine(const QString& secondsAndMicros, const QString& rest, const QString& agent = QStringLiteral("pump"))
{
    // The three values are filled in by one arg call, so a percent sign followed by a digit inside
    // a value is not taken for another placeholder. The fields follow the order of a log line:
    // agent, date, time, level, function, text.
    return QStringLiteral("%1;17/12/2026;08:15:%2;INFO;model_write;set input %3")
        .arg(agent, secondsAndMicros, rest);
}

/// An output line of @p agent at 17/12/2026 08:15 plus @p secondsAndMicros.
QString s_logsTestOutputLine(const QString& agent, const QString& secondsAndMicros, const QString& rest)
{
    // Differs from an input line in its last field alone. The script conversion takes its
    // statements from "set input" lines and the record conversion its value rows from "set output"
    // lines, so a test picks the helper that matches the conversion it calls.
    return QStringLiteral("%1;17/12/2026;08:15:%2;INFO;model_write;set output %3").arg(agent, secondsAndMicros, rest);
}

/// The fields of one CSV row as written by the record conversion (";" separated, quotes doubled).
QStringList s_logsTestCsvFields(const QString& row)
{
    // One pass with a single state, inside or outside quotes. A separator inside quotes is
    // content: the text "a;b ""c""" written between quotes comes back as one field, a;b "c", with
    // the doubled quotes reduced to one.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row.at(i);
        if (quoted) {
            // The doubled quote has to be tried before the closing one, otherwise the first quote
            // of a pair would end the field. Both characters are consumed here, hence the extra
            // step of the index; the length test keeps the look-ahead inside the row.
            if (c == QLatin1Char('"') && i + 1 < row.size() && row.at(i + 1) == QLatin1Char('"')) {
                field.append(c);
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    // The last field has no separator after it, so it is added here. A row therefore gives one
    // field more than it has separators outside quotes, and an empty row gives one empty field.
    fields.append(field);
    return fields;
}

/// The values an agent's log file says were written on its inputs or outputs (@p kind "input"
/// or "output") from byte @p from on: "name=value" with the line's time in microseconds.
QList<QPair<QString, qint64>> s_logsTestWrites(const QString& logPath, qint64 from, const QString& kind)
{
    // The six digits after the point are captured on their own because QDateTime keeps
    // milliseconds only. The name group is greedy, so name and value are split at the last " to "
    // that is followed by a type and a space; "speed to int 1" gives the name speed and the value
    // 1.
    static const QRegularExpression line(QStringLiteral(
        "^[^;]*;([0-9]{2}/[0-9]{2}/[0-9]{4};[0-9]{2}:[0-9]{2}:[0-9]{2})\\.([0-9]{6});[A-Z]+;model_write;set (input|output) "
        "(.*) to \\S* (.*)$"));
    QList<QPair<QString, qint64>> writes;
    // A log that cannot be opened gives an empty list rather than a failure, which lets a caller
    // poll until the expected writes appear.
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return writes;
    for (const QByteArray& bytes : file.readAll().split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(bytes));
        if (!match.hasMatch() || match.captured(3) != kind)
            continue;
        const QDateTime time = QDateTime::fromString(match.captured(1), QStringLiteral("dd/MM/yyyy;HH:mm:ss"));
        // Milliseconds since the epoch times 1000, plus the captured microseconds: a line at
        // 08:15:00.750000 is the whole second 08:15:00 in microseconds plus 750000. The time is
        // read as local time, which is enough because callers only subtract one time from another.
        writes.append({match.captured(4) + QLatin1Char('=') + match.captured(5),
                       time.toMSecsSinceEpoch() * 1000 + match.captured(2).toLongLong()});
    }
    return writes;
}

/// Runs the script runner on @p scriptPath against the bus on "lo" and @p port; its report.
QString s_logsTestRunScript(const QString& scriptPath, unsigned int port)
{
    // The report lies beside the script under a name derived from it, so two scripts run in the
    // same folder do not overwrite each other's report.
    const QString reportPath = scriptPath + QStringLiteral(".report");
    QProcess runner;
    runner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    runner.start(QStringLiteral(ORV_RUNNER), {QStringLiteral("--device"), QStringLiteral("lo"), QStringLiteral("--port"),
                                              QString::number(port), QStringLiteral("--script"), scriptPath,
                                              QStringLiteral("--report"), reportPath});
    // A runner that did not start, exceeded a minute, crashed or returned a non-zero code gives a
    // null string. Callers search the report for a line of its own reading "Script OK", so each of
    // these cases fails their check.
    if (!runner.waitForFinished(60000) || runner.exitStatus() != QProcess::NormalExit || runner.exitCode() != 0) {
        // After a timeout the process may still be running, so it is killed and waited for before
        // the QProcess goes out of scope.
        runner.kill();
        runner.waitForFinished(5000);
        return QString();
    }
    QFile report(reportPath);
    return report.open(QIODevice::ReadOnly) ? QString::fromUtf8(report.readAll()) : QString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with each "_data" slot feeding
// the slot of the same name. They share one temporary folder, one dialog handler and the
// controller and settings singletons, so a remembered folder set by one test is still there for
// the next; a test that depends on such a setting assigns it itself.
class TestTarnelLogs : public QObject
{
    Q_OBJECT

private:
    // Holds the logs, records, scripts and agent files of the tests, and is removed with its
    // contents when the test object is destroyed.
    QTemporaryDir _folder;
    struct DialogCall
    {
        Tarnel::FileDialogKind kind;
        QString caption;
        QString path;
        QString filter;
    };
    // What the controller asked of the user during the latest request, in the order the dialogs
    // were opened: the logs dialog at index 0, the save dialog at index 1.
    QList<DialogCall> _dialogCalls;
    // Answers still to be given, taken from the front, one per dialog. An empty string stands for
    // a cancelled dialog.
    QStringList _answers;

    /// Emits @p request with the dialogs answered by @p answers; the dialogs it opened.
    void _request(const std::function<void()>& request, const QStringList& answers)
    {
        // Calls of an earlier request are dropped, so the sizes and indexes the tests check
        // concern the latest request alone.
        _dialogCalls.clear();
        _answers = answers;
        request();
        // Events are processed until each answer has been used, which allows for dialogs opened
        // after the signal has returned. Passing more answers than the request opens dialogs makes
        // this check time out.
        QTRY_VERIFY(_answers.isEmpty());
        // Leaves time for a dialog beyond the expected ones. It would be answered with an empty
        // string, but its entry in the list of calls makes the size check of the test fail.
        QTest::qWait(50);
    }

    QString _writeLog(const QString& name)
    {
        // Several tests write logs here under their own names; mkpath also succeeds when the
        // folder already exists.
        QDir().mkpath(_folder.filePath(QStringLiteral("logs")));
        const QString path = _folder.filePath(QStringLiteral("logs/") + name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(s_logsTestInputLine(QStringLiteral("00.000000"), QStringLiteral("speed to int 1")).toUtf8() + '\n');
        // The file object is destroyed on return, which flushes and closes the log before the
        // caller hands its path to the controller.
        return path;
    }

    /// Converts the log made of @p lines at @p speed; the script's lines, or a failure.
    QStringList _convert(const QStringList& lines, double speed)
    {
        // Each call reuses the same two names, and the log is truncated before it is written. The
        // header test relies on the name agent.log, since the script quotes the path of its
        // source.
        const QString logsPath = _folder.filePath(QStringLiteral("agent.log"));
        const QString scriptPath = _folder.filePath(QStringLiteral("agent.orvscript"));
        QFile logs(logsPath);
        if (!logs.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {QStringLiteral("cannot write the log")};
        logs.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        // Closing flushes the buffered lines to disk; the conversion opens the log by its path and
        // would otherwise miss them.
        logs.close();
        // Called in the test's own thread, without dialogs or signals: the result is in hand when
        // the call returns. A failure becomes a one-line list, so a comparison in the calling test
        // prints the error text.
        const auto [succeeded, error] = Tarnel::_asyncConvertLogsToVandVScript(logsPath, scriptPath, speed);
        if (!succeeded)
            return {QStringLiteral("failed: ") + error};
        QFile script(scriptPath);
        if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
            return {QStringLiteral("no script")};
        // The empty string after the final newline is kept, and the tests count on it: a script
        // without any statement has its three header lines and this empty one.
        return QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'));
    }

    /// Converts the log made of @p lines into a record file; its rows (lines), or a failure.
    QStringList _record(const QStringList& lines)
    {
        const QString logsPath = _folder.filePath(QStringLiteral("record.log"));
        const QString recordPath = _folder.filePath(QStringLiteral("record.csv"));
        QFile logs(logsPath);
        if (!logs.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {QStringLiteral("cannot write the log")};
        logs.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        logs.close();
        // The same direct call as for scripts, with a pair of success flag and error text as its
        // result.
        const auto [succeeded, error] = Tarnel::_asyncConvertLogsToRecordCsvFile(logsPath, recordPath);
        if (!succeeded)
            return {QStringLiteral("failed: ") + error};
        QFile record(recordPath);
        if (!record.open(QIODevice::ReadOnly | QIODevice::Text))
            return {QStringLiteral("no record")};
        QStringList rows = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'));
        // Unlike the script lines, the record rows lose the empty string after the final newline,
        // so the number of rows is exactly the header plus the data rows. Splitting gives at least
        // one element even for an empty file, so last() has something to return.
        if (rows.last().isEmpty())
            rows.removeLast();
        return rows;
    }

    static QStringList _sleeps(const QStringList& script)
    {
        // Collects the pauses in script order, whole lines included, so a test compares both their
        // number and their length.
        QStringList sleeps;
        for (const QString& line : script) {
            if (line.startsWith(QLatin1String("sleep")))
                sleeps.append(line);
        }
        return sleeps;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_folder.isValid());
        // Loopback and a free port are chosen before the controller is first requested, which
        // keeps the tests off a real network and apart from other programs using the bus.
        NetworkConfiguration& network = NetworkConfiguration::instance();
        network.setcurrentNetworkDevice(QStringLiteral("lo"));
        network.setcurrentPort(orvtest::freeUdpPort());
        Tarnel::setFileDialogHandler([this](Tarnel::FileDialogKind kind, const QString& caption, const QString& path,
                                            const QString& filter) {
            // Each dialog is noted before it is answered. A dialog nobody expected finds the
            // answers empty and gets a null string, as if cancelled, so the run does not stop to
            // wait for a user.
            _dialogCalls.append(DialogCall{kind, caption, path, filter});
            return _answers.isEmpty() ? QString() : _answers.takeFirst();
        });
        Tarnel::instance();
    }

    void cleanupTestCase()
    {
        // The handler captures this object, so it is taken out before the object is destroyed.
        Tarnel::setFileDialogHandler(nullptr);
        NetworkConfiguration::instance().disconnectFromOrvalink();
    }

    void header()
    {
        const QStringList script = _convert({s_logsTestInputLine(QStringLiteral("00.000000"), QStringLiteral("speed to int 1"))}, 1);
        // Guards the indexed reads below: at() outside the list would abort the whole run, where a
        // failed check ends this test alone.
        QVERIFY(script.size() > 3);
        QCOMPARE(script.at(0), QStringLiteral("// Generated by Orvalink Tarnel on %1")
                                   .arg(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
        QCOMPARE(script.at(1), QStringLiteral("// from logs file %1").arg(_folder.filePath(QStringLiteral("agent.log"))));
        QCOMPARE(script.at(2), QStringLiteral("// Exported at x1.0 speed"));
        // After the three header lines comes a block for the log line: an empty line, a comment
        // with the date and the time to the microsecond, then the statement.
        QCOMPARE(script.mid(3, 3), QStringList({QString(), QStringLiteral("// 17/12/2026 at 08:15:00.000000"),
                                                QStringLiteral("pump.speed = 1")}));
    }

    void pauses_data()
    {
        // The two log lines of the test are 800 ms apart and the pause is that distance divided by
        // the speed, rounded to a whole millisecond: 800 / 4 is 200, 800 / 5 is 160, and 800 / 3
        // is 266.67, written as 267. Zero, negative and not-a-number speeds all mean no pauses,
        // which the third header line states.
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("thirdLine");
        QTest::addColumn<QStringList>("sleeps");
        const QString without = QStringLiteral("// Exported without timers (i.e. calls to sleep)");
        QTest::newRow("real speed") << 1.0 << QStringLiteral("// Exported at x1.0 speed") << QStringList{"sleep 800"};
        QTest::newRow("x4") << 4.0 << QStringLiteral("// Exported at x4.0 speed") << QStringList{"sleep 200"};
        QTest::newRow("x3 rounds") << 3.0 << QStringLiteral("// Exported at x3.0 speed") << QStringList{"sleep 267"};
        QTest::newRow("x5") << 5.0 << QStringLiteral("// Exported at x5.0 speed") << QStringList{"sleep 160"};
        QTest::newRow("without timers") << 0.0 << without << QStringList();
        QTest::newRow("negative") << -2.0 << without << QStringList();
        QTest::newRow("not a number") << std::nan("") << without << QStringList();
    }

    void pauses()
    {
        QFETCH(double, speed);
        QFETCH(QString, thirdLine);
        QFETCH(QStringList, sleeps);
        const QStringList script = _convert({s_logsTestInputLine(QStringLiteral("00.000000"), QStringLiteral("speed to int 1")),
                                             s_logsTestInputLine(QStringLiteral("00.800000"), QStringLiteral("speed to int 2"))},
                                            speed);
        // value() gives an empty string when the list is shorter, so a failed conversion shows up
        // as a mismatch here rather than as an index out of range.
        QCOMPARE(script.value(2), thirdLine);
        QCOMPARE(_sleeps(script), sleeps);
        // The pause comes between the two values.
        if (!sleeps.isEmpty())
            QCOMPARE(script.indexOf(sleeps.first()), script.indexOf(QStringLiteral("pump.speed = 1")) + 1);
    }

    // Lines in the same millisecond, earlier than the reference, or rounding to no valid
    // time write no pause and leave the reference where it was.
    void referenceKept()
    {
        // Traced at speed 1: value 1 sets the reference to 0 ms; value 2 is 0.3 ms later, in the
        // same millisecond; value 3 lies half a second before; value 4, at 999.6 ms, would round
        // to 1000 ms, which no time can hold. Value 5 is then measured from 0 ms and gives "sleep
        // 1000". Had value 3 moved the reference, the pause would be 1500.
        const QStringList script = _convert({s_logsTestInputLine(QStringLiteral("00.000000"), QStringLiteral("speed to int 1")),
                                             s_logsTestInputLine(QStringLiteral("00.000300"), QStringLiteral("speed to int 2")),
                                             QStringLiteral("pump;17/12/2026;08:14:59.500000;INFO;model_write;set input speed to int 3"),
                                             s_logsTestInputLine(QStringLiteral("00.999600"), QStringLiteral("speed to int 4")),
                                             s_logsTestInputLine(QStringLiteral("01.000000"), QStringLiteral("speed to int 5"))},
                                            1);
        QCOMPARE(_sleeps(script), QStringList{"sleep 1000"});
        // A line that brings no pause still brings its statement.
        for (int value = 1; value <= 5; ++value)
            QVERIFY(script.contains(QStringLiteral("pump.speed = %1").arg(value)));
        QCOMPARE(script.indexOf(QStringLiteral("sleep 1000")), script.indexOf(QStringLiteral("pump.speed = 4")) + 1);
    }

    // Each row gives an agent name, the text after "set input" and the expected statement. An
    // empty statement means that the line is left out of the script while its time comment stays.
    void statements_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("statement");
        const QString pump = QStringLiteral("pump");
        // An impulsion carries no value, so whatever follows the type in the log is replaced by 0.
        QTest::newRow("impulsion") << pump << "go to impulsion anything" << "pump.go = 0";
        QTest::newRow("int") << pump << "speed to int -12" << "pump.speed = -12";
        QTest::newRow("double") << pump << "ratio to double 1.5e3" << "pump.ratio = 1.5e3";
        QTest::newRow("bool") << pump << "on to bool true" << "pump.on = true";
        QTest::newRow("string") << pump << "mode to string on" << "pump.mode = \"on\"";
        // In the script each backslash and each quote of the value gets a backslash before it, so
        // the value C:\tmp "x" appears there as C:\\tmp \"x\" between its outer quotes.
        QTest::newRow("string with backslash and quotes") << pump << "mode to string C:\\tmp \"x\""
                                                          << "pump.mode = \"C:\\\\tmp \\\"x\\\"\"";
        QTest::newRow("string with a control character") << pump << "mode to string a\tb" << "pump.mode = \"a\\u0009b\"";
        // Without escaping, the quote after x would end the string and the rest of the value would
        // read as a second statement, an assignment to other.y. Escaped, it all remains one string
        // for pump.mode.
        QTest::newRow("string closing early") << pump << "mode to string x\" ; other.y = \"1"
                                              << "pump.mode = \"x\\\" ; other.y = \\\"1\"";
        QTest::newRow("data") << pump << "blob to data ab\"cd" << "pump.blob = \"ab\\\"cd\"";
        // Here the log holds the size of the data and not the data, so there is nothing to assign;
        // the script gets a comment naming the input instead. Both spacings of the size are
        // recognised and kept as they were logged.
        QTest::newRow("data not logged") << pump << "blob to data |size: 12"
                                         << "// Data logging is disabled: pump.blob |size: 12";
        QTest::newRow("data not logged, spaced") << pump << "blob to data | size: 12"
                                                 << "// Data logging is disabled: pump.blob | size: 12";
        QTest::newRow("type in capitals") << pump << "speed to INT 3" << QString();
        QTest::newRow("unknown type") << pump << "speed to float 3" << QString();
        // Names go into the script without quotes, so they cannot be escaped. A name with
        // characters such as a space, "=" or ";" drops the line; the last row shows that digits,
        // "_" and "-" are accepted.
        QTest::newRow("input name with a statement") << pump << "a = 1; b to int 3" << QString();
        QTest::newRow("agent name with a space") << "my pump" << "speed to int 3" << QString();
        // Numbers and booleans are also written without quotes, so the whole value has to be a
        // literal of its type: "3 // x" starts with a number but is refused.
        QTest::newRow("int that is no literal") << pump << "speed to int 3 // x" << QString();
        QTest::newRow("bool that is no literal") << pump << "on to bool yes" << QString();
        QTest::newRow("names with digits, _ and -") << "pump-2_b" << "in_1-x to int 7" << "pump-2_b.in_1-x = 7";
    }

    void statements()
    {
        QFETCH(QString, agent);
        QFETCH(QString, rest);
        QFETCH(QString, statement);
        const QStringList script = _convert({s_logsTestInputLine(QStringLiteral("00.000000"), rest, agent)}, 1);
        const int comment = script.indexOf(QStringLiteral("// 17/12/2026 at 08:15:00.000000"));
        // indexOf gives -1 when the comment is missing. With three header lines and an empty line
        // before it, the comment sits at index 4, so this check also makes the read of the
        // preceding line valid.
        QVERIFY(comment > 3);
        QCOMPARE(script.at(comment - 1), QString());
        // The comment, the statement (or nothing), then the end of the file.
        const QStringList expected = statement.isEmpty() ? QStringList({QString()}) : QStringList({statement, QString()});
        QCOMPARE(script.mid(comment + 1), expected);
    }

    void otherLinesAreSkipped()
    {
        const QStringList script = _convert({QStringLiteral("pump;17/12/2026;08:15:00.000000;INFO;model_write;set output speed to int 1"),
                                             QStringLiteral("not a log line"), QString()},
                                            1);
        // Three header lines and the empty string after the last newline: an output line, a line
        // of free text and an empty line leave neither a statement nor a time comment.
        QCOMPARE(script.size(), 4);
        QCOMPARE(script.last(), QString());
    }

    void recordFile()
    {
        const QStringList rows = _record({s_logsTestOutputLine(QStringLiteral("pump"), QStringLiteral("00.000000"),
                                                               QStringLiteral("state to string on")),
                                          QStringLiteral("something else"),
                                          s_logsTestOutputLine(QStringLiteral("pump"), QStringLiteral("00.750000"),
                                                               QStringLiteral("state to impulsion 12")),
                                          s_logsTestOutputLine(QStringLiteral("valve"), QStringLiteral("02.500000"),
                                                               QStringLiteral("open to bool true"))});
        // The header, the start of the snapshot, three rows for each of the two agents, the end of
        // the snapshot and three values make 12 rows. The line "something else" contributes none.
        QCOMPARE(rows.size(), 1 + 1 + 2 * 3 + 1 + 3);
        QCOMPARE(rows.first(), QStringLiteral("uuid;relative_time_us;agent;source;type;orv_timestamp;value"));
        // The third group has to begin with 1, the version digit of a time-based UUID. The
        // identifiers differ from run to run, so their form is checked here and the comparisons
        // below start at the second column.
        const QRegularExpression v1Uuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$"));
        // The header is left out, so an index in this list is one less than the same row's index
        // in the list of rows.
        QList<QStringList> fields;
        for (const QString& row : rows.mid(1)) {
            fields.append(s_logsTestCsvFields(row));
            QCOMPARE(fields.last().size(), 7);
            QVERIFY2(v1Uuid.match(fields.last().first()).hasMatch(), qPrintable(row));
            QCOMPARE(fields.last().at(5), QString());
        }
        QCOMPARE(fields.at(0).mid(1, 4), QStringList({"0", "SNAPSHOT", "SNAPSHOT_BEGIN", "0"}));
        QCOMPARE(fields.at(7).mid(1, 4), QStringList({"0", "SNAPSHOT", "SNAPSHOT_END", "0"}));
        // The order of the agents within the snapshot is not part of what is checked: names are
        // read from the ENTERED rows, collected, and sorted before they are compared.
        QStringList agentsSeen;
        for (int agent = 0; agent < 2; ++agent) {
            // Each agent takes three consecutive rows after the start of the snapshot: ENTERED,
            // DEFINITION, MAPPING. For the second agent these are indexes 4, 5 and 6, which puts
            // the end of the snapshot at index 7.
            const QStringList entered = fields.at(1 + 3 * agent);
            const QStringList definition = fields.at(2 + 3 * agent);
            const QStringList mapping = fields.at(3 + 3 * agent);
            const QString name = entered.at(2);
            agentsSeen.append(name);
            QCOMPARE(entered.mid(1, 4), QStringList({"0", name, "ENTERED", "15"}));
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(entered.at(6)).hasMatch());
            QCOMPARE(definition.mid(1, 4), QStringList({"0", name, "DEFINITION", "17"}));
            // Every definition row's value is quoted.
            QVERIFY(rows.at(3 + 3 * agent).endsWith(QLatin1String("}\"")));
            // The CSV reader has already reduced the doubled quotes, so the field is plain JSON,
            // with the agent's description under the key "definition".
            const QJsonObject object = QJsonDocument::fromJson(definition.at(6).toUtf8()).object().value("definition").toObject();
            QCOMPARE(object.value("name").toString(), name);
            QCOMPARE(object.value("class").toString(), name);
            for (const char* empty : {"inputs", "attributes", "services"})
                QCOMPARE(object.value(QLatin1String(empty)).toArray(), QJsonArray());
            // The outputs are deduced from the log. The pump writes "state" first as a string and
            // then as an impulsion, yet the output is listed once, as STRING.
            const QJsonArray expected = name == QLatin1String("pump")
                ? QJsonArray{QJsonObject{{"name", "state"}, {"type", "STRING"}}}
                : QJsonArray{QJsonObject{{"name", "open"}, {"type", "BOOL"}}};
            QCOMPARE(object.value("outputs").toArray(), expected);
            QCOMPARE(mapping.mid(1, 4), QStringList({"0", name, "MAPPING", "8"}));
            QCOMPARE(mapping.at(6), QStringLiteral("{\"mappings\":[],\"splits\":[]}"));
        }
        agentsSeen.sort();
        QCOMPARE(agentsSeen, QStringList({"pump", "valve"}));
        // Times are microseconds from the first line of the log: 00.750000 gives 750000 and
        // 02.500000 gives 2500000. The type column follows each written value, so "state" appears
        // once with 3 for a string and once with 5 for an impulsion, whose logged 12 is recorded
        // as 0.
        QCOMPARE(fields.at(8).mid(1), QStringList({"0", "pump", "state", "3", "", "on"}));
        QCOMPARE(fields.at(9).mid(1), QStringList({"750000", "pump", "state", "5", "", "0"}));
        QCOMPARE(fields.at(10).mid(1), QStringList({"2500000", "valve", "open", "4", "", "true"}));
    }

    void recordWithoutValues()
    {
        // No time-stamped line: the header alone.
        QCOMPARE(_record({QStringLiteral("no time here"), QStringLiteral("pump;set output x to int 1")}),
                 QStringList({"uuid;relative_time_us;agent;source;type;orv_timestamp;value"}));
        // Time stamps but no value written: the header and the two snapshot rows.
        const QStringList rows = _record({QStringLiteral("pump;17/12/2026;08:15:00.000000;INFO;other;started")});
        // A time stamp is enough for the snapshot to be written, but this line sets no output, so
        // no agent has rows between the beginning and the end.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(s_logsTestCsvFields(rows.at(1)).at(3), QStringLiteral("SNAPSHOT_BEGIN"));
        QCOMPARE(s_logsTestCsvFields(rows.at(2)).at(3), QStringLiteral("SNAPSHOT_END"));
    }

    void recordTypesAndValues()
    {
        // Six writes, of which three become value rows. "Double" with a capital is listed in the
        // definition but gives no value row, the data size likewise, and the type "whatever" gives
        // neither an output nor a row.
        const QStringList rows = _record({s_logsTestOutputLine(QStringLiteral("pump"), QStringLiteral("00.000000"),
                                                               QStringLiteral("o to int 1")),
                                          s_logsTestOutputLine(QStringLiteral("pump"), QStringLiteral("00.100000"),
                                                               QStringLiteral("o to double 2.5")),
                                          s_logsTestOutputLine(QStringLiteral("pump"), QStringLiteral("00.200000"),
                                                               QStringLiteral("d to Double 3")),
                                          s_logsTestOutputLine(QStringLiteral("pump"), QStringLiteral("00.300000"),
                                                               QStringLiteral("blob to data | size: 12")),
                                          s_logsTestOutputLine(QStringLiteral("pump"), QStringLiteral("00.400000"),
                                                               QStringLiteral("s to string a;b \"c\"")),
                                          s_logsTestOutputLine(QStringLiteral("pump"), QStringLiteral("00.500000"),
                                                               QStringLiteral("w to whatever 1"))});
        // Header, snapshot begin, one agent, snapshot end, then three value rows.
        QCOMPARE(rows.size(), 1 + 1 + 3 + 1 + 3);
        // With a single agent the rows are the header, the beginning, ENTERED, DEFINITION at index
        // 3, MAPPING and the end, so the values start at index 6.
        const QJsonObject definition =
            QJsonDocument::fromJson(s_logsTestCsvFields(rows.at(3)).at(6).toUtf8()).object().value("definition").toObject();
        // The first type seen wins; capitals are looked up; a data size still lists the output.
        QCOMPARE(definition.value("outputs").toArray(),
                 QJsonArray({QJsonObject{{"name", "o"}, {"type", "INTEGER"}}, QJsonObject{{"name", "d"}, {"type", "DOUBLE"}},
                             QJsonObject{{"name", "blob"}, {"type", "DATA"}}, QJsonObject{{"name", "s"}, {"type", "STRING"}}}));
        QCOMPARE(s_logsTestCsvFields(rows.at(6)).mid(1), QStringList({"0", "pump", "o", "1", "", "1"}));
        // The type column is that of this write, 2 for a double, although the definition lists "o"
        // as INTEGER from its first write.
        QCOMPARE(s_logsTestCsvFields(rows.at(7)).mid(1), QStringList({"100000", "pump", "o", "2", "", "2.5"}));
        QCOMPARE(s_logsTestCsvFields(rows.at(8)).mid(1), QStringList({"400000", "pump", "s", "3", "", "a;b \"c\""}));
        // Looks at the raw row, since the CSV reader would hide how the value was quoted: it holds
        // a separator and quotes, so it is enclosed in quotes and its own are doubled.
        QVERIFY(rows.at(8).endsWith(QLatin1String(";\"a;b \"\"c\"\"\"")));
    }

    void recordFailures()
    {
        // The target already holds a file, so the test can tell a conversion that fails before
        // replacing it from one that empties it first.
        const QString recordPath = _folder.filePath(QStringLiteral("kept.csv"));
        QFile previous(recordPath);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous\n");
        previous.close();
        const std::pair<bool, QString> noLog =
            Tarnel::_asyncConvertLogsToRecordCsvFile(_folder.filePath(QStringLiteral("missing.log")), recordPath);
        QVERIFY(!noLog.first);
        QCOMPARE(noLog.second, QStringLiteral("Cannot open logs file"));
        QVERIFY(previous.open(QIODevice::ReadOnly));
        QCOMPARE(previous.readAll(), QByteArray("previous\n"));
        previous.close();

        const QString unwritable = _folder.filePath(QStringLiteral("no/such/folder/record.csv"));
        // The log is missing in this call too, yet the error names the record file: an unusable
        // target is reported ahead of an unreadable log.
        const std::pair<bool, QString> noRecord =
            Tarnel::_asyncConvertLogsToRecordCsvFile(_folder.filePath(QStringLiteral("missing.log")), unwritable);
        QVERIFY(!noRecord.first);
        QCOMPARE(noRecord.second, QStringLiteral("Cannot open record file %1").arg(unwritable));
    }

    void failures()
    {
        // The same two failures as for the record file, with the script's own message for a target
        // that cannot be opened.
        const QString scriptPath = _folder.filePath(QStringLiteral("kept.orvscript"));
        QFile previous(scriptPath);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous\n");
        previous.close();

        const QString missingLog = _folder.filePath(QStringLiteral("missing.log"));
        const std::pair<bool, QString> noLog = Tarnel::_asyncConvertLogsToVandVScript(missingLog, scriptPath, 1);
        QVERIFY(!noLog.first);
        QCOMPARE(noLog.second, QStringLiteral("Cannot open logs file"));
        QVERIFY(previous.open(QIODevice::ReadOnly));
        QCOMPARE(previous.readAll(), QByteArray("previous\n"));
        previous.close();

        const QString unwritable = _folder.filePath(QStringLiteral("no/such/folder/agent.orvscript"));
        // Both paths are unusable here, and the script's error is the one returned.
        const std::pair<bool, QString> noScript = Tarnel::_asyncConvertLogsToVandVScript(missingLog, unwritable, 1);
        QVERIFY(!noScript.first);
        QCOMPARE(noScript.second, QStringLiteral("Cannot open V&V script %1").arg(unwritable));
    }

    // A file that cannot be written to its end keeps the previous one and reports the file's
    // error: the process may write no file larger than a few bytes while the conversion runs.
    void failingWriteKeepsPreviousFile_data()
    {
        QTest::addColumn<bool>("record");
        QTest::newRow("record file") << true;
        QTest::newRow("V&V script") << false;
    }

    void failingWriteKeepsPreviousFile()
    {
        QFETCH(bool, record);
        const QString logsPath = _folder.filePath(QStringLiteral("full.log"));
        QFile logs(logsPath);
        QVERIFY(logs.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // One input line and one output line, so that the script and the record each have content
        // of their own to write from the same log.
        logs.write(s_logsTestInputLine(QStringLiteral("00.000000"), QStringLiteral("speed to int 1")).toUtf8() + '\n'
                   + s_logsTestOutputLine(QStringLiteral("pump"), QStringLiteral("00.100000"),
                                          QStringLiteral("speed to int 1")).toUtf8() + '\n');
        logs.close();
        const QString target = _folder.filePath(record ? QStringLiteral("full.csv") : QStringLiteral("full.orvscript"));
        QFile previous(target);
        QVERIFY(previous.open(QIODevice::WriteOnly | QIODevice::Truncate));
        previous.write("previous\n");
        previous.close();

        // By default SIGXFSZ ends a process that exceeds its file size limit. Ignored, it lets the
        // write fail with EFBIG, which the conversion can then report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        // Only the soft limit is lowered. The hard limit stays as it was, because an unprivileged
        // process could not raise it again afterwards. Either output is longer than 100 bytes: the
        // record's header and first snapshot row already exceed it, as do the script's header
        // lines with the first time comment.
        const rlimit small{100, limit.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::pair<bool, QString> outcome = record ? Tarnel::_asyncConvertLogsToRecordCsvFile(logsPath, target)
                                                        : Tarnel::_asyncConvertLogsToVandVScript(logsPath, target, 1);
        // The limit is restored before the outcome is checked: a failed check returns from the
        // function and would leave every later test unable to write larger files.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);

        QVERIFY(!outcome.first);
        QCOMPARE(outcome.second, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QVERIFY(previous.open(QIODevice::ReadOnly));
        QCOMPARE(previous.readAll(), QByteArray("previous\n"));
        // The pattern matches any name that begins with the target's, so a partial or temporary
        // file left beside it would appear in the list.
        QCOMPARE(QDir(_folder.path()).entryList({QFileInfo(target).fileName() + QLatin1Char('*')}, QDir::Files),
                 QStringList{QFileInfo(target).fileName()});
    }

    void recordRequest()
    {
        Tarnel& tarnel = Tarnel::instance();
        TarnelSettings& settings = TarnelSettings::instance();
        QSignalSpy succeeded(&tarnel, &Tarnel::convertLogsToRecordCsvFileSucceeded);
        QSignalSpy failed(&tarnel, &Tarnel::convertLogsToRecordCsvFileFailed);
        // A name with two dots, to show below that only the last suffix is removed for the
        // suggested file name.
        const QString logsPath = _writeLog(QStringLiteral("pump.run.log"));

        // Cancelling either dialog does nothing.
        _request([&tarnel]() { Q_EMIT tarnel.convertLogsToRecordCsvFile(); }, {QString()});
        // With the logs dialog cancelled, the save dialog is not opened at all.
        QCOMPARE(_dialogCalls.size(), 1);
        QCOMPARE(_dialogCalls.first().kind, Tarnel::FileDialogKind::OpenFile);
        QCOMPARE(_dialogCalls.first().caption, QStringLiteral("Open logs"));
        QCOMPARE(_dialogCalls.first().path, settings.lastLogsDirPathUsed());
        QCOMPARE(_dialogCalls.first().filter, QString());
        _request([&tarnel]() { Q_EMIT tarnel.convertLogsToRecordCsvFile(); }, {logsPath, QString()});
        QCOMPARE(_dialogCalls.size(), 2);
        // Neither signal is emitted for a cancelled request, so a cancellation is not reported as
        // a failure.
        QCOMPARE(succeeded.count() + failed.count(), 0);

        // A remembered record folder that is gone falls back to the default one.
        const QString gone = _folder.filePath(QStringLiteral("gone"));
        // This folder is not created anywhere in the test, which makes the remembered path one
        // that does not exist.
        settings.setlastRecordCsvFilesDirPathUsed(gone);
        QDir().mkpath(_folder.filePath(QStringLiteral("records")));
        const QString recordPath = _folder.filePath(QStringLiteral("records/pump.csv"));
        _request([&tarnel]() { Q_EMIT tarnel.convertLogsToRecordCsvFile(); }, {logsPath, recordPath});
        QCOMPARE(_dialogCalls.size(), 2);
        QCOMPARE(_dialogCalls.at(1).kind, Tarnel::FileDialogKind::SaveFile);
        QCOMPARE(_dialogCalls.at(1).caption, QStringLiteral("Save record file"));
        QCOMPARE(_dialogCalls.at(1).filter, QStringLiteral("Record file (*.csv)"));
        // The suggestion joins the default folder and the log's name without its last suffix:
        // pump.run.log gives pump.run, with no extension for the record added.
        QCOMPARE(_dialogCalls.at(1).path, QDir(settings.orvalinkDirectoryPath()).filePath(QStringLiteral("pump.run")));
        // The conversion goes on after the dialogs have been answered, so its signal is waited for
        // rather than expected at once.
        QTRY_COMPARE(succeeded.count(), 1);
        QCOMPARE(succeeded.first().first().toString(), logsPath);
        QVERIFY(QFileInfo::exists(recordPath));
        // Both folders are remembered.
        QCOMPARE(settings.lastLogsDirPathUsed(), QFileInfo(logsPath).absolutePath());
        QCOMPARE(settings.lastRecordCsvFilesDirPathUsed(), QFileInfo(recordPath).absolutePath());

        const QString unwritable = _folder.filePath(QStringLiteral("no/such/folder/pump.csv"));
        _request([&tarnel]() { Q_EMIT tarnel.convertLogsToRecordCsvFile(); }, {logsPath, unwritable});
        QTRY_COMPARE(failed.count(), 1);
        // A failure carries the log's path and then the error text, the same text as the direct
        // conversion returns.
        QCOMPARE(failed.first(), QVariantList({logsPath, QStringLiteral("Cannot open record file %1").arg(unwritable)}));
        // Still the one success of the earlier request: a failed conversion emits its own signal
        // and not both.
        QCOMPARE(succeeded.count(), 1);
    }

    // The suggested script name tells the speed: nothing for real speed, the factor with one
    // decimal for others, and "--withoutTimers" for zero or below, where the script has no pauses.
    void scriptRequest_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("real speed") << 1.0 << QString();
        QTest::newRow("x5") << 5.0 << QStringLiteral("--x5.0");
        QTest::newRow("x2") << 2.0 << QStringLiteral("--x2.0");
        QTest::newRow("without timers") << 0.0 << QStringLiteral("--withoutTimers");
        QTest::newRow("negative") << -2.0 << QStringLiteral("--withoutTimers");
    }

    void scriptRequest()
    {
        QFETCH(double, speed);
        QFETCH(QString, suffix);
        Tarnel& tarnel = Tarnel::instance();
        TarnelSettings& settings = TarnelSettings::instance();
        QSignalSpy succeeded(&tarnel, &Tarnel::convertLogsToVandVScriptSucceeded);
        const QString logsPath = _writeLog(QStringLiteral("pump.log"));
        QDir().mkpath(_folder.filePath(QStringLiteral("scripts")));
        const QString scriptPath = _folder.filePath(QStringLiteral("scripts/pump.orvscript"));
        _request([&tarnel, speed]() { Q_EMIT tarnel.convertLogsToVandVScript(speed); }, {logsPath, scriptPath});
        QCOMPARE(_dialogCalls.size(), 2);
        QCOMPARE(_dialogCalls.at(1).caption, QStringLiteral("Save V&V script"));
        QCOMPARE(_dialogCalls.at(1).filter, QStringLiteral("V&V script (*.orvscript)"));
        // Only the file name is compared; the folder depends on the remembered one, which the
        // previous rows of this test have changed.
        QCOMPARE(QFileInfo(_dialogCalls.at(1).path).fileName(), QStringLiteral("pump") + suffix);
        QTRY_COMPARE(succeeded.count(), 1);
        QCOMPARE(succeeded.first().first().toString(), logsPath);
        QCOMPARE(settings.lastVandVScriptsDirPathUsed(), QFileInfo(scriptPath).absolutePath());
        QFile script(scriptPath);
        QVERIFY(script.open(QIODevice::ReadOnly));
        QVERIFY(script.readAll().contains("pump.speed = 1"));
    }

    // A remembered logs or scripts folder that is gone gives way to its default in the dialog.
    void goneFolderFallsBack_data()
    {
        // The number is both the choice of the setting to spoil and the index of the dialog whose
        // path is checked: 0 for the logs dialog, 1 for the save dialog.
        QTest::addColumn<int>("dialog");
        QTest::newRow("logs folder") << 0;
        QTest::newRow("scripts folder") << 1;
    }

    void goneFolderFallsBack()
    {
        QFETCH(int, dialog);
        Tarnel& tarnel = Tarnel::instance();
        TarnelSettings& settings = TarnelSettings::instance();
        const QString logsPath = _writeLog(QStringLiteral("fallback.log"));
        const QString gone = _folder.filePath(QStringLiteral("gone-folder"));
        if (dialog == 0)
            settings.setlastLogsDirPathUsed(gone);
        else
            settings.setlastVandVScriptsDirPathUsed(gone);
        // The save dialog is cancelled, so nothing is converted, but both dialogs have been opened
        // and their starting paths noted. Real speed keeps the suggested name free of a suffix.
        _request([&tarnel]() { Q_EMIT tarnel.convertLogsToVandVScript(1.0); }, {logsPath, QString()});
        QCOMPARE(_dialogCalls.size(), 2);
        // The two defaults differ: the logs dialog starts in the "logs" subfolder, the save dialog
        // in the main folder with the suggested name appended.
        const QString expected = dialog == 0
            ? settings.orvalinkSubdirectoryPath(QStringLiteral("logs"), false)
            : QDir(settings.orvalinkDirectoryPath()).filePath(QStringLiteral("fallback"));
        QCOMPARE(_dialogCalls.at(dialog).path, expected);
    }

    void scriptRequestCancelled()
    {
        Tarnel& tarnel = Tarnel::instance();
        QSignalSpy succeeded(&tarnel, &Tarnel::convertLogsToVandVScriptSucceeded);
        QSignalSpy failed(&tarnel, &Tarnel::convertLogsToVandVScriptFailed);
        const QString logsPath = _writeLog(QStringLiteral("cancelled.log"));
        _request([&tarnel]() { Q_EMIT tarnel.convertLogsToVandVScript(1.0); }, {QString()});
        QCOMPARE(_dialogCalls.size(), 1);
        // Here a log was chosen and only the target refused; this must end as quietly as a
        // cancelled first dialog.
        _request([&tarnel]() { Q_EMIT tarnel.convertLogsToVandVScript(1.0); }, {logsPath, QString()});
        QCOMPARE(_dialogCalls.size(), 2);
        QCOMPARE(succeeded.count() + failed.count(), 0);
    }

    // A real agent's log, turned into a script by the controller and played back by the script
    // runner against the same agent: the values come again, in order and with their pauses; a
    // crafted line of the log adds nothing to what the agent receives.
    void logToAgent()
    {
        Tarnel& tarnel = Tarnel::instance();
        SystemDocumentHandler& handler = SystemDocumentHandler::instance();
        NetworkConfiguration& network = NetworkConfiguration::instance();
        // The pump is looked for in the current system view further down, so without one the test
        // stops here and not after a long wait.
        QVERIFY(handler.currentSystemView() != nullptr);
        // The bus is joined on a fresh port, set before connecting. The agent and both script runs
        // are given the same number; with another one they would not meet.
        const unsigned int port = orvtest::freeUdpPort();
        network.setcurrentPort(port);
        QCOMPARE(network.connectToOrvalink(), ORV_SUCCESS);

        const QString definition = _folder.filePath(QStringLiteral("pump.json"));
        {
            // The inner block closes the file, so the definition is complete on disk before the
            // agent is started with its path.
            QFile file(definition);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(R"({"definition":{"name":"pump",
  "inputs":[{"name":"speed","type":"INTEGER"},{"name":"mode","type":"STRING"}],
  "outputs":[{"name":"speed","type":"INTEGER"},{"name":"mode","type":"STRING"}]}})");
        }
        // pump's log file goes to a home of its own.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), _folder.filePath(QStringLiteral("pumphome")));
        QProcess pump;
        pump.setProcessEnvironment(environment);
        pump.setProcessChannelMode(QProcess::ForwardedChannels);
        pump.start(QStringLiteral(ORV_TESTAGENT), {QStringLiteral("--name"), QStringLiteral("pump"),
                                                   QStringLiteral("--definition"), definition, QStringLiteral("--device"),
                                                   QStringLiteral("lo"), QStringLiteral("--port"), QString::number(port)});
        QVERIFY(pump.waitForStarted(10000));
        // A failed check returns from the test at once, so stopping the agent is tied to leaving
        // the scope. Declared after the process object, the guard runs before that object is
        // destroyed; it asks the agent to end and kills it only if ten seconds do not suffice.
        const auto stopPump = qScopeGuard([&pump]() {
            pump.terminate();
            if (!pump.waitForFinished(10000)) {
                pump.kill();
                pump.waitForFinished(10000);
            }
        });

        // The user asks pump to log into its file, as the running instance's menu does.
        const auto runningPump = [&handler]() -> RunningAgentInfo* {
            // The agent becomes visible some time after its start, so a missing view, a missing
            // agent and any number of instances other than one all give null, which the caller
            // polls on.
            SystemView* view = handler.currentSystemView();
            SystemViewClassInstance* instance = view != nullptr ? view->getAgentByName(QStringLiteral("pump")) : nullptr;
            return instance != nullptr && instance->numberOfRunningInstances() == 1
                ? instance->getAllRunningAgentInfo().first()
                : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(runningPump() != nullptr, 30000);
        // The running instance is looked up anew at each use instead of being kept, since events
        // are processed in between.
        handler.updateAgentInstanceLogInFileFlag(runningPump(), true);
        // Both the flag and the path are awaited: the path is read on the next line and would be
        // useless while still empty.
        QTRY_VERIFY_WITH_TIMEOUT(runningPump()->logInFile() && !runningPump()->logFilePath().isEmpty(), 15000);
        const QString pumpLog = runningPump()->logFilePath();
        // Shows that the HOME given to the process took effect and that the log is not written
        // into the home of whoever runs the tests.
        QVERIFY2(pumpLog.startsWith(_folder.filePath(QStringLiteral("pumphome"))), qPrintable(pumpLog));

        // What pump receives first: three speeds, far enough apart that the pauses played back
        // stay above 100 ms whatever the delivery, and a text with a backslash and quotes.
        const QString feed = _folder.filePath(QStringLiteral("feed.orvscript"));
        {
            QFile file(feed);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // After the C++ escapes are resolved, the file holds pump.mode = "C:\\tmp \"x\"",
            // itself escaped as a script requires; the agent thus receives C:\tmp "x". This is
            // also the form the converted script has to reproduce.
            file.write("pump.speed = 1\nsleep 150\npump.speed = 2\nsleep 150\npump.speed = 3\n"
                       "pump.mode = \"C:\\\\tmp \\\"x\\\"\"\n");
        }
        QVERIFY(s_logsTestRunScript(feed, port).contains(QLatin1String("\nScript OK\n")));
        // The values as the agent logs them, without script escapes. The same list serves for the
        // first run and for the playback.
        const QStringList fed{QStringLiteral("speed=1"), QStringLiteral("speed=2"), QStringLiteral("speed=3"),
                              QStringLiteral("mode=C:\\tmp \"x\"")};
        const auto namesOf = [](const QList<QPair<QString, qint64>>& writes) {
            QStringList names;
            for (const auto& write : writes)
                names.append(write.first);
            return names;
        };
        // The runner may end before the agent has logged the last value, so the log is read again
        // until the list matches.
        QTRY_COMPARE_WITH_TIMEOUT(namesOf(s_logsTestWrites(pumpLog, 0, QStringLiteral("input"))), fed, 10000);

        // The log as the user picks it up, with a line crafted to break out of the script.
        QFile recorded(pumpLog);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        QByteArray logText = recorded.readAll();
        recorded.close();
        // The length of the agent's log before playback. Reading from this byte later leaves out
        // the values of the first run; the crafted line goes into a copy and does not shift it.
        const qint64 playedFrom = logText.size();
        QByteArray modeLine;
        for (const QByteArray& line : logText.split('\n')) {
            // The last matching line is kept; its agent, date and time give the crafted line a
            // genuine beginning, so that the input name is what sets it apart.
            if (line.contains(";model_write;set input mode "))
                modeLine = line;
        }
        const QList<QByteArray> fields = modeLine.split(';');
        // Covers the case where no such line was found: splitting an empty line gives a single
        // field, and the reads of fields 1 and 2 would be out of range.
        QVERIFY2(fields.size() >= 6, logText.constData());
        // The input name is "a = 1; b". Copied into the script unchanged, it would put additional
        // statement text there; the statements compared below show that the line adds none.
        logText += fields.at(0) + ';' + fields.at(1) + ';' + fields.at(2) + ";DEBUG;model_write;"
                   "set input a = 1; b to string C:\\tmp \"x\"\n";
        const QString logsPath = _folder.filePath(QStringLiteral("logs/pump-run.log"));
        {
            QDir().mkpath(QFileInfo(logsPath).absolutePath());
            QFile file(logsPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(logText);
        }

        // Converted at real speed through the controller, dialogs answered.
        QSignalSpy converted(&tarnel, &Tarnel::convertLogsToVandVScriptSucceeded);
        const QString scriptPath = _folder.filePath(QStringLiteral("scripts/pump-run.orvscript"));
        QDir().mkpath(QFileInfo(scriptPath).absolutePath());
        _request([&tarnel]() { Q_EMIT tarnel.convertLogsToVandVScript(1.0); }, {logsPath, scriptPath});
        QTRY_COMPARE(converted.count(), 1);
        QFile scriptFile(scriptPath);
        QVERIFY(scriptFile.open(QIODevice::ReadOnly));
        const QString scriptText = QString::fromUtf8(scriptFile.readAll());
        QStringList statements;
        QList<int> sleeps;
        for (const QString& line : scriptText.split(QLatin1Char('\n'))) {
            // Pauses and statements are separated, while empty lines and comments are ignored. Any
            // other text counts as a statement, so unexpected script text breaks the comparison
            // that follows. The number starts at index 6, after "sleep ".
            if (line.startsWith(QLatin1String("sleep ")))
                sleeps.append(line.mid(6).toInt());
            else if (!line.isEmpty() && !line.startsWith(QLatin1String("//")))
                statements.append(line);
        }
        QCOMPARE(statements, QStringList({QStringLiteral("pump.speed = 1"), QStringLiteral("pump.speed = 2"),
                                          QStringLiteral("pump.speed = 3"), QStringLiteral("pump.mode = \"C:\\\\tmp \\\"x\\\"\"")}));
        // At least two pauses, not exactly two, because the text may reach the agent in a later
        // millisecond than the last speed and so bring a third. The first two separate the speeds:
        // they were sent 150 ms apart, which leaves 50 ms for variations in delivery.
        QVERIFY2(sleeps.size() >= 2 && sleeps.at(0) >= 100 && sleeps.at(1) >= 100, qPrintable(scriptText));

        // Played back against pump: the same inputs and nothing more, the speeds in order and apart.
        const QString report = s_logsTestRunScript(scriptPath, port);
        QVERIFY2(report.contains(QLatin1String("\nScript OK\n")), qPrintable(report));
        QTRY_COMPARE_WITH_TIMEOUT(namesOf(s_logsTestWrites(pumpLog, playedFrom, QStringLiteral("input"))), fed, 10000);
        // The wait above ends as soon as the list matches, which would miss a value that arrives
        // afterwards. After 300 ms more the list still has to be the same.
        QTest::qWait(300);
        QCOMPARE(namesOf(s_logsTestWrites(pumpLog, playedFrom, QStringLiteral("input"))), fed);
        // The spacing is measured on the agent's outputs. Those for the text are removed, with the
        // order of the remaining ones unchanged, and their number is checked before they are read
        // by index.
        QList<QPair<QString, qint64>> speeds = s_logsTestWrites(pumpLog, playedFrom, QStringLiteral("output"));
        speeds.erase(std::remove_if(speeds.begin(), speeds.end(),
                                    [](const auto& write) { return !write.first.startsWith(QLatin1String("speed=")); }),
                     speeds.end());
        QCOMPARE(namesOf(speeds), fed.mid(0, 3));
        for (int i = 1; i < 3; ++i) {
            // Both times are in microseconds, so the bound of 100000 is the 100 ms that the
            // recorded pauses were checked against; a gap of 150000 would be the feed's own 150
            // ms.
            const qint64 gap = speeds.at(i).second - speeds.at(i - 1).second;
            QVERIFY2(gap >= 100000, qPrintable(QStringLiteral("%1 us before %2").arg(gap).arg(speeds.at(i).first)));
        }
        // Leaves the bus while the agent is still running; the guard stops it afterwards, when the
        // function returns.
        network.disconnectFromOrvalink();
    }
};

// Supplies main() with the application object that the waits above need to process events. The moc
// output is included after it because the class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_MAIN(TestTarnelLogs)

#include "tst_tarnel_logs.moc"
