/*
 * Supplies the definitions for ZqLineJoin through the shared enum macro.
 */
#include "zqlinejoin.h"

ZQ_QML_ENUM_DEFINITIONS(ZqLineJoin)
