/*
 * Swaps the instance a preview draws and tells the base class through _onDrawnObjectChanged(),
 * whether the change comes from setinstance() or from the instance being destroyed.
 * _drawnInstance() gives the base the current one, and _canPaint() refuses while there is none.
 */
#include "systemviewinstancepreview.h"

#include <TarnelFramework/document/views/systemviewbaseinstance.h>

SystemViewInstancePreview::SystemViewInstancePreview(QQuickItem* parent)
    : SystemViewPreview(parent)
{
}

SystemViewInstancePreview::~SystemViewInstancePreview() = default;


void SystemViewInstancePreview::setinstance(SystemViewBaseInstance* instance)
{
    if (_instance == instance)
        return;
    if (_instance != nullptr)
        disconnect(_instance, &QObject::destroyed, this, &SystemViewInstancePreview::_onInstanceDestroyed);
    _instance = instance;
    if (_instance != nullptr)
        connect(_instance, &QObject::destroyed, this, &SystemViewInstancePreview::_onInstanceDestroyed);
    // The pointer is already replaced here. The cast turns this class's signal into a member
    // pointer of the base, the form handed to _onDrawnObjectChanged().
    _onDrawnObjectChanged(static_cast<void (SystemViewPreview::*)()>(&SystemViewInstancePreview::instanceChanged));
}


SystemViewBaseInstance* SystemViewInstancePreview::_drawnInstance() const
{
    return _instance;
}


bool SystemViewInstancePreview::_canPaint() const
{
    return SystemViewPreview::_canPaint() && (_instance != nullptr);
}


void SystemViewInstancePreview::_onInstanceDestroyed()
{
    _instance = nullptr;
    _onDrawnObjectChanged(static_cast<void (SystemViewPreview::*)()>(&SystemViewInstancePreview::instanceChanged));
}
