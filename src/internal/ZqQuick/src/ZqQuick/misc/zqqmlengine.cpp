/*
 * Wraps one engine through a plain pointer that is cleared when the engine reports its
 * destruction, so a null test is enough before each use. Whichever way the pointer is set, the
 * destroyed connection moves along with it.
 */
#include "zqqmlengine.h"

#include <QQmlEngine>

ZqQmlEngine::ZqQmlEngine(QQmlEngine* engine, QObject* parent)
    : QObject(parent)
{
    if (engine != nullptr) {
        _engine = engine;
        connect(_engine, &QObject::destroyed, this, &ZqQmlEngine::_onqmlEngineDestroyed);
        Q_EMIT qmlEngineChanged();
    }
}

ZqQmlEngine::~ZqQmlEngine()
{
    // Null when the engine died first; there is then nothing to disconnect.
    if (_engine != nullptr) {
        disconnect(_engine, &QObject::destroyed, this, &ZqQmlEngine::_onqmlEngineDestroyed);
        _engine = nullptr;
        Q_EMIT qmlEngineChanged();
    }
}

QObject* ZqQmlEngine::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(scriptEngine)
    // Owned by the asking engine (JavaScript ownership of a parentless
    // singleton): each engine gets, and later deletes, its own wrapper.
    return new ZqQmlEngine(engine);
}

QQmlEngine* ZqQmlEngine::qmlEngine() const
{
    return _engine;
}

void ZqQmlEngine::clearCache()
{
    if (_engine != nullptr)
        _engine->clearComponentCache();
}

void ZqQmlEngine::setqmlEngine(QQmlEngine* engine)
{
    if (_engine == engine)
        return;

    // The old engine may outlive this change, and its destruction must not clear the pointer to
    // the new one.
    if (_engine != nullptr)
        disconnect(_engine, &QObject::destroyed, this, &ZqQmlEngine::_onqmlEngineDestroyed);

    _engine = engine;

    if (_engine != nullptr)
        connect(_engine, &QObject::destroyed, this, &ZqQmlEngine::_onqmlEngineDestroyed);

    Q_EMIT qmlEngineChanged();
}

void ZqQmlEngine::_onqmlEngineDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _engine = nullptr;
    Q_EMIT qmlEngineChanged();
}
