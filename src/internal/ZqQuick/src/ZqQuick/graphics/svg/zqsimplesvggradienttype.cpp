/*
 * Instantiates the shared enum definitions macro for the gradient kinds.
 */
#include "zqsimplesvggradienttype.h"

ZQ_QML_ENUM_DEFINITIONS(ZqSimpleSvgGradientType)
