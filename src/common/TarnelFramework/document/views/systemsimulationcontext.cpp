#include "systemsimulationcontext.h"

#include <QUuid>

#include <utility>

SystemSimulationContext::SystemSimulationContext()
    : _uuid(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    logEntry(QStringLiteral("New context initialized"));
}

SystemSimulationContext::SystemSimulationContext(SystemSimulationContext&& other) noexcept
    : _uuid(std::exchange(other._uuid, QString()))
    , _log(std::exchange(other._log, {}))
{
}

SystemSimulationContext& SystemSimulationContext::operator=(SystemSimulationContext&& other) noexcept
{
    if (this != &other) {
        _uuid = std::exchange(other._uuid, QString());
        _log = std::exchange(other._log, {});
    }
    return *this;
}

void SystemSimulationContext::logEntry(const QString& text)
{
    // The time is taken in UTC (the same instant): the local clock reads the time zone file again on every call,
    // and every IO of every instance starts a context. The report writes local times.
    _log.append(qMakePair(QDateTime::currentDateTimeUtc(), text));
}

QStringList SystemSimulationContext::getLogRepport() const
{
    QStringList lines;
    lines.reserve(_log.size());
    for (const auto& [dateTime, text] : _log) {
        const QString time = dateTime.toLocalTime().toString(Qt::ISODateWithMs);
        lines.append(QStringLiteral("%1 - %2 - %3").arg(_uuid, time, text));
    }
    return lines;
}
