#ifndef LAUNCHRUNPLUGIN_H
#define LAUNCHRUNPLUGIN_H

#include "launchrun_export.h"

#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

/**
 * @brief The "Start" tool, a plug-in library that the plug-in manager loads from
 * the "plugins" folder: a round START button placed on a system view that opens a
 * new simulation run and sends it along the trigger links of its output.
 *
 * Its constructor registers the QML module "LaunchRun" 1.0. GUI thread only.
 */
class LAUNCHRUN_EXPORT LaunchRunPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid FILE "launchrunplugin.json")

public:
    explicit LaunchRunPlugin(QObject* parent = nullptr);
    ~LaunchRunPlugin() override;

    /// "com.orvalink.tarnel.tool.launchrun".
    QString uuid() const override;

protected:
    /// A new LaunchRunController of @p instance (not null), owned by the instance.
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override;

private:
    Q_DISABLE_COPY_MOVE(LaunchRunPlugin)
};

#endif // LAUNCHRUNPLUGIN_H
