/*
 * Defines, through one macro, what ZQ_QML_ENUM_MEMBERS declares in the enum class.
 */
#include "zqsimplesvgshapetype.h"

ZQ_QML_ENUM_DEFINITIONS(ZqSimpleSvgShapeType)
