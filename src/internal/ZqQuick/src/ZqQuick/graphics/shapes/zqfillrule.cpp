/*
 * Expands the definitions that go with ZQ_QML_ENUM_MEMBERS in the ZqFillRule class.
 */
#include "zqfillrule.h"

ZQ_QML_ENUM_DEFINITIONS(ZqFillRule)
