/*
 * Two independent flags steer the end of a run: a dynamic property on the application object, read
 * by restartOrExit() after the event loop, and a process-wide atomic that does not depend on that
 * object. restart() consults neither and starts a copy right away. Both ways to a copy meet in
 * _restart(), which needs the application object alive to rebuild the command line.
 */
#include "applicationrestarter.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QVariant>

#include <atomic>

namespace {

std::atomic<bool>& s_applicationRestarterForUpdate()
{
    static std::atomic<bool> restartingForUpdate{false};
    return restartingForUpdate;
}

} // namespace


const char* const ApplicationRestarter::RESTART_FLAG_PROPERTY = "restartFlag";


void ApplicationRestarter::restart()
{
    _restart(0);
}


void ApplicationRestarter::restartOnQuit()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->setProperty(RESTART_FLAG_PROPERTY, true);
}


void ApplicationRestarter::restartForUpdate()
{
    if (QCoreApplication::instance() == nullptr)
        return;
    s_applicationRestarterForUpdate() = true;
    QCoreApplication::quit();
}


bool ApplicationRestarter::isRestartingForUpdate()
{
    return s_applicationRestarterForUpdate();
}


int ApplicationRestarter::restartOrExit(int exitCode)
{
    QCoreApplication* application = QCoreApplication::instance();
    // A property that was never set reads as an invalid variant, which converts to false.
    if (application != nullptr && application->property(RESTART_FLAG_PROPERTY).toBool())
        _restart(exitCode);
    return exitCode;
}


int ApplicationRestarter::_restart(int exitCode)
{
    if (QCoreApplication::instance() == nullptr)
        return exitCode;
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.isEmpty())
        return exitCode;
    QProcess process;
    // takeFirst() also removes the program from the list, leaving just its arguments for the next
    // call.
    process.setProgram(arguments.takeFirst());
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
    return exitCode;
}
