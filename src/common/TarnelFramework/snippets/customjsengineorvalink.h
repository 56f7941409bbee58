#ifndef CUSTOMJSENGINEORVALINK_H
#define CUSTOMJSENGINEORVALINK_H

#include <QJSValue>
#include <QVariant>

#include <TarnelFramework/document/iotype.h>
#include <TarnelFramework/snippets/customjsengineextension.h>

class SystemViewIO;
class SystemViewToolInstance;

/**
 * @brief The "Orv" object of scripts: creates or takes over the inputs and
 * outputs of the running snippet tool instance and calls services of agents.
 *
 * The IOs an evaluation creates are marked with isInRunningInstance and come
 * first, in the order of the calls; a second creation of a name in the same
 * evaluation is reported in strict mode. Misuse is reported at the caller's
 * line and gives null or false, never an exception.
 */
class TARNELFRAMEWORK_EXPORT CustomJSEngineOrvalink : public CustomJSEngineExtension
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewio.h")
    Q_MOC_INCLUDE("TarnelFramework/document/views/systemviewtoolinstance.h")
    Q_PROPERTY(bool strictMode READ strictMode NOTIFY strictModeChanged)

public:
    explicit CustomJSEngineOrvalink(CustomJSEngine* engine);
    ~CustomJSEngineOrvalink() override;

    bool strictMode() const { return _strictMode; }
    void setstrictMode(bool value);

    Q_INVOKABLE SystemViewIO* createInput(const QString& name, int valueType, const QVariant& value = QVariant());
    Q_INVOKABLE SystemViewIO* createOutput(const QString& name, int valueType, const QVariant& value = QVariant());
    Q_INVOKABLE SystemViewIO* createInput(SystemViewToolInstance* instance, const QString& name, int valueType,
                                          const QVariant& value = QVariant());
    Q_INVOKABLE SystemViewIO* createOutput(SystemViewToolInstance* instance, const QString& name, int valueType,
                                           const QVariant& value = QVariant());

    /// True when the agent framework accepted the call; problems are reported at @p lineNumber.
    Q_INVOKABLE bool _callService(const QString& agentNameOrUuid, const QString& serviceName,
                                  const QVariantList& args, int lineNumber = -1);

Q_SIGNALS:
    void strictModeChanged();

private:
    Q_DISABLE_COPY_MOVE(CustomJSEngineOrvalink)

    SystemViewIO* _createIO(IOType::Value kind, const QString& name, int valueType, const QVariant& value);

    bool _strictMode = true;
};

#endif // CUSTOMJSENGINEORVALINK_H
