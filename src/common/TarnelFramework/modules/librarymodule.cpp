#include "librarymodule.h"

void LibraryModule::registerQmlTypes()
{
}
