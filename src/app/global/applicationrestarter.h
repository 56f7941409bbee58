#ifndef APPLICATIONRESTARTER_H
#define APPLICATIONRESTARTER_H

/**
 * @brief Starts the program again: at once (after a crash), when the event loop
 * ends (the user asked for a restart), or not at all but with the installer
 * started at shutdown (an update).
 *
 * A restarted copy is the program's own path with the same arguments (so it
 * sees the same options and file), started detached with its standard output
 * and error sent to the null device. Whether it started is not reported.
 *
 * The restart on quit is the application object's dynamic property
 * "restartFlag"; the restarting-for-update flag lives for the process. No
 * instances; GUI thread only.
 */
class ApplicationRestarter
{
public:
    ApplicationRestarter() = delete;

    /// The application object's property asking for a restart when the event loop ends.
    static const char* const RESTART_FLAG_PROPERTY;

    /// Starts a detached copy of the program now.
    static void restart();
    /// A copy is started when the event loop ends (restartOrExit()); nothing without an application object.
    static void restartOnQuit();
    /// Sets the restarting-for-update flag and ends the event loop; nothing without an application object.
    static void restartForUpdate();
    /// Whether restartForUpdate() was called: the shutdown starts the installer.
    static bool isRestartingForUpdate();
    /**
     * @brief Called with the event loop's exit code: starts a copy when the restart flag
     * is set. Returns @p exitCode unchanged.
     */
    static int restartOrExit(int exitCode);

private:
    static int _restart(int exitCode);
};

#endif // APPLICATIONRESTARTER_H
