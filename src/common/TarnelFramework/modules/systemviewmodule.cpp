#include "systemviewmodule.h"

void SystemViewModule::registerQmlTypes()
{
}
