#ifndef SCOREPANELPLUGIN_H
#define SCOREPANELPLUGIN_H

#include <QMetaObject>

#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>

/**
 * @brief The "Assessment UI" agent class of an assessment application, offered on
 * the system view: a plug-in library that the plug-in manager loads from the
 * "plugins" folder.
 *
 * It builds its class once, from the agent definition in its resources, and keeps
 * it (each document shows its own copy). Instances are always agents, hold no
 * children, get a ScorePanelController and are drawn by the plug-in's own item,
 * which lists the class's inputs.
 */
class ScorePanelPlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid FILE "scorepanelplugin.json")

public:
    explicit ScorePanelPlugin(QObject* parent = nullptr);
    ~ScorePanelPlugin() override;

    /// The class built at load time; null once something else deleted it.
    Class* classObject() const override;

protected:
    /// A new ScorePanelController of @p instance.
    SystemViewClassInstanceController* _createController(SystemDocument* document,
                                                         SystemViewClassInstance* instance) override;

private Q_SLOTS:
    void _onClassDestroyed();

private:
    Q_DISABLE_COPY_MOVE(ScorePanelPlugin)

    Class* _classObject = nullptr;
    QMetaObject::Connection _classDestroyedConnection;
};

#endif // SCOREPANELPLUGIN_H
