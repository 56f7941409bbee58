#ifndef SCOREENGINEPLUGIN_H
#define SCOREENGINEPLUGIN_H

#include <QMetaObject>

#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>

/**
 * @brief The "Assessment Core" agent class of an assessment application, offered on
 * the system view: a plug-in library that the plug-in manager loads from the
 * "plugins" folder.
 *
 * It builds its class once, from the agent definition in its resources, and keeps
 * it (each document shows its own copy). Instances are always agents, hold no
 * children, and have neither controller nor item of their own.
 */
class ScoreEnginePlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid FILE "scoreengineplugin.json")

public:
    explicit ScoreEnginePlugin(QObject* parent = nullptr);
    ~ScoreEnginePlugin() override;

    /// The class built at load time; null once something else deleted it.
    Class* classObject() const override;

protected:
    /// None: instances keep the framework's default behaviour.
    SystemViewClassInstanceController* _createController(SystemDocument* document,
                                                         SystemViewClassInstance* instance) override;

private Q_SLOTS:
    void _onClassDestroyed();

private:
    Q_DISABLE_COPY_MOVE(ScoreEnginePlugin)

    Class* _classObject = nullptr;
    QMetaObject::Connection _classDestroyedConnection;
};

#endif // SCOREENGINEPLUGIN_H
