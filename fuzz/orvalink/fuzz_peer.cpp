// What a peer makes this process decode: beacons, and messages handed to the
// node's dispatch as if a connected peer had sent them (HELLO, JOIN, SHOUT,
// WHISPER carrying editor commands, service calls, values, definitions and
// mappings). The agent's observers and service callback check that every
// value they get holds what its type promises.
//
// Input: a first byte choosing the reader ('B': the rest is one beacon;
// anything else: a node message), then frames, each as one length byte and
// that many bytes. The first frame of a node message is its type.
//
// Nothing leaves the loopback device: the node runs on "lo", and messages
// come from one made-up peer whose socket points at this node itself.
#include "bus/beacon.h"
#include "bus/nodeprivate.h"

#include <orvalink.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char *s_fuzzPeerId = "0123456789ABCDEF0123456789ABCDEF";

void fuzzPeerCheck(bool condition)
{
    if (!condition)
        std::abort();
}

void fuzzPeerCheckValue(orv_io_value_type_t type, const void *value, size_t size)
{
    const auto *bytes = static_cast<const unsigned char *>(value);
    switch (type) {
    case ORV_INTEGER_T: fuzzPeerCheck(value && size == sizeof(int)); break;
    case ORV_DOUBLE_T: fuzzPeerCheck(value && size == sizeof(double)); break;
    case ORV_BOOL_T: fuzzPeerCheck(value && size == 1 && bytes[0] <= 1); break;
    case ORV_STRING_T:
        fuzzPeerCheck(value && size >= 1 && bytes[size - 1] == 0 && std::strlen(static_cast<const char *>(value)) == size - 1);
        break;
    case ORV_IMPULSION_T: fuzzPeerCheck(!value && size == 0); break;
    case ORV_DATA_T: fuzzPeerCheck(size == 0 || value); break;
    default: fuzzPeerCheck(false);
    }
}

void fuzzPeerOnIo(orv_io_type_t, const char *, orv_io_value_type_t type, void *value, size_t size, void *)
{
    fuzzPeerCheckValue(type, value, size);
}

void fuzzPeerOnService(const char *, const char *, const char *, orv_service_arg_t *args, size_t count,
                       const char *, void *)
{
    size_t seen = 0;
    for (orv_service_arg_t *a = args; a; a = a->next, ++seen) {
        switch (a->type) {
        case ORV_INTEGER_T: fuzzPeerCheckValue(a->type, &a->i, a->size); break;
        case ORV_DOUBLE_T: fuzzPeerCheckValue(a->type, &a->d, a->size); break;
        case ORV_BOOL_T: fuzzPeerCheckValue(a->type, &a->b, a->size); break;
        case ORV_STRING_T: fuzzPeerCheckValue(a->type, a->c, a->size); break;
        case ORV_DATA_T: fuzzPeerCheckValue(a->type, a->data, a->size); break;
        default: fuzzPeerCheck(false);
        }
    }
    fuzzPeerCheck(seen == count);
}

orv::NodePrivate *fuzzPeerSetUp()
{
    orv_agent_set_name("fuzzed");
    const struct
    {
        const char *name;
        orv_io_value_type_t type;
    } ios[] = {{"i", ORV_INTEGER_T}, {"d", ORV_DOUBLE_T}, {"s", ORV_STRING_T}, {"b", ORV_BOOL_T},
               {"m", ORV_IMPULSION_T}, {"x", ORV_DATA_T}, {"u", ORV_UNKNOWN_T}};
    orv_service_init("svc", fuzzPeerOnService, nullptr);
    for (const auto &io : ios) {
        orv_input_create(io.name, io.type, nullptr, 0);
        orv_observe_input(io.name, fuzzPeerOnIo, nullptr);
        orv_mapping_add(io.name, "A", io.name);
        if (io.type != ORV_UNKNOWN_T && io.type != ORV_IMPULSION_T) {
            orv_output_create(io.name, io.type, nullptr, 0);
            orv_observe_output(io.name, fuzzPeerOnIo, nullptr);
            orv_parameter_create(io.name, io.type, nullptr, 0);
            orv_observe_parameter(io.name, fuzzPeerOnIo, nullptr);
            orv_service_arg_add("svc", io.name, io.type);
        }
    }
    orv_split_add("x", "A", "x");
    orv_channel_join("fuzz");
    // A port of our own for the beacons; discovery on it only finds peers
    // of this machine.
    for (unsigned int port = 40000 + unsigned(getpid() % 20000);; ++port) {
        if (orv_start_with_device("lo", port) == ORV_SUCCESS)
            break;
    }
    return orv::Node::instance().d();
}

// The made-up peer, entered, its socket pointing at this node itself.
void fuzzPeerEnsure(orv::NodePrivate *d)
{
    d->invoke([d] {
        orv::Peer *peer = d->findPeer(s_fuzzPeerId);
        if (!peer)
            peer = d->connectPeer(s_fuzzPeerId, d->m_endpoint, std::string());
        if (!peer)
            return;
        std::lock_guard lock(d->m_mutex);
        peer->name = "fuzzpeer";
        peer->ready = true;
        peer->lastSeen = zclock_mono();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static orv::NodePrivate *d = fuzzPeerSetUp();
    if (size == 0)
        return 0;
    if (data[0] == 'B') {
        orv::BeaconInfo info;
        if (orv::Beacon::decode(std::string(reinterpret_cast<const char *>(data) + 1, size - 1), &info)) {
            fuzzPeerCheck(info.peerId.size() == 32);
            orv::BeaconInfo back;
            fuzzPeerCheck(orv::Beacon::decode(orv::Beacon::encode(info), &back));
        }
        return 0;
    }
    std::vector<std::string> frames;
    for (size_t pos = 1; pos < size;) {
        const size_t length = std::min<size_t>(data[pos], size - pos - 1);
        frames.emplace_back(reinterpret_cast<const char *>(data) + pos + 1, length);
        pos += 1 + length;
    }
    if (frames.empty())
        return 0;
    // A stop asked by a peer would end the node the harness needs.
    if (frames.size() == 2 && frames[0] == orv::wire::Whisper && frames[1] == orv::StopPeerCommand)
        return 0;
    fuzzPeerEnsure(d);
    d->invoke([&] {
        zmsg_t *msg = zmsg_new();
        for (size_t i = 1; i < frames.size(); ++i)
            zmsg_addmem(msg, frames[i].data(), frames[i].size());
        d->handleMessage(s_fuzzPeerId, -1, std::string(), frames[0], msg);
        zmsg_destroy(&msg);
    });
    // What the message queued for later (deliveries between agents) runs
    // before the next input.
    d->invoke([] {});
    d->invoke([] {});
    return 0;
}
