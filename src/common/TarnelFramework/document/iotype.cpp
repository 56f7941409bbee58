/*
 * Expands the definitions macro that pairs with this enum's ZQ_QML_ENUM_MEMBERS.
 */
#include "iotype.h"

ZQ_QML_ENUM_DEFINITIONS(IOType)
