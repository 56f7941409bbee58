/*
 * Gives each lifecycle hook an empty body, so a derived module overrides just the events it needs.
 */
#include "tarnelmodule.h"

#include <QJSEngine>

TarnelModule::TarnelModule(QObject* parent)
    : QObject(parent)
{
    // Keeps the QML garbage collector from deleting a module that C++ owns.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


TarnelModule::~TarnelModule() = default;


void TarnelModule::onOpened(QObject* object, const QVariantList& customArguments)
{
    Q_UNUSED(object)
    Q_UNUSED(customArguments)
}


void TarnelModule::onApplicationAboutToQuit()
{
}


void TarnelModule::onApplicationCrashed()
{
}


void TarnelModule::onApplicationKilled()
{
}


void TarnelModule::onSystemSleep()
{
}


void TarnelModule::onSystemWake()
{
}
