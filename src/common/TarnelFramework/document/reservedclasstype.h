#ifndef RESERVEDCLASSTYPE_H
#define RESERVEDCLASSTYPE_H

#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Class-type identifiers that Tarnel itself provides.
 *
 * A class type is the identifier of the class-type plug-in that makes and
 * serves classes of that type; it is stored in the "plugin" key of classes.
 */
class TARNELFRAMEWORK_EXPORT ReservedClassType
{
public:
    /// Classes of the agent framework; also the type given to a saved class whose type has no plug-in.
    static const QString ORV_CLASS;
    /// Reserved; no class type of Tarnel uses it.
    static const QString SAMPLE_CLASS;
};

#endif // RESERVEDCLASSTYPE_H
