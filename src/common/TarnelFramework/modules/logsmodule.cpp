#include "logsmodule.h"

void LogsModule::registerQmlTypes()
{
}
