#ifndef SYSTEMSIMULATIONCONTEXT_H
#define SYSTEMSIMULATIONCONTEXT_H

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One run of a simulation through a system view, and what happened during it.
 *
 * Every copy that travels along the trigger links of a run shares its uuid;
 * each copy has its own log from its first change on (implicitly shared
 * storage). A moved-from context has an empty uuid and log.
 */
class TARNELFRAMEWORK_EXPORT SystemSimulationContext
{
public:
    /// A new run: a fresh uuid and the entry "New context initialized".
    SystemSimulationContext();
    SystemSimulationContext(const SystemSimulationContext& other) = default;
    SystemSimulationContext(SystemSimulationContext&& other) noexcept;
    SystemSimulationContext& operator=(const SystemSimulationContext& other) = default;
    SystemSimulationContext& operator=(SystemSimulationContext&& other) noexcept;
    ~SystemSimulationContext() = default;

    QString uuid() const { return _uuid; }
    /// Entries, oldest first, with the local time at which each was added.
    QList<QPair<QDateTime, QString>> log() const { return _log; }

    /// Appends @p text at the current time.
    void logEntry(const QString& text);
    /// One line a entry: "<uuid> - <ISO 8601 date-time with milliseconds> - <text>".
    QStringList getLogRepport() const;

private:
    QString _uuid;
    QList<QPair<QDateTime, QString>> _log;
};

#endif // SYSTEMSIMULATIONCONTEXT_H
