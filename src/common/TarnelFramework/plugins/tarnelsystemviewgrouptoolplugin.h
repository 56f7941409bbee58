#ifndef TARNELSYSTEMVIEWGROUPTOOLPLUGIN_H
#define TARNELSYSTEMVIEWGROUPTOOLPLUGIN_H

#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>

class SystemViewGroupToolInstance;
class SystemViewGroupToolInstanceController;

/// Interface id of system-view group-tool plug-ins, as declared in their Qt plug-in metadata.
#define TarnelSystemViewGroupToolPlugin_iid "com.orvalink.tarnel.SystemViewGroupToolPlugin/1.0"

/**
 * @brief A system-view plug-in that contributes a tool containing other instances;
 * each instance gets a controller from the plug-in. Opens no URL.
 */
class TARNELFRAMEWORK_EXPORT TarnelSystemViewGroupToolPlugin : public BaseTarnelSystemViewToolPlugin
{
    Q_OBJECT

public:
    explicit TarnelSystemViewGroupToolPlugin(QObject* parent = nullptr);
    ~TarnelSystemViewGroupToolPlugin() override;

    TarnelSystemViewPluginType::Value type() const override;
    /// Does nothing.
    void openUrls(SystemViewBaseInstance* instance, const QList<QUrl>& urls) override;

    /// The controller of @p instance (not null); never null.
    SystemViewGroupToolInstanceController* createController(SystemViewGroupToolInstance* instance);

protected:
    /// Must return a controller.
    virtual SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) = 0;
};

#endif // TARNELSYSTEMVIEWGROUPTOOLPLUGIN_H
