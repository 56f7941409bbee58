/*
 * Supplies the out-of-class definitions that pair with ZQ_QML_ENUM_MEMBERS in the class.
 */
#include "packagescripttype.h"

ZQ_QML_ENUM_DEFINITIONS(PackageScriptType)
