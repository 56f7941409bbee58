#ifndef TARNELFRAMEWORK_H
#define TARNELFRAMEWORK_H

#include <QList>
#include <Qt>

#include <functional>

#include <TarnelFramework/tarnelframework_export.h>

class AbstractModule;
class QQmlEngine;

/**
 * @brief Entry point of the framework library: owns the nine built-in modules,
 * prepares the program's QML engines and relays the application's life cycle.
 *
 * One per process, reached through instance(). The program hands its main QML
 * engine to init() once; every further engine of a window or Quick view goes
 * through extendQmlEngine(). Each life-cycle notification sends one usage event
 * (category "General", through Analytics, which sends nothing without the user's
 * opt-in) and is then passed to every module in creation order: document,
 * drag and drop, events timeline, library, logs, plug-ins, snippets, system view, UI.
 *
 * The quit, crash and kill notifications first report the time the application
 * has been active since the start notification (in whole seconds), then the
 * seconds elapsed since that start (0 when no start was notified).
 *
 * GUI thread; the crash and kill notifications may come from a signal handler.
 */
class TARNELFRAMEWORK_EXPORT TarnelFramework
{
public:
    /// The process-wide framework, built on the first call (thread-safe).
    static TarnelFramework& instance();

    /// The modules in creation order, owned by the framework.
    QList<AbstractModule*> modules() const;

    /**
     * @brief Prepares the program's main QML engine (once); @p engine must not be null.
     *
     * Registers the component libraries' types, then the framework's extra types, then,
     * module by module in creation order, extends @p engine and registers the module's types.
     */
    void init(QQmlEngine* engine);

    /// Lets every module extend a further engine; registers no type.
    void extendQmlEngine(QQmlEngine* engine);

    void onApplicationStarted();
    void onApplicationAboutToQuit();
    void onApplicationCrashed();
    void onApplicationKilled();
    /// Also stops the analytics heartbeat until the next usage event.
    void onSystemSleep();
    void onSystemWake();
    /// Counts active time and passes @p state to the modules; sends no event.
    void onApplicationStateChanged(Qt::ApplicationState state);

protected:
    TarnelFramework();
    virtual ~TarnelFramework();

    /**
     * @brief Replaces the monotonic clock (milliseconds) of the active-time bookkeeping,
     * which starts over: no start notified, no active time. A null source restores
     * the steady clock.
     */
    static void _setElapsedTimeSource(std::function<qint64()> source);

    /**
     * @brief Registers the framework's own QML types that belong to no module, under
     * "OrvalinkTarnel" 1.0: the enum and service singletons (the process-wide objects),
     * the crash report, host, peer and requirements-project types, which QML cannot create.
     */
    void _registerExtraQmlTypes();

    QList<AbstractModule*> _modules;

private:
    Q_DISABLE_COPY_MOVE(TarnelFramework)

    void _closeActivePeriod();
    void _trackGeneralEvent(const QString& action, const QString& name, qint64 milliseconds);
    void _notifyModules(void (AbstractModule::*notification)());
};

#endif // TARNELFRAMEWORK_H
