#ifndef ORVREQUIREMENTPLUGIN_H
#define ORVREQUIREMENTPLUGIN_H

#include <TarnelFramework/plugins/tarnelrequirementplugin.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The requirement-type plug-in of the agent framework's requirements
 * ("orvalink_requirement"), the only requirement type of the system.
 *
 * Linked into the framework as a static plug-in. The library asks it for new
 * requirements and requirement packages, then names, places and registers
 * them itself. It holds no state. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT OrvRequirementPlugin : public TarnelRequirementPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelRequirementPluginInterface_iid FILE "orvrequirementplugin.json")
    Q_INTERFACES(TarnelRequirementPluginInterface)

public:
    explicit OrvRequirementPlugin(QObject* parent = nullptr);
    ~OrvRequirementPlugin() override;

    /// "orvalink_requirement".
    QString uuid() const override;
    QString name() const override;
    /// A new requirement of this type with UUID @p uuid, without parent; the caller owns it.
    Requirement* createRequirement(const QString& uuid) const override;
    /// A new requirement package of this type with UUID @p uuid, without parent; the caller owns it.
    RequirementPackage* createRequirementPackage(const QString& uuid) const override;

private:
    Q_DISABLE_COPY_MOVE(OrvRequirementPlugin)
};

#endif // ORVREQUIREMENTPLUGIN_H
