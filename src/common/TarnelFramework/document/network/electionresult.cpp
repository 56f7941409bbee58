/*
 * Expands the ZqQuick definitions macro that goes with ZQ_QML_ENUM_MEMBERS in the class body.
 */
#include "electionresult.h"

ZQ_QML_ENUM_DEFINITIONS(ElectionResult)
