#ifndef CONTAINERPLUGIN_H
#define CONTAINERPLUGIN_H

#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The container group tool: a resizable frame of the system view that
 * holds other instances, shows its name and has a palette of its own.
 *
 * Linked into the framework as a static plug-in. Gives each container instance
 * a ContainerController, which the instance owns. GUI thread only.
 */
class TARNELFRAMEWORK_EXPORT ContainerPlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewGroupToolPlugin_iid FILE "containerplugin.json")

public:
    /// Sets the toolbar entry and the QML items, and registers ContainerController in QML ("Container" 1.0).
    explicit ContainerPlugin(QObject* parent = nullptr);
    ~ContainerPlugin() override;

    /// "com.orvalink.tarnel.tool.container".
    QString uuid() const override;

protected:
    /// A new controller of @p instance (not null), without parent.
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override;

private:
    Q_DISABLE_COPY_MOVE(ContainerPlugin)
};

#endif // CONTAINERPLUGIN_H
