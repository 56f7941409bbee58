/*
 * Supplies the definitions for ZqItemOrientation through the shared enum macro.
 */
#include "zqitemorientation.h"

ZQ_QML_ENUM_DEFINITIONS(ZqItemOrientation)
