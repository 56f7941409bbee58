// UDP beacons announcing a peer's TCP endpoint on one network device.
//
// Plain UDP rather than a ready-made beacon class: those refuse the loopback
// device, and "lo" is what single-machine set-ups and tests run on.
#pragma once

#include "bus/netdevices.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// What one beacon says. A port of 0 announces that the peer leaves.
struct BeaconInfo
{
    std::string peerId;     // 32 upper-case hex digits
    uint16_t port = 0;
    std::string curveKey;   // Z85 public key, empty without security
    // The peer meets every peer it hears of; otherwise only those that do
    // (see NodePrivate::discovered). Earlier versions of this library send
    // no such mark: they meet every peer.
    bool meetsEveryone = true;
    std::string sourceAddress;
};

class Beacon
{
public:
    Beacon() = default;
    ~Beacon();
    Beacon(const Beacon &) = delete;
    Beacon &operator=(const Beacon &) = delete;

    // Binds the UDP port (shared with the other peers of the machine) and
    // sends to the device's broadcast address. False on failure.
    bool open(const NetDevice &device, uint16_t port);
    void close();
    int fd() const { return m_fd; }

    bool send(const BeaconInfo &info);
    // Reads the datagrams waiting, up to BatchSize in one call: with hundreds
    // of peers on a machine, one call per beacon cost more than reading
    // them. The valid beacons from the device's network fill the first
    // *valid entries of infos (kept from one call to the next, so that their
    // strings keep their room). Returns the number of datagrams read, 0 when
    // none was waiting.
    static constexpr size_t BatchSize = 64;
    size_t receive(std::vector<BeaconInfo> &infos, size_t *valid);

    static std::string encode(const BeaconInfo &info);
    static bool decode(std::string_view bytes, BeaconInfo *info);

private:
    static constexpr size_t DatagramSize = 256;
    int m_fd = -1;
    NetDevice m_device;
    uint16_t m_port = 0;
    std::vector<char> m_buffers;   // BatchSize datagrams
};

} // namespace orv
