#ifndef TARNELSTARTUP_H
#define TARNELSTARTUP_H

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QQmlApplicationEngine;

/**
 * @brief The program's run from its first line to its exit status: process set-up,
 * the process-wide services in their fixed order, the command line, the main QML
 * file, the event loop and the shutdown.
 *
 * The order is what matters: the Qt message router (into the Orvalink log) before
 * the first Qt message, the crash handlers before any service, the stored settings
 * repaired before the command line may overwrite them, the application controller
 * before the QML engine, and the framework's QML types before the program's module
 * and the main QML file.
 *
 * Command line: -g/--graphicsapi, -a/--antialiasing, -d/--device, -p/--port,
 * --safe and one positional file to open; --help and --version print and end the
 * process with 0 before the GUI application is made (no display is needed), an
 * unknown option prints the parser's error and ends it with 1. The main window's
 * first size is bounded by its screen's available geometry.
 *
 * Exit status: the event loop's code (a restart request included), or -1 when the
 * main QML file yields no root object; a crash ends the process with 1 from the
 * crash handlers, without the shutdown.
 */
namespace TarnelStartup {

extern const char* const ORGANIZATION_NAME;
extern const char* const ORGANIZATION_DOMAIN;
extern const char* const APPLICATION_NAME;
extern const char* const APPLICATION_VERSION;
/// Below the program's Documents folder.
extern const char* const LOGS_FOLDER_NAME;
/// Interval of the automatic update checks (three hours).
constexpr int AUTOMATIC_UPDATE_CHECKS_INTERVAL_MS = 10800000;
/// Qt's image allocation limit, unless the environment overrides it.
constexpr int IMAGE_ALLOCATION_LIMIT_MB = 1024;

/// Runs once on the GUI thread right before the event loop starts, with the program's engine.
using BeforeEventLoopHook = std::function<void(QQmlApplicationEngine& engine)>;

/**
 * @brief Runs the program: creates the application object from @p argc and @p argv,
 * loads @p mainQmlUrl, runs the event loop and tears everything down again.
 * Returns the exit status. Once per process, from main().
 */
int run(int& argc, char** argv, const QUrl& mainQmlUrl, const BeforeEventLoopHook& beforeEventLoop = {});

/**
 * @brief The file named by the positional arguments: the first one, or all of them
 * joined by single blanks when a shell split a single-quoted path (the first begins
 * and the last ends with a single quote), without its enclosing quotes. Empty when
 * there is none.
 */
QString fileToOpen(const QStringList& positionalArguments);

/// The program's log file: "<Documents folder>/logs/<application name>_v4.log".
QString logFilePath();

} // namespace TarnelStartup

#endif // TARNELSTARTUP_H
