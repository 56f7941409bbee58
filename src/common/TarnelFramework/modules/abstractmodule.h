#ifndef ABSTRACTMODULE_H
#define ABSTRACTMODULE_H

#include <Qt>

#include <TarnelFramework/tarnelframework_export.h>

class QQmlEngine;

/**
 * @brief One built-in area of the framework library, as seen by TarnelFramework.
 *
 * A module registers its area's QML types once, may add objects (image providers)
 * to every QML engine of the program and may react to the application's life
 * cycle. Modules hold no data: they call into the singletons of their area. The
 * framework owns one of each and calls them in creation order. Every operation
 * does nothing by default.
 */
class TARNELFRAMEWORK_EXPORT AbstractModule
{
public:
    virtual ~AbstractModule();

    /// Adds objects to @p engine; called for the main engine and every further one.
    virtual void extendQmlEngine(QQmlEngine* engine);
    /// Registers the area's QML types; called once, for the main engine.
    virtual void registerQmlTypes();

    virtual void onApplicationStarted();
    virtual void onApplicationAboutToQuit();
    virtual void onApplicationCrashed();
    virtual void onApplicationKilled();
    virtual void onSystemSleep();
    virtual void onSystemWake();
    virtual void onApplicationStateChanged(Qt::ApplicationState state);
};

#endif // ABSTRACTMODULE_H
