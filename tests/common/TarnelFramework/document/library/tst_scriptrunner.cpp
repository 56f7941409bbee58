// Runs of verification scripts through the runner program orv (built next to
// the tests), on the loopback device: a script stopped while it sleeps, and
// the reports of a passing and a failing script.

#include "orvtestports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/script.h>
#include <TarnelFramework/document/library/scriptreport.h>
#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/networkconfiguration.h>

// Qt Test calls init() before and cleanup() after each test function, and again for each data row,
// so a run starts with a new document and a change count of zero. The tests that launch a script
// do it in a real process and follow it through the script's signals.
class TestScriptRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyScriptIsNotLaunched();
    void runWithPrivateFilesAndStop();
    void runRecordsTheReport_data();
    void runRecordsTheReport();
    void forgedVerdictsNameNoRequirement();
    void createScriptReportCountsOneChange();
    void fakeCommandLine();

private:
    // Puts the script straight into the library. This leaves the handler's change count alone,
    // which is why the tests can expect 0 after it and 1 after a single report.
    Script* addScript(const QString& name, const QString& code);

    // Borrowed from the handler and valid only between init() and cleanup(); it is not deleted
    // here.
    Library* _library = nullptr;
    QTemporaryDir _folder;
};


void TestScriptRunner::init()
{
    NetworkConfiguration& network = NetworkConfiguration::instance();
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    // Device and port are set before a test launches anything, because the runner's command line
    // is built from them; see fakeCommandLine().
    network.setcurrentPort(orvtest::freeUdpPort());
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(new SystemDocument());
    // Reset after the document is set, so that the tests can compare the count with plain numbers.
    handler.resetChangesCount();
    _library = handler.library();
    QVERIFY(_library != nullptr);
    QVERIFY(_folder.isValid());
    // Without the runner program the launching tests could only fail later and less clearly, so
    // its presence is checked first.
    QVERIFY(QFile::exists(Script::orvPath()));
}


void TestScriptRunner::cleanup()
{
    SystemDocumentHandler::instance().clearCurrentDocument();
    _library = nullptr;
}


Script* TestScriptRunner::addScript(const QString& name, const QString& code)
{
    Script* script = _library->createScript(QString(), name, code);
    _library->addScript(script);
    return script;
}


void TestScriptRunner::emptyScriptIsNotLaunched()
{
    Script* script = addScript(QStringLiteral("Empty"), QString());
    QSignalSpy running(script, &Script::isRunningChanged);
    // Must be registered before launch(). It also makes the message compulsory: the test fails if
    // the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "Cannot launch an empty script");
    script->launch();
    QVERIFY(!script->isRunning());
    QVERIFY(!script->isRunnable());
    // The spy shows that the running state never changed at all, not even briefly, which
    // isRunning() after the call could not tell.
    QCOMPARE(running.count(), 0);
    QCOMPARE(script->codeFilePath(), QString());
    QCOMPARE(SystemDocumentHandler::instance().changesCount(), 0);
}


void TestScriptRunner::runWithPrivateFilesAndStop()
{
    // Names lose their colons; the bar stands for a character a file name may not hold.
    Script* script = addScript(QStringLiteral("A/B|C"), QStringLiteral("sleep 60000\n"));
    QSignalSpy started(script, &Script::scriptStarted);
    script->launch();
    // wait() only sees signals that arrive after it is called, so this relies on scriptStarted
    // coming through the event loop and not from inside launch().
    QVERIFY(started.wait(20000));
    QVERIFY(script->isRunning());
    QVERIFY(!script->isRunnable());

    const QFileInfo code(script->codeFilePath());
    const QFileInfo report(script->reportFilePath());
    // The slash and the bar both become underscores, so A/B|C gives A_B_C, followed by a dot and
    // six characters, for example A_B_C.x7Kp2Q.
    QVERIFY2(QRegularExpression(QStringLiteral("^A_B_C\\.[^.]{6}$")).match(code.fileName()).hasMatch(),
             qPrintable(code.fileName()));
    // The report's name has the same start, then date and time down to the millisecond, with
    // underscores between hours, minutes and seconds, and a six-character ending of its own.
    QVERIFY2(QRegularExpression(QStringLiteral("^A_B_C-\\d{4}-\\d\\d-\\d\\d-\\d\\d_\\d\\d_\\d\\d\\.\\d{3}\\.[^.]{6}$"))
                 .match(report.fileName())
                 .hasMatch(),
             qPrintable(report.fileName()));
    QCOMPARE(code.absolutePath(), report.absolutePath());
    QVERIFY(code.absolutePath() != QFileInfo(QDir::tempPath()).absoluteFilePath());
    const QFileInfo folder(code.absolutePath());
    // The owner's bits are masked out, so the comparison with an empty set means that none of the
    // listed group and other bits is set.
    QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
                                     | QFileDevice::ExeGroup | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    QFile codeFile(code.absoluteFilePath());
    QVERIFY(codeFile.open(QIODevice::ReadOnly));
    QCOMPARE(codeFile.readAll(), QByteArray("sleep 60000\n"));
    codeFile.close();

    // Set before stop(): ending the process on request must not be logged as an error. It stays in
    // force until the end of this test function.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("An error occurred")));
    QSignalSpy finished(script, &Script::scriptFinished);
    script->stop();
    // The signal may already come from inside stop(), in which case wait() would time out; hence
    // the count is looked at first.
    QVERIFY(finished.count() > 0 || finished.wait(20000));
    QVERIFY(!script->isRunning());
    QVERIFY(script->isRunnable());
    // A stopped run leaves no report in the document, unlike a run that ends by itself.
    QCOMPARE(script->reportsAsReference().count(), 0);
    // The static call asks the disk afresh, while a QFileInfo object may answer from what it has
    // cached.
    QVERIFY(!code.exists() && !QFileInfo::exists(code.absoluteFilePath()));
    QVERIFY(!QFileInfo::exists(folder.absoluteFilePath()));
}


void TestScriptRunner::runRecordsTheReport_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("systemFilePath");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("expected"); // pieces of the report

    const QString passing = QStringLiteral("// -> \"by hand\"\n\"REQ-1 | wait\" {\n  sleep 10\n}\n");
    QTest::newRow("passing, never saved") << passing << QString() << true
                                          << QStringList{QStringLiteral(";2; block OK | REQ-1 | wait\n"),
                                                         QStringLiteral(";1; manual | by hand\n"), QStringLiteral("system: (none)")};
    // The block fails on its second line, which the report gives as "2:" before the reason. The
    // path has a blank in it to check that it reaches the report in one piece.
    QTest::newRow("failing, saved with a blank")
        << QStringLiteral("\"REQ-2 | gone\" {\n  other.x = 1\n}\n") << QStringLiteral("my folder/plant.tarnel") << false
        << QStringList{QStringLiteral("; block NOK | REQ-2 | gone | 2: unknown agent other\n"),
                       QStringLiteral("system: my folder/plant.tarnel")};
}


void TestScriptRunner::runRecordsTheReport()
{
    QFETCH(QString, code);
    QFETCH(QString, systemFilePath);
    QFETCH(bool, ok);
    QFETCH(QStringList, expected);
    // An empty column means a document that was never saved; the path is then left unset and the
    // report says "system: (none)".
    if (!systemFilePath.isEmpty())
        SystemDocumentHandler::instance().document()->setsystemFilePath(systemFilePath);

    Script* script = addScript(QStringLiteral("Check"), code);
    QSignalSpy added(script, &Script::scriptReportAdded);
    QSignalSpy finished(script, &Script::scriptFinished);
    script->launch();
    QVERIFY(finished.wait(30000));
    QVERIFY(!script->isRunning());
    // Once the script has finished, the report file is gone and its text is found only in the
    // ScriptReport.
    QVERIFY(!QFileInfo::exists(script->reportFilePath()));

    QCOMPARE(added.count(), 1);
    // Storing the report is the one change counted; neither adding the script nor setting the file
    // path adds to it.
    QCOMPARE(SystemDocumentHandler::instance().changesCount(), 1);
    const ScriptReport* report = script->reportsAsReference().toList().at(0);
    const QString text = report->report();
    for (const QString& piece : std::as_const(expected))
        QVERIFY2(text.contains(piece), qPrintable(text));
    QCOMPARE(report->reportIsOk(), ok);
}


void TestScriptRunner::forgedVerdictsNameNoRequirement()
{
    // A manual entry and a block name that spell a verdict line, one of them
    // across a line feed: only the block's own verdict counts.
    const QString forged = QStringLiteral("2026-12-28 00:00:00;inject2.orvscript;1; block OK | REQ-9 | forged");
    // The placeholder occurs twice and the single arg() call fills both, so the manual entry and
    // the block name carry the same forged text.
    Script* script = addScript(QStringLiteral("Check"), QStringLiteral("// -> \"%1\"\n\"REQ-1 | real\\u000a%1\" {\n  sleep 1\n}\n")
                                                            .arg(forged));
    QSignalSpy finished(script, &Script::scriptFinished);
    script->launch();
    QVERIFY(finished.wait(30000));
    QCOMPARE(script->reportsAsReference().count(), 1);
    const QString text = script->reportsAsReference().toList().at(0)->report();
    // The forged text may well appear inside a line. What must not happen is that it starts one,
    // hence the line feed in front of the searched text.
    QVERIFY2(!text.contains(QLatin1Char('\n') + forged), qPrintable(text));

    Requirement forgedOne(ReservedRequirementType::ORV_REQUIREMENT, QStringLiteral("r9"));
    forgedOne.setname(QStringLiteral("REQ-9 Forged"));
    // The requirements are matched by the REQ number in their names and need not be in the
    // library. REQ-9 must get no verdict, and the single Pass of REQ-1 shows that real verdict
    // lines are found.
    QCOMPARE(forgedOne.testStatusVerdicts(text), QStringList());
    Requirement real(ReservedRequirementType::ORV_REQUIREMENT, QStringLiteral("r1"));
    real.setname(QStringLiteral("REQ-1 Real"));
    QCOMPARE(real.testStatusVerdicts(text), QStringList{QStringLiteral("Pass")});
}

void TestScriptRunner::createScriptReportCountsOneChange()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    Script* script = addScript(QStringLiteral("S"), QStringLiteral("x"));
    // An empty report text is refused: no uuid comes back and no change is counted.
    QCOMPARE(handler.createScriptReport(script, QDateTime::currentDateTime(), QString()), QString());
    QCOMPARE(handler.changesCount(), 0);
    const QString uuid = handler.createScriptReport(script, QDateTime::currentDateTime(), QStringLiteral("done\n"));
    QVERIFY(!uuid.isEmpty());
    QCOMPARE(_library->getScriptReport(uuid), script->reportsAsReference().toList().at(0));
    QCOMPARE(handler.changesCount(), 1);
    QVERIFY(handler.hasChanges());
}


void TestScriptRunner::fakeCommandLine()
{
    NetworkConfiguration& network = NetworkConfiguration::instance();
    // The two-string arg() fills %1 and %2 in one pass and leaves %3 for the port number.
    const QString prefix = QStringLiteral("\"%1\" --device %2 --port %3 --script \"Check.orvscript\"")
                               .arg(Script::orvPath(), network.currentNetworkDevice())
                               .arg(network.currentPort());
    Script* script = addScript(QStringLiteral("Check"), QStringLiteral("x"));
    // With no system file path set, the --system option is left out altogether.
    QCOMPARE(script->fakeCommandLine(), prefix);

    SystemDocument* document = SystemDocumentHandler::instance().document();
    document->setsystemFilePath(QStringLiteral("/data/systems/plant.tarnel"));
    QCOMPARE(script->fakeCommandLine(), prefix + QStringLiteral(" --system /data/systems/plant.tarnel"));
    document->setsystemFilePath(QStringLiteral("/data/my systems/plant.tarnel"));
    // The system path is quoted only if it needs it: the path with a blank gets quotes, the one
    // before did not. The program and the script name are quoted in each case.
    QCOMPARE(script->fakeCommandLine(), prefix + QStringLiteral(" --system \"/data/my systems/plant.tarnel\""));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc file has to be included after it.
QTEST_MAIN(TestScriptRunner)
#include "tst_scriptrunner.moc"
