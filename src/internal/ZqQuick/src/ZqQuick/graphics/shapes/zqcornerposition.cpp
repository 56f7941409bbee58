/*
 * Pairs the definitions macro with the members macro in the class.
 */
#include "zqcornerposition.h"

ZQ_QML_ENUM_DEFINITIONS(ZqCornerPosition)
