#include "documentmodule.h"

void DocumentModule::registerQmlTypes()
{
}
