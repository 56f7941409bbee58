/*
 * Gives Widgets windows a close that can be refused through a signal, and empty default handlers
 * for openings and life-cycle events.
 */
#include "tarnelmoduleqwidgetwindow.h"

#include <QCloseEvent>
#include <QJSEngine>

TarnelModuleQWidgetWindow::TarnelModuleQWidgetWindow(QWidget* parent)
    : QMainWindow(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


TarnelModuleQWidgetWindow::~TarnelModuleQWidgetWindow() = default;


void TarnelModuleQWidgetWindow::onOpened(QObject* object, const QVariantList& customArguments)
{
    Q_UNUSED(object)
    Q_UNUSED(customArguments)
}


void TarnelModuleQWidgetWindow::onApplicationAboutToQuit()
{
}


void TarnelModuleQWidgetWindow::onApplicationCrashed()
{
}


void TarnelModuleQWidgetWindow::onApplicationKilled()
{
}


void TarnelModuleQWidgetWindow::onSystemSleep()
{
}


void TarnelModuleQWidgetWindow::onSystemWake()
{
}


// Receivers work on a copy that starts with the incoming state; their answer is written back.
// After one ignore() the event is refused and the window stays.
void TarnelModuleQWidgetWindow::closeEvent(QCloseEvent* event)
{
    if (event == nullptr)
        return;
    QCloseEvent copy;
    copy.setAccepted(event->isAccepted());
    Q_EMIT closing(&copy);
    event->setAccepted(copy.isAccepted());
    // Deletion is deferred because this handler still runs inside the window.
    if (event->isAccepted())
        deleteLater();
}
