/*
 * Expands the macro that supplies ZqUpdateBehavior's out-of-class definitions.
 */
#include "zqupdatebehavior.h"

ZQ_QML_ENUM_DEFINITIONS(ZqUpdateBehavior)
