#include "conflict.h"

#include <QJSEngine>

#include <cassert>

#include <TarnelFramework/document/library/service.h>

namespace {

// Stores @p value and emits through @p notify only on a real change.
template<typename Notify>
void s_conflictSetText(QString& member, const QString& value, Notify notify)
{
    if (member == value)
        return;
    member = value;
    notify();
}

} // namespace


Conflict::Conflict(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}


Conflict::~Conflict() = default;


void Conflict::settoBeApplied(bool value)
{
    if (_toBeApplied == value)
        return;
    _toBeApplied = value;
    Q_EMIT toBeAppliedChanged(value);
}


void Conflict::setsection(const QString& value)
{
    s_conflictSetText(_section, value, [this]() { Q_EMIT sectionChanged(); });
}


void Conflict::setexplanation(const QString& value)
{
    s_conflictSetText(_explanation, value, [this]() { Q_EMIT explanationChanged(); });
}


void Conflict::settextFromClass(const QString& value)
{
    s_conflictSetText(_textFromClass, value, [this]() { Q_EMIT textFromClassChanged(); });
}


void Conflict::settextFromAgent(const QString& value)
{
    s_conflictSetText(_textFromAgent, value, [this]() { Q_EMIT textFromAgentChanged(); });
}


void Conflict::setparameter(const QString& value)
{
    s_conflictSetText(_parameter, value, [this]() { Q_EMIT parameterChanged(); });
}


void Conflict::apply(Class* systemClass)
{
    Q_UNUSED(systemClass)
}


QUrl Conflict::getBlockUrl() const
{
    return QUrl();
}


// Service conflicts -----------------------------------------------------------

ServiceConflict::ServiceConflict(Service* originalService, Service* divergentService,
                                 const QJsonObject& divergentJson, QObject* parent)
    : Conflict(parent)
{
    _setoriginalService(originalService);
    _setdivergentService(divergentService);
    assert((_originalService || _divergentService) && "_originalService || _divergentService");
    if (_divergentService != nullptr)
        setdivergentJson(divergentJson);
    setsection(tr("Services"));
    if (_originalService != nullptr)
        setexplanation(tr("Service %1 does not exist in the agent").arg(_originalService->name()));
    else
        setexplanation(tr("Service %1 does not exist in the class").arg(_divergentService->name()));
}


ServiceConflict::~ServiceConflict()
{
    Service* divergent = _divergentService;
    _setoriginalService(nullptr);
    _setdivergentService(nullptr);
    if (ownsDivergentService)
        delete divergent;
}


void ServiceConflict::setdivergentJson(const QJsonObject& value)
{
    if (_divergentJson == value)
        return;
    _divergentJson = value;
    Q_EMIT divergentJsonChanged();
}


void ServiceConflict::apply(Class* systemClass)
{
    assert(systemClass != nullptr && "systemClass");
    // Deleting the class's service or creating the agent's one goes through the
    // document handler's service operations, which come with the library editing.
}


void ServiceConflict::_setoriginalService(Service* service)
{
    if (_originalService == service)
        return;
    if (_originalService != nullptr)
        disconnect(_originalService, &QObject::destroyed, this, &ServiceConflict::_onoriginalServiceDestroyed);
    _originalService = service;
    if (_originalService != nullptr)
        connect(_originalService, &QObject::destroyed, this, &ServiceConflict::_onoriginalServiceDestroyed);
    Q_EMIT originalServiceChanged();
}


void ServiceConflict::_setdivergentService(Service* service)
{
    if (_divergentService == service)
        return;
    if (_divergentService != nullptr)
        disconnect(_divergentService, &QObject::destroyed, this, &ServiceConflict::_ondivergentServiceDestroyed);
    _divergentService = service;
    if (_divergentService != nullptr)
        connect(_divergentService, &QObject::destroyed, this, &ServiceConflict::_ondivergentServiceDestroyed);
    Q_EMIT divergentServiceChanged();
}


void ServiceConflict::_onoriginalServiceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _originalService = nullptr;
    Q_EMIT originalServiceChanged();
}


void ServiceConflict::_ondivergentServiceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _divergentService = nullptr;
    Q_EMIT divergentServiceChanged();
}
