/*
 * Holds a view instance's primary flag and watches the object it was opened on, so that
 * initialObject() never dangles.
 */
#include "abstracttarnelmoduleviewinstance.h"

#include <QJSEngine>

AbstractTarnelModuleViewInstance::AbstractTarnelModuleViewInstance(bool isPrimary, QObject* parent)
    : QObject(parent)
    , _isPrimary(isPrimary)
{
    // Keeps the QML engine from garbage-collecting an instance that C++ still uses.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


AbstractTarnelModuleViewInstance::~AbstractTarnelModuleViewInstance()
{
    if (_initialObject != nullptr)
        disconnect(_initialObject, &QObject::destroyed, this, &AbstractTarnelModuleViewInstance::_onInitialObjectDestroyed);
}


void AbstractTarnelModuleViewInstance::setinitialObject(QObject* object)
{
    if (_initialObject == object)
        return;
    // Otherwise the later destruction of the previous object would reset the pointer to the new
    // one.
    if (_initialObject != nullptr)
        disconnect(_initialObject, &QObject::destroyed, this, &AbstractTarnelModuleViewInstance::_onInitialObjectDestroyed);
    _initialObject = object;
    if (_initialObject != nullptr)
        connect(_initialObject, &QObject::destroyed, this, &AbstractTarnelModuleViewInstance::_onInitialObjectDestroyed);
    Q_EMIT initialObjectChanged();
}


void AbstractTarnelModuleViewInstance::_onInitialObjectDestroyed()
{
    // Cleared directly, since the object is already being destroyed and needs no disconnecting.
    _initialObject = nullptr;
    Q_EMIT initialObjectChanged();
}
