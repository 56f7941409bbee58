/*
 * Expands the macro that supplies the enum class's out-of-line definitions.
 */
#include "systemviewparentgroupfilter.h"

ZQ_QML_ENUM_DEFINITIONS(SystemViewParentGroupFilter)
