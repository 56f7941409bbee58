// Restarting the program: on quit, for an update, and through the controller.
// The program restarted is this test's executable run as a probe (a child
// process): the first run records what it did, the copy it starts records its
// arguments and ends at once.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <TarnelFramework/global/networkconfiguration.h>

#include "global/applicationrestarter.h"
#include "global/tarnel.h"
#include "global/tarnelapplication.h"

namespace {

// Limits the probe's own event loop and the wait for the copy's line. The parent waits 30 s longer
// for the probe (90 s against 60 s), so a stuck loop ends with code 7 before the parent gives up.
constexpr int TST_RESTARTER_TIMEOUT_MS = 60000;
// How long a copy that should not come is waited for.
constexpr int TST_RESTARTER_NO_COPY_WAIT_MS = 3000;
// Its presence in the environment makes main() run as a probe. The copy needs it too, or it would
// run the tests instead of recording its arguments.
const char* const TST_RESTARTER_RECORD = "TST_RESTARTER_RECORD";
const char* const TST_RESTARTER_MODE = "TST_RESTARTER_MODE";

// Opens and closes the file for each line, as two processes append to the same record. A failed
// open is silent here and shows up in the test as a missing line.
void s_tstRestarterAppend(const QString& path, const QString& line)
{
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

// Child process. The copy (the record exists already) records its arguments and ends.
int s_tstRestarterProbe(int argc, char** argv)
{
    const QString record = qEnvironmentVariable(TST_RESTARTER_RECORD);
    // Checked before the first append, because that append creates the file.
    if (QFile::exists(record)) {
        QStringList arguments;
        for (int index = 1; index < argc; ++index)
            arguments.append(QString::fromLocal8Bit(argv[index]));
        s_tstRestarterAppend(record, QStringLiteral("copy:") + arguments.join(QLatin1Char('|')));
        return 0;
    }
    // Has to be written before anything can start a copy: a copy that found no record would act as
    // a first run and ask for a restart itself.
    s_tstRestarterAppend(record, QStringLiteral("first"));

    TarnelApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_applicationrestarter"));
    const QString mode = qEnvironmentVariable(TST_RESTARTER_MODE);
    if (mode == QLatin1String("onQuit")) {
        ApplicationRestarter::restartOnQuit();
        // Queued with a zero timer, since exit() has no effect until exec() is running.
        QTimer::singleShot(0, []() { QCoreApplication::exit(0); });
    } else if (mode == QLatin1String("noFlag")) {
        QTimer::singleShot(0, []() { QCoreApplication::exit(0); });
    } else if (mode == QLatin1String("update")) {
        // No exit() here: restartForUpdate() has to end the loop itself, or the time limit ends it
        // with 7.
        QTimer::singleShot(0, []() { ApplicationRestarter::restartForUpdate(); });
    } else if (mode == QLatin1String("controller")) {
        // Set before the first Tarnel::instance() call of this process, which the timer below
        // makes.
        NetworkConfiguration::instance().setcurrentNetworkDevice(QStringLiteral("lo"));
        QTimer::singleShot(0, []() { Tarnel::instance().restart(); });
    } else if (mode == QLatin1String("controllerUpdate")) {
        NetworkConfiguration::instance().setcurrentNetworkDevice(QStringLiteral("lo"));
        QTimer::singleShot(0, []() { Tarnel::instance().restartForUpdate(); });
    }
    // Bounded: a loop that did not end is a failure, not a hang.
    QTimer::singleShot(TST_RESTARTER_TIMEOUT_MS, []() { QCoreApplication::exit(7); });
    const int loopCode = QCoreApplication::exec();
    const int code = ApplicationRestarter::restartOrExit(loopCode);
    // Loop code and final code are recorded apart, so a change made by restartOrExit() can be
    // seen.
    s_tstRestarterAppend(record, QStringLiteral("loop=%1 result=%2 update=%3")
                                     .arg(loopCode)
                                     .arg(code)
                                     .arg(int(ApplicationRestarter::isRestartingForUpdate())));
    return code;
}

} // namespace

class TestApplicationRestarter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void restarts_data();
    void restarts();
    void withoutApplicationObject();

private:
    QTemporaryDir _dir;
    // Gives each row its own record file (record1.txt, record2.txt and so on). With a reused one
    // the first run would take itself for the copy.
    int _run = 0;
};


void TestApplicationRestarter::initTestCase()
{
    QVERIFY(_dir.isValid());
}


void TestApplicationRestarter::restarts_data()
{
    QTest::addColumn<QString>("mode");
    // Whether a third line, from the copy, is expected in the record.
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("update");

    QTest::newRow("restart on quit") << "onQuit" << true << false;
    QTest::newRow("no restart flag") << "noFlag" << false << false;
    // An update restart starts no copy; it only has to leave the update mark set, recorded as
    // update=1.
    QTest::newRow("restart for update") << "update" << false << true;
    QTest::newRow("controller restart") << "controller" << true << false;
    QTest::newRow("controller restart for update") << "controllerUpdate" << false << true;
}


void TestApplicationRestarter::restarts()
{
    QFETCH(QString, mode);
    QFETCH(bool, copy);
    QFETCH(bool, update);
    const QString record = QDir(_dir.path()).filePath(QStringLiteral("record%1.txt").arg(++_run));
    // The space in the last argument shows that it arrives whole: split, it would be recorded as
    // "/tmp/a|system.orvsystem" and the comparison would fail.
    const QStringList arguments = {QStringLiteral("--port"), QStringLiteral("5670"),
                                   QStringLiteral("/tmp/a system.orvsystem")};

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(TST_RESTARTER_RECORD), record);
    environment.insert(QString::fromLatin1(TST_RESTARTER_MODE), mode);
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    probe.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(probe.waitForFinished(TST_RESTARTER_TIMEOUT_MS + 30000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);

    // Reads the file anew at each call, so it can be polled. A file that can't be opened gives an
    // empty list.
    const auto lines = [&record]() {
        QFile file(record);
        return file.open(QIODevice::ReadOnly | QIODevice::Text)
                   ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    };
    const QString result = QStringLiteral("loop=0 result=0 update=%1").arg(int(update));
    const QString copyLine = QStringLiteral("copy:") + arguments.join(QLatin1Char('|'));
    if (copy) {
        // The copy is a separate process and may still be running when the probe has ended, so its
        // line is polled for.
        QTRY_COMPARE_WITH_TIMEOUT(lines().size(), 3, TST_RESTARTER_TIMEOUT_MS);
        QCOMPARE(lines(), (QStringList{QStringLiteral("first"), result, copyLine}));
    } else {
        QTest::qWait(TST_RESTARTER_NO_COPY_WAIT_MS);
        QCOMPARE(lines(), (QStringList{QStringLiteral("first"), result}));
    }
}


void TestApplicationRestarter::withoutApplicationObject()
{
    // Run before any application object exists in this process (see main): nothing starts, the code is kept.
    QVERIFY(qEnvironmentVariableIsSet("TST_RESTARTER_WITHOUT_APPLICATION_CHECKED"));
    // "3 0" means that the code given came back unchanged and that no update restart is marked.
    QCOMPARE(qEnvironmentVariable("TST_RESTARTER_WITHOUT_APPLICATION_CHECKED"), QStringLiteral("3 0"));
}


int main(int argc, char** argv)
{
    // Decided before anything else, so that a probe never runs the checks or the tests below.
    if (qEnvironmentVariableIsSet(TST_RESTARTER_RECORD))
        return s_tstRestarterProbe(argc, argv);
    // Without an application object the operations do nothing and keep the code.
    ApplicationRestarter::restartOnQuit();
    ApplicationRestarter::restartForUpdate();
    // A code other than 0, so that a result reset to 0 would be noticed.
    const int code = ApplicationRestarter::restartOrExit(3);
    // Hands the outcome to withoutApplicationObject(), which runs when an application object
    // already exists and can't make the check itself.
    qputenv("TST_RESTARTER_WITHOUT_APPLICATION_CHECKED",
            QStringLiteral("%1 %2").arg(code).arg(int(ApplicationRestarter::isRestartingForUpdate())).toUtf8());

    TarnelApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_applicationrestarter"));
    TestApplicationRestarter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationrestarter.moc"
