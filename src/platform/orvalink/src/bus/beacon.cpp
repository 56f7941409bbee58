/*
 * Announces a peer on one device's broadcast address and collects the announcements of others,
 * over a non-blocking UDP socket. Outgoing, send() lets encode() pack a BeaconInfo into 22 bytes,
 * or 54 with a key, and addresses them to the broadcast address and port kept by open(). Incoming,
 * receive() takes a batch of datagrams, drops those from another network and lets decode() check
 * and unpack the rest. open() has to succeed first: without a socket, send() returns false and
 * receive() returns 0.
 */
#include "bus/beacon.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <czmq.h>

namespace orv {

namespace {

// "ORV" and a format version: lets us ignore stray datagrams on the port.
// Version 1 is a peer that meets every peer it hears of (all that earlier
// versions of this library send); version 2, of the same format, a peer that
// meets only those. Earlier versions drop version 2: such a peer meets them
// anyway, as it takes them for peers that meet everyone.
constexpr char s_magic[] = {'O', 'R', 'V', 1};
constexpr char s_reservedVersion = 2;
// 4 bytes of magic, 16 of peer id and 2 of port make 22; with a key the datagram has 22 + 32 = 54.
// decode() accepts no other size.
constexpr size_t s_headerSize = sizeof s_magic + 16 + 2;
constexpr size_t s_keySize = 32;

// Takes both letter cases, although decode() writes ids in upper case. A character that is no
// hexadecimal digit gives -1, which encode() does not check: ids must hold hexadecimal digits.
int s_hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

Beacon::~Beacon()
{
    close();
}

bool Beacon::open(const NetDevice &device, uint16_t port)
{
    // Opening again replaces the socket, so that the previous descriptor does not leak.
    close();
    m_device = device;
    m_port = port;
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    int on = 1;
    // Every peer of the machine binds the same port, and a broadcast is
    // delivered to each of them.
    setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(m_fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    // Required, unlike the two options above: without it the system refuses to send to a broadcast
    // address.
    if (setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        close();
        return false;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        close();
        return false;
    }
    return true;
}

void Beacon::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Makes a second close() harmless, such as the destructor's after an explicit one: by then the
    // number may belong to another descriptor.
    m_fd = -1;
}

std::string Beacon::encode(const BeaconInfo &info)
{
    std::string bytes(s_magic, sizeof s_magic);
    // The string holds just the magic at this point, so its last byte is the version.
    if (!info.meetsEveryone)
        bytes.back() = s_reservedVersion;
    // Two digits make one byte: "A7" gives 10 << 4 | 7 = 0xA7. An id shorter than 32 digits gives
    // a shorter datagram, which decode() refuses by its size.
    for (size_t i = 0; i + 1 < info.peerId.size() && i < 32; i += 2)
        bytes.push_back(char(s_hexValue(info.peerId[i]) << 4 | s_hexValue(info.peerId[i + 1])));
    // High byte first whatever the host order: 5000 is 0x1388 and goes out as 0x13, 0x88.
    bytes.push_back(char(info.port >> 8));
    bytes.push_back(char(info.port & 0xFF));
    if (!info.curveKey.empty()) {
        uint8_t key[s_keySize];
        if (zmq_z85_decode(key, info.curveKey.c_str()))
            bytes.append(reinterpret_cast<const char *>(key), s_keySize);
    }
    return bytes;
}

bool Beacon::decode(std::string_view bytes, BeaconInfo *info)
{
    if (bytes.size() != s_headerSize && bytes.size() != s_headerSize + s_keySize)
        return false;
    if (std::memcmp(bytes.data(), s_magic, sizeof s_magic - 1) != 0
        || (bytes[sizeof s_magic - 1] != s_magic[sizeof s_magic - 1] && bytes[sizeof s_magic - 1] != s_reservedVersion))
        return false;
    // The caller's entry is written from here on, and a key that fails below leaves it half
    // filled; sourceAddress is not touched.
    info->meetsEveryone = bytes[sizeof s_magic - 1] != s_reservedVersion;
    static const char digits[] = "0123456789ABCDEF";
    char id[32];
    for (size_t i = 0; i < 16; ++i) {
        const auto byte = uint8_t(bytes[sizeof s_magic + i]);
        id[2 * i] = digits[byte >> 4];
        id[2 * i + 1] = digits[byte & 0xF];
    }
    info->peerId.assign(id, sizeof id);
    // The casts to uint8_t matter where char is signed: 0x88 would otherwise extend to a negative
    // number and overwrite the high byte in the OR.
    info->port = uint16_t(uint8_t(bytes[sizeof s_magic + 16]) << 8 | uint8_t(bytes[sizeof s_magic + 17]));
    info->curveKey.clear();
    if (bytes.size() == s_headerSize + s_keySize) {
        // Z85 writes 5 characters for 4 bytes: 32 bytes give 40, plus the terminating zero.
        char text[41] = {};
        if (!zmq_z85_encode(text, reinterpret_cast<const uint8_t *>(bytes.data()) + s_headerSize, s_keySize))
            return false;
        info->curveKey = text;
    }
    return true;
}

bool Beacon::send(const BeaconInfo &info)
{
    if (m_fd < 0)
        return false;
    const std::string bytes = encode(info);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(m_port);
    if (inet_pton(AF_INET, m_device.broadcast.c_str(), &target.sin_addr) != 1)
        return false;
    return ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr *>(&target), sizeof target)
        == ssize_t(bytes.size());
}

size_t Beacon::receive(std::vector<BeaconInfo> &infos, size_t *valid)
{
    *valid = 0;
    if (m_fd < 0)
        return 0;
    // Allocates on the first call and keeps its size afterwards. The headers below point into it,
    // so it must be sized before them.
    m_buffers.resize(BatchSize * DatagramSize);
    std::array<mmsghdr, BatchSize> headers{};
    std::array<iovec, BatchSize> parts{};
    std::array<sockaddr_in, BatchSize> sources{};
    for (size_t i = 0; i < BatchSize; ++i) {
        parts[i].iov_base = m_buffers.data() + i * DatagramSize;
        parts[i].iov_len = DatagramSize;
        headers[i].msg_hdr.msg_iov = &parts[i];
        headers[i].msg_hdr.msg_iovlen = 1;
        headers[i].msg_hdr.msg_name = &sources[i];
        headers[i].msg_hdr.msg_namelen = sizeof sources[i];
    }
    const int count = ::recvmmsg(m_fd, headers.data(), unsigned(BatchSize), MSG_DONTWAIT, nullptr);
    if (count <= 0)
        return 0;
    // Grows but never shrinks: entries past *valid are left from earlier calls and mean nothing.
    if (infos.size() < size_t(count))
        infos.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Beacons from another network would give endpoints this device cannot
        // reach (the socket listens on every device).
        const sockaddr_in &source = sources[size_t(i)];
        const uint32_t sourceBits = ntohl(source.sin_addr.s_addr);
        // Compares the network parts: with a 24-bit mask, addresses that differ in the last byte
        // alone pass.
        if ((sourceBits & m_device.netmaskBits) != (m_device.addressBits & m_device.netmaskBits))
            continue;
        BeaconInfo &info = infos[*valid];
        // A refused datagram leaves *valid as it is, so the next one reuses the same entry. One
        // longer than DatagramSize arrives cut to 256 bytes and fails the size check.
        if (!decode(std::string_view(m_buffers.data() + size_t(i) * DatagramSize, headers[size_t(i)].msg_len), &info))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &source.sin_addr, text, sizeof text);
        info.sourceAddress.assign(text);
        ++*valid;
    }
    // Counts the refused datagrams too, so it can exceed *valid; a full BatchSize means that more
    // may be waiting.
    return size_t(count);
}

} // namespace orv
