/*
 * Holds plain pointers to the root object and the tool instance and follows the destroyed signal
 * of each, so that neither pointer outlives its object. The setters move that connection from the
 * old object to the new one before they announce the change.
 */
#include "customjsenginecontext.h"

#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/snippets/customjsengine.h>

CustomJSEngineContext::CustomJSEngineContext(QObject* parent)
    : QObject(parent)
{
    setrootObject(this);
}


CustomJSEngineContext::~CustomJSEngineContext() = default;


void CustomJSEngineContext::setrootObject(QObject* value)
{
    if (_rootObject == value)
        return;
    // Left connected, a replaced object would null the pointer to its successor when it dies.
    // Naming the slot keeps the other connection when the same object is also the instance.
    if (_rootObject != nullptr && _rootObject != this)
        disconnect(_rootObject, &QObject::destroyed, this, &CustomJSEngineContext::_onrootObjectDestroyed);
    _rootObject = value;
    // Our own destruction needs no watching (and must not emit while we go).
    if (_rootObject != nullptr && _rootObject != this)
        connect(_rootObject, &QObject::destroyed, this, &CustomJSEngineContext::_onrootObjectDestroyed);
    Q_EMIT rootObjectChanged();
}


void CustomJSEngineContext::setinstance(SystemViewToolInstance* value)
{
    if (_instance == value)
        return;
    if (_instance != nullptr)
        disconnect(_instance, &QObject::destroyed, this, &CustomJSEngineContext::_oninstanceDestroyed);
    _instance = value;
    if (_instance != nullptr)
        connect(_instance, &QObject::destroyed, this, &CustomJSEngineContext::_oninstanceDestroyed);
    Q_EMIT instanceChanged();
}


SystemViewToolInstance* CustomJSEngineContext::agent() const
{
    // Every read reports the deprecation but still returns the instance, so scripts using the
    // former name keep working.
    if (auto* engine = qobject_cast<CustomJSEngine*>(parent()))
        engine->throwJavascript(tr("Context.agent is deprecated. Please use Context.instance instead"));
    return _instance;
}


void CustomJSEngineContext::_onrootObjectDestroyed()
{
    // Cleared before the signal, so listeners read null; there is no fallback to the context
    // itself.
    _rootObject = nullptr;
    Q_EMIT rootObjectChanged();
}


void CustomJSEngineContext::_oninstanceDestroyed()
{
    _instance = nullptr;
    Q_EMIT instanceChanged();
}
