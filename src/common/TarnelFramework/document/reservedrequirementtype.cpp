/*
 * Gives the built-in requirement type its identifier, stored as a literal.
 */
#include "reservedrequirementtype.h"

const QString ReservedRequirementType::ORV_REQUIREMENT = QStringLiteral("orvalink_requirement");
