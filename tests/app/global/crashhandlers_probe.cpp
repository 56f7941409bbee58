// Probe of the crash handlers, run by tst_crashhandlers as a child process. It
// starts like the program (Orvalink log, application object, handlers, then the
// controller), then faults, throws or waits for a signal as its first argument
// asks, and appends what the test checks to the record file (TST_CRASH_RECORD).
// A run that finds the record already there is a copy started by the handlers:
// it records its arguments and crash-restart mark and ends at once.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include <orvalink.h>

#include <TarnelFramework/global/crashtoken.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

#include "global/applicationrestarter.h"
#include "global/crashhandlers.h"
#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "orvtestports.h"

// The faulting functions, outside any namespace: with clang's debug information
// (no address ranges table) libdw finds the source file and line of a frame only
// for functions at the top level of their file.
void tstCrashProbeFaultOnWorker();
void tstCrashProbeAbort();
void tstCrashProbeThrow();

__attribute__((noinline)) void tstCrashProbeFaultOnWorker()
{
    // Not null (that would be undefined behaviour the compiler may drop), never mapped.
    volatile int* address = reinterpret_cast<volatile int*>(std::uintptr_t(16));
    *address = 42;
}

__attribute__((noinline)) void tstCrashProbeAbort()
{
    std::abort();
}

__attribute__((noinline)) void tstCrashProbeThrow()
{
    throw std::runtime_error("probe");
}

namespace {

constexpr int TST_CRASH_PROBE_LOOP_LIMIT_MS = 60000;
constexpr int TST_CRASH_PROBE_CRASH_DATA_WAIT_MS = Tarnel::CRASH_DATA_SAVE_DELAY_MS + 5000;

QString s_tstCrashProbeRecordPath()
{
    return qEnvironmentVariable("TST_CRASH_RECORD");
}

void s_tstCrashProbeRecord(const QString& line)
{
    QFile file(s_tstCrashProbeRecordPath());
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

// Qt messages into the Orvalink log, as the program's start-up routes them.
void s_tstCrashProbeMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(context)
    const orv_log_level_t level = type == QtDebugMsg      ? ORV_LOG_DEBUG
                                  : type == QtInfoMsg     ? ORV_LOG_INFO
                                  : type == QtWarningMsg  ? ORV_LOG_WARN
                                  : type == QtCriticalMsg ? ORV_LOG_ERROR
                                                          : ORV_LOG_FATAL;
    orv_log(level, "orvMessageOutput", "%s", message.toLocal8Bit().constData());
}

// Names and hashes of the crash-data files, to compare with what is left after the end.
QString s_tstCrashProbeCrashData()
{
    QStringList entries;
    const QDir folder(CrashToken::directoryPath());
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (name == CrashToken::LOCK_FILE_NAME)
            continue;
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        entries.append(name + QLatin1Char(':')
                       + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()));
    }
    return entries.join(QLatin1Char(','));
}

// The controller with a document; with @p edit an unsaved change, waited for on disk.
void s_tstCrashProbeStartController(bool edit)
{
    NetworkConfiguration& network = NetworkConfiguration::instance();
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentPort(orvtest::freeUdpPort());
    Tarnel& tarnel = Tarnel::instance();
    tarnel.onApplicationStarted();
    if (!edit)
        return;
    SystemDocumentHandler::instance().createSystemView();
    const QString token = QDir(CrashToken::directoryPath()).filePath(CrashToken::TOKEN_FILE_NAME);
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(token) && clock.elapsed() < TST_CRASH_PROBE_CRASH_DATA_WAIT_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    s_tstCrashProbeRecord(QStringLiteral("crashData=") + s_tstCrashProbeCrashData());
}

// The copy started by the handlers.
int s_tstCrashProbeCopy(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    s_tstCrashProbeRecord(QStringLiteral("copy=") + arguments.join(QLatin1Char('|')) + QStringLiteral("|mark=")
                          + qEnvironmentVariable(CrashHandlers::CRASH_RESTART_VARIABLE));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (QFile::exists(s_tstCrashProbeRecordPath()))
        return s_tstCrashProbeCopy(argc, argv);
    s_tstCrashProbeRecord(QStringLiteral("pid=%1").arg(getpid()));

    // The start-up's order: log, application object, handlers, controller.
    qInstallMessageHandler(&s_tstCrashProbeMessages);
    orv_agent_set_name("Orvalink Tarnel");
    orv_log_set_file(true, qEnvironmentVariable("TST_CRASH_LOG").toLocal8Bit().constData());
    orv_log(ORV_LOG_INFO, "main", "probe started");
    TarnelApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_crashhandlers"));
    CrashHandlers::install();

    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("segv")) {
        s_tstCrashProbeStartController(true);
        std::thread worker(&tstCrashProbeFaultOnWorker);
        worker.join();
    } else if (mode == QLatin1String("abort")) {
        QTimer::singleShot(0, &tstCrashProbeAbort);
    } else if (mode == QLatin1String("throw")) {
        s_tstCrashProbeStartController(false);
        tstCrashProbeThrow();
    } else if (mode == QLatin1String("quitUnsaved") || mode == QLatin1String("quitSaved")) {
        s_tstCrashProbeStartController(mode == QLatin1String("quitUnsaved"));
        // A restart asked for before the signal does not happen either.
        ApplicationRestarter::restartOnQuit();
        QTimer::singleShot(0, []() { s_tstCrashProbeRecord(QStringLiteral("running")); });
    } else {
        s_tstCrashProbeRecord(QStringLiteral("unknownMode=") + mode);
        return 3;
    }
    QTimer::singleShot(TST_CRASH_PROBE_LOOP_LIMIT_MS, []() { QCoreApplication::exit(7); });
    const int code = ApplicationRestarter::restartOrExit(QCoreApplication::exec());
    if (Tarnel::exists())
        Tarnel::instance().clearDataBeforeApplicationExit();
    s_tstCrashProbeRecord(QStringLiteral("loop=%1").arg(code));
    s_tstCrashProbeRecord(QStringLiteral("crashDataAfter=") + s_tstCrashProbeCrashData());
    return code;
}
