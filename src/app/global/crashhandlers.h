#ifndef CRASHHANDLERS_H
#define CRASHHANDLERS_H

/**
 * @brief What the program does when it faults or is asked to end.
 *
 * install() sets a terminate handler (an exception nothing caught) and one
 * signal handler for SIGABRT, SIGFPE, SIGILL, SIGINT, SIGSEGV and SIGTERM.
 *
 * - SIGINT and SIGTERM (Ctrl-C, kill, logout, shutdown) are a request to quit:
 *   the handler only writes the signal number into a pipe; on the GUI thread the
 *   controller's kill relay runs (crash data brought up to date, disconnection,
 *   framework notified), then the event loop ends with 0, without a save prompt
 *   and without a restart, and the normal shutdown follows. A second request
 *   while the first one waits ends the process at once.
 * - SIGSEGV, SIGILL, SIGFPE and SIGABRT are a crash: the fatal line and a stack
 *   trace of the faulting thread go to the Orvalink log without taking its lock
 *   (orv_log_unlocked), a copy of the program is started and the process ends
 *   with 1. Nothing is saved there: the crash data the controller keeps current
 *   is already on disk. The copy is started from an argument vector prepared by
 *   install(), with no allocation. An alarm ends a handler that hangs, still
 *   starting the copy.
 * - The terminate handler prints its line on standard output, logs the trace,
 *   runs the controller's crash relay, starts a copy and ends with 1.
 *
 * A copy started after a crash is marked in its environment; when such a run
 * crashes again within CRASH_LOOP_WINDOW_S seconds of its start, no further copy
 * is started (a file named on the command line that makes the program fault at
 * start would otherwise restart it for ever). A marked copy waits at install()
 * until the crashed process has ended, so that it can take over its crash data.
 */
namespace CrashHandlers {

/// Environment variable of a copy started after a crash: the crashed process's id.
extern const char* const CRASH_RESTART_VARIABLE;
/// A run started after a crash that crashes again this soon is not restarted.
constexpr int CRASH_LOOP_WINDOW_S = 60;
/// The longest a crash handler may run before the alarm ends the process.
constexpr unsigned int HANDLER_TIME_LIMIT_S = 10;
/// The longest a copy waits for the crashed process to end.
constexpr int CRASHED_PROCESS_WAIT_MS = 5000;
/// At most this many frames in a stack trace.
constexpr int STACK_TRACE_MAX_FRAMES = 32;

/**
 * @brief Installs the terminate handler, then the signal handler for SIGABRT,
 * SIGFPE, SIGILL, SIGINT, SIGSEGV and SIGTERM, in that order. Called once by the
 * start-up on the GUI thread after the application object and the Orvalink log
 * exist, before the controller is created.
 */
void install();

/// Name text of one of the six signals, "Unhandled signal" for any other number.
const char* signalName(int signalNumber);

} // namespace CrashHandlers

#endif // CRASHHANDLERS_H
