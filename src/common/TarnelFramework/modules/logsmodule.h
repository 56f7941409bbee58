#ifndef LOGSMODULE_H
#define LOGSMODULE_H

#include <TarnelFramework/modules/abstractmodule.h>

/// Logs: the log-stream types and the log view.
class TARNELFRAMEWORK_EXPORT LogsModule : public AbstractModule
{
public:
    void registerQmlTypes() override;
    /// Closes every agent's log-stream window.
    void onApplicationAboutToQuit() override;
};

#endif // LOGSMODULE_H
