#include "chronoboardmodule.h"

void ChronoboardModule::registerQmlTypes()
{
}
