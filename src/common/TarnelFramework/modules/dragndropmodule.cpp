#include "dragndropmodule.h"

void DragNDropModule::registerQmlTypes()
{
}
