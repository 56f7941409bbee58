// libFuzzer target: what peers on the bus make the editor decode. The input is
// split at '\n' into: a selector byte, the peer id, the address, the channel,
// the headers ("key=value" pairs separated by ';') and then the frames of the
// message. The selector picks the event kind and whether the sender is listed
// as another editor; the same bytes are also handed to the "importSystem"
// handler as typed arguments. Decoding must never crash nor assert, whatever
// is missing or malformed.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QList>

#include <cstdint>
#include <cstdlib>

#include <orvalink.h>

#include <TarnelFramework/global/orvalinkinterface.h>

namespace {

void s_fuzzBuseventsQuiet(QtMsgType, const QMessageLogContext&, const QString&)
{
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Settings and documents in a throw-away folder; the device list pinned to
    // the loopback device. The node is never started: nothing is sent.
    const QByteArray home = QDir::tempPath().toUtf8() + "/tarnel_fuzz_busevents";
    QDir().mkpath(QString::fromUtf8(home));
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
    setenv("ORV_TEST_NET_DEVICES", "lo=127.0.0.1", 1);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelFuzz"));
    QCoreApplication::setApplicationName(QStringLiteral("fuzz_busevents"));
    qInstallMessageHandler(s_fuzzBuseventsQuiet);
    OrvalinkInterface::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    const QList<QByteArray> parts = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))
                                        .split('\n');
    const auto part = [&parts](qsizetype i) { return i < parts.size() ? QByteArray(parts.at(i)) : QByteArray(); };

    const QByteArray selector = part(0);
    const uint8_t choice = selector.isEmpty() ? 0 : uint8_t(selector.at(0));
    static const char* const kinds[] = {"ENTER", "EXIT", "WHISPER", "SHOUT", "JOIN", ""};
    const char* kind = kinds[choice % 6];
    const QByteArray peerId = part(1);
    const QByteArray address = part(2);
    const QByteArray channel = part(3);

    orvalinkInterface.settarnelsPeerId((choice & 0x80) ? QStringList{QString::fromUtf8(peerId)} : QStringList{});

    zhash_t* headers = nullptr;
    if (choice & 0x40) {
        headers = zhash_new();
        zhash_autofree(headers);
        for (const QByteArray& pair : part(4).split(';')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals < 0 ? pair.size() : equals);
            const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
            if (!key.isEmpty())
                zhash_insert(headers, key.constData(), const_cast<char*>(value.constData()));
        }
    }
    zmsg_t* msg = nullptr;
    if (choice & 0x20) {
        msg = zmsg_new();
        for (qsizetype i = 5; i < parts.size(); ++i)
            zmsg_addmem(msg, parts.at(i).constData(), size_t(parts.at(i).size()));
    }

    OrvalinkInterface::channelsCallback(kind, peerId.constData(), "fuzzpeer", address.constData(),
                                        (choice & 0x10) ? channel.constData() : nullptr, headers, msg,
                                        &orvalinkInterface);
    zmsg_destroy(&msg);
    zhash_destroy(&headers);

    // The same frames as typed service arguments of "importSystem".
    orv_service_arg_t* arguments = nullptr;
    size_t count = 0;
    for (qsizetype i = 5; i < parts.size() && count < 4; ++i, ++count) {
        const QByteArray& frame = parts.at(i);
        switch (frame.isEmpty() ? 0 : uint8_t(frame.at(0)) % 3) {
        case 0: orv_service_args_add_string(&arguments, frame.constData()); break;
        case 1: orv_service_args_add_int(&arguments, int(frame.size())); break;
        default: orv_service_args_add_data(&arguments, frame.constData(), size_t(frame.size())); break;
        }
    }
    OrvalinkInterface::importSystemCallback(peerId.constData(), peerId.constData(), "importSystem", arguments,
                                            (choice & 0x08) ? count + 1 : count, nullptr, &orvalinkInterface);
    orv_service_args_destroy(&arguments);
    return 0;
}
