/*
 * Supplies the definitions for ZqLineCap through the shared enum macro.
 */
#include "zqlinecap.h"

ZQ_QML_ENUM_DEFINITIONS(ZqLineCap)
