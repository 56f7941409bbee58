#ifndef PERSISTENCETESTLIBRARY_H
#define PERSISTENCETESTLIBRARY_H

// What the saved views of the tests refer to: classes with fixed UUIDs in a
// document's library, and two tool plug-ins (a plain tool and the splitter)
// that the tests link in as static plug-ins.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#include "../systemview/systemviewtestinstances.h"

namespace PersistenceTest {

// Instances of Pump may be agents, have triggers and may hold children.
inline const QString PUMP_UUID = QStringLiteral("c0de0000-0000-4000-8000-000000000001");
// Instances of Probe never hold children.
inline const QString PROBE_UUID = QStringLiteral("c0de0000-0000-4000-8000-000000000002");
// Tank gets a pattern in the tests that need one.
inline const QString TANK_UUID = QStringLiteral("c0de0000-0000-4000-8000-000000000003");
inline const QString DISPLAY_TOOL = QStringLiteral("test.display");

inline QStringList messages(const QList<JsonDocumentError>& errors)
{
    QStringList result;
    for (const JsonDocumentError& error : errors)
        result.append(error.message);
    return result;
}

inline QJsonObject readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline QJsonValue readValue(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

/// A document whose library holds Pump, Probe and Tank.
struct Library
{
    Library()
    {
        pump = addClass(PUMP_UUID, QStringLiteral("Pump"));
        pump->setinstanceCanChangeIsAgent(true);
        pump->setinstanceHasTriggers(true);
        probe = addClass(PROBE_UUID, QStringLiteral("Probe"));
        probe->setinstanceCanHaveChildren(false);
        tank = addClass(TANK_UUID, QStringLiteral("Tank"));
        tank->setinstanceCanChangeIsAgent(true);
    }

    TestClassType* addClass(const QString& uuid, const QString& name)
    {
        auto* type = new TestClassType(name);
        type->setuuid(uuid);
        type->addIO(IOType::INPUT, QStringLiteral("in"));
        type->addIO(IOType::INPUT, QStringLiteral("level"));
        type->addIO(IOType::OUTPUT, QStringLiteral("out"));
        type->addIO(IOType::OUTPUT, QStringLiteral("flow"));
        document.library()->addClass(type);
        return type;
    }

    SystemDocument document;
    TestClassType* pump = nullptr;
    TestClassType* probe = nullptr;
    TestClassType* tank = nullptr;
};

} // namespace PersistenceTest

class PersistenceToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    PersistenceToolController(SystemViewToolInstance* instance, const QString& input, const QString& output)
        : SystemViewToolInstanceController(instance)
    {
        createInput(input, IOValueType::INTEGER);
        createOutput(output, IOValueType::INTEGER);
    }
};

/// A plain tool with the input "value" and the output "copy".
class PersistenceDisplayPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    PersistenceDisplayPlugin() { setname(QStringLiteral("Display")); }
    QString uuid() const override { return PersistenceTest::DISPLAY_TOOL; }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new PersistenceToolController(instance, QStringLiteral("value"), QStringLiteral("copy"));
    }
};

/// Supplies an output the instance lacks under the name "out", as a class plug-in may for renamed IOs.
class PersistenceFallbackController : public SystemViewClassInstanceController
{
    Q_OBJECT

public:
    using SystemViewClassInstanceController::SystemViewClassInstanceController;
    bool definesMinimumHeight() const override { return false; }
    SystemViewIO* fallbackMissingOutput(const QString& name) override
    {
        Q_UNUSED(name)
        return qobject_cast<SystemViewIO*>(instance()->getOutput(QStringLiteral("out")));
    }
};

#endif // PERSISTENCETESTLIBRARY_H
