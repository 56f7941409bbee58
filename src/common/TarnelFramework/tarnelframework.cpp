#include "tarnelframework.h"

#include <QDebug>
#include <QQmlEngine>

#include <chrono>

#include <git2.h>

#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/modules/chronoboardmodule.h>
#include <TarnelFramework/modules/documentmodule.h>
#include <TarnelFramework/modules/dragndropmodule.h>
#include <TarnelFramework/modules/librarymodule.h>
#include <TarnelFramework/modules/logsmodule.h>
#include <TarnelFramework/modules/pluginsmodule.h>
#include <TarnelFramework/modules/snippetsmodule.h>
#include <TarnelFramework/modules/systemviewmodule.h>
#include <TarnelFramework/modules/uimodule.h>
#include <ZqQuick/zqquick.h>

namespace {

// Active-time bookkeeping of the process, in milliseconds of the clock below.
std::function<qint64()> s_frameworkClock;
bool s_frameworkStarted = false;   // a start was notified: the start timer is valid
qint64 s_frameworkStartTime = 0;   // clock value of the last start notification
qint64 s_frameworkActiveTime = 0;  // accumulated active time
qint64 s_frameworkActivityMark = 0; // start-timer reading at the last state change

qint64 s_frameworkNow()
{
    if (s_frameworkClock)
        return s_frameworkClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Reading of the start timer; 0 until a start was notified.
qint64 s_frameworkElapsed()
{
    return s_frameworkStarted ? s_frameworkNow() - s_frameworkStartTime : 0;
}

} // namespace


TarnelFramework& TarnelFramework::instance()
{
    static TarnelFramework framework;
    return framework;
}


TarnelFramework::TarnelFramework()
{
    _modules = {new DocumentModule, new DragNDropModule, new ChronoboardModule,
                new LibraryModule,  new LogsModule,      new PluginsModule,
                new SnippetsModule, new SystemViewModule, new UIModule};
    git_libgit2_init();
}


TarnelFramework::~TarnelFramework()
{
    qDeleteAll(_modules);
    _modules.clear();
    git_libgit2_shutdown();
}


QList<AbstractModule*> TarnelFramework::modules() const
{
    return _modules;
}


void TarnelFramework::init(QQmlEngine* engine)
{
    if (engine == nullptr)
        qFatal("%s: error: the QML engine must not be null (%s:%d)", Q_FUNC_INFO, __FILE__, __LINE__);

    ZqQuick::init(engine);

    // Each module registers its types before the next one extends the engine.
    for (AbstractModule* module : std::as_const(_modules)) {
        module->extendQmlEngine(engine);
        module->registerQmlTypes();
    }
}


void TarnelFramework::extendQmlEngine(QQmlEngine* engine)
{
    for (AbstractModule* module : std::as_const(_modules))
        module->extendQmlEngine(engine);
}


void TarnelFramework::onApplicationStarted()
{
    // A restart keeps the active time gathered so far.
    s_frameworkStarted = true;
    s_frameworkStartTime = s_frameworkNow();
    s_frameworkActivityMark = 0;
    Analytics::instance().trackEvent(Analytics::GENERAL_CATEGORY, QStringLiteral("applicationStarted"));
    _notifyModules(&AbstractModule::onApplicationStarted);
}


void TarnelFramework::onApplicationAboutToQuit()
{
    _closeActivePeriod();
    _trackGeneralEvent(QStringLiteral("applicationAboutToQuit"), QStringLiteral("elapsed"), s_frameworkElapsed());
    _notifyModules(&AbstractModule::onApplicationAboutToQuit);
}


void TarnelFramework::onApplicationCrashed()
{
    _closeActivePeriod();
    _trackGeneralEvent(QStringLiteral("applicationCrashed"), QStringLiteral("elapsed"), s_frameworkElapsed());
    _notifyModules(&AbstractModule::onApplicationCrashed);
}


void TarnelFramework::onApplicationKilled()
{
    _closeActivePeriod();
    _trackGeneralEvent(QStringLiteral("applicationKilled"), QStringLiteral("elapsed"), s_frameworkElapsed());
    _notifyModules(&AbstractModule::onApplicationKilled);
}


void TarnelFramework::onSystemSleep()
{
    _trackGeneralEvent(QStringLiteral("systemSleep"), QStringLiteral("elapsed"), s_frameworkElapsed());
    // The sleep event itself restarted the heartbeat; nothing may be sent while asleep.
    Analytics::instance().stopHeartbeat();
    _notifyModules(&AbstractModule::onSystemSleep);
}


void TarnelFramework::onSystemWake()
{
    _trackGeneralEvent(QStringLiteral("systemWake"), QStringLiteral("elapsed"), s_frameworkElapsed());
    _notifyModules(&AbstractModule::onSystemWake);
}


void TarnelFramework::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (s_frameworkStarted) {
        const qint64 reading = s_frameworkElapsed();
        // An active period begins, or the one under way ends.
        if (state != Qt::ApplicationActive)
            s_frameworkActiveTime += reading - s_frameworkActivityMark;
        s_frameworkActivityMark = reading;
    }
    for (AbstractModule* module : std::as_const(_modules))
        module->onApplicationStateChanged(state);
}


void TarnelFramework::_setElapsedTimeSource(std::function<qint64()> source)
{
    s_frameworkClock = std::move(source);
    s_frameworkStarted = false;
    s_frameworkStartTime = 0;
    s_frameworkActiveTime = 0;
    s_frameworkActivityMark = 0;
}


void TarnelFramework::_closeActivePeriod()
{
    // Whatever the current state: the time since the last state change counts as active.
    if (s_frameworkStarted) {
        const qint64 reading = s_frameworkElapsed();
        s_frameworkActiveTime += reading - s_frameworkActivityMark;
        s_frameworkActivityMark = reading;
    }
    _trackGeneralEvent(QStringLiteral("applicationActive"), QStringLiteral("cumulative time"), s_frameworkActiveTime);
}


void TarnelFramework::_trackGeneralEvent(const QString& action, const QString& name, qint64 milliseconds)
{
    Analytics::instance().trackEvent(Analytics::GENERAL_CATEGORY, action, name, static_cast<int>(milliseconds / 1000));
}


void TarnelFramework::_notifyModules(void (AbstractModule::*notification)())
{
    for (AbstractModule* module : std::as_const(_modules))
        (module->*notification)();
}
