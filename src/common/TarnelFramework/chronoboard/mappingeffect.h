#ifndef MAPPINGEFFECT_H
#define MAPPINGEFFECT_H

#include <atomic>

#include <TarnelFramework/chronoboard/effect.h>

class SystemViewBaseIO;
class SystemViewClassInstance;

/**
 * @brief Creates (`on`) or removes, in the current system view, the mapping from the
 * output `otherOutput` of `otherInstance` to the input `input` of `instance`.
 *
 * Valid while all four references are set. apply() only emits createMappingRequest;
 * the view is changed on the GUI thread, without an undo command.
 */
class TARNELFRAMEWORK_EXPORT MappingEffect : public Effect
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewclassinstance.h>)
    Q_MOC_INCLUDE(<TarnelFramework/document/views/systemviewbaseio.h>)
    Q_PROPERTY(SystemViewClassInstance* instance READ instance WRITE setinstance NOTIFY instanceChanged)
    Q_PROPERTY(QString agentName READ agentName WRITE setagentName NOTIFY agentNameChanged)
    Q_PROPERTY(SystemViewBaseIO* input READ input WRITE setinput NOTIFY inputChanged)
    Q_PROPERTY(QString inputName READ inputName WRITE setinputName NOTIFY inputNameChanged)
    Q_PROPERTY(SystemViewClassInstance* otherInstance READ otherInstance WRITE setotherInstance NOTIFY otherInstanceChanged)
    Q_PROPERTY(QString otherAgentName READ otherAgentName WRITE setotherAgentName NOTIFY otherAgentNameChanged)
    Q_PROPERTY(SystemViewBaseIO* otherOutput READ otherOutput WRITE setotherOutput NOTIFY otherOutputChanged)
    Q_PROPERTY(QString otherOutputName READ otherOutputName WRITE setotherOutputName NOTIFY otherOutputNameChanged)
    Q_PROPERTY(bool on READ on WRITE seton NOTIFY onChanged)

public:
    static const QString JSON_KEY_INPUT;        // "input"
    static const QString JSON_KEY_OTHER_AGENT;  // "otherAgent"
    static const QString JSON_KEY_OTHER_OUTPUT; // "otherOutput"
    static const QString JSON_KEY_ON;           // "on"

    MappingEffect(const QString& agentName, const QString& inputName, const QString& otherAgentName,
                  const QString& otherOutputName, bool on, QObject* parent = nullptr);
    MappingEffect(SystemViewClassInstance* instance, SystemViewBaseIO* input, SystemViewClassInstance* otherInstance,
                  SystemViewBaseIO* otherOutput, bool on, QObject* parent = nullptr);
    ~MappingEffect() override;

    SystemViewClassInstance* instance() const { return _instance; }
    void setinstance(SystemViewClassInstance* value);
    QString agentName() const { return _agentName; }
    void setagentName(const QString& value);
    SystemViewBaseIO* input() const { return _input; }
    void setinput(SystemViewBaseIO* value);
    QString inputName() const { return _inputName; }
    void setinputName(const QString& value);
    SystemViewClassInstance* otherInstance() const { return _otherInstance; }
    void setotherInstance(SystemViewClassInstance* value);
    QString otherAgentName() const { return _otherAgentName; }
    void setotherAgentName(const QString& value);
    SystemViewBaseIO* otherOutput() const { return _otherOutput; }
    void setotherOutput(SystemViewBaseIO* value);
    QString otherOutputName() const { return _otherOutputName; }
    void setotherOutputName(const QString& value);
    bool on() const { return _on; }
    void seton(bool value);

    QJsonObject exportToJson() const override;
    /// An effect read from @p json, unresolved; never null.
    static Effect* loadFrom(const QJsonObject& json, QObject* parent = nullptr);

Q_SIGNALS:
    void instanceChanged();
    void agentNameChanged();
    void inputChanged();
    void inputNameChanged();
    void otherInstanceChanged();
    void otherAgentNameChanged();
    void otherOutputChanged();
    void otherOutputNameChanged();
    void onChanged();
    /// Emitted by apply(); carried out on the GUI thread.
    void createMappingRequest(bool map);

public Q_SLOTS:
    void apply() override;

private Q_SLOTS:
    void _oninstanceDestroyed(QObject* object);
    void _oninputDestroyed(QObject* object);
    void _onotherInstanceDestroyed(QObject* object);
    void _onotherOutputDestroyed(QObject* object);
    /// GUI thread. Does nothing when a reference went away while the request waited,
    /// or without a document or current view.
    void _createMapping(bool map);
    void _updateShortLabel();

private:
    void _refreshApplyData();

    SystemViewClassInstance* _instance = nullptr;
    QString _agentName;
    SystemViewBaseIO* _input = nullptr;
    QString _inputName;
    SystemViewClassInstance* _otherInstance = nullptr;
    QString _otherAgentName;
    SystemViewBaseIO* _otherOutput = nullptr;
    QString _otherOutputName;
    bool _on = false;

    // What apply() reads on the player's thread.
    std::atomic<bool> _applyComplete{false};
    std::atomic<bool> _applyOn{false};
};

#endif // MAPPINGEFFECT_H
