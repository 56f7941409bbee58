/*
 * Turns fatal signals and uncaught exceptions into a logged stack trace, an optional restarted
 * copy and an immediate exit, and turns SIGINT and SIGTERM into an orderly quit. install()
 * prepares all shared state first, then registers the handlers that read it. Crash paths pass one
 * gate, arm an alarm against hanging, log, and start the copy. Quit signals send one byte through
 * a pipe to a socket notifier, which does the real work in the event loop. A copy learns from an
 * environment variable which process it replaces.
 */
#include "crashhandlers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStringList>
#include <QVariant>

#include <orvalink.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

// Function names, source files and lines of the frames come from the debug
// information through libdw.
#define BACKWARD_HAS_DW 1
#include <backward.hpp>

#include "applicationrestarter.h"
#include "tarnel.h"

extern char** environ;

// Holds the crashed process's id, written by s_crashHandlersPrepareRestart() and read back by
// s_crashHandlersWaitForCrashedProcess() in the copy.
const char* const CrashHandlers::CRASH_RESTART_VARIABLE = "TARNEL_CRASH_RESTART";

namespace {

const char* const CRASH_HANDLERS_PROGRAM_NAME = "Orvalink Tarnel";
const char* const CRASH_HANDLERS_SIGNAL_ORIGIN = "signalHandler";
const char* const CRASH_HANDLERS_TRACE_ORIGIN = "onApplicationCrashed";

// In the order the handlers are installed.
const int CRASH_HANDLERS_SIGNALS[] = {SIGABRT, SIGFPE, SIGILL, SIGINT, SIGSEGV, SIGTERM};

struct CrashHandlersSignalName
{
    int number;
    const char* name;
};

const CrashHandlersSignalName CRASH_HANDLERS_SIGNAL_NAMES[] = {
    {SIGABRT, "SIGABRT: abnormal termination condition"},
    {SIGFPE, "SIGFPE: erroneous arithmetic operation a.k.a. floating point exception"},
    {SIGILL, "SIGILL: invalid instruction"},
    {SIGINT, "SIGINT: external interrupt"},
    {SIGSEGV, "SIGSEGV: invalid memory access a.k.a. segmentation fault"},
    {SIGTERM, "SIGTERM: termination request"},
};

// Everything a handler needs, prepared by install(): a handler allocates nothing
// to start the copy, and reads only what was written before it was installed.
struct CrashHandlersState
{
    bool installed = false;
    bool restartPrepared = false;
    std::string restartPath;
    // Owns the characters that restartArguments points into; changing these strings after
    // preparation would leave those pointers dangling. The environment pair below follows the same
    // rule.
    std::vector<std::string> restartArgumentTexts;
    std::vector<std::string> restartEnvironmentTexts;
    std::vector<char*> restartArguments;
    std::vector<char*> restartEnvironment;
    posix_spawn_file_actions_t restartFileActions{};
    posix_spawnattr_t restartAttributes{};
    // Makes the crash-loop check apply: a first run may restart however early it crashes.
    bool startedAfterCrash = false;
    timespec startTime{};
    // Read end, then write end; -1 means no pipe, and the signal handler then falls back to the
    // default action.
    int killPipe[2] = {-1, -1};
    std::atomic<bool> quitRequested{false};
    // Gate for the first crash; it is never reset.
    std::atomic<bool> crashing{false};
    // Lets one caller through when the alarm fires while the crash handler is itself starting the
    // copy.
    std::atomic<bool> copyStarted{false};
};

CrashHandlersState& s_crashHandlersState()
{
    // Never destroyed: a crash may come while static objects are destroyed.
    static CrashHandlersState* state = new CrashHandlersState;
    return *state;
}


// Uses just write(), avoiding stdio buffers and locks that the interrupted code may hold. A short
// write continues with the rest; an error drops the remaining text.
void s_crashHandlersWriteOut(const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= size_t(written);
    }
}


void s_crashHandlersSetDefault(int signalNumber)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}


// A fault while the crash is handled then ends the process at once.
void s_crashHandlersRestoreDefaults()
{
    for (const int signalNumber : CRASH_HANDLERS_SIGNALS)
        s_crashHandlersSetDefault(signalNumber);
}


// Decides from state alone whether a copy may start. A quit request wins over everything, then
// comes the crash-loop check, and last whether preparation succeeded.
bool s_crashHandlersRestartAllowed()
{
    CrashHandlersState& state = s_crashHandlersState();
    if (state.quitRequested) {
        orv_log_unlocked(ORV_LOG_WARN, CRASH_HANDLERS_SIGNAL_ORIGIN,
                         "The program was asked to end before it crashed: it is not started again");
        return false;
    }
    if (state.startedAfterCrash) {
        timespec now = {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Whole seconds only: a start at 100.9 s and a crash at 109.1 s count as 9, although 8.2 s
        // have passed. The monotonic clock keeps changes of the system time out of this.
        const long elapsed = long(now.tv_sec - state.startTime.tv_sec);
        if (elapsed < CrashHandlers::CRASH_LOOP_WINDOW_S) {
            char line[256];
            std::snprintf(line, sizeof line,
                          "This run was started after a crash and crashed again %ld seconds after its start "
                          "(less than %d): the program is not started again",
                          elapsed, CrashHandlers::CRASH_LOOP_WINDOW_S);
            orv_log_unlocked(ORV_LOG_FATAL, CRASH_HANDLERS_SIGNAL_ORIGIN, line);
            return false;
        }
    }
    return state.restartPrepared;
}


// posix_spawn allocates nothing and runs no fork handler, unlike fork(): the
// faulting thread may hold the allocator's lock.
void s_crashHandlersStartCopy()
{
    CrashHandlersState& state = s_crashHandlersState();
    // The flag is taken before the permission check, so a refusal is final too and its log line is
    // written once.
    if (state.copyStarted.exchange(true) || !s_crashHandlersRestartAllowed())
        return;
    pid_t pid = 0;
    posix_spawn(&pid, state.restartPath.c_str(), &state.restartFileActions, &state.restartAttributes,
                state.restartArguments.data(), state.restartEnvironment.data());
}


// Last resort when the trace or logging hangs, for instance on a lock held by the crashed thread:
// the copy is still started, then the process ends.
void s_crashHandlersOnAlarm(int signalNumber)
{
    Q_UNUSED(signalNumber)
    orv_log_unlocked(ORV_LOG_FATAL, CRASH_HANDLERS_SIGNAL_ORIGIN, "The crash handling did not end in time");
    s_crashHandlersStartCopy();
    _exit(1);
}


void s_crashHandlersArmAlarm()
{
    struct sigaction action = {};
    action.sa_handler = &s_crashHandlersOnAlarm;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    // The crashing thread may have inherited a mask that blocks SIGALRM, in which case the alarm
    // could stay pending while this thread hangs.
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(CrashHandlers::HANDLER_TIME_LIMIT_S);
}


// Frames of the current thread from errorAddress (the faulting instruction,
// when known) outwards, at most STACK_TRACE_MAX_FRAMES.
void s_crashHandlersLogStackTrace(void* errorAddress)
{
    backward::StackTrace stackTrace;
    // Starting at the faulting instruction leaves the handler's own frames out of the trace.
    // Without an address the trace starts here and includes them.
    if (errorAddress != nullptr)
        stackTrace.load_from(errorAddress, CrashHandlers::STACK_TRACE_MAX_FRAMES);
    else
        stackTrace.load_here(CrashHandlers::STACK_TRACE_MAX_FRAMES);
    if (stackTrace.size() == 0) {
        orv_log_unlocked(ORV_LOG_FATAL, CRASH_HANDLERS_TRACE_ORIGIN, "Failed to get stacktrace");
        return;
    }
    orv_log_unlocked(ORV_LOG_FATAL, CRASH_HANDLERS_TRACE_ORIGIN, "Stack trace:");
    backward::TraceResolver resolver;
    // The resolver needs the whole trace loaded before single frames can be resolved.
    resolver.load_stacktrace(stackTrace);
    char line[2048];
    for (size_t index = 0; index < stackTrace.size(); ++index) {
        const backward::ResolvedTrace trace = resolver.resolve(stackTrace[index]);
        // The symbol name from the object file is preferred; the name from the debug information
        // fills in when that is empty.
        const std::string& function = trace.object_function.empty() ? trace.source.function : trace.object_function;
        // File and line exist only for frames with debug information; other frames are printed
        // without them. snprintf cuts an overlong line to the buffer.
        if (!trace.source.filename.empty()) {
            std::snprintf(line, sizeof line, "#%zu   \"%s\", at %p, in %s (%s:%u)", index,
                          trace.object_filename.c_str(), trace.addr, function.c_str(),
                          trace.source.filename.c_str(), trace.source.line);
        } else {
            std::snprintf(line, sizeof line, "#%zu   \"%s\", at %p, in %s", index, trace.object_filename.c_str(),
                          trace.addr, function.c_str());
        }
        orv_log_unlocked(ORV_LOG_FATAL, CRASH_HANDLERS_TRACE_ORIGIN, line);
    }
}


// Reads the program counter saved when the signal interrupted the thread. On other processor types
// the result is null, and the trace then starts at the handler.
void* s_crashHandlersFaultAddress(void* context)
{
    if (context == nullptr)
        return nullptr;
    const ucontext_t* userContext = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return reinterpret_cast<void*>(userContext->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(userContext->uc_mcontext.pc);
#else
    Q_UNUSED(userContext)
    return nullptr;
#endif
}


// Another thread that faults meanwhile waits: the first crash ends the process.
void s_crashHandlersEnterCrash()
{
    if (s_crashHandlersState().crashing.exchange(true)) {
        // pause() returns after each handled signal, hence the loop.
        for (;;)
            pause();
    }
}


[[noreturn]] void s_crashHandlersOnCrashSignal(int signalNumber, void* context)
{
    s_crashHandlersEnterCrash();
    // Armed before the first log call, so a hang in any later step is bounded.
    s_crashHandlersArmAlarm();
    char line[256];
    std::snprintf(line, sizeof line, "%s was ended forcefully as a result of signal (%d, %s)",
                  CRASH_HANDLERS_PROGRAM_NAME, signalNumber, CrashHandlers::signalName(signalNumber));
    orv_log_unlocked(ORV_LOG_FATAL, CRASH_HANDLERS_SIGNAL_ORIGIN, line);
    // Must precede the trace: reading damaged memory may fault again, and with the default action
    // that ends the process instead of re-entering this handler.
    s_crashHandlersRestoreDefaults();
    try {
        switch (signalNumber) {
        case SIGILL:
        case SIGFPE:
        case SIGSEGV:
        case SIGABRT:
            s_crashHandlersLogStackTrace(s_crashHandlersFaultAddress(context));
            break;
        default:
            std::snprintf(line, sizeof line, "Unhandled signal in main:signalHandler: %d", signalNumber);
            orv_log_unlocked(ORV_LOG_WARN, CRASH_HANDLERS_SIGNAL_ORIGIN, line);
            break;
        }
    } catch (const std::exception& exception) {
        // exception.what() is written in separate pieces to avoid building a string here.
        s_crashHandlersWriteOut("Exception in main:signalHandler: ");
        s_crashHandlersWriteOut(exception.what());
        s_crashHandlersWriteOut("\n");
    } catch (...) {
        s_crashHandlersWriteOut("Unknown exception in main:signalHandler\n");
    }
    s_crashHandlersStartCopy();
    // _exit() skips exit handlers and static destructors, which could block or fault on the state
    // the crash left behind.
    _exit(1);
}


// Splits the signals in two: crash signals go to a function that does not return, so everything
// after the branch concerns SIGINT and SIGTERM. That part restricts itself to simple system calls
// and atomics, because it returns into interrupted code.
void s_crashHandlersOnSignal(int signalNumber, siginfo_t* info, void* context)
{
    Q_UNUSED(info)
    if (signalNumber != SIGINT && signalNumber != SIGTERM)
        s_crashHandlersOnCrashSignal(signalNumber, context);

    // A request to quit: handled on the GUI thread. A second one while it waits
    // ends the process the default way.
    const int savedErrno = errno;
    CrashHandlersState& state = s_crashHandlersState();
    s_crashHandlersSetDefault(SIGINT);
    s_crashHandlersSetDefault(SIGTERM);
    // Set before the pipe is written, so a crash during the shutdown that follows does not start a
    // copy.
    state.quitRequested = true;
    // The signal number itself is the message; SIGINT is 2 and SIGTERM is 15, so both fit into one
    // byte.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (state.killPipe[1] < 0 || ::write(state.killPipe[1], &byte, 1) != 1)
        raise(signalNumber); // delivered the default way once this handler returns
    // The interrupted code may be about to read errno from its own failed call, which write()
    // could have overwritten.
    errno = savedErrno;
}


// Handles uncaught exceptions, and shares the gate with the signal path so that an exception in
// one thread and a fault in another do not both run the crash handling.
[[noreturn]] void s_crashHandlersOnTerminate()
{
    s_crashHandlersEnterCrash();
    std::printf("%s was ended forcefully due to an unhlandhed exception\n", CRASH_HANDLERS_PROGRAM_NAME);
    std::fflush(stdout);
    s_crashHandlersArmAlarm();
    // Also keeps an abort() during the steps below from entering the signal handler, where the
    // closed gate would make it wait.
    s_crashHandlersRestoreDefaults();
    try {
        // There is no faulting instruction, so the trace starts at this call.
        s_crashHandlersLogStackTrace(nullptr);
        if (Tarnel::exists())
            Tarnel::instance().onApplicationCrashed();
    } catch (const std::exception& exception) {
        std::printf("Exception in main at line %d: %s\n", __LINE__, exception.what());
    } catch (...) {
        std::printf("Unknown exception in main at line %d:\n", __LINE__);
    }
    std::fflush(stdout);
    s_crashHandlersStartCopy();
    // quick_exit() leaves out static destructors and atexit() handlers but, unlike _exit(), runs
    // those registered with at_quick_exit().
    std::quick_exit(1);
}


// On the GUI thread, after SIGINT or SIGTERM.
void s_crashHandlersOnQuitRequest(int signalNumber)
{
    // This runs from the event loop rather than inside a signal handler, so ordinary logging that
    // may lock or allocate is usable.
    orv_log(ORV_LOG_FATAL, CRASH_HANDLERS_SIGNAL_ORIGIN, "%s was ended forcefully as a result of signal (%d, %s)",
            CRASH_HANDLERS_PROGRAM_NAME, signalNumber, CrashHandlers::signalName(signalNumber));
    try {
        if (Tarnel::exists())
            Tarnel::instance().onApplicationKilled();
    } catch (const std::exception& exception) {
        std::printf("Exception in main:signalHandler: %s\n", exception.what());
        std::fflush(stdout);
    } catch (...) {
        std::printf("Unknown exception in main:signalHandler\n");
        std::fflush(stdout);
    }
    // Asked to end: no restart, even one the user asked for before.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->setProperty(ApplicationRestarter::RESTART_FLAG_PROPERTY, false);
    // The loop returns 0, and restartOrExit() then finds the restart flag cleared and passes the
    // code on.
    QCoreApplication::exit(0);
}


// Builds everything posix_spawn() will need while allocation is still possible. An early return
// leaves restartPrepared false, and a crash then ends without a copy.
void s_crashHandlersPrepareRestart(CrashHandlersState& state)
{
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.isEmpty())
        return;
    // The program's own file, resolved: argv[0] may be a bare name found in PATH.
    state.restartPath = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    if (state.restartPath.empty())
        return;
    for (const QString& argument : std::as_const(arguments))
        state.restartArgumentTexts.push_back(argument.toLocal8Bit().toStdString());
    const std::string marker = std::string(CrashHandlers::CRASH_RESTART_VARIABLE) + "=";
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        // An inherited marker is left out so that the copy finds exactly one, the entry added
        // below.
        if (std::strncmp(*variable, marker.c_str(), marker.size()) != 0)
            state.restartEnvironmentTexts.emplace_back(*variable);
    }
    // For process 4321 the entry reads "TARNEL_CRASH_RESTART=4321". The list is a snapshot:
    // variables changed after installation do not reach the copy.
    state.restartEnvironmentTexts.push_back(marker + std::to_string(long(getpid())));
    // Pointers are taken only once the text vectors are complete. A later push_back() could move
    // the strings, and short strings keep their characters inside the object, so earlier pointers
    // would dangle.
    for (std::string& text : state.restartArgumentTexts)
        state.restartArguments.push_back(text.data());
    // Both arrays must end with a null pointer, which is how posix_spawn() finds their length.
    state.restartArguments.push_back(nullptr);
    for (std::string& text : state.restartEnvironmentTexts)
        state.restartEnvironment.push_back(text.data());
    state.restartEnvironment.push_back(nullptr);

    // Standard output and error to the null device; no signal blocked or handled in the copy.
    posix_spawn_file_actions_init(&state.restartFileActions);
    // Opens the null device directly as descriptor 1; the next action duplicates it to descriptor
    // 2, so the order matters.
    posix_spawn_file_actions_addopen(&state.restartFileActions, STDOUT_FILENO, "/dev/null", O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_adddup2(&state.restartFileActions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_init(&state.restartAttributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    // The copy is started from within a handler, where the crash signal is blocked, and a signal
    // mask survives exec. Without an empty mask the copy would start with that signal blocked.
    posix_spawnattr_setsigmask(&state.restartAttributes, &noSignals);
    sigset_t handledSignals;
    sigemptyset(&handledSignals);
    for (const int signalNumber : CRASH_HANDLERS_SIGNALS)
        sigaddset(&handledSignals, signalNumber);
    sigaddset(&handledSignals, SIGALRM);
    posix_spawnattr_setsigdefault(&state.restartAttributes, &handledSignals);
    // The mask and the default set are ignored unless their flags are given here.
    posix_spawnattr_setflags(&state.restartAttributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Set last, so it vouches for complete arrays and attributes.
    state.restartPrepared = true;
}


void s_crashHandlersOpenQuitPipe(CrashHandlersState& state)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        qWarning() << "No application object: SIGINT and SIGTERM end the program without a graceful quit";
        return;
    }
    // Non-blocking keeps the signal handler from stalling on a full pipe and lets the reader stop
    // when it is empty. Close-on-exec keeps both ends out of started programs.
    if (pipe2(state.killPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "Can not create the pipe of quit requests:" << std::strerror(errno);
        state.killPipe[0] = state.killPipe[1] = -1;
        return;
    }
    const int readEnd = state.killPipe[0];
    // Owned by the application object and deleted with it; activation is delivered through its
    // event loop.
    auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [readEnd]() {
        unsigned char byte = 0;
        int signalNumber = 0;
        // Drains the pipe so the notifier does not fire again for old bytes. The last byte wins: 2
        // followed by 15 leaves SIGTERM.
        while (::read(readEnd, &byte, 1) == 1)
            signalNumber = byte;
        if (signalNumber != 0)
            s_crashHandlersOnQuitRequest(signalNumber);
    });
}


// A copy started after a crash: the crashed process still holds the crash
// data's lock until it has ended, so it is waited for (it is our parent until then).
void s_crashHandlersWaitForCrashedProcess(CrashHandlersState& state)
{
    const QByteArray marker = qgetenv(CrashHandlers::CRASH_RESTART_VARIABLE);
    if (marker.isEmpty())
        return;
    // Set even when the value turns out not to be a number, so the crash-loop check still applies.
    state.startedAfterCrash = true;
    // Removed so that programs started by this run do not take themselves for restarted copies.
    qunsetenv(CrashHandlers::CRASH_RESTART_VARIABLE);
    bool valid = false;
    const qint64 crashedProcess = marker.toLongLong(&valid);
    qInfo() << "Started again after process" << crashedProcess << "crashed";
    if (!valid || crashedProcess <= 0)
        return;
    QElapsedTimer waited;
    waited.start();
    // When the crashed parent ends, this process gets another parent and getppid() changes. It is
    // polled every 10 ms, and the time limit stops the wait if the parent hangs.
    while (qint64(getppid()) == crashedProcess && waited.elapsed() < CrashHandlers::CRASHED_PROCESS_WAIT_MS)
        usleep(10000);
}

} // namespace


// Returns string literals after a plain table scan, without allocation, so handlers can call it.
// Unknown numbers get a general text, never null.
const char* CrashHandlers::signalName(int signalNumber)
{
    for (const CrashHandlersSignalName& entry : CRASH_HANDLERS_SIGNAL_NAMES) {
        if (entry.number == signalNumber)
            return entry.name;
    }
    return "Unhandled signal";
}


void CrashHandlers::install()
{
    CrashHandlersState& state = s_crashHandlersState();
    // A second call would append the arguments and environment again and open another pipe.
    if (state.installed)
        return;
    state.installed = true;
    // Taken before the wait below, so time spent waiting for the crashed process counts as part of
    // this run.
    clock_gettime(CLOCK_MONOTONIC, &state.startTime);
    // Comes before the preparation because it removes the marker from the environment that is
    // copied there.
    s_crashHandlersWaitForCrashedProcess(state);
    s_crashHandlersPrepareRestart(state);
    s_crashHandlersOpenQuitPipe(state);

    // Handlers are registered last, since from here on they may run at any moment and read the
    // prepared state.
    std::set_terminate(&s_crashHandlersOnTerminate);
    struct sigaction action = {};
    action.sa_sigaction = &s_crashHandlersOnSignal;
    // SA_SIGINFO selects the three-argument handler, whose context supplies the faulting
    // instruction. SA_NODEFER is absent, so a signal stays blocked while its own handler runs,
    // which the raise() for quit requests relies on.
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : CRASH_HANDLERS_SIGNALS)
        sigaction(signalNumber, &action, nullptr);
}
