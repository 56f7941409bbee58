/*
 * Expands the macro definitions that pair with the header's ZQ_QML_ENUM_MEMBERS.
 */
#include "sketchborderposition.h"

ZQ_QML_ENUM_DEFINITIONS(SketchBorderPosition)
