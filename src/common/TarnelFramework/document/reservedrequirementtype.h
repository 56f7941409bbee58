#ifndef RESERVEDREQUIREMENTTYPE_H
#define RESERVEDREQUIREMENTTYPE_H

#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Requirement-type identifiers that Tarnel itself provides.
 */
class TARNELFRAMEWORK_EXPORT ReservedRequirementType
{
public:
    /// Tarnel's own requirements; also the type given to a saved requirement whose type has no plug-in.
    static const QString ORV_REQUIREMENT;
};

#endif // RESERVEDREQUIREMENTTYPE_H
