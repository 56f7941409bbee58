#include "snippetsmodule.h"

void SnippetsModule::registerQmlTypes()
{
}
