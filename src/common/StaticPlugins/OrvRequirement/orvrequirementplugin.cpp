/*
 * Identifies one requirement type to the framework and makes empty requirements and packages of
 * it. The same reserved type identifier is returned by uuid() and passed to both factories, so
 * what they create matches the plug-in that created it.
 */
#include "orvrequirementplugin.h"

#include <cassert>

#include <TarnelFramework/document/reservedrequirementtype.h>
#include <TarnelFramework/document/library/requirement.h>
#include <TarnelFramework/document/library/requirementpackage.h>

OrvRequirementPlugin::OrvRequirementPlugin(QObject* parent)
    : TarnelRequirementPlugin(parent)
{
}


OrvRequirementPlugin::~OrvRequirementPlugin() = default;


QString OrvRequirementPlugin::uuid() const
{
    return ReservedRequirementType::ORV_REQUIREMENT;
}


QString OrvRequirementPlugin::name() const
{
    return tr("OrvRequirement");
}


Requirement* OrvRequirementPlugin::createRequirement(const QString& uuid) const
{
    // The null last argument leaves the object without a parent, so Qt will not delete it until
    // the caller gives it one or deletes it.
    auto* requirement = new Requirement(ReservedRequirementType::ORV_REQUIREMENT, uuid, nullptr);
    assert(requirement != nullptr && "requirement");
    return requirement;
}


RequirementPackage* OrvRequirementPlugin::createRequirementPackage(const QString& uuid) const
{
    auto* package = new RequirementPackage(ReservedRequirementType::ORV_REQUIREMENT, uuid, nullptr);
    assert(package != nullptr && "package");
    return package;
}

// Built with QT_STATICPLUGIN (see CMakeLists.txt): the meta-object also defines
// the static plug-in record that the framework imports.
#include "moc_orvrequirementplugin.cpp"
