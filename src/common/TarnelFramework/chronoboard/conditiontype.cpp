/*
 * Expands the ZqQuick macro that supplies the definitions for ConditionType.
 */
#include "conditiontype.h"

ZQ_QML_ENUM_DEFINITIONS(ConditionType)
