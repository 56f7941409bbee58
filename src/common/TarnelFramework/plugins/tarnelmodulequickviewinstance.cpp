/*
 * Adapts one Quick window to the view-instance interface. When the window is destroyed first, the
 * stored pointer is cleared and the calls here turn into no-ops.
 */
#include "tarnelmodulequickviewinstance.h"

TarnelModuleQuickViewInstance::TarnelModuleQuickViewInstance(TarnelModuleQuickWindow* window, bool isPrimary, QObject* parent)
    : TarnelModuleWindowViewInstance(window, isPrimary, parent)
{
    if (_window != nullptr)
        connect(_window, &QObject::destroyed, this, &TarnelModuleQuickViewInstance::_onWindowDestroyed);
}


TarnelModuleQuickViewInstance::~TarnelModuleQuickViewInstance()
{
    // The window is deleted by the base, after this part of the instance is gone.
    if (_window != nullptr)
        disconnect(_window, &QObject::destroyed, this, &TarnelModuleQuickViewInstance::_onWindowDestroyed);
}


QPoint TarnelModuleQuickViewInstance::position() const
{
    return (_window != nullptr) ? _window->position() : QPoint();
}


void TarnelModuleQuickViewInstance::setposition(const QPoint& position)
{
    if (_window != nullptr)
        _window->setPosition(position);
}


void TarnelModuleQuickViewInstance::raise()
{
    if (_window == nullptr)
        return;
    // A minimized window is restored first, as raising alone would not bring it back on screen.
    if (_window->windowStates().testFlag(Qt::WindowMinimized))
        _window->showNormal();
    _window->raise();
    _window->requestActivate();
}


void TarnelModuleQuickViewInstance::_onWindowDestroyed()
{
    // Clears the pointer and emits viewDestroyed(); the base destructor then deletes null, not the
    // window a second time.
    _forgetWindow();
}
