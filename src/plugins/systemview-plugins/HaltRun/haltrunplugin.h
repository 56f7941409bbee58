#ifndef HALTRUNPLUGIN_H
#define HALTRUNPLUGIN_H

#include "haltrun_export.h"

#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

/**
 * @brief The "End" tool, a plug-in library that the plug-in manager loads from
 * the "plugins" folder: a disc placed on a system view that marks where a
 * simulation run ends and prints the run's report to the program's log.
 *
 * Its constructor registers the QML module "HaltRun" 1.0. GUI thread only.
 */
class HALTRUN_EXPORT HaltRunPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid FILE "haltrunplugin.json")

public:
    explicit HaltRunPlugin(QObject* parent = nullptr);
    ~HaltRunPlugin() override;

    /// "com.orvalink.tarnel.tool.haltrun".
    QString uuid() const override;

protected:
    /// A new HaltRunController of @p instance (not null), owned by the instance.
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override;

private:
    Q_DISABLE_COPY_MOVE(HaltRunPlugin)
};

#endif // HALTRUNPLUGIN_H
