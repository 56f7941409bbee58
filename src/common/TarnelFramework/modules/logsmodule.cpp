#include "logsmodule.h"

#include <TarnelFramework/logs/logstream/logstreammanager.h>

void LogsModule::registerQmlTypes()
{
}


void LogsModule::onApplicationAboutToQuit()
{
    LogStreamManager::instance().closeAllLogStreams();
}
