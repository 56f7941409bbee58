/*
 * Instantiates the shared enum definitions macro for the element kinds.
 */
#include "zqsimplesvgitemtype.h"

ZQ_QML_ENUM_DEFINITIONS(ZqSimpleSvgItemType)
