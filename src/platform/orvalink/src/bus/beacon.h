// UDP beacons announcing a peer's TCP endpoint on one network device.
//
// Plain UDP rather than a ready-made beacon class: those refuse the loopback
// device, and "lo" is what single-machine set-ups and tests run on.
#pragma once

#include "bus/netdevices.h"

#include <array>
#include <cstdint>
#include <string>

namespace orv {

// What one beacon says. A port of 0 announces that the peer leaves.
struct BeaconInfo
{
    std::string peerId;     // 32 upper-case hex digits
    uint16_t port = 0;
    std::string curveKey;   // Z85 public key, empty without security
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
    // Reads one datagram. False when it is no valid beacon or comes from
    // outside the device's network.
    bool receive(BeaconInfo *info);

    static std::string encode(const BeaconInfo &info);
    static bool decode(const std::string &bytes, BeaconInfo *info);

private:
    int m_fd = -1;
    NetDevice m_device;
    uint16_t m_port = 0;
};

} // namespace orv
