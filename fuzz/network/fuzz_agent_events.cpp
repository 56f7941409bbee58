// libFuzzer target: sequences of bus events about agents, handled with a
// document and a current system view open. The input is split at '\n' into
// events; in each, the first byte picks the kind (ENTER, EXIT, WHISPER or a
// value on an observed input) and the second one of four peer ids, and the
// rest, split at '\t', gives the address and headers ("key=value" pairs
// separated by ';') of an ENTER, the frames of a WHISPER, or the value type
// and bytes of an observed value. After each event the queued slots run.
// Nothing a peer sends may crash the editor or trip an assertion.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

#include <orvalink.h>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

void s_fuzzAgentEventsQuiet(QtMsgType, const QMessageLogContext&, const QString&)
{
}

const char* const s_fuzzAgentEventsPeers[] = {"peerA", "peerB", "peerC", "launcherD"};

// A value on one of the auto-inputs the events made (or on a name nobody made).
void s_fuzzAgentEventsObserved(const QByteArray& payload)
{
    const uint8_t selector = payload.isEmpty() ? 0 : uint8_t(payload.at(0));
    QByteArray inputName = "unknown.input";
    if (SystemView* view = SystemDocumentHandler::instance().currentSystemView()) {
        const QList<SystemViewClassInstance*> agents = view->getAllAgentInstances();
        if (!agents.isEmpty()) {
            SystemViewClassInstance* agent = agents.at(selector % agents.size());
            const QByteArray output = payload.mid(1).split('\t').value(0);
            inputName = (agent->uuid() + QLatin1Char('.') + QString::fromUtf8(output)).toUtf8();
        }
    }
    const QByteArray value = payload.mid(1).split('\t').value(1);
    // The library's value contract: a number has its full size, a text ends with its nul.
    static const orv_io_value_type_t types[] = {ORV_INTEGER_T, ORV_DOUBLE_T, ORV_STRING_T, ORV_BOOL_T,
                                                ORV_IMPULSION_T, ORV_DATA_T};
    const orv_io_value_type_t type = types[(selector >> 4) % 6];
    int integer = 0;
    double real = 0;
    bool flag = false;
    void* data = nullptr;
    size_t size = 0;
    QByteArray text = value;
    switch (type) {
    case ORV_INTEGER_T:
        memcpy(&integer, value.constData(), size_t(qMin<qsizetype>(value.size(), sizeof integer)));
        data = &integer;
        size = sizeof integer;
        break;
    case ORV_DOUBLE_T:
        memcpy(&real, value.constData(), size_t(qMin<qsizetype>(value.size(), sizeof real)));
        data = &real;
        size = sizeof real;
        break;
    case ORV_STRING_T:
        data = text.data();
        size = size_t(text.size()) + 1;
        break;
    case ORV_BOOL_T:
        flag = !value.isEmpty() && (value.at(0) & 1);
        data = &flag;
        size = sizeof flag;
        break;
    case ORV_DATA_T:
        data = text.isEmpty() ? nullptr : text.data();
        size = size_t(text.size());
        break;
    default:
        break;
    }
    OrvalinkInterface::observedInputCallback(ORV_INPUT_T, inputName.constData(), type, data, size,
                                             &OrvalinkInterface::instance());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Settings and documents in a throw-away folder; the device list pinned to
    // the loopback device. The node is never started: nothing is sent.
    const QByteArray home = QDir::tempPath().toUtf8() + "/tarnel_fuzz_agent_events";
    QDir().mkpath(QString::fromUtf8(home));
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("ORV_TEST_NET_DEVICES", "lo=127.0.0.1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The queued slots need an event loop.
    static QCoreApplication application(*argc, *argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("fuzz_agent_events"));
    qInstallMessageHandler(s_fuzzAgentEventsQuiet);
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    OrvalinkInterface::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());

    const QList<QByteArray> events = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\n');
    for (qsizetype e = 0; e < events.size() && e < 64; ++e) {
        const QByteArray& event = events.at(e);
        if (event.size() < 2)
            continue;
        const uint8_t kind = uint8_t(event.at(0));
        const char* peerId = s_fuzzAgentEventsPeers[uint8_t(event.at(1)) % 4];
        const QByteArray payload = event.mid(2);
        const QList<QByteArray> fields = payload.split('\t');
        switch (kind % 4) {
        case 0: {
            zhash_t* headers = zhash_new();
            zhash_autofree(headers);
            for (const QByteArray& pair : fields.value(1).split(';')) {
                const qsizetype equals = pair.indexOf('=');
                const QByteArray key = pair.left(equals < 0 ? pair.size() : equals);
                const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
                if (!key.isEmpty())
                    zhash_insert(headers, key.constData(), const_cast<char*>(value.constData()));
            }
            OrvalinkInterface::channelsCallback("ENTER", peerId, "fuzzpeer", fields.value(0).constData(), nullptr,
                                                headers, nullptr, &orvalinkInterface);
            zhash_destroy(&headers);
            break;
        }
        case 1:
            OrvalinkInterface::channelsCallback("EXIT", peerId, "fuzzpeer", "", nullptr, nullptr, nullptr,
                                                &orvalinkInterface);
            break;
        case 2: {
            zmsg_t* msg = zmsg_new();
            for (const QByteArray& frame : fields)
                zmsg_addmem(msg, frame.constData(), size_t(frame.size()));
            OrvalinkInterface::channelsCallback("WHISPER", peerId, "fuzzpeer", "", nullptr, nullptr, msg,
                                                &orvalinkInterface);
            zmsg_destroy(&msg);
            break;
        }
        default:
            s_fuzzAgentEventsObserved(payload);
            break;
        }
        QCoreApplication::processEvents();
    }

    orvalinkInterface.removeAllAutoInputsAndMappings();
    QCoreApplication::processEvents();
    handler.clearCurrentDocument();
    return 0;
}
