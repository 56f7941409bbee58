#include "pluginsmodule.h"

void PluginsModule::registerQmlTypes()
{
}


void PluginsModule::onApplicationStateChanged(Qt::ApplicationState state)
{
    Q_UNUSED(state)
}
