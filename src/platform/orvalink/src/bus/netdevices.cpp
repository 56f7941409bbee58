#include "bus/netdevices.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdlib>
#include <set>

namespace orv {

std::string NetDevices::dotted(uint32_t hostOrder)
{
    in_addr addr{};
    addr.s_addr = htonl(hostOrder);
    char buffer[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &addr, buffer, sizeof buffer);
    return buffer;
}

std::vector<NetDevice> NetDevices::systemDevices()
{
    std::vector<NetDevice> result;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    std::set<std::string> seen;
    for (ifaddrs *it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || !it->ifa_name)
            continue;
        if (!(it->ifa_flags & IFF_UP) || !(it->ifa_flags & IFF_RUNNING))
            continue;
        const bool loopback = it->ifa_flags & IFF_LOOPBACK;
        if (!loopback && !(it->ifa_flags & IFF_BROADCAST))
            continue;
        if (!seen.insert(it->ifa_name).second)
            continue;
        NetDevice device;
        device.name = it->ifa_name;
        device.addressBits = ntohl(reinterpret_cast<sockaddr_in *>(it->ifa_addr)->sin_addr.s_addr);
        device.netmaskBits = it->ifa_netmask
            ? ntohl(reinterpret_cast<sockaddr_in *>(it->ifa_netmask)->sin_addr.s_addr)
            : 0xFFFFFFFFu;
        device.address = dotted(device.addressBits);
        // The loopback device has no broadcast address of its own, yet a
        // datagram sent to the top of its network reaches every listener on
        // the machine, which is all a beacon on "lo" needs. A device whose
        // address was added without one reports 0.0.0.0 or its own address
        // (the C library then fills in the address), where beacons would
        // reach no peer: the top of its network does.
        const uint32_t reported = !loopback && it->ifa_broadaddr
            ? ntohl(reinterpret_cast<sockaddr_in *>(it->ifa_broadaddr)->sin_addr.s_addr)
            : 0;
        if (reported != 0 && reported != device.addressBits) {
            device.broadcast = dotted(reported);
        } else {
            device.broadcast = dotted(device.addressBits | ~device.netmaskBits);
            device.broadcastComputed = !loopback;
        }
        result.push_back(device);
    }
    freeifaddrs(list);
    return result;
}

std::vector<NetDevice> NetDevices::parseTestList(const std::string &text)
{
    std::vector<NetDevice> result;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t equal = item.find('=');
        if (equal != std::string::npos && equal > 0 && equal + 1 < item.size()) {
            NetDevice device;
            device.name = item.substr(0, equal);
            device.address = item.substr(equal + 1);
            in_addr addr{};
            if (inet_pton(AF_INET, device.address.c_str(), &addr) == 1) {
                device.addressBits = ntohl(addr.s_addr);
                result.push_back(device);
            }
        }
        start = end + 1;
    }
    return result;
}

std::vector<NetDevice> NetDevices::listedDevices()
{
    if (const char *fake = std::getenv("ORV_TEST_NET_DEVICES"))
        return parseTestList(fake);
    return systemDevices();
}

bool NetDevices::find(const std::string &name, NetDevice *device)
{
    for (const NetDevice &candidate : systemDevices()) {
        if (candidate.name == name) {
            if (device)
                *device = candidate;
            return true;
        }
    }
    return false;
}

} // namespace orv
