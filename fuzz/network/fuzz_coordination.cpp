// libFuzzer target: what other editors and agents send about links and the
// election, handled with a document whose view holds two running agents, a
// mapping and a split. The first byte picks the election result to start
// from; the rest is split at '\n' into events, in each the first byte picks
// the kind and the rest, split at '\t', gives its frames:
//   0  coordination shout from the listed editor ("UNMAP", "FORCE_LEADER"...)
//   1  the same from a peer that did not enter as an editor
//   2  "EXTERNAL_MAPPING#" whisper of an agent (mapping JSON, agent uuid)
//   3  split-activity shout on an agent's channel ("SPLIT " and the text)
//   4  election won (second byte even) or lost, under the election named
//      by the rest
//   5  the election timer firing (the id in the second byte)
//   6  a new election result (second byte)
// After each event the queued slots run. Nothing may crash the editor or
// trip an assertion, under any election result.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QList>

#include <cstdint>
#include <cstdlib>

#include <orvalink.h>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

void s_fuzzCoordinationQuiet(QtMsgType, const QMessageLogContext&, const QString&)
{
}

const char* const s_fuzzCoordinationSensorUuid = "5E5A0C5E1F2B3D4C5E8F90A1B2C3D4E5";
const char* const s_fuzzCoordinationPumpUuid = "7A0C5E1F2B3D4C5E8F90A1B2C3D4E5F6";

void s_fuzzCoordinationEvent(const char* event, const char* peerId, const char* channel,
                             const QList<QByteArray>& frames, zhash_t* headers = nullptr)
{
    zmsg_t* msg = nullptr;
    if (!frames.isEmpty()) {
        msg = zmsg_new();
        for (const QByteArray& frame : frames)
            zmsg_addmem(msg, frame.constData(), size_t(frame.size()));
    }
    OrvalinkInterface::channelsCallback(event, peerId, "fuzzpeer", "tcp://127.0.0.1:49152", channel, headers, msg,
                                        &OrvalinkInterface::instance());
    zmsg_destroy(&msg);
}

void s_fuzzCoordinationEnter(const char* peerId, const char* commandLine, bool editor)
{
    zhash_t* headers = zhash_new();
    zhash_autofree(headers);
    zhash_insert(headers, "hostname", const_cast<char*>("fuzz-host"));
    zhash_insert(headers, "commandline", const_cast<char*>(commandLine));
    if (editor)
        zhash_insert(headers, OrvalinkInterface::TARNEL_PEER_HEADER,
                     const_cast<char*>(OrvalinkInterface::TARNEL_PEER_HEADER_VALUE));
    s_fuzzCoordinationEvent("ENTER", peerId, nullptr, {}, headers);
    zhash_destroy(&headers);
}

// The document every input starts from: agents "sensor" (outputs "out",
// "out2") and "pump" (inputs "in", "in2"), each running on its own peer, the
// mapping sensor.out -> pump.in and a split sensor.out2 -> pump.in2; and
// another editor on the bus.
void s_fuzzCoordinationSetUp()
{
    s_fuzzCoordinationEnter("peerSensor", "/usr/bin/orvtestagent --name sensor", false);
    s_fuzzCoordinationEnter("peerPump", "/usr/bin/orvtestagent --name pump", false);
    s_fuzzCoordinationEnter("peerEditor", "/usr/bin/tarnel", true);
    QCoreApplication::processEvents();
    s_fuzzCoordinationEvent("WHISPER", "peerSensor", nullptr,
                            {"EXTERNAL_DEFINITION#",
                             R"({"definition":{"name":"sensor","family":"test","outputs":[)"
                             R"({"name":"out","type":"DOUBLE"},{"name":"out2","type":"DOUBLE"}]}})",
                             s_fuzzCoordinationSensorUuid, "sensor"});
    s_fuzzCoordinationEvent("WHISPER", "peerPump", nullptr,
                            {"EXTERNAL_DEFINITION#",
                             R"({"definition":{"name":"pump","family":"test","inputs":[)"
                             R"({"name":"in","type":"DOUBLE"},{"name":"in2","type":"DOUBLE"}]}})",
                             s_fuzzCoordinationPumpUuid, "pump"});
    QCoreApplication::processEvents();
    SystemView* view = SystemDocumentHandler::instance().currentSystemView();
    SystemViewClassInstance* sensor = view->getAgentByName(QStringLiteral("sensor"));
    SystemViewClassInstance* pump = view->getAgentByName(QStringLiteral("pump"));
    if (sensor == nullptr || pump == nullptr)
        return;
    SystemViewBaseIO* out = sensor->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("out"), false);
    SystemViewBaseIO* out2 = sensor->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("out2"), false);
    SystemViewBaseIO* in = pump->getIO(SystemViewIOSubType::INPUT, QStringLiteral("in"), false);
    SystemViewBaseIO* in2 = pump->getIO(SystemViewIOSubType::INPUT, QStringLiteral("in2"), false);
    if (out != nullptr && in != nullptr)
        view->createLink(sensor, out, pump, in);
    if (out2 != nullptr && in2 != nullptr)
        view->createSplit(sensor, out2, pump, in2);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Settings and documents in a throw-away folder; the device list pinned to
    // the loopback device. The node is never started: nothing is sent.
    const QByteArray home = QDir::tempPath().toUtf8() + "/tarnel_fuzz_coordination";
    QDir().mkpath(QString::fromUtf8(home));
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("ORV_TEST_NET_DEVICES", "lo=127.0.0.1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QCoreApplication application(*argc, *argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("fuzz_coordination"));
    qInstallMessageHandler(s_fuzzCoordinationQuiet);
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    OrvalinkInterface::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    Q_EMIT orvalinkInterface.receivedElectionResult(ElectionResult::NONE);
    handler.setdocument(handler.createEmptySystemDocument());
    s_fuzzCoordinationSetUp();
    Q_EMIT orvalinkInterface.receivedElectionResult(ElectionResult::Value(data[0] % 4));

    const QList<QByteArray> events =
        QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1).split('\n');
    for (qsizetype e = 0; e < events.size() && e < 64; ++e) {
        const QByteArray& event = events.at(e);
        if (event.isEmpty())
            continue;
        const uint8_t kind = uint8_t(event.at(0));
        const QByteArray payload = event.mid(1);
        const QList<QByteArray> frames = payload.split('\t');
        switch (kind % 7) {
        case 0:
            s_fuzzCoordinationEvent("SHOUT", "peerEditor", "\\o/ Orvalink-Tarnels", frames);
            break;
        case 1:
            s_fuzzCoordinationEvent("SHOUT", "peerSensor", "\\o/ Orvalink-Tarnels", frames);
            break;
        case 2:
            s_fuzzCoordinationEvent("WHISPER", "peerPump", nullptr, QList<QByteArray>{"EXTERNAL_MAPPING#"} + frames);
            break;
        case 3:
            s_fuzzCoordinationEvent("SHOUT", "peerSensor", "sensor-ORV", {"SPLIT " + payload});
            break;
        case 4: {
            const bool won = !payload.isEmpty() && (payload.at(0) % 2 == 0);
            const QByteArray election = payload.mid(1);
            OrvalinkInterface::agentEventsCallback(won ? ORV_AGENT_WON_ELECTION : ORV_AGENT_LOST_ELECTION, "uuid",
                                                   "Orvalink_Tarnel", const_cast<char*>(election.constData()),
                                                   &orvalinkInterface);
            break;
        }
        case 5:
            OrvalinkInterface::electionTimerCallback(payload.isEmpty() ? -1 : int(int8_t(payload.at(0))),
                                                     &orvalinkInterface);
            break;
        default:
            Q_EMIT orvalinkInterface.receivedElectionResult(
                ElectionResult::Value(payload.isEmpty() ? 0 : uint8_t(payload.at(0)) % 4));
            break;
        }
        QCoreApplication::processEvents();
    }

    orvalinkInterface.removeAllAutoInputsAndMappings();
    orvalinkInterface.settarnelsPeerId({});
    QCoreApplication::processEvents();
    handler.clearCurrentDocument();
    return 0;
}
