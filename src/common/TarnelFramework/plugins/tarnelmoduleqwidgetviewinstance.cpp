/*
 * Adapts one Widgets window to the view-instance interface, and does nothing more once that window
 * has been destroyed.
 */
#include "tarnelmoduleqwidgetviewinstance.h"

TarnelModuleQWidgetViewInstance::TarnelModuleQWidgetViewInstance(TarnelModuleQWidgetWindow* window, bool isPrimary,
                                                                 QObject* parent)
    : TarnelModuleWindowViewInstance(window, isPrimary, parent)
{
    // The signal comes from the QObject destructor, when the widget part is already gone, so the
    // slot may only drop the pointer.
    if (_window != nullptr)
        connect(_window, &QObject::destroyed, this, &TarnelModuleQWidgetViewInstance::_onWindowDestroyed);
}


TarnelModuleQWidgetViewInstance::~TarnelModuleQWidgetViewInstance()
{
    // The window is deleted by the base, after this part of the instance is gone.
    if (_window != nullptr)
        disconnect(_window, &QObject::destroyed, this, &TarnelModuleQWidgetViewInstance::_onWindowDestroyed);
}


QPoint TarnelModuleQWidgetViewInstance::position() const
{
    // For a top-level widget pos() includes the window frame, and so does move(), so a saved
    // position can be set again without drifting.
    return (_window != nullptr) ? _window->pos() : QPoint();
}


void TarnelModuleQWidgetViewInstance::setposition(const QPoint& position)
{
    if (_window != nullptr)
        _window->move(position);
}


void TarnelModuleQWidgetViewInstance::raise()
{
    if (_window == nullptr)
        return;
    // Raising does not restore a minimized window, so that is done first.
    if (_window->isMinimized())
        _window->showNormal();
    _window->raise();
    _window->activateWindow();
}


void TarnelModuleQWidgetViewInstance::_onWindowDestroyed()
{
    _forgetWindow();
}
