/*
 * Supplies the out-of-class definitions for the enum wrapper through one macro.
 */
#include "systemviewlinktype.h"

ZQ_QML_ENUM_DEFINITIONS(SystemViewLinkType)
