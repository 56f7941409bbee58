/*
 * Expands the ZqQuick macro that supplies the definitions for EffectType.
 */
#include "effecttype.h"

ZQ_QML_ENUM_DEFINITIONS(EffectType)
