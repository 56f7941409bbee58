/*
 * Supplies the out-of-class definitions SystemViewIOSubType needs, through one macro.
 */
#include "systemviewiosubtype.h"

ZQ_QML_ENUM_DEFINITIONS(SystemViewIOSubType)
