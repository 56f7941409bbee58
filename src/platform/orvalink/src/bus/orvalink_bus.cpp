// The C interface of the bus, over the process's Node.
#include "orvalink.h"

#include "bus/logger.h"
#include "bus/netdevices.h"
#include "bus/node.h"
#include "bus/nodeprivate.h"

#include <cstdarg>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using orv::Logger;
using orv::Node;
using orv::NodePrivate;

namespace {

// The functions below reach shared state through this pointer in two ways: under m_mutex, or in a
// lambda given to invoke(). Keep a field to the way its other users take, or the two can race.
NodePrivate *s_d()
{
    return Node::instance().d();
}

// Callers pass __func__, so call it from the function's own body: in a lambda, __func__ would name
// the lambda's operator() instead.
void s_error(const char *function, const std::string &text)
{
    Logger::instance().write(ORV_LOG_ERROR, function, text);
}

// Returns a malloc'ed array of strdup'ed strings that the caller owns and gives back through
// s_freeList() with the same count. The extra zeroed slot ends the list with a null: two names
// give three slots and *nb = 2. An empty vector still gives a non-null list, so null means that
// the allocation failed.
char **s_stringList(const std::vector<std::string> &items, int *nb)
{
    char **list = static_cast<char **>(calloc(items.size() + 1, sizeof(char *)));
    if (!list) {
        if (nb)
            *nb = 0;
        return nullptr;
    }
    for (size_t i = 0; i < items.size(); ++i)
        list[i] = strdup(items[i].c_str());
    if (nb)
        *nb = int(items.size());
    return list;
}

// nb must be the count that came with the list, since the loop trusts it rather than looking for
// the closing null.
void s_freeList(char **list, int nb)
{
    if (!list)
        return;
    for (int i = 0; i < nb; ++i)
        free(list[i]);
    free(list);
}

// A null path is simply not a directory. stat() follows symbolic links, so a link to a folder
// passes.
bool s_isDirectory(const char *path)
{
    struct stat info {};
    return path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool s_isFile(const char *path)
{
    struct stat info {};
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Only a space brings the quotes: my agent becomes "my agent" while lo stays as it is. A null
// argument counts as empty text.
std::string s_quoted(const char *argument)
{
    const std::string text = argument ? argument : "";
    return text.find(' ') != std::string::npos ? "\"" + text + "\"" : text;
}

} // namespace

extern "C" {

// --------------------------------------------------------------------------
// Start and stop

orv_result_t orv_start_with_device(const char *network_device, unsigned int port)
{
    // A std::string cannot be built from a null pointer, so null goes on as empty text and Node
    // decides what to answer.
    return Node::instance().startWithDevice(network_device ? network_device : "", port);
}

orv_result_t orv_start_with_brokers(const char *agent_endpoint)
{
    return Node::instance().startWithBrokers(agent_endpoint ? agent_endpoint : "");
}

orv_result_t orv_stop(void)
{
    return Node::instance().stop();
}

bool orv_is_started(void)
{
    return Node::instance().isStarted();
}

// The pair is created on the first call, and later calls return the same user end. The bus keeps
// ownership of both ends: the caller must not destroy the one it gets, as orv_unbind_pipe() does
// that.
zsock_t *orv_pipe_to_orvalink(void)
{
    NodePrivate *d = s_d();
    zsock_t *pipe = nullptr;
    // The lambda fills a local by reference, so this relies on invoke() returning only after the
    // lambda has run.
    d->invoke([&] {
        if (!d->m_pipeUser)
            d->m_pipeUser = zsys_create_pipe(&d->m_pipeLibrary);
        // With a send timeout of 0, a send on the library's end fails at once when the pipe is
        // full, so a user who stops reading cannot block the sender.
        if (d->m_pipeLibrary)
            zsock_set_sndtimeo(d->m_pipeLibrary, 0);
        pipe = d->m_pipeUser;
    });
    return pipe;
}

void orv_unbind_pipe(void)
{
    NodePrivate *d = s_d();
    d->invoke([&] {
        // zsock_destroy() also nulls the pointer it is given. A second call therefore does
        // nothing, and the next orv_pipe_to_orvalink() creates a new pair. The socket returned
        // earlier is dead from here on.
        zsock_destroy(&d->m_pipeLibrary);
        zsock_destroy(&d->m_pipeUser);
    });
}

// Observers are appended without looking for duplicates, so registering the same callback twice
// stores it twice. my_data is kept as a bare pointer and must outlive the registration.
void orv_observe_forced_stop(orv_forced_stop_fn cb, void *my_data)
{
    if (!cb)
        return;
    std::lock_guard lock(s_d()->m_mutex);
    s_d()->m_forcedStopObservers.emplace_back(cb, my_data);
}

void orv_observe_agent_events(orv_agent_events_fn cb, void *my_data)
{
    if (!cb)
        return;
    {
        // The inner block ends the lock before meetEveryPeer(), which is thus not entered with
        // m_mutex held.
        std::lock_guard lock(s_d()->m_mutex);
        s_d()->m_agentObservers.emplace_back(cb, my_data);
    }
    // It watches the bus: every peer's events are its business.
    Node::instance().meetEveryPeer();
}

// Rebuilds one line from the arguments, program name included: {agent, --name, my agent} gives
// agent --name "my agent". A null argv gives an empty line.
void orv_set_command_line_from_args(int argc, const char **argv)
{
    std::string line;
    for (int i = 0; argv && i < argc; ++i) {
        if (i > 0)
            line += ' ';
        line += s_quoted(argv[i]);
    }
    std::lock_guard lock(s_d()->m_mutex);
    s_d()->m_commandLine = line;
    // Set under the same lock as the text, so whoever reads both under m_mutex cannot see the flag
    // without the new command line.
    s_d()->m_helloChanged = true;
}

void orv_set_max_message_size(size_t bytes)
{
    std::lock_guard lock(s_d()->m_mutex);
    s_d()->m_maxMessageSize = bytes;
}

int orv_protocol(void)
{
    return ORVALINK_PROTOCOL;
}

// Microseconds on czmq's monotonic clock: fit for ordering and differences, not for a calendar
// date.
int64_t orv_rt_get_current_timestamp(void)
{
    return zclock_usecs();
}

// --------------------------------------------------------------------------
// Network devices

char **orv_net_devices_list(int *nb)
{
    std::vector<std::string> names;
    for (const orv::NetDevice &device : orv::NetDevices::listedDevices())
        names.push_back(device.name);
    return s_stringList(names, nb);
}

// Built in the same way as the names, one entry per listed device. Entry i of both lists is the
// same device only if the listing did not change between the two calls.
char **orv_net_addresses_list(int *nb)
{
    std::vector<std::string> addresses;
    for (const orv::NetDevice &device : orv::NetDevices::listedDevices())
        addresses.push_back(device.address);
    return s_stringList(addresses, nb);
}

void orv_free_net_devices_list(char **devices, int nb)
{
    s_freeList(devices, nb);
}

void orv_free_net_addresses_list(char **addresses, int nb)
{
    s_freeList(addresses, nb);
}

void orv_net_raise_sockets_limit(void)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    // A process may raise its soft limit up to the hard one without privileges: with 1024 soft and
    // 4096 hard, it ends at 4096. Each socket uses up descriptors, which is why the limit matters
    // here.
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        s_error(__func__, "cannot raise the open-files limit");
}

// --------------------------------------------------------------------------
// Network monitor

void orv_monitor_set_start_stop(bool flag)
{
    NodePrivate *d = s_d();
    d->invoke([&] { d->m_monitorStartStop = flag; });
}

void orv_observe_monitor(orv_monitor_fn cb, void *my_data)
{
    if (!cb)
        return;
    std::lock_guard lock(s_d()->m_mutex);
    s_d()->m_monitorObservers.emplace_back(cb, my_data);
}

// Only the period and the device name are checked here; the port is stored as given.
void orv_monitor_start_with_network(unsigned int period_ms, const char *network_device, unsigned int port)
{
    if (period_ms == 0 || !network_device || !*network_device) {
        s_error(__func__, "a period and a network device are required");
        return;
    }
    NodePrivate *d = s_d();
    const std::string device = network_device;
    d->invoke([&] {
        // A monitor that is already running keeps its device, port and period. To change them,
        // call orv_monitor_stop() first.
        if (d->m_monitorTimer)
            return;
        d->m_monitorDevice = device;
        d->m_monitorPort = port;
        // What an earlier run learned is cleared before the first tick, which would otherwise
        // compare this device with the former one.
        d->m_monitorKnown = false;
        d->m_monitorStoppedNode = false;
        d->monitorTick(); // what the device is like now is the reference
        // The timer id doubles as the running flag: non-zero means running, 0 means stopped.
        d->m_monitorTimer = d->startTimer(period_ms, 0, [d](int) { d->monitorTick(); });
    });
}

void orv_monitor_stop(void)
{
    NodePrivate *d = s_d();
    d->invoke([&] {
        // Without a running timer there is nothing to stop, so calling this twice does no harm.
        // Resetting the id to 0 is what lets a later start go through.
        if (d->m_monitorTimer)
            d->stopTimer(d->m_monitorTimer);
        d->m_monitorTimer = 0;
    });
}

bool orv_monitor_is_running(void)
{
    NodePrivate *d = s_d();
    bool running = false;
    // Read through invoke(), like the writes in start and stop, rather than straight from the
    // calling thread.
    d->invoke([&] { running = d->m_monitorTimer != 0; });
    return running;
}

// --------------------------------------------------------------------------
// Security and brokers

orv_result_t orv_enable_security(const char *private_certificate_file, const char *public_certificates_directory)
{
    if (!s_isFile(private_certificate_file)) {
        s_error(__func__, std::string("private certificate file not found: ")
                              + (private_certificate_file ? private_certificate_file : "(none)"));
        return ORV_FAILURE;
    }
    if (!s_isDirectory(public_certificates_directory)) {
        s_error(__func__, std::string("public certificates folder not found: ")
                              + (public_certificates_directory ? public_certificates_directory : "(none)"));
        return ORV_FAILURE;
    }
    zcert_t *cert = zcert_load(private_certificate_file);
    // A public certificate loads too, with a zero secret key that would make
    // every handshake fail later and silently.
    static const std::string zeroKey(40, '0');
    // The null test comes first because zcert_secret_txt() needs a real certificate.
    // zcert_destroy() accepts a pointer to null, so one branch serves both cases.
    if (!cert || zeroKey == zcert_secret_txt(cert)) {
        zcert_destroy(&cert);
        s_error(__func__, std::string("no secret key in ") + private_certificate_file);
        return ORV_FAILURE;
    }
    zcertstore_t *store = zcertstore_new(public_certificates_directory);
    if (!store) {
        zcert_destroy(&cert);
        return ORV_FAILURE;
    }
    NodePrivate *d = s_d();
    orv_result_t result = ORV_FAILURE;
    d->invoke([&] {
        std::lock_guard lock(d->m_mutex);
        // Leaving here keeps result at ORV_FAILURE and the locals non-null, which the code after
        // invoke() relies on to report the refusal and free them.
        if (d->m_started)
            return;
        zcert_destroy(&d->m_cert);
        zcertstore_destroy(&d->m_certStore);
        d->m_cert = cert;
        d->m_certStore = store;
        // Ownership has moved to the node. Nulling the locals turns the two destroy calls at the
        // end into no-ops; without this they would free the keys now in use.
        cert = nullptr;
        store = nullptr;
        d->m_publicCertsDir = public_certificates_directory;
        d->m_securityEnabled = true;
        result = ORV_SUCCESS;
    });
    if (result != ORV_SUCCESS)
        s_error(__func__, "security can only be changed while stopped");
    zcert_destroy(&cert);
    zcertstore_destroy(&store);
    return result;
}

void orv_disable_security(void)
{
    NodePrivate *d = s_d();
    d->invoke([&] {
        std::lock_guard lock(d->m_mutex);
        d->m_securityEnabled = false;
        // While running the keys stay in use; the stop releases them.
        if (!d->m_started) {
            // Destroying also nulls the members, so disabling again, or enabling afterwards, finds
            // nothing left to free twice.
            zcert_destroy(&d->m_cert);
            zcertstore_destroy(&d->m_certStore);
        }
    });
}

orv_result_t orv_broker_add(const char *broker_endpoint)
{
    if (!broker_endpoint || std::strncmp(broker_endpoint, "tcp://", 6) != 0) {
        s_error(__func__, "broker endpoint must be tcp://address:port");
        return ORV_FAILURE;
    }
    std::lock_guard lock(s_d()->m_mutex);
    // A known endpoint counts as success and its entry stays as it is. A plain add after
    // orv_broker_add_secure() therefore does not lose the server key.
    for (const orv::BrokerInfo &broker : s_d()->m_brokers)
        if (broker.endpoint == broker_endpoint)
            return ORV_SUCCESS;
    orv::BrokerInfo broker;
    broker.endpoint = broker_endpoint;
    s_d()->m_brokers.push_back(broker);
    return ORV_SUCCESS;
}

orv_result_t orv_broker_add_secure(const char *broker_endpoint, const char *path_to_public_certificate_for_broker)
{
    if (!broker_endpoint || std::strncmp(broker_endpoint, "tcp://", 6) != 0) {
        s_error(__func__, "broker endpoint must be tcp://address:port");
        return ORV_FAILURE;
    }
    if (!s_isFile(path_to_public_certificate_for_broker)) {
        s_error(__func__, "broker certificate not found");
        return ORV_FAILURE;
    }
    zcert_t *cert = zcert_load(path_to_public_certificate_for_broker);
    if (!cert) {
        s_error(__func__, "broker certificate cannot be read");
        return ORV_FAILURE;
    }
    // Copied into a string because zcert_public_txt() points into the certificate, which the next
    // line destroys.
    const std::string key = zcert_public_txt(cert);
    zcert_destroy(&cert);
    std::lock_guard lock(s_d()->m_mutex);
    // Unlike the plain add, this one replaces: an earlier entry for the endpoint is dropped, and
    // the new one with its key goes to the end of the list.
    std::erase_if(s_d()->m_brokers, [&](const orv::BrokerInfo &b) { return b.endpoint == broker_endpoint; });
    orv::BrokerInfo broker;
    broker.endpoint = broker_endpoint;
    broker.serverKey = key;
    s_d()->m_brokers.push_back(broker);
    return ORV_SUCCESS;
}

void orv_clear_brokers(void)
{
    std::lock_guard lock(s_d()->m_mutex);
    s_d()->m_brokers.clear();
    // Our own broker endpoint goes too, so it has to be given again along with the others.
    s_d()->m_ownBrokerEndpoint.clear();
}

void orv_broker_enable_with_endpoint(const char *our_broker_endpoint)
{
    if (!our_broker_endpoint || std::strncmp(our_broker_endpoint, "tcp://", 6) != 0) {
        s_error(__func__, "broker endpoint must be tcp://address:port");
        return;
    }
    std::lock_guard lock(s_d()->m_mutex);
    s_d()->m_ownBrokerEndpoint = our_broker_endpoint;
}

// --------------------------------------------------------------------------
// Peers, channels, elections

orv_result_t orv_peer_add_header(const char *key, const char *value)
{
    if (!key || !value)
        return ORV_FAILURE;
    return Node::instance().addHeader(key, value);
}

void orv_observe_channels(orv_channels_fn cb, void *my_data)
{
    if (!cb)
        return;
    {
        std::lock_guard lock(s_d()->m_mutex);
        // The list is copied, extended and then swapped in, never changed in place. Code holding
        // its own shared_ptr to the old list can go on iterating over it while an observer is
        // added, and sees the new one when it next takes the pointer.
        auto observers = std::make_shared<orv::NodePrivate::ChannelObservers>(*s_d()->m_channelObservers);
        observers->emplace_back(cb, my_data);
        s_d()->m_channelObservers = std::move(observers);
    }
    Node::instance().meetEveryPeer();
}

orv_result_t orv_channel_join(const char *channel)
{
    if (!channel || !*channel)
        return ORV_FAILURE;
    return Node::instance().join(channel);
}

orv_result_t orv_channel_leave(const char *channel)
{
    if (!channel || !*channel)
        return ORV_FAILURE;
    return Node::instance().leave(channel);
}

// A refused message is destroyed here and the caller's pointer nulled, so the caller must not use
// or free it after this failure. Only a null channel is refused; an empty name goes on to Node.
orv_result_t orv_channel_shout_zmsg(const char *channel, zmsg_t **msg_p)
{
    if (!channel) {
        if (msg_p)
            zmsg_destroy(msg_p);
        return ORV_FAILURE;
    }
    return Node::instance().shout(channel, msg_p);
}

uint64_t orv_channel_lost_count(void)
{
    return Node::instance().lostCount();
}

// Same handling of the message as in orv_channel_shout_zmsg(), with null as the only refused peer.
orv_result_t orv_channel_whisper_zmsg(const char *peer, zmsg_t **msg_p)
{
    if (!peer) {
        if (msg_p)
            zmsg_destroy(msg_p);
        return ORV_FAILURE;
    }
    return Node::instance().whisper(peer, msg_p);
}

orv_result_t orv_election_join(const char *election_name)
{
    if (!election_name || !*election_name)
        return ORV_FAILURE;
    const std::string name = election_name;
    NodePrivate *d = s_d();
    {
        std::lock_guard lock(d->m_mutex);
        // The name is recorded before the join, so the election is already known when joining its
        // channel has it decided. The lock ends with the block, before join() is called.
        d->m_elections.insert(name);
    }
    // Joining the channel tells the others, and re-decides the election once
    // that message is on its way.
    return Node::instance().join(orv::ElectionPrefix + name);
}

// --------------------------------------------------------------------------
// Timers

int orv_timer_start(size_t delay_ms, size_t times, orv_timer_fn cb, void *my_data)
{
    // The refusal value -1 can be handed to orv_timer_stop(), which ignores ids that are not
    // positive. A delay of 0 is accepted as long as times is not 0.
    if (!cb || (delay_ms == 0 && times == 0))
        return -1;
    // The lambda adapts the C callback and holds my_data as a bare pointer, which must stay valid
    // for as long as the timer can fire.
    return Node::instance().startTimer(delay_ms, times, [cb, my_data](int id) { cb(id, my_data); });
}

void orv_timer_stop(int timer_id)
{
    if (timer_id > 0)
        Node::instance().stopTimer(timer_id);
}

// --------------------------------------------------------------------------
// Logs

void orv_log(orv_log_level_t level, const char *function, const char *format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // The text is formatted twice, first to measure and then to write. vsnprintf() uses up the
    // va_list it reads, so the measuring pass gets a copy.
    va_copy(copy, args);
    const int size = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (size > 0) {
        // The measured size leaves out the closing null that vsnprintf() writes: for "abc" size is
        // 3, the buffer gets 4 and is then cut back to 3. A size of 0 or a negative one, a format
        // error, logs an empty text.
        text.resize(size_t(size) + 1);
        vsnprintf(text.data(), text.size(), format, args);
        text.resize(size_t(size));
    }
    va_end(args);
    Logger::instance().write(level, function, text);
}

// The text is passed on as it is, not as a format, so a % in it stays a plain character.
void orv_log_unlocked(orv_log_level_t level, const char *function, const char *text)
{
    Logger::instance().writeUnlocked(level, function, text ? text : "");
}

void orv_log_set_console(bool verbose)
{
    Logger::instance().setConsole(verbose);
}

void orv_log_set_console_level(orv_log_level_t level)
{
    Logger::instance().setConsoleLevel(level);
}

void orv_log_set_file(bool allow, const char *path)
{
    Logger::instance().setFile(allow, path ? path : "");
}

void orv_log_set_stream(bool stream)
{
    Logger::instance().setStream(stream);
}

} // extern "C"
