/*
 * Builds the framework's modules, makes their QML types known and passes application events on to
 * them. init() has to run before the main engine loads QML that uses these types;
 * extendQmlEngine() serves further engines. The time figures live in variables of this source, not
 * in the object: the start and the state changes write them, and the notifications that end a
 * session send them to Analytics in seconds before they inform the modules.
 */
#include "tarnelframework.h"

#include <QDebug>
#include <QQmlEngine>

#include <chrono>

#include <git2.h>

#include <QJsonObject>
#include <QtQml/qqml.h>

#include <TarnelFramework/document/ioconstrainttype.h>
#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/document/iovaluetype.h>
#include <TarnelFramework/document/library/systemdocumentcolor.h>
#include <TarnelFramework/document/library/systemdocumentcolorusage.h>
#include <TarnelFramework/document/library/systemdocumenticon.h>
#include <TarnelFramework/document/network/electionresult.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/packagescripttype.h>
#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/applicationstartbehavior.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/global/crashtoken.h>
#include <TarnelFramework/global/modelweave.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/global/tarnelenums.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/modules/chronoboardmodule.h>
#include <TarnelFramework/modules/documentmodule.h>
#include <TarnelFramework/modules/dragndropmodule.h>
#include <TarnelFramework/modules/librarymodule.h>
#include <TarnelFramework/modules/logsmodule.h>
#include <TarnelFramework/modules/pluginsmodule.h>
#include <TarnelFramework/modules/snippetsmodule.h>
#include <TarnelFramework/modules/systemviewmodule.h>
#include <TarnelFramework/modules/uimodule.h>
#include <TarnelFramework/systemview/systemviewparentgroupfilter.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <TarnelFramework/visure/visure.h>
#include <TarnelFramework/visure/visureproject.h>
#include <ZqCommon/zqcommon.h>
#include <ZqQuick/zqquick.h>
#include <ZqSketchQuick/zqsketchquick.h>

namespace {

// Active-time bookkeeping of the process, in milliseconds of the clock below.
std::function<qint64()> s_frameworkClock;
bool s_frameworkStarted = false;   // a start was notified: the start timer is valid
qint64 s_frameworkStartTime = 0;   // clock value of the last start notification
qint64 s_frameworkActiveTime = 0;  // accumulated active time
qint64 s_frameworkActivityMark = 0; // start-timer reading at the last state change

// The steady clock has an arbitrary zero point, so a reading means something only as a difference
// from another one. It does not jump when the system time is set, so a period cannot come out
// negative.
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
    // This is also the order of registration and of notification: the loops below walk this list,
    // so a new module takes part in them through its entry here.
    _modules = {new DocumentModule, new DragNDropModule, new ChronoboardModule,
                new LibraryModule,  new LogsModule,      new PluginsModule,
                new SnippetsModule, new SystemViewModule, new UIModule};
    // libgit2 counts its init calls; this one is paired with the shutdown in the destructor. The
    // module constructors have already run by now, so they cannot rely on it.
    git_libgit2_init();
}


TarnelFramework::~TarnelFramework()
{
    // The modules go first, while libgit2 is still initialised for their destructors. qDeleteAll()
    // leaves the dead pointers in the list, hence the clear().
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

    // The component libraries first: the framework's QML builds on them.
    ZqQuick::init(engine);
    ZqSketchQuick::registerTypes(true);
    ZqCommon::registerTypes();

    _registerExtraQmlTypes();

    // Each module registers its types before the next one extends the engine.
    for (AbstractModule* module : std::as_const(_modules)) {
        module->extendQmlEngine(engine);
        module->registerQmlTypes();
    }
}


void TarnelFramework::extendQmlEngine(QQmlEngine* engine)
{
    // QML types are registered once for the whole process, so a further engine needs only the part
    // that belongs to an engine. as_const() keeps the loop from detaching the shared list.
    for (AbstractModule* module : std::as_const(_modules))
        module->extendQmlEngine(engine);
}


// A singleton registration only stores a factory, which an engine calls on the first use of the
// name, so no singleton is built here. An engine deletes the object it gets from a factory unless
// that object is marked as owned by C++.
void TarnelFramework::_registerExtraQmlTypes()
{
    const char* const uri = "OrvalinkTarnel";
    const QString internalClass = QStringLiteral("Internal class");

    // Known to the meta-type system only: it declares nothing QML could use.
    qRegisterMetaType<TarnelEnums*>("TarnelEnums*");

    // No meta-object: the name only tells QML code that it cannot build one.
    qmlRegisterTypeNotAvailable(uri, 1, 0, "QJsonObject", QStringLiteral("Qt internal class"));

    qmlRegisterSingletonType<ApplicationStartBehavior>(uri, 1, 0, "ApplicationStartBehavior",
                                                       &ApplicationStartBehavior::qmlSingleton);
    qmlRegisterSingletonType<ApplicationTheme>(uri, 1, 0, "ApplicationTheme", &ApplicationTheme::qmlSingleton);
    qmlRegisterSingletonType<ElectionResult>(uri, 1, 0, "ElectionResult", &ElectionResult::qmlSingleton);
    qmlRegisterSingletonType<IOConstraintType>(uri, 1, 0, "IOConstraintType", &IOConstraintType::qmlSingleton);
    qmlRegisterSingletonType<IOType>(uri, 1, 0, "IOType", &IOType::qmlSingleton);
    qmlRegisterSingletonType<IOValueType>(uri, 1, 0, "IOValueType", &IOValueType::qmlSingleton);
    qmlRegisterSingletonType<SystemDocumentColor>(uri, 1, 0, "SystemDocumentColor", &SystemDocumentColor::qmlSingleton);
    qmlRegisterSingletonType<SystemDocumentColorUsage>(uri, 1, 0, "SystemDocumentColorUsage",
                                                       &SystemDocumentColorUsage::qmlSingleton);
    qmlRegisterSingletonType<SystemDocumentIcon>(uri, 1, 0, "SystemDocumentIcon", &SystemDocumentIcon::qmlSingleton);
    qmlRegisterSingletonType<SystemViewParentGroupFilter>(uri, 1, 0, "SystemViewParentGroupFilter",
                                                          &SystemViewParentGroupFilter::qmlSingleton);
    qmlRegisterSingletonType<Analytics>(uri, 1, 0, "Analytics", &Analytics::qmlSingleton);
    qmlRegisterSingletonType<TarnelUtils>(uri, 1, 0, "TarnelUtils", &TarnelUtils::qmlSingleton);

    // Uncreatable types may be named in QML, for properties and enums, but writing one as an
    // element fails with the text given here.
    qmlRegisterUncreatableType<CrashToken::CrashReport>(uri, 1, 0, "CrashReport", internalClass);

    qmlRegisterSingletonType<ReservedExtensions>(uri, 1, 0, "ReservedExtensions", &ReservedExtensions::qmlSingleton);
    qmlRegisterSingletonType<PackageScriptType>(uri, 1, 0, "PackageScriptType", &PackageScriptType::qmlSingleton);

    qmlRegisterUncreatableType<Host>(uri, 1, 0, "Host", internalClass);

    qmlRegisterSingletonType<OrvalinkInterface>(uri, 1, 0, "OrvalinkInterface", &OrvalinkInterface::qmlSingleton);
    qmlRegisterSingletonType<NetworkConfiguration>(uri, 1, 0, "NetworkConfiguration",
                                                   &NetworkConfiguration::qmlSingleton);

    qmlRegisterUncreatableType<Peer>(uri, 1, 0, "Peer", internalClass);

    // The SysML v2 import (its "hasExecutable" enables the menu entries) and the
    // requirements-server client: one object each for the whole program, never owned by QML.
    qmlRegisterSingletonType<Modelweave>(uri, 1, 0, "Modelweave", &Modelweave::qmlSingleton);
    qmlRegisterSingletonType<UndoRedo>(uri, 1, 0, "UndoRedo", &UndoRedo::qmlSingleton);
    qmlRegisterSingletonType<Visure>(uri, 1, 0, "Visure", &Visure::qmlSingleton);

    qmlRegisterUncreatableType<VisureProject>(uri, 1, 0, "VisureProject", internalClass);
}


void TarnelFramework::onApplicationStarted()
{
    // A restart keeps the active time gathered so far.
    s_frameworkStarted = true;
    // The activity mark is relative to this start time, so both are set together; a mark left from
    // an earlier start would make the next period too short or even negative.
    s_frameworkStartTime = s_frameworkNow();
    s_frameworkActivityMark = 0;
    Analytics::instance().trackEvent(Analytics::GENERAL_CATEGORY, QStringLiteral("applicationStarted"));
    _notifyModules(&AbstractModule::onApplicationStarted);
}


void TarnelFramework::onApplicationAboutToQuit()
{
    // Closing the period first makes applicationActive precede the event that names the end. The
    // modules come last, so what they do at shutdown does not hold these events back.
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
    // Quit, crash and kill share this sequence and differ in the event name and the module
    // function, so a change to one usually concerns all three.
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
    // This event restarts the heartbeat stopped at sleep. Whether its value contains the time
    // asleep depends on the platform, since some steady clocks stand still while the machine is
    // suspended.
    _trackGeneralEvent(QStringLiteral("systemWake"), QStringLiteral("elapsed"), s_frameworkElapsed());
    _notifyModules(&AbstractModule::onSystemWake);
}


// Traced with a start at clock 10000: leaving the active state at 40000 gives reading 30000, which
// is added and becomes the mark. Returning at 60000 only moves the mark to 50000. Quitting at
// 75000 reads 65000 and adds 15000, so 45 active and 65 elapsed seconds are reported.
void TarnelFramework::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Nothing is counted before a start, but the modules still get the state.
    if (s_frameworkStarted) {
        const qint64 reading = s_frameworkElapsed();
        // An active period begins, or the one under way ends.
        if (state != Qt::ApplicationActive)
            s_frameworkActiveTime += reading - s_frameworkActivityMark;
        s_frameworkActivityMark = reading;
    }
    // _notifyModules() takes only functions without an argument, so the state needs its own loop.
    for (AbstractModule* module : std::as_const(_modules))
        module->onApplicationStateChanged(state);
}


void TarnelFramework::_setElapsedTimeSource(std::function<qint64()> source)
{
    s_frameworkClock = std::move(source);
    // The figures start over because readings of two clocks cannot be subtracted: a start at 10000
    // on the old clock and a new clock beginning at 0 would give -10000.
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
        // Moving the mark keeps a second ending, such as a crash while quitting, from adding the
        // same time twice.
        s_frameworkActivityMark = reading;
    }
    // Sent even without a start; the sum is then 0.
    _trackGeneralEvent(QStringLiteral("applicationActive"), QStringLiteral("cumulative time"), s_frameworkActiveTime);
}


void TarnelFramework::_trackGeneralEvent(const QString& action, const QString& name, qint64 milliseconds)
{
    // Integer division drops the rest, so 1999 ms is reported as 1. Whole seconds fit an int for
    // about 68 years, while milliseconds would exceed it after 25 days.
    Analytics::instance().trackEvent(Analytics::GENERAL_CATEGORY, action, name, static_cast<int>(milliseconds / 1000));
}


void TarnelFramework::_notifyModules(void (AbstractModule::*notification)())
{
    for (AbstractModule* module : std::as_const(_modules))
        (module->*notification)();
}
