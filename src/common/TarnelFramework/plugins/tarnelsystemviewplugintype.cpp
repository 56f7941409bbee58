/*
 * Expands the definitions macro that pairs with the members macro in the class.
 */
#include "tarnelsystemviewplugintype.h"

ZQ_QML_ENUM_DEFINITIONS(TarnelSystemViewPluginType)
