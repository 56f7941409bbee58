#ifndef AGENTCONDITION_H
#define AGENTCONDITION_H

#include <atomic>

#include <QMetaObject>

#include <TarnelFramework/chronoboard/condition.h>

class SystemViewClassInstance;

/**
 * @brief Requires an agent of the current system view to be running
 * (`shallBeStarted`) or not running.
 *
 * Valid while `instance` is set; without instance it never holds. Whether the
 * instance has a running agent is followed on the GUI thread and kept in an atomic
 * flag, which is all verify() reads with the two switches.
 */
class TARNELFRAMEWORK_EXPORT AgentCondition : public Condition
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewclassinstance.h>)
    Q_PROPERTY(SystemViewClassInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)
    Q_PROPERTY(QString agentName READ agentName WRITE setagentName NOTIFY agentNameChanged)
    Q_PROPERTY(bool shallBeStarted READ shallBeStarted WRITE setshallBeStarted NOTIFY shallBeStartedChanged)

public:
    static const QString JSON_KEY_SHALL_BE_STARTED; // "shallBeStarted"

    /// From names (the timeline data); @p agentName may be empty.
    AgentCondition(const QString& agentName, bool shallBeStarted, QObject* parent = nullptr);
    /// From an instance of the current view (null for an empty condition); its name becomes `agentName`.
    AgentCondition(SystemViewClassInstance* instance, bool shallBeStarted, QObject* parent = nullptr);
    ~AgentCondition() override;

    SystemViewClassInstance* instance() const { return _instance; }
    void setinstance(SystemViewClassInstance* value);
    QString agentName() const { return _agentName; }
    void setagentName(const QString& value);
    bool shallBeStarted() const { return _shallBeStarted; }
    void setshallBeStarted(bool value);

    QJsonObject exportToJson() const override;
    /// A condition read from @p json, unresolved; never null.
    static Condition* loadFrom(const QJsonObject& json, QObject* parent = nullptr);

    bool verify() const override;

Q_SIGNALS:
    void instanceChanged();
    void agentNameChanged();
    void shallBeStartedChanged();

private Q_SLOTS:
    void _oninstanceDestroyed(QObject* object);
    void _updateShortLabel();

private:
    void _followRunningAgents();
    void _refreshRunning();

    SystemViewClassInstance* _instance = nullptr;
    QString _agentName;
    bool _shallBeStarted = false;
    QMetaObject::Connection _runningConnection;

    // What verify() reads on the player's thread, written on the GUI thread.
    std::atomic<bool> _verifyHasInstance{false};
    std::atomic<bool> _verifyHasRunningAgent{false};
    std::atomic<bool> _verifyShallBeStarted{false};
};

#endif // AGENTCONDITION_H
