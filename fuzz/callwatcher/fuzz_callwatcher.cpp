// Feeds arbitrary bytes to two Service Observers, one observing the program and
// one an agent "pump" with a running record: a notification text as published
// on an agent's call channel, then a reply with argument frames as another
// agent sends it to the program.
//
// Input: one byte of choices (bit 0: the channel is "pump" or "valve"; bits 1-2:
// the reply's name; bit 3: the sender is the running pump or unknown), the
// notification text up to the first zero byte, then frames, each a length byte
// followed by that many bytes (the last one cut where the input ends).

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <orvalink.h>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include <callwatchermanager.h>
#include <callwatcherplugin.h>

namespace {

const char* const s_fuzzcallwatcher_pump = R"({"name": "pump", "family": "test",
  "services": [
    {"name": "start", "arguments": [{"name": "speed", "type": "INTEGER"}],
     "replies": [{"name": "started", "description": "<p>started</p>",
                  "arguments": [{"name": "i", "type": "INTEGER"}, {"name": "s", "type": "STRING"}]}]},
    {"name": "probe",
     "replies": [{"name": "values",
                  "arguments": [{"name": "i", "type": "INTEGER"}, {"name": "d", "type": "DOUBLE"},
                                {"name": "s", "type": "STRING"}, {"name": "b", "type": "BOOL"},
                                {"name": "x", "type": "IMPULSION"}, {"name": "raw", "type": "DATA"}]},
                 {"name": "flags", "arguments": [{"name": "b", "type": "BOOL"}, {"name": "d", "type": "DOUBLE"}]}]}]})";

struct FuzzCallWatcherState
{
    CallWatcherManager* program = nullptr;
    CallWatcherManager* agent = nullptr;
};

FuzzCallWatcherState& s_fuzzcallwatcher_state()
{
    static FuzzCallWatcherState state;
    return state;
}

CallWatcherManager* s_fuzzcallwatcher_tool(SystemView* view, CallWatcherPlugin& plugin, const QString& selection)
{
    auto* tool = qobject_cast<SystemViewToolInstance*>(view->createInstanceFromToolPlugin(
        &plugin, QString(), false, QJsonObject{{CallWatcherManager::JSON_KEY_SELECTED_AGENT_UUID, selection}}));
    if (tool == nullptr)
        qFatal("no Service Observer");
    view->addInstance(tool);
    return qobject_cast<CallWatcherManager*>(tool->controller());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    orv_agent_set_name("Orvalink_Tarnel");
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    SystemView* view = handler.document()->currentSystemView();
    Library* library = handler.document()->library();
    const QJsonObject definition = QJsonDocument::fromJson(s_fuzzcallwatcher_pump).object();
    Class* pumpClass = library->createClassFromOrvalinkDefinition(definition, true);
    library->addClass(pumpClass);
    const QString uuid = handler.createInstanceFromClass(view, nullptr, QPointF(0, 0), false, pumpClass,
                                                         SystemDocumentColor::GREY, SystemDocumentIcon::ICON_CLASS,
                                                         QStringLiteral("pump"), true);
    auto* pump = qobject_cast<SystemViewClassInstance*>(view->getInstanceByUuid(uuid));
    static Host host(QStringLiteral("10.0.0.1"), QStringLiteral("box"));
    static Peer peer(&host, QStringLiteral("pump"));
    if ((pump == nullptr)
        || (view->getOrCreateRunningAgentInfo(pump, &peer, &host, QStringLiteral("P1"), QStringLiteral("pump"),
                                              definition, false) == nullptr))
        qFatal("no running pump");

    static CallWatcherPlugin plugin;
    FuzzCallWatcherState& state = s_fuzzcallwatcher_state();
    state.program = s_fuzzcallwatcher_tool(view, plugin, CallWatcherManager::TARNEL_UUID);
    state.agent = s_fuzzcallwatcher_tool(view, plugin, uuid);
    if ((state.program == nullptr) || (state.agent == nullptr) || !state.program->selectedAgentIsTarnel()
        || (state.agent->selectedAgent() != pump))
        qFatal("Service Observers without their selection");
    // The recorders' warnings would flood the output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    const uint8_t choices = data[0];
    size_t position = 1;
    size_t end = position;
    while ((end < size) && (bytes[end] != '\0'))
        ++end;
    const QString message = QString::fromUtf8(bytes + position, qsizetype(end - position));
    position = (end < size) ? end + 1 : size;

    QList<QByteArray> frames;
    while (position < size) {
        const size_t length = data[position++];
        const size_t available = qMin(length, size - position);
        // Each frame is a copy of its own: a read past it is a read past a heap block.
        frames.append(QByteArray(bytes + position, qsizetype(available)));
        position += available;
    }

    static const char* const replies[] = {"started", "values", "flags", "unknown"};
    const QString channel = (choices & 1) ? QStringLiteral("valve") : QStringLiteral("pump");
    const QString reply = QString::fromLatin1(replies[(choices >> 1) & 3]);
    const QString sender = (choices & 8) ? QStringLiteral("nobody") : QStringLiteral("P1");

    FuzzCallWatcherState& state = s_fuzzcallwatcher_state();
    for (CallWatcherManager* controller : {state.program, state.agent}) {
        controller->_onServiceEmitted(channel, message);
        controller->_onServiceEmittedWithArgs(sender, reply, QString(), frames);
        // Row texts of every call, as the list and the export read them.
        for (const ServiceInfoVM* row : controller->serviceInfoVMsAsReference())
            (void)row->displayedValue();
        controller->clear();
    }
    return 0;
}
