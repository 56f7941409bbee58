/*
 * Supplies empty bodies for the hooks on QML setup, application life cycle and system sleep, so a
 * hook that a module leaves as it is does nothing.
 */
#include "abstractmodule.h"

AbstractModule::~AbstractModule() = default;

void AbstractModule::extendQmlEngine(QQmlEngine* engine)
{
    Q_UNUSED(engine)
}

void AbstractModule::registerQmlTypes()
{
}

void AbstractModule::onApplicationStarted()
{
}

void AbstractModule::onApplicationAboutToQuit()
{
}

void AbstractModule::onApplicationCrashed()
{
}

void AbstractModule::onApplicationKilled()
{
}

void AbstractModule::onSystemSleep()
{
}

void AbstractModule::onSystemWake()
{
}

void AbstractModule::onApplicationStateChanged(Qt::ApplicationState state)
{
    Q_UNUSED(state)
}
