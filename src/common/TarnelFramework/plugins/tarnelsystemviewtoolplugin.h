#ifndef TARNELSYSTEMVIEWTOOLPLUGIN_H
#define TARNELSYSTEMVIEWTOOLPLUGIN_H

#include <TarnelFramework/plugins/basetarnelsystemviewtoolplugin.h>

class SystemViewToolInstance;
class SystemViewToolInstanceController;

/// Interface id of system-view tool plug-ins, as declared in their Qt plug-in metadata.
#define TarnelSystemViewToolPlugin_iid "com.orvalink.tarnel.SystemViewToolPlugin/1.0"

/**
 * @brief A system-view plug-in that contributes a tool; each tool instance gets a
 * controller from the plug-in.
 */
class TARNELFRAMEWORK_EXPORT TarnelSystemViewToolPlugin : public BaseTarnelSystemViewToolPlugin
{
    Q_OBJECT

public:
    explicit TarnelSystemViewToolPlugin(QObject* parent = nullptr);
    ~TarnelSystemViewToolPlugin() override;

    TarnelSystemViewPluginType::Value type() const override;
    /// Hands @p urls to the controller of a tool instance; any other instance gives a warning.
    void openUrls(SystemViewBaseInstance* instance, const QList<QUrl>& urls) override;

    /// The controller of @p instance (not null); never null.
    SystemViewToolInstanceController* createController(SystemViewToolInstance* instance);

protected:
    /// Must return a controller.
    virtual SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) = 0;
};

#endif // TARNELSYSTEMVIEWTOOLPLUGIN_H
