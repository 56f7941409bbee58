// IPv4 network devices as the bus sees them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

struct NetDevice
{
    std::string name;
    std::string address;   // dotted IPv4
    std::string broadcast; // where beacons go
    // The device reports no broadcast address (an address added without
    // one): broadcast holds the top of its network, computed from its
    // address and netmask.
    bool broadcastComputed = false;
    uint32_t addressBits = 0;  // host order
    uint32_t netmaskBits = 0;  // host order
};

class NetDevices
{
public:
    // The system's devices that are up, have an IPv4 address and can broadcast
    // (the loopback device counts: its broadcast address is 127.255.255.255;
    // so does a device whose address was given no broadcast address: its
    // network's is taken).
    // In system order; a device with several addresses is listed once, with
    // its first address.
    static std::vector<NetDevice> systemDevices();

    // What orv_net_devices_list / orv_net_addresses_list show: the system's
    // devices, or those of the ORV_TEST_NET_DEVICES variable
    // ("name=address,name=address") when it is set. Never used to send.
    static std::vector<NetDevice> listedDevices();

    // The system device of that name; false when absent or without IPv4.
    static bool find(const std::string &name, NetDevice *device);

    // "a.b.c.d" of an address in host order.
    static std::string dotted(uint32_t hostOrder);

    // Parses the ORV_TEST_NET_DEVICES format; malformed items are skipped.
    static std::vector<NetDevice> parseTestList(const std::string &text);
};

} // namespace orv
