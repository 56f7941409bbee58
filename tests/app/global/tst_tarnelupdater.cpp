// The update check through the installer: the installers are small shell
// scripts written by the test in folders of their own, found through the test
// seam that replaces the program's folder; the check's time limit is shortened.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "global/tarnelapplication.h"
#include "global/tarnelupdater.h"

namespace {

// Far below the 60 seconds that the hanging scripts sleep, so the limit, not the script, ends
// those checks.
constexpr int TST_UPDATER_TIME_LIMIT_MS = 1500;
// How long a case waits for something in the background. It lies well above the check's limit, so
// a slow machine does not fail the case.
constexpr int TST_UPDATER_TIMEOUT_MS = 20000;

} // namespace

class TestTarnelUpdater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void blockingChecks_data();
    void blockingChecks();
    void backgroundCheckReportsOnTheGuiThread();
    void withoutInstaller();
    void automaticChecks();
    void updaterStartsInBackground();

private:
    /// A folder holding the installer script with @p body; the updater looks there from now on.
    QString _installer(const QString& body);

    QTemporaryDir _dir;
    // Numbers the folders installer1, installer2 and so on, so each script gets a path of its own.
    int _folderIndex = 0;
};


void TestTarnelUpdater::initTestCase()
{
    QVERIFY(_dir.isValid());
    // Set before the first check, so no case runs with the regular limit.
    TarnelUpdater::setCheckTimeLimitForTests(TST_UPDATER_TIME_LIMIT_MS);
    // The test executable's folder has no installer.
    QCOMPARE(TarnelUpdater::updaterExe(), QString());
    QVERIFY(!TarnelUpdater::instance().available());
}


void TestTarnelUpdater::cleanupTestCase()
{
    // The updater is a singleton and outlives the test object, whose folder is deleted with it.
    // The periodic checks must stop before that.
    TarnelUpdater::instance().stopAutomaticUpdateChecks();
    TarnelUpdater::setInstallerFolderForTests(QString());
    TarnelUpdater::setCheckTimeLimitForTests(0);
}


QString TestTarnelUpdater::_installer(const QString& body)
{
    const QDir folder(_dir.filePath(QStringLiteral("installer%1").arg(++_folderIndex)));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(TarnelUpdater::INSTALLER_FILE_NAME);
    QFile file(path);
    // On failure the updater keeps looking in the previous folder, and the caller gets an empty
    // path.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    file.close();
    // Without the execute permission the script could not be started as a program.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Comes last, when the script is complete and executable: the updater keeps the path it has
    // computed, and a file that arrives later is not noticed.
    TarnelUpdater::setInstallerFolderForTests(folder.path());
    return path;
}


void TestTarnelUpdater::blockingChecks_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("hasUpdates");
    QTest::addColumn<QString>("output");

    // The script exits with 2 unless its first argument is "ch", so this row also checks the
    // argument passed to the installer.
    QTest::newRow("update among other lines")
        << "[ \"$1\" = ch ] || exit 2\necho 'version 4.2'\necho '<updates>'\necho 'end'" << true
        << "version 4.2\n<updates>\nend\n";
    QTest::newRow("no update") << "echo 'up to date'" << false << "up to date\n";
    // What was printed before the limit still counts. The exec replaces the shell by sleep, so
    // ending the process ends the sleeper too and leaves no child holding the output open.
    QTest::newRow("prints, then never ends") << "echo '<updates>'\nexec sleep 60" << true << "<updates>\n";
    QTest::newRow("never ends, prints nothing") << "exec sleep 60" << false << "";
    // Only standard output decides; the marker on the other stream must not count.
    QTest::newRow("update on standard error only") << "echo '<updates>' >&2" << false << "";
}


void TestTarnelUpdater::blockingChecks()
{
    QFETCH(QString, body);
    QFETCH(bool, hasUpdates);
    QFETCH(QString, output);
    TarnelUpdater& updater = TarnelUpdater::instance();
    const QString installer = _installer(body);
    // The temporary folder may be reached through a symbolic link, so the canonical path is
    // compared.
    QCOMPARE(TarnelUpdater::updaterExe(), QFileInfo(installer).canonicalFilePath());

    QSignalSpy finished(&updater, &TarnelUpdater::checkForUpdatesFinished);
    QSignalSpy checking(&updater, &TarnelUpdater::checkingUpdatesChanged);
    // Must be announced before the check. Qt Test fails the case if the message does not come, so
    // this also checks the output text.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Check update command output:\n") + output));
    QElapsedTimer clock;
    // The bound below is 1500 + 5000 = 6500 ms, which leaves room for ending the process and is
    // still far from 60 seconds.
    clock.start();
    QCOMPARE(updater.blockingCheckForUpdates(false), hasUpdates);
    // A hung installer is ended at the time limit.
    QVERIFY2(clock.elapsed() < TST_UPDATER_TIME_LIMIT_MS + 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(updater.hasUpdates(), hasUpdates);
    QVERIFY(updater.available());
    // Up at the start and down at the end.
    QCOMPARE(checking.count(), 2);
    QVERIFY(!updater.checkingUpdates());
    // The argument false asks for no finished signal.
    QCOMPARE(finished.count(), 0);
}


void TestTarnelUpdater::backgroundCheckReportsOnTheGuiThread()
{
    TarnelUpdater& updater = TarnelUpdater::instance();
    _installer(QStringLiteral("sleep 0.3\necho '<updates>'"));
    // Leaves hasUpdates() true, so the false expected later must come from the second script and
    // cannot be a leftover.
    QVERIFY(updater.blockingCheckForUpdates(false));
    _installer(QStringLiteral("sleep 0.3\necho 'nothing new'"));

    QThread* finishedOn = nullptr;
    QList<bool> results;
    connect(&updater, &TarnelUpdater::checkForUpdatesFinished, this, [&](bool result) {
        finishedOn = QThread::currentThread();
        results.append(result);
    });
    updater.checkForUpdates(true);
    // The script sleeps for 0.3 seconds, so the check is still running when this line is reached.
    QVERIFY(updater.checkingUpdates());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, TST_UPDATER_TIMEOUT_MS);
    QCOMPARE(results.at(0), false);
    QCOMPARE(finishedOn, QThread::currentThread());
    QVERIFY(!updater.checkingUpdates());
    QVERIFY(!updater.hasUpdates());
    // The lambda refers to local variables and the updater lives on, so the connection must go
    // before the function returns.
    disconnect(&updater, &TarnelUpdater::checkForUpdatesFinished, this, nullptr);

    // Without asking for the result, nothing is signalled.
    QSignalSpy finished(&updater, &TarnelUpdater::checkForUpdatesFinished);
    updater.checkForUpdates(false);
    QTRY_VERIFY_WITH_TIMEOUT(!updater.checkingUpdates(), TST_UPDATER_TIMEOUT_MS);
    QCOMPARE(finished.count(), 0);
}


void TestTarnelUpdater::withoutInstaller()
{
    TarnelUpdater& updater = TarnelUpdater::instance();
    const QDir folder(_dir.filePath(QStringLiteral("empty")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    TarnelUpdater::setInstallerFolderForTests(folder.path());
    const QString expected = folder.path() + QStringLiteral("/orvalink-setup");

    QSignalSpy finished(&updater, &TarnelUpdater::checkForUpdatesFinished);
    QSignalSpy checking(&updater, &TarnelUpdater::checkingUpdatesChanged);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Failed to check for updates: %1 does not exist").arg(expected)));
    updater.checkForUpdates(true);
    QVERIFY(!updater.available());
    // Gives a background check that was started by mistake the time to show itself.
    QTest::qWait(300);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(checking.count(), 0);

    // An installer that arrives after the path was computed is not seen in this run.
    const QString source = _installer(QStringLiteral("echo '<updates>'"));
    // _installer() has pointed the updater at the script's own folder, so it is sent back to the
    // empty one.
    TarnelUpdater::setInstallerFolderForTests(folder.path());
    // This call computes the path while the folder is still empty; the copy has to come after it.
    QCOMPARE(TarnelUpdater::updaterExe(), QString());
    // QFile::copy() takes the permissions along, so the copy is executable too.
    QVERIFY(QFile::copy(source, expected));
    QVERIFY(QFileInfo(expected).isExecutable());
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Failed to check for updates: %1 does not exist").arg(expected)));
    QVERIFY(!updater.blockingCheckForUpdates(true));
    QCOMPARE(finished.count(), 0);
    QVERIFY(!updater.available());
}


void TestTarnelUpdater::automaticChecks()
{
    TarnelUpdater& updater = TarnelUpdater::instance();
    const QString counter = _dir.filePath(QStringLiteral("counter.txt"));
    // Each run appends one line, so the number of line breaks is the number of checks. Before the
    // first run the file is missing and counts as 0.
    _installer(QStringLiteral("echo run >> '%1'").arg(counter));
    const auto runs = [&counter]() {
        QFile file(counter);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };

    QSignalSpy enabled(&updater, &TarnelUpdater::automaticUpdateChecksEnabledChanged);
    QList<bool> values;
    connect(&updater, &TarnelUpdater::automaticUpdateChecksEnabledChanged, this,
            [&]() { values.append(updater.automaticUpdateChecksEnabled()); });
    updater.startAutomaticUpdateChecks(100);
    QCOMPARE(values, QList<bool>{true});
    updater.startAutomaticUpdateChecks(100);
    // Starting again first stops the running checks, hence the false between the two true values.
    QCOMPARE(values, (QList<bool>{true, false, true}));
    QTRY_VERIFY_WITH_TIMEOUT(runs() >= 2, TST_UPDATER_TIMEOUT_MS);

    updater.stopAutomaticUpdateChecks();
    QCOMPARE(values.last(), false);
    // A check already under way may still write its line, so the count is taken after it has
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(!updater.checkingUpdates(), TST_UPDATER_TIMEOUT_MS);
    QTest::qWait(100);
    const qsizetype stoppedAt = runs();
    // Six intervals of 100 ms: a timer still running would add lines in this time.
    QTest::qWait(600);
    QCOMPARE(runs(), stoppedAt);
    disconnect(&updater, &TarnelUpdater::automaticUpdateChecksEnabledChanged, this, nullptr);
}


void TestTarnelUpdater::updaterStartsInBackground()
{
    const QString record = _dir.filePath(QStringLiteral("started.txt"));
    // Records the number of arguments and the arguments themselves, so one argument gives
    // "1:--start-updater".
    _installer(QStringLiteral("echo \"$#:$*\" > '%1'").arg(record));
    QVERIFY(TarnelUpdater::instance().startUpdaterInBackground());
    // The shell creates the file before echo fills it, so waiting for mere existence could read it
    // empty.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(record).size() > 0, TST_UPDATER_TIMEOUT_MS);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("1:--start-updater\n"));
}


int main(int argc, char** argv)
{
    TarnelApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tarnelupdater"));
    TestTarnelUpdater test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tarnelupdater.moc"
