#ifndef AGENTONOFFEFFECT_H
#define AGENTONOFFEFFECT_H

#include <atomic>

#include <TarnelFramework/chronoboard/effect.h>

class SystemViewClassInstance;
namespace TarnelInternal {
class EffectAgentTargets;
}

/**
 * @brief Starts (`on`) or stops an agent of the current system view.
 *
 * Valid while `instance` is set. Starting asks the instance, on the GUI thread, to
 * start every agent it knows how to start; stopping whispers "STOP_PEER" to the
 * peer of each running agent of the instance, which stops that whole process.
 */
class TARNELFRAMEWORK_EXPORT AgentOnOffEffect : public Effect
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewclassinstance.h>)
    Q_PROPERTY(SystemViewClassInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)
    Q_PROPERTY(bool on READ on WRITE seton NOTIFY onChanged)

public:
    static const QString JSON_KEY_ON; // "on"

    /// From names (the timeline data); @p agentName may be empty.
    AgentOnOffEffect(const QString& agentName, bool on, QObject* parent = nullptr);
    /// From an instance of the current view; its name becomes `agentName`.
    AgentOnOffEffect(SystemViewClassInstance* instance, bool on, QObject* parent = nullptr);
    ~AgentOnOffEffect() override;

    SystemViewClassInstance* instance() const { return _instance; }
    void setinstance(SystemViewClassInstance* value);
    QString agentName() const { return _agentName; }
    void setagentName(const QString& value);
    bool on() const { return _on; }
    void seton(bool value);

    QJsonObject exportToJson() const override;
    /// An effect read from @p json, unresolved; never null.
    static Effect* loadFrom(const QJsonObject& json, QObject* parent = nullptr);

Q_SIGNALS:
    void instanceChanged();
    void agentNameChanged();
    void onChanged();

public Q_SLOTS:
    void apply() override;

private Q_SLOTS:
    void _oninstanceDestroyed(QObject* object);
    void _updateShortLabel();

private:
    void _startAgents();

    SystemViewClassInstance* _instance = nullptr;
    QString _agentName;
    bool _on = false;
    // What apply() reads on the player's thread.
    std::atomic<bool> _applyOn{false};
    std::atomic<bool> _applyHasInstance{false};
    TarnelInternal::EffectAgentTargets* _targets;
};

#endif // AGENTONOFFEFFECT_H
