// The process's node: its public face (start and stop, identity, peers,
// listeners, posted functions, timers), the library thread's loop, start and
// stop on that thread, events handed to the listeners and observers, and the
// network monitor. Greeting and discovery, whispers, channels and elections
// have files of their own (node_*.cpp); nodeprivate.h holds the state they
// share.
#include "bus/node.h"

#include "bus/logger.h"
#include "bus/nodeprivate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <sys/eventfd.h>
#include <unistd.h>

namespace orv {

namespace {

std::string s_processCommandLine()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string line;
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        std::string argument = raw.substr(start, end - start);
        if (!line.empty())
            line += ' ';
        line += argument.find(' ') != std::string::npos ? "\"" + argument + "\"" : argument;
        start = end + 1;
    }
    return line;
}

// Binds to a port the system picks and returns it (-1 on failure). CZMQ's
// "tcp://host:*" instead tries its dynamic range one port after another from
// the bottom, each try a socket and a bind that fails while the port is
// taken: with a few hundred nodes on one machine, starting took seconds.
int s_bindAnyPort(zsock_t *socket, const std::string &host)
{
    void *raw = zsock_resolve(socket);
    const std::string endpoint = "tcp://" + host + ":*";
    if (zmq_bind(raw, endpoint.c_str()) != 0)
        return -1;
    char bound[256] = {};
    size_t size = sizeof bound;
    if (zmq_getsockopt(raw, ZMQ_LAST_ENDPOINT, bound, &size) != 0)
        return -1;
    const char *colon = std::strrchr(bound, ':');
    const int port = colon ? std::atoi(colon + 1) : 0;
    return port > 0 ? port : -1;
}

} // namespace

// ===================================================================
// Node
// ===================================================================

Node &Node::instance()
{
    // CZMQ must be set up before this object exists: its exit handler then
    // runs after our destructor, which closes every socket first. It must not
    // take SIGINT and SIGTERM over: the program keeps its own handling of them.
    static const bool czmqReady = [] {
        zsys_handler_set(nullptr);
        return zsys_init() != nullptr;
    }();
    (void)czmqReady;
    static Node node;
    return node;
}

Node::Node()
    : m_d(std::make_unique<NodePrivate>())
{
    Logger::instance().setAgentName(m_d->m_name);
}

Node::~Node() = default;

uint64_t Node::lostCount() const
{
    return m_d->m_lostCount.load();
}

orv_result_t Node::startWithDevice(const std::string &device, unsigned int port)
{
    if (device.empty() || port == 0 || port > 65535) {
        Logger::instance().write(ORV_LOG_ERROR, __func__, "a network device and a port (1-65535) are required");
        return ORV_FAILURE;
    }
    orv_result_t result = ORV_FAILURE;
    m_d->invoke([&] { result = m_d->startNow(device, port, std::string()); });
    return result;
}

orv_result_t Node::startWithBrokers(const std::string &endpoint)
{
    if (endpoint.rfind("tcp://", 0) != 0 || endpoint.rfind(':') <= 6) {
        Logger::instance().write(ORV_LOG_ERROR, __func__, "endpoint must be tcp://address:port, got " + endpoint);
        return ORV_FAILURE;
    }
    orv_result_t result = ORV_FAILURE;
    m_d->invoke([&] { result = m_d->startNow(std::string(), 0, endpoint); });
    return result;
}

orv_result_t Node::stop()
{
    if (m_d->isLibraryThread()) {
        // Tearing sockets down under the handler that is running would pull
        // them from under the loop: stop once this callback has returned.
        m_d->post([d = m_d.get()] { d->stopNow(); });
        return ORV_SUCCESS;
    }
    m_d->invoke([&] { m_d->stopNow(); });
    return ORV_SUCCESS;
}

bool Node::isStarted() const
{
    std::lock_guard lock(m_d->m_mutex);
    return m_d->m_started;
}

std::string Node::peerId() const
{
    std::lock_guard lock(m_d->m_mutex);
    return m_d->m_peerId;
}

std::string Node::name() const
{
    std::lock_guard lock(m_d->m_mutex);
    return m_d->m_name;
}

void Node::setName(const std::string &name)
{
    {
        std::lock_guard lock(m_d->m_mutex);
        m_d->m_name = name;
        m_d->m_helloChanged = true;
    }
    Logger::instance().setAgentName(name);
}

orv_result_t Node::addHeader(const std::string &key, const std::string &value)
{
    static const std::set<std::string> reserved = {"hostname", "commandline", "logger", "protocol", "orvalink"};
    if (key.empty() || reserved.count(key)) {
        Logger::instance().write(ORV_LOG_ERROR, __func__, "header key '" + key + "' is empty or reserved");
        return ORV_FAILURE;
    }
    std::lock_guard lock(m_d->m_mutex);
    if (m_d->m_started) {
        Logger::instance().write(ORV_LOG_ERROR, __func__, "headers must be added before starting");
        return ORV_FAILURE;
    }
    m_d->m_userHeaders[key] = value;
    m_d->m_helloChanged = true;
    return ORV_SUCCESS;
}

std::vector<PeerInfo> Node::peers() const
{
    std::lock_guard lock(m_d->m_mutex);
    std::vector<const Peer *> ready;
    for (const auto &[id, peer] : m_d->m_peers)
        if (peer.ready)
            ready.push_back(&peer);
    std::sort(ready.begin(), ready.end(), [](const Peer *a, const Peer *b) { return a->arrival < b->arrival; });
    std::vector<PeerInfo> result;
    for (const Peer *peer : ready)
        result.push_back({peer->id, peer->name, peer->endpoint, peer->headers,
                          std::vector<std::string>(peer->channels.begin(), peer->channels.end())});
    return result;
}

std::vector<std::string> Node::peerIds() const
{
    std::lock_guard lock(m_d->m_mutex);
    std::vector<const Peer *> ready;
    for (const auto &[id, peer] : m_d->m_peers)
        if (peer.ready)
            ready.push_back(&peer);
    std::sort(ready.begin(), ready.end(), [](const Peer *a, const Peer *b) { return a->arrival < b->arrival; });
    std::vector<std::string> result;
    result.reserve(ready.size());
    for (const Peer *peer : ready)
        result.push_back(peer->id);
    return result;
}

void Node::meetEveryPeer()
{
    if (m_d->m_meetsEveryone.exchange(true))
        return;
    m_d->post([d = m_d.get()] {
        if (d->m_started)
            d->meetHeardPeers();
    });
}

size_t Node::peerCount() const
{
    std::lock_guard lock(m_d->m_mutex);
    return size_t(std::count_if(m_d->m_peers.begin(), m_d->m_peers.end(),
                                [](const auto &entry) { return entry.second.ready; }));
}

int Node::addListener(Listener listener)
{
    std::lock_guard lock(m_d->m_mutex);
    const int id = m_d->m_nextListenerId++;
    auto listeners = std::make_shared<NodePrivate::Listeners>(*m_d->m_listeners);
    listeners->emplace_back(id, std::move(listener));
    m_d->m_listeners = std::move(listeners);
    return id;
}

void Node::removeListener(int id)
{
    {
        std::lock_guard lock(m_d->m_mutex);
        auto listeners = std::make_shared<NodePrivate::Listeners>(*m_d->m_listeners);
        std::erase_if(*listeners, [id](const auto &entry) { return entry.first == id; });
        m_d->m_listeners = std::move(listeners);
    }
    // A dispatch may have copied the listener just before: once this returns
    // the listener is not running and never runs again.
    m_d->invoke([] {});
}

int Node::addStartStopHook(StartStopHook hook)
{
    std::lock_guard lock(m_d->m_mutex);
    const int id = m_d->m_nextListenerId++;
    m_d->m_hooks.emplace_back(id, std::move(hook));
    return id;
}

void Node::removeStartStopHook(int id)
{
    {
        std::lock_guard lock(m_d->m_mutex);
        std::erase_if(m_d->m_hooks, [id](const auto &entry) { return entry.first == id; });
    }
    m_d->invoke([] {});
}

void Node::setPeerResolver(PeerResolver resolver)
{
    const bool removing = !resolver;
    {
        std::lock_guard lock(m_d->m_mutex);
        m_d->m_resolver = std::move(resolver);
    }
    if (removing)
        m_d->invoke([] {});
}

void Node::post(std::function<void()> fn)
{
    m_d->post(std::move(fn));
}

void Node::invoke(const std::function<void()> &fn)
{
    m_d->invoke(fn);
}

bool Node::isLibraryThread() const
{
    return m_d->isLibraryThread();
}

void Node::emitAgentEvent(orv_agent_event_t event, const std::string &uuid, const std::string &name, void *eventData)
{
    if (m_d->isLibraryThread())
        m_d->emitAgentEventNow(event, uuid, name, eventData);
    else
        m_d->post([d = m_d.get(), event, uuid, name, eventData] { d->emitAgentEventNow(event, uuid, name, eventData); });
}

int Node::startTimer(size_t delayMs, size_t times, std::function<void(int)> fn)
{
    return m_d->startTimer(delayMs, times, std::move(fn));
}

void Node::stopTimer(int id)
{
    m_d->stopTimer(id);
}

// ===================================================================
// NodePrivate: the library thread
// ===================================================================

NodePrivate::NodePrivate()
{
    m_name = program_invocation_short_name ? program_invocation_short_name : "orvalink";
    m_commandLine = s_processCommandLine();
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    assert(m_wakeFd >= 0);
    std::promise<void> ready;
    m_thread = std::thread([this, &ready] {
        m_threadId = std::this_thread::get_id();
        ready.set_value();
        run();
    });
    ready.get_future().wait();
}

NodePrivate::~NodePrivate()
{
    invoke([this] {
        stopNow();
        if (m_monitorTimer)
            stopTimer(m_monitorTimer);
        m_monitorTimer = 0;
        zsock_destroy(&m_pipeLibrary);
        zsock_destroy(&m_pipeUser);
    });
    m_quit = true;
    wake();
    // exit() called from a callback: the thread cannot wait for itself.
    if (isLibraryThread())
        m_thread.detach();
    else
        m_thread.join();
    close(m_wakeFd);
    for (zmq_msg_t &frame : m_rxFrames)
        zmq_msg_close(&frame);
    zcert_destroy(&m_cert);
    zcertstore_destroy(&m_certStore);
}

void NodePrivate::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void NodePrivate::post(std::function<void()> fn)
{
    enqueue({std::move(fn), {}, {}});
}

void NodePrivate::enqueue(Task task)
{
    // One wake-up per batch: while the queue holds tasks the library thread
    // has been woken already and takes them all in one go.
    bool wakeUp;
    {
        std::lock_guard lock(m_tasksMutex);
        wakeUp = m_tasks.empty() && !m_tasksDraining;
        m_tasksQueued.store(true, std::memory_order_relaxed);
        m_tasks.push_back(std::move(task));
    }
    if (wakeUp)
        wake();
}

void NodePrivate::invoke(const std::function<void()> &fn)
{
    if (isLibraryThread()) {
        fn();
        return;
    }
    std::promise<void> done;
    post([&] {
        fn();
        done.set_value();
    });
    done.get_future().wait();
}

void NodePrivate::runTasks()
{
    uint64_t counter = 0;
    [[maybe_unused]] ssize_t got = ::read(m_wakeFd, &counter, sizeof counter);
    // Whispers written just after this pass emptied the queue are the rest
    // of a stream (the writers do not read the clock for each one queued
    // behind others): they are queued too, rather than sent one by one.
    struct StreamMark
    {
        std::atomic<int64_t> &at;
        ~StreamMark() { at.store(nodeNowNs(), std::memory_order_relaxed); }
    } mark{m_lastHandedAt};
    // While this thread takes batch after batch, writers queue without
    // waking it (a system call each, and a wake-up of this thread, per
    // value otherwise); it looks again before it waits. A few batches at
    // most, so that the sockets get their turn.
    for (int pass = 0; pass < MaxTaskBatchesPerWake; ++pass) {
        if (!runTaskBatch())
            return;
    }
    std::lock_guard lock(m_tasksMutex);
    m_tasksDraining = false;
    if (!m_tasks.empty())
        wake();
}

bool NodePrivate::runTaskBatch()
{
    // The two queues trade places, so that neither is built anew per batch.
    // A task may post more: those wait for the next batch.
    std::deque<Task> tasks;
    tasks.swap(m_tasksRunning);
    {
        std::lock_guard lock(m_tasksMutex);
        if (m_tasks.empty()) {
            m_tasksDraining = false;
            m_tasksRunning.swap(tasks);
            return false;
        }
        tasks.swap(m_tasks);
        m_tasksQueued.store(false, std::memory_order_relaxed);
        m_tasksDraining = true;
    }
    // Whispers to one peer that queued up behind each other (a stream of
    // values written faster than they are sent) were gathered into one task
    // as they came: one message to send and read instead of one per value.
    for (Task &task : tasks) {
        if (task.fn)
            task.fn();
        else
            sendPackedNow(std::string_view(task.target.data(), task.target.size()), task.packed, task.batched);
    }
    tasks.clear();
    m_tasksRunning.swap(tasks);
    return true;
}

void NodePrivate::run()
{
    // A plain poll loop rather than zloop: start and stop add and remove
    // sockets from inside handlers, and this loop simply rebuilds its poll
    // set whenever that happened instead of touching stale entries. It is
    // not rebuilt on every wake-up. A ROUTER cannot tell when the queue of
    // one of its connections has room again: messages waiting for it are
    // tried again at short intervals while there are any.
    std::unique_lock loopLock(m_loopMutex);
    while (!m_quit) {
        int64_t timeout = fireDueTimers();
        if (!m_backlogged.empty()) {
            flushBacklogs();
            if (!m_backlogged.empty())
                timeout = std::min(timeout, BacklogRetryMs);
        }
        const uint64_t generation = m_generation;

        if (m_pollDirty || m_pollGeneration != generation) {
            m_pollDirty = false;
            m_pollGeneration = generation;
            std::vector<zmq_pollitem_t> &items = m_pollItems;
            std::vector<std::function<void()>> &handlers = m_pollHandlers;
            items.clear();
            handlers.clear();
            items.push_back({nullptr, m_wakeFd, ZMQ_POLLIN, 0});
            handlers.emplace_back([this] { runTasks(); });
            if (m_router) {
                items.push_back({zsock_resolve(m_router), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this] { handleRouter(false); });
            }
            if (m_connector) {
                items.push_back({zsock_resolve(m_connector), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this] { handleRouter(true); });
            }
            for (zsock_t *monitor : {m_routerMonitor, m_connectorMonitor}) {
                if (!monitor)
                    continue;
                items.push_back({zsock_resolve(monitor), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this, monitor] { handleRouterMonitor(monitor); });
            }
            if (m_zap) {
                items.push_back({zsock_resolve(m_zap), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this] { handleZap(); });
            }
            if (m_brokerServer) {
                items.push_back({zsock_resolve(m_brokerServer), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this] { handleBrokerServer(); });
            }
            for (BrokerInfo &broker : m_brokerLinks) {
                if (!broker.dealer)
                    continue;
                items.push_back({zsock_resolve(broker.dealer), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this, &broker] { handleBrokerClient(broker); });
            }
            m_pollFds.assign(items.size(), pollfd{-1, POLLIN, 0});
            m_pollCheck.assign(items.size(), PollCheck::Always);
            m_pollHandled.assign(items.size(), 1);
            for (size_t i = 0; i < items.size(); ++i) {
                m_pollFds[i].fd = items[i].fd;
                if (!items[i].socket)
                    continue;
                // Monitors and the ZAP socket are read by their handlers
                // only; everything else is also written to, and touched by
                // connects, elsewhere.
                const bool readOnly = (m_routerMonitor && items[i].socket == zsock_resolve(m_routerMonitor))
                    || (m_connectorMonitor && items[i].socket == zsock_resolve(m_connectorMonitor))
                    || (m_zap && items[i].socket == zsock_resolve(m_zap));
                if (readOnly)
                    m_pollCheck[i] = PollCheck::OnSignal;
                size_t size = sizeof m_pollFds[i].fd;
                if (zmq_getsockopt(items[i].socket, ZMQ_FD, &m_pollFds[i].fd, &size) != 0)
                    m_pollFds[i].fd = -1;
            }
        }

        const int rc = pollItems(loopLock, timeout);
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            // ETERM: the context is going away under us; nothing left to do.
            break;
        }
        if (rc == 0)
            continue;
        // Tasks first: a stop or start posted before a message arrived keeps
        // its place. The set is not rebuilt during the pass (only at the top
        // of the loop), so walking it by index stays valid.
        for (size_t i = 0; i < m_pollItems.size() && !m_quit; ++i) {
            if (!(m_pollItems[i].revents & (ZMQ_POLLIN | ZMQ_POLLOUT)))
                continue;
            m_pollHandled[i] = 1;
            m_pollHandlers[i]();
            if (generation != m_generation)
                break;
        }
    }
}

int NodePrivate::pollItems(std::unique_lock<std::mutex> &loopLock, int64_t timeout)
{
    // What zmq_poll does, but with the loop's lock released while it blocks
    // (trySendFromCaller), and with fewer system calls: a socket is ready by
    // its ZMQ_EVENTS (a system call each); its ZMQ_FD only signals that they
    // may have changed, and any other use of the socket (a send, a read, a
    // connect) may take that signal. So the events are read before waiting
    // for the sockets used since they were last read (the peers' and the
    // brokers' sockets, written to from anywhere, and those whose handler
    // ran), and after waiting for those that signalled.
    auto readEvents = [this](size_t i) {
        zmq_pollitem_t &item = m_pollItems[i];
        int events = 0;
        size_t size = sizeof events;
        if (zmq_getsockopt(item.socket, ZMQ_EVENTS, &events, &size) != 0)
            return -1;
        item.revents = short(events & item.events);
        return item.revents ? 1 : 0;
    };
    int ready = 0;
    for (size_t i = 0; i < m_pollItems.size(); ++i) {
        m_pollItems[i].revents = 0;
        m_pollFds[i].revents = 0;
        const bool check = m_pollItems[i].socket && (m_pollCheck[i] == PollCheck::Always || m_pollHandled[i]);
        m_pollHandled[i] = 0;
        if (!check)
            continue;
        const int events = readEvents(i);
        if (events < 0)
            return -1;
        ready += events;
    }
    m_peerSocketsTouched = false;
    const int wait = ready ? 0 : int(timeout);
    int polled;
    if (wait == 0) {
        polled = ::poll(m_pollFds.data(), nfds_t(m_pollFds.size()), 0);
    } else {
        loopLock.unlock();
        polled = ::poll(m_pollFds.data(), nfds_t(m_pollFds.size()), wait);
        const int error = errno;
        loopLock.lock();
        errno = error;
    }
    if (polled < 0)
        return -1;
    const bool touched = m_peerSocketsTouched;
    for (size_t i = 0; i < m_pollItems.size(); ++i) {
        zmq_pollitem_t &item = m_pollItems[i];
        if (!item.socket) {
            if (m_pollFds[i].revents & (POLLIN | POLLERR | POLLHUP)) {
                item.revents = short(item.events & ZMQ_POLLIN);
                ready += item.revents ? 1 : 0;
            }
            continue;
        }
        if (item.revents)
            continue;
        if (m_pollFds[i].revents || (touched && m_pollCheck[i] == PollCheck::Always)) {
            const int events = readEvents(i);
            if (events < 0)
                return -1;
            ready += events;
        }
    }
    return ready;
}

int NodePrivate::startTimer(size_t delayMs, size_t times, std::function<void(int)> fn)
{
    if (!fn || delayMs > size_t(INT_MAX))
        return -1;
    int id;
    {
        std::lock_guard lock(m_timersMutex);
        id = m_nextTimerId++;
        if (m_nextTimerId == INT_MAX)
            m_nextTimerId = 1;
        TimerEntry &entry = m_timers[id];
        entry.due = nodeNowMs() + int64_t(delayMs);
        entry.intervalMs = delayMs;
        entry.remaining = times;
        entry.fn = std::move(fn);
    }
    wake();
    return id;
}

void NodePrivate::stopTimer(int id)
{
    std::unique_lock lock(m_timersMutex);
    m_timers.erase(id);
    // A caller on another thread must be able to rely on "stopped means
    // silent": wait for a call that has already begun.
    if (!isLibraryThread())
        m_timersCondition.wait(lock, [&] { return m_firingTimer != id; });
}

int64_t NodePrivate::fireDueTimers()
{
    const int64_t now = nodeNowMs();
    std::vector<int> due;
    {
        std::lock_guard lock(m_timersMutex);
        for (const auto &[id, entry] : m_timers)
            if (entry.due <= now)
                due.push_back(id);
    }
    for (int id : due) {
        std::function<void(int)> fn;
        {
            std::lock_guard lock(m_timersMutex);
            auto it = m_timers.find(id);
            if (it == m_timers.end())
                continue; // stopped by an earlier callback
            fn = it->second.fn;
            if (it->second.remaining == 1) {
                m_timers.erase(it);
            } else {
                if (it->second.remaining > 1)
                    --it->second.remaining;
                it->second.due = now + int64_t(it->second.intervalMs);
            }
            m_firingTimer = id;
        }
        fn(id);
        {
            std::lock_guard lock(m_timersMutex);
            m_firingTimer = 0;
        }
        m_timersCondition.notify_all();
    }
    int64_t next = 1000;
    std::lock_guard lock(m_timersMutex);
    const int64_t after = nodeNowMs();
    for (const auto &[id, entry] : m_timers)
        next = std::min(next, std::max<int64_t>(0, entry.due - after));
    return next;
}

// ===================================================================
// Start and stop
// ===================================================================

orv_result_t NodePrivate::startNow(const std::string &device, unsigned int port, const std::string &brokerEndpoint)
{
    Logger &log = Logger::instance();
    {
        std::lock_guard lock(m_mutex);
        if (m_started) {
            log.write(ORV_LOG_ERROR, "orv_start", "already started");
            return ORV_FAILURE;
        }
    }
    m_deviceMode = brokerEndpoint.empty();
    std::string host;
    if (m_deviceMode) {
        if (!NetDevices::find(device, &m_device)) {
            log.write(ORV_LOG_ERROR, "orv_start_with_device", "device " + device + " not found or without IPv4 address");
            return ORV_FAILURE;
        }
        host = m_device.address;
        if (m_device.broadcastComputed)
            log.write(ORV_LOG_INFO, "orv_start_with_device",
                      "device " + device + " has no broadcast address: beacons go to " + m_device.broadcast
                          + ", computed from its address " + m_device.address + " and netmask "
                          + NetDevices::dotted(m_device.netmaskBits));
    } else {
        std::lock_guard lock(m_mutex);
        if (m_brokers.empty() && m_ownBrokerEndpoint.empty()) {
            log.write(ORV_LOG_ERROR, "orv_start_with_brokers", "no broker known: add one before starting");
            return ORV_FAILURE;
        }
        host = brokerEndpoint.substr(6, brokerEndpoint.rfind(':') - 6);
    }

    m_runSecure = m_securityEnabled;
    zuuid_t *uuid = zuuid_new();
    const std::string peerId = zuuid_str(uuid);
    zuuid_destroy(&uuid);
    {
        std::lock_guard lock(m_mutex);
        m_peerId = peerId;
    }
    m_startTime = zclock_usecs();

    auto fail = [&](const std::string &why) {
        log.write(ORV_LOG_ERROR, "orv_start", why);
        stopSecurity();
        stopBrokers();
        m_beacon.close();
        Logger::instance().setPublisher(nullptr);
        zsock_destroy(&m_publisher);
        closeRouter();
        ++m_generation;
        return ORV_FAILURE;
    };

    if (m_runSecure && !startSecurity())
        return fail("cannot start the authentication of peers (is another one running in this process?)");

    m_router = zsock_new(ZMQ_ROUTER);
    if (!m_router)
        return fail("cannot create the peer socket");
    // A peer reconnecting after a network hiccup keeps its id: let the new
    // connection take over from the dead one.
    zsock_set_router_handover(m_router, 1);
    zsock_set_router_mandatory(m_router, 1);
    zsock_set_backlog(m_router, ListenBacklog);
    applyMaxMessageSize(m_router);
    if (m_runSecure)
        applyServerSecurity(m_router);
    int boundPort;
    if (m_deviceMode)
        boundPort = s_bindAnyPort(m_router, host);
    else
        boundPort = zsock_bind(m_router, "%s", brokerEndpoint.c_str());
    if (boundPort < 0)
        return fail("cannot bind the peer socket on " + (m_deviceMode ? host : brokerEndpoint));
    m_endpoint = m_deviceMode ? "tcp://" + host + ":" + std::to_string(boundPort) : brokerEndpoint;
    m_localEndpoint = wire::LocalEndpointPrefix + peerId;
    if (zmq_bind(zsock_resolve(m_router), m_localEndpoint.c_str()) != 0) {
        log.write(ORV_LOG_DEBUG, "orv_start", "no local socket (" + std::string(zmq_strerror(errno))
                                                  + "): peers of this host connect over TCP");
        m_localEndpoint.clear();
    }
    m_connector = zsock_new(ZMQ_ROUTER);
    if (!m_connector)
        return fail("cannot create the peer socket");
    // The peers' ROUTERs know us by our id.
    zsock_set_identity(m_connector, peerId.c_str());
    zsock_set_router_mandatory(m_connector, 1);
    zsock_set_linger(m_connector, 0);
    applyMaxMessageSize(m_connector);
    if (m_runSecure)
        zcert_apply(m_cert, m_connector);
    m_routerMonitor = monitorOf(m_router, "router", ZMQ_EVENT_DISCONNECTED);
    m_connectorMonitor = monitorOf(m_connector, "connector", ZMQ_EVENT_DISCONNECTED | ZMQ_EVENT_CONNECT_RETRIED);
    if (!m_routerMonitor || !m_connectorMonitor)
        log.write(ORV_LOG_WARN, "orv_start", "no monitor of peer connections: a peer that is gone exits after "
                                             "its expiry only");

    // The log stream is always bound so that its port can be announced; lines
    // are only published while the stream is switched on.
    m_publisher = zsock_new(ZMQ_PUB);
    if (m_publisher)
        applyMaxMessageSize(m_publisher);
    m_loggerPort = m_publisher ? s_bindAnyPort(m_publisher, host) : -1;
    if (m_loggerPort < 0)
        return fail("cannot bind the log stream on " + host);
    zsock_set_linger(m_publisher, 0);

    if (m_deviceMode) {
        if (!m_beacon.open(m_device, uint16_t(port)))
            return fail("cannot open the discovery port " + std::to_string(port) + " on " + device);
        m_beaconPort = uint16_t(port);
    } else if (!startBrokers()) {
        return fail("cannot reach the brokers");
    }

    {
        std::lock_guard lock(m_mutex);
        m_started = true;
        // Endpoint, start time and log port are new.
        m_helloChanged = true;
    }
    Logger::instance().setPublisher(m_publisher);
    ++m_generation;

    m_departed.clear();
    if (m_deviceMode) {
        sendBeacon(m_beaconPort);
        m_beaconTimer = startTimer(BeaconIntervalMs, 0, [this](int) { sendBeacon(m_beaconPort); });
        // Beacons are read in batches, not as each comes: with hundreds of
        // peers, waking for every one would cost more than reading them.
        m_beaconReadTimer = startTimer(BeaconReadIntervalMs, 0, [this](int) { handleBeacon(); });
    }
    m_heartbeatTimer = startTimer(HeartbeatIntervalMs, 0, [this](int) {
        heartbeat();
        if (!m_deviceMode)
            brokerHeartbeat();
    });
    if (!m_deviceMode)
        brokerHeartbeat();

    log.write(ORV_LOG_INFO, "orv_start", "started as " + peerId + " on " + m_endpoint);
    std::vector<std::pair<int, Node::StartStopHook>> hooks;
    {
        std::lock_guard lock(m_mutex);
        hooks = m_hooks;
    }
    for (auto &[id, hook] : hooks)
        hook(true);
    return ORV_SUCCESS;
}

void NodePrivate::stopNow()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_started)
            return;
    }
    std::vector<std::pair<int, Node::StartStopHook>> hooks;
    {
        std::lock_guard lock(m_mutex);
        hooks = m_hooks;
    }
    for (auto &[id, hook] : hooks)
        hook(false);

    flushBacklogsBeforeStop();
    // Goodbyes, so that peers see us EXIT now rather than after the expiry.
    for (zsock_t *socket : {m_router, m_connector})
        if (socket)
            zsock_set_linger(socket, 200);
    for (auto &[id, peer] : m_peers) {
        if (peer.link == Peer::Link::None || !peer.backlog.empty())
            continue;
        nodeTrySendType(socketOf(peer), peer, wire::Bye);
    }
    if (m_deviceMode)
        sendBeacon(0);
    stopTimer(m_beaconTimer);
    stopTimer(m_beaconReadTimer);
    m_beaconReadTimer = 0;
    stopTimer(m_heartbeatTimer);
    m_beaconTimer = m_heartbeatTimer = 0;

    for (auto &[id, peer] : m_peers)
        dropBacklog(peer, "the node stopped before it took them");
    m_backlogged.clear();
    m_awaited.clear();
    m_heard.clear();
    forgetAllDeparted();
    stopBrokers();
    m_beacon.close();
    Logger::instance().setPublisher(nullptr);
    zsock_destroy(&m_publisher);
    closeRouter();
    stopSecurity();
    m_loggerPort = 0;
    {
        std::lock_guard lock(m_mutex);
        m_peers.clear();
        m_started = false;
        m_electionOutcomes.clear();
        if (!m_securityEnabled) {
            zcert_destroy(&m_cert);
            zcertstore_destroy(&m_certStore);
        }
    }
    ++m_generation;
    Logger::instance().write(ORV_LOG_INFO, "orv_stop", "stopped");
    sendLoopStopped();
}

zsock_t *NodePrivate::monitorOf(zsock_t *socket, const char *name, int events)
{
    const std::string endpoint = std::string("inproc://orv-") + name + "-monitor-" + m_peerId;
    if (zmq_socket_monitor(zsock_resolve(socket), endpoint.c_str(), events) != 0)
        return nullptr;
    zsock_t *monitor = zsock_new(ZMQ_PAIR);
    if (monitor && zsock_connect(monitor, "%s", endpoint.c_str()) != 0)
        zsock_destroy(&monitor);
    return monitor;
}

void NodePrivate::closeRouter()
{
    if (m_router && m_routerMonitor)
        zmq_socket_monitor(zsock_resolve(m_router), nullptr, 0);
    if (m_connector && m_connectorMonitor)
        zmq_socket_monitor(zsock_resolve(m_connector), nullptr, 0);
    zsock_destroy(&m_routerMonitor);
    zsock_destroy(&m_connectorMonitor);
    zsock_destroy(&m_connector);
    zsock_destroy(&m_router);
}

void NodePrivate::applyMaxMessageSize(zsock_t *socket)
{
    size_t limit;
    {
        std::lock_guard lock(m_mutex);
        limit = m_maxMessageSize;
    }
    const int64_t value = limit == 0 || limit > size_t(INT64_MAX) ? -1 : int64_t(limit);
    zmq_setsockopt(zsock_resolve(socket), ZMQ_MAXMSGSIZE, &value, sizeof value);
}

void NodePrivate::sendLoopStopped()
{
    if (m_pipeLibrary)
        zstr_send(m_pipeLibrary, "LOOP_STOPPED");
}

void NodePrivate::forcedStop(const std::string &byPeer)
{
    Logger::instance().write(ORV_LOG_INFO, "orv_node", "stop requested by peer " + byPeer);
    // Stop first (after this handler), then tell the program: observers may
    // check orv_is_started.
    post([this] {
        stopNow();
        std::vector<std::pair<orv_forced_stop_fn, void *>> observers;
        {
            std::lock_guard lock(m_mutex);
            observers = m_forcedStopObservers;
        }
        for (auto &[cb, data] : observers)
            cb(data);
    });
}

// ===================================================================
// Events
// ===================================================================

void NodePrivate::dispatch(PeerEvent &event)
{
    std::shared_ptr<const Listeners> listeners;
    std::shared_ptr<const ChannelObservers> observers;
    {
        std::lock_guard lock(m_mutex);
        listeners = m_listeners;
        observers = m_channelObservers;
    }
    for (auto &[id, listener] : *listeners)
        if (listener(event))
            return;
    if (observers->empty())
        return;
    zmsg_t *made = nullptr;
    if (!event.msg && event.frames) {
        made = zmsg_new();
        for (std::string_view frame : *event.frames)
            zmsg_addmem(made, frame.data(), frame.size());
    }
    zmsg_t *msg = made ? made : event.msg;
    zhash_t *headers = nullptr;
    if (event.type == "ENTER") {
        headers = zhash_new();
        zhash_autofree(headers);
        for (const auto &[key, value] : event.headers)
            zhash_insert(headers, key.c_str(), const_cast<char *>(value.c_str()));
    }
    for (auto &[cb, data] : *observers) {
        if (msg)
            zmsg_first(msg);
        cb(event.type.c_str(), event.peerId.c_str(), event.peerName.c_str(), event.address.c_str(),
           event.channel.empty() ? nullptr : event.channel.c_str(), headers, msg, data);
    }
    zhash_destroy(&headers);
    zmsg_destroy(&made);
}

void NodePrivate::emitAgentEventNow(orv_agent_event_t event, const std::string &uuid, const std::string &name,
                                    void *eventData)
{
    std::vector<std::pair<orv_agent_events_fn, void *>> observers;
    {
        std::lock_guard lock(m_mutex);
        observers = m_agentObservers;
    }
    for (auto &[cb, data] : observers)
        cb(event, uuid.c_str(), name.c_str(), eventData, data);
}

// ===================================================================
// Network monitor
// ===================================================================

void NodePrivate::monitorTick()
{
    NetDevice device;
    const bool present = NetDevices::find(m_monitorDevice, &device);
    const std::string address = present ? device.address : std::string();
    if (!m_monitorKnown) {
        m_monitorKnown = true;
        m_monitorPresent = present;
        m_monitorAddress = address;
        return;
    }
    std::vector<std::pair<orv_monitor_fn, void *>> observers;
    {
        std::lock_guard lock(m_mutex);
        observers = m_monitorObservers;
    }
    auto notify = [&](orv_monitor_event_t event, const std::string &ip) {
        for (auto &[cb, data] : observers)
            cb(event, m_monitorDevice.c_str(), ip.c_str(), data);
    };
    const bool wasPresent = m_monitorPresent;
    const std::string oldAddress = m_monitorAddress;
    m_monitorPresent = present;
    m_monitorAddress = address;
    const bool started = [&] {
        std::lock_guard lock(m_mutex);
        return m_started;
    }();

    if (!present && wasPresent) {
        if (m_monitorStartStop && started) {
            stopNow();
            m_monitorStoppedNode = true;
        }
        notify(ORV_NETWORK_DEVICE_NOT_AVAILABLE, oldAddress);
    } else if (present && !wasPresent) {
        if (m_monitorStartStop && m_monitorStoppedNode) {
            m_monitorStoppedNode = false;
            startNow(m_monitorDevice, m_monitorPort, std::string());
            notify(ORV_NETWORK_OK_AFTER_MANUAL_RESTART, address);
        } else {
            notify(ORV_NETWORK_OK, address);
        }
    } else if (present && address != oldAddress) {
        if (m_monitorStartStop && started) {
            stopNow();
            startNow(m_monitorDevice, m_monitorPort, std::string());
        }
        notify(ORV_NETWORK_ADDRESS_CHANGED, address);
    }
}

} // namespace orv

