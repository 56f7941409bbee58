/*
 * Gives the class-type identifiers their values, which saved classes refer to by text.
 */
#include "reservedclasstype.h"

const QString ReservedClassType::ORV_CLASS = QStringLiteral("orvalink_class");
const QString ReservedClassType::SAMPLE_CLASS = QStringLiteral("sample_class");
