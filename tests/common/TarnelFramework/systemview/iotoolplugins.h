#ifndef IOTOOLPLUGINS_H
#define IOTOOLPLUGINS_H

// The observer and writer tools that an IO dropped on the canvas or on a group makes. The
// program ships no plug-in for them: the tests that drop IOs import these static plug-ins,
// which the plug-in manager loads under the reserved identifiers.

#include <QJsonObject>
#include <QString>
#include <QtPlugin>

#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

/// An observer: one wildcard input "wildcard" fed by the observed output.
class IOToolObserverController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    explicit IOToolObserverController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        createInput(QStringLiteral("wildcard"), IOValueType::WILDCARD);
    }
};

/// A writer: one output "value" of the type its data names under "value_type".
class IOToolWriterController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewToolInstanceController::SystemViewToolInstanceController;

    void updateFromData(const QJsonObject& data, bool initializing) override
    {
        if (!initializing || (getOutput(QStringLiteral("value"), false) != nullptr))
            return;
        const IOValueType::Value type =
            IOValueType::enumFromString(data.value(QStringLiteral("value_type")).toString());
        createOutput(QStringLiteral("value"), (type == IOValueType::UNKNOWN) ? IOValueType::IMPULSION : type);
    }
};

class IOToolObserverPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    IOToolObserverPlugin() { setname(QStringLiteral("Observer")); }
    QString uuid() const override { return ReservedAgentAndToolFamilies::OBSERVER; }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new IOToolObserverController(instance);
    }
};

class IOToolWriterPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    IOToolWriterPlugin() { setname(QStringLiteral("Writer")); }
    QString uuid() const override { return ReservedAgentAndToolFamilies::WRITER; }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new IOToolWriterController(instance);
    }
};

#endif // IOTOOLPLUGINS_H
