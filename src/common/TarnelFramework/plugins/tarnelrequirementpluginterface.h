#ifndef TARNELREQUIREMENTPLUGININTERFACE_H
#define TARNELREQUIREMENTPLUGININTERFACE_H

#include <QString>
#include <QtPlugin>

class Requirement;
class RequirementPackage;

/// Interface id of requirement-type plug-ins, as declared in their Qt plug-in metadata.
#define TarnelRequirementPluginInterface_iid "com.orvalink.TarnelRequirementPluginInterface/1.0"

/**
 * @brief A requirement type of the library: its identifier and name and the
 * creation of its requirements and requirement packages, each with an UUID
 * that the library has already made unique.
 */
class TarnelRequirementPluginInterface
{
public:
    virtual ~TarnelRequirementPluginInterface() = default;

    /// The requirement type served.
    virtual QString uuid() const = 0;
    /// Display name of the type, translated.
    virtual QString name() const = 0;
    /// A new requirement of this type with UUID @p uuid, without parent.
    virtual Requirement* createRequirement(const QString& uuid) const = 0;
    /// A new requirement package of this type with UUID @p uuid, without parent.
    virtual RequirementPackage* createRequirementPackage(const QString& uuid) const = 0;
};

Q_DECLARE_INTERFACE(TarnelRequirementPluginInterface, TarnelRequirementPluginInterface_iid)

#endif // TARNELREQUIREMENTPLUGININTERFACE_H
