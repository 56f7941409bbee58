/*
 * Expands the definitions macro that pairs with the class's member macro.
 */
#include "temporality.h"

ZQ_QML_ENUM_DEFINITIONS(Temporality)
