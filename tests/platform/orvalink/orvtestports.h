// Test support shared by the bus library's tests and benchmarks: free ports
// on the loopback device.
#ifndef ORVTESTPORTS_H
#define ORVTESTPORTS_H

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvtest {

// A loopback port of the socket @p type (SOCK_DGRAM, SOCK_STREAM) nobody on
// this machine uses right now, so that parallel runs do not meet each other's
// peers.
inline unsigned int freePort(int type)
{
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

inline unsigned int freeUdpPort()
{
    return freePort(SOCK_DGRAM);
}

inline unsigned int freeTcpPort()
{
    return freePort(SOCK_STREAM);
}

} // namespace orvtest

#endif // ORVTESTPORTS_H
