/*
 * Supplies the definitions that the enum macro generates for SketchTextBehaviour.
 */
#include "sketchtextbehaviour.h"

ZQ_QML_ENUM_DEFINITIONS(SketchTextBehaviour)
