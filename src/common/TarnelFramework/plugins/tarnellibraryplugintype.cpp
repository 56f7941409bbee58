/*
 * Expands the definitions macro for the enum class declared in the header.
 */
#include "tarnellibraryplugintype.h"

ZQ_QML_ENUM_DEFINITIONS(TarnelLibraryPluginType)
