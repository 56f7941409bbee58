/*
 * Gives a class instance's controller its defaults: data are ignored, links accepted and missing
 * IOs left unresolved, while both turnOn() overloads forward to the instance. Document and
 * instance are plain pointers watched through QObject::destroyed, so once either is gone its
 * accessor returns null. A subclass reports its height through setminimumHeight().
 */
#include "systemviewclassinstancecontroller.h"

#include <cassert>

#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewnumbers_p.h>
#include <TarnelFramework/document/systemdocument.h>


SystemViewClassInstanceController::SystemViewClassInstanceController(SystemDocument* document,
                                                                     SystemViewClassInstance* instance,
                                                                     QObject* parent)
    : SystemViewBaseInstanceController(parent)
    , _document(document)
    , _instance(instance)
{
    assert(document != nullptr && "document");
    assert(instance != nullptr && "instance");
    connect(_instance, &QObject::destroyed, this, &SystemViewClassInstanceController::_onInstanceDestroyed);
    connect(_document, &QObject::destroyed, this, &SystemViewClassInstanceController::_onDocumentDestroyed);
}


SystemViewClassInstanceController::~SystemViewClassInstanceController() = default;


void SystemViewClassInstanceController::updateFromData(const QJsonObject& data, bool loading)
{
    Q_UNUSED(data)
    Q_UNUSED(loading)
}


QJsonObject SystemViewClassInstanceController::exportData() const
{
    return QJsonObject();
}


// Neither turnOn() overload consults this answer, so both still forward to the instance when it is
// false.
bool SystemViewClassInstanceController::canBeLaunched() const
{
    return false;
}


void SystemViewClassInstanceController::turnOn(EncounteredAgentInfo* agentInfo)
{
    // _onInstanceDestroyed() clears the pointer, so a caller that may outlive the instance has to
    // check instance() first.
    assert(_instance != nullptr && "_instance");
    _instance->requestAgentStart(agentInfo);
}


void SystemViewClassInstanceController::turnOn()
{
    assert(_instance != nullptr && "_instance");
    _instance->startAllEncounteredAgentInfos();
}


SystemViewIO* SystemViewClassInstanceController::fallbackMissingInput(const QString& name)
{
    Q_UNUSED(name)
    return nullptr;
}


SystemViewIO* SystemViewClassInstanceController::fallbackMissingOutput(const QString& name)
{
    Q_UNUSED(name)
    return nullptr;
}


bool SystemViewClassInstanceController::acceptsLinksOn(SystemViewBaseIO* io) const
{
    Q_UNUSED(io)
    return true;
}


void SystemViewClassInstanceController::onAllLinksReady() {}


void SystemViewClassInstanceController::openUrls(const QList<QUrl>& urls)
{
    Q_UNUSED(urls)
}


void SystemViewClassInstanceController::setminimumHeight(double value)
{
    if (SystemViewNumbers::areEqual(value, _minimumHeight))
        return;
    // Stored before the signal, so a slot that reads minimumHeight() gets the new value.
    _minimumHeight = value;
    Q_EMIT minimumHeightChanged();
}


void SystemViewClassInstanceController::_onInstanceDestroyed()
{
    // Cleared before the signal so that its slots see null. When destroyed is emitted the derived
    // parts of the instance are already destructed, so nothing may be called through the old
    // pointer.
    _instance = nullptr;
    Q_EMIT instanceChanged();
}


void SystemViewClassInstanceController::_onDocumentDestroyed()
{
    _document = nullptr;
    Q_EMIT documentChanged();
}


void SystemViewClassInstanceController::_onminimumHeightDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
