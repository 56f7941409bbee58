/*
 * Expands the definitions macro that pairs with this enum's ZQ_QML_ENUM_MEMBERS.
 */
#include "ioconstrainttype.h"

ZQ_QML_ENUM_DEFINITIONS(IOConstraintType)
