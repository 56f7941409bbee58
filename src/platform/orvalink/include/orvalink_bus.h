/*
 * Orvalink bus: starting and stopping the process's node, peers and their
 * headers, channels, elections, timers, network devices and their monitor,
 * security, brokers and logs.
 *
 * Include <orvalink.h>, not this file. The contracts stated at the top of
 * orvalink.h (results, threads, ownership of returned strings) hold here.
 */
#ifndef ORVALINK_BUS_H
#define ORVALINK_BUS_H

#ifndef ORVALINK_H
#error "include <orvalink.h> instead of orvalink_bus.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Start and stop
 * --------------------------------------------------------------------- */

/* Starts the node on a network device (for example "lo" or "eth0"):
 * UDP beacons on the device's IPv4 broadcast address and `port` find the
 * other peers, which are then reached directly over TCP on the device's
 * address (peers of this library on the same host over a local socket
 * instead, named after the peer's id). A device whose address has no
 * broadcast address beacons to the top of its network (said in the log).
 *
 * Two peers meet (connect, greet each other and ENTER) when one of them needs
 * the other. A process needs every peer, and from then on meets every peer it
 * hears of, once it watches the bus (orv_observe_channels,
 * orv_observe_agent_events), joins a channel or an election, maps or splits
 * an input of one of its agents, or calls or whispers to an agent by a name
 * (or uuid) it does not know yet. Agents that only answer, and only meet the
 * editors that watch them, thus cost each other nothing.
 *
 * Returns 0 when started, -1 when the device is unknown, has no IPv4
 * address, the port cannot be used or the node already runs. */
ORVALINK_EXPORT orv_result_t orv_start_with_device(const char *network_device, unsigned int port);

/* Starts the node without broadcast: `agent_endpoint` ("tcp://ip:port") is
 * where this peer listens for other peers, and the brokers registered with
 * orv_broker_add / orv_broker_add_secure (or this process itself after
 * orv_broker_enable_with_endpoint) tell the peers about each other.
 * Returns -1 when the endpoint is malformed, cannot be bound, no broker is
 * known or the node already runs. */
ORVALINK_EXPORT orv_result_t orv_start_with_brokers(const char *agent_endpoint);

/* Stops the node: peers see it EXIT at once. Safe when not started. Channels,
 * elections, observers, headers, timers and the security and broker setup are
 * kept for the next start. Called from a library callback, the stop happens
 * right after that callback returns. */
ORVALINK_EXPORT orv_result_t orv_stop(void);

ORVALINK_EXPORT bool orv_is_started(void);

/* Releases the pipe returned by orv_pipe_to_orvalink, if any. */
ORVALINK_EXPORT void orv_unbind_pipe(void);

/* A PAIR socket on which the library sends the single frame "LOOP_STOPPED"
 * when the node stops (by orv_stop, a forced stop or the network monitor), so that
 * a program's own loop can end. The socket stays the library's; it lives until
 * orv_unbind_pipe. Read it from one thread only. */
ORVALINK_EXPORT zsock_t *orv_pipe_to_orvalink(void);

/* A peer may ask this process to stop (whisper "STOP_PEER" addressed to this
 * peer). The node then stops itself and calls these observers. */
typedef void (*orv_forced_stop_fn)(void *my_data);
ORVALINK_EXPORT void orv_observe_forced_stop(orv_forced_stop_fn cb, void *my_data);

/* Agent events (see orv_agent_event_t). `uuid` and `name` are the agent's;
 * for peer events they are the peer's id and name. */
typedef void (*orv_agent_events_fn)(orv_agent_event_t event, const char *uuid,
                                    const char *name, void *event_data, void *my_data);
/* The process meets every peer from then on (see orv_start_with_device). */
ORVALINK_EXPORT void orv_observe_agent_events(orv_agent_events_fn cb, void *my_data);

/* Keeps the process's command line, sent to peers in the "commandline"
 * header. Without it the library reads /proc/self/cmdline. */
ORVALINK_EXPORT void orv_set_command_line_from_args(int argc, const char **argv);

/* Protocol number (ORVALINK_PROTOCOL). */
ORVALINK_EXPORT int orv_protocol(void);

/* Microseconds since the epoch, taken from the system's real-time clock. */
ORVALINK_EXPORT int64_t orv_rt_get_current_timestamp(void);

/* ------------------------------------------------------------------------
 * Network devices
 * --------------------------------------------------------------------- */

/* Lists the IPv4 network devices that can broadcast, plus "lo". Entry i of
 * orv_net_devices_list and of orv_net_addresses_list describe the same
 * device. Free with the matching orv_free_*. Never NULL (an empty list has
 * *nb == 0).
 *
 * Test hook: when the environment variable ORV_TEST_NET_DEVICES is set, both
 * lists come from it instead of the system, in its order, for example
 * "lo=127.0.0.1,veth9=10.9.9.9". It changes these two lists only: starting
 * and the monitor still use the real devices, so nothing is ever sent to a
 * listed address. */
ORVALINK_EXPORT char **orv_net_devices_list(int *nb);
ORVALINK_EXPORT char **orv_net_addresses_list(int *nb);
ORVALINK_EXPORT void orv_free_net_devices_list(char **devices, int nb);
ORVALINK_EXPORT void orv_free_net_addresses_list(char **addresses, int nb);

/* Raises the process's open-files limit to its hard limit. */
ORVALINK_EXPORT void orv_net_raise_sockets_limit(void);

/* ------------------------------------------------------------------------
 * Network monitor
 * --------------------------------------------------------------------- */

typedef enum {
    ORV_NETWORK_OK = 1,                         /* the device is back */
    ORV_NETWORK_DEVICE_NOT_AVAILABLE = 2,       /* the device is gone */
    ORV_NETWORK_ADDRESS_CHANGED = 3,            /* the device has a new address */
    ORV_NETWORK_OK_AFTER_MANUAL_RESTART = 4     /* back, and the node was restarted */
} orv_monitor_event_t;

typedef void (*orv_monitor_fn)(orv_monitor_event_t event, const char *device,
                               const char *ip_address, void *my_data);

/* When true (the default), the monitor stops the node when its device goes
 * and starts it again when the device comes back (event 4 instead of 1). */
ORVALINK_EXPORT void orv_monitor_set_start_stop(bool flag);
ORVALINK_EXPORT void orv_observe_monitor(orv_monitor_fn cb, void *my_data);
/* Checks `network_device` every `period_ms`. `port` is the port to restart
 * with. Does nothing when the monitor already runs. */
ORVALINK_EXPORT void orv_monitor_start_with_network(unsigned int period_ms,
                                                    const char *network_device,
                                                    unsigned int port);
ORVALINK_EXPORT void orv_monitor_stop(void);
ORVALINK_EXPORT bool orv_monitor_is_running(void);

/* ------------------------------------------------------------------------
 * Security and brokers (set before starting)
 * --------------------------------------------------------------------- */

/* Turns on CurveZMQ for every connection of the next start (peers, brokers;
 * the log stream stays plain so that any subscriber can read it).
 * `private_certificate_file` is a CZMQ certificate file holding the secret
 * key ("name_secret", or "name" beside its "name_secret");
 * `public_certificates_directory` holds the public certificates of the
 * admitted peers. A peer whose public key is not in that folder is not
 * admitted, and this peer only connects to peers whose key is in it.
 * Returns -1 when a path is NULL, missing or unreadable, or the file holds no
 * secret key; security then stays off. Returns -1 while started. */
ORVALINK_EXPORT orv_result_t orv_enable_security(const char *private_certificate_file,
                                                 const char *public_certificates_directory);
ORVALINK_EXPORT void orv_disable_security(void);

ORVALINK_EXPORT orv_result_t orv_broker_add(const char *broker_endpoint);
/* As orv_broker_add, with the broker's public certificate file, for use with
 * security on. -1 when the file cannot be read. */
ORVALINK_EXPORT orv_result_t orv_broker_add_secure(const char *broker_endpoint,
                                                   const char *path_to_public_certificate_for_broker);
ORVALINK_EXPORT void orv_clear_brokers(void);
/* This process also serves as a broker on `our_broker_endpoint`
 * ("tcp://ip:port") once started with orv_start_with_brokers. */
ORVALINK_EXPORT void orv_broker_enable_with_endpoint(const char *our_broker_endpoint);

/* ------------------------------------------------------------------------
 * Peers, channels and elections
 * --------------------------------------------------------------------- */

/* Adds a header sent to peers when they meet this one (ENTER). Keys used by
 * the library ("hostname", "commandline", "logger", "protocol", "orvalink")
 * are refused. Returns -1 once the node is started. */
ORVALINK_EXPORT orv_result_t orv_peer_add_header(const char *key, const char *value);

/* Bus events: `event` is "ENTER", "EXIT", "JOIN", "LEAVE", "WHISPER" or
 * "SHOUT"; `address` is the peer's "tcp://ip:port";
 * `channel` is set for JOIN, LEAVE and SHOUT; `headers` only for ENTER;
 * `msg` for WHISPER and SHOUT. All arguments stay the library's and are valid
 * during the call only. */
typedef void (*orv_channels_fn)(const char *event, const char *peer_id, const char *peer_name,
                                const char *address, const char *channel,
                                zhash_t *headers, zmsg_t *msg, void *my_data);
/* The process meets every peer from then on (see orv_start_with_device). */
ORVALINK_EXPORT void orv_observe_channels(orv_channels_fn cb, void *my_data);

/* Channel names are 1 to 1024 bytes (-1 otherwise); leaving a channel not
 * joined gives -1. join/leave may be called before the node starts; they then
 * take effect at start. Joining makes the process meet every peer (see
 * orv_start_with_device), so that any peer's shouts reach it. */
ORVALINK_EXPORT orv_result_t orv_channel_join(const char *channel);
ORVALINK_EXPORT orv_result_t orv_channel_leave(const char *channel);

/* The library takes the message: *msg_p is set to NULL whether or not it was
 * sent, so a following zmsg_destroy(msg_p) is harmless. -1 = not sent (node
 * not started, unknown peer, or a peer that stopped reading and has already
 * lost messages, until it reads again). Messages a peer cannot take yet wait
 * for it, in order; those it never takes are reported as a warning in the
 * log. Empty frames are allowed and kept. */
ORVALINK_EXPORT orv_result_t orv_channel_shout_zmsg(const char *channel, zmsg_t **msg_p);
/* `peer` is a peer id, or an agent name or uuid known to the agent layer
 * (an unknown one gives -1, and makes this process meet every peer: see
 * orv_start_with_device). A peer that dropped this process (it stalled past
 * its expiry of us) counts
 * as gone from the moment it greets us again: whispers to it give -1 until
 * it has ENTERed again, which it does at once. */
ORVALINK_EXPORT orv_result_t orv_channel_whisper_zmsg(const char *peer, zmsg_t **msg_p);
/* Whispers and shouts (the agent layer's values and commands included) that
 * were accepted (0 returned) and then lost: the peer expired, left or stopped
 * reading before they could be handed to its connection. Each loss is also
 * logged as a warning. Counted since the process began; never decreases.
 * What was handed to the connection reaches a peer that runs again, in
 * order, unless its process is gone. */
ORVALINK_EXPORT uint64_t orv_channel_lost_count(void);

/* The largest frame a peer may send this process, in bytes (default
 * 64 MiB; 0 = no limit). A peer that sends a larger one has its connection
 * closed: it EXITs and comes back through discovery, the frame is lost.
 * Takes effect at the next start. */
ORVALINK_EXPORT void orv_set_max_message_size(size_t bytes);

/* Joins the election `election_name`: this node becomes a member of the
 * channel "\o/ " + name (and receives its shouts). Among two or more
 * members exactly one wins (ORV_AGENT_WON_ELECTION) and the others lose
 * (ORV_AGENT_LOST_ELECTION): the member that started first leads. The result
 * is decided again when members come or go, and only changes are reported:
 * a lone member gets neither event, a member that lost and is left alone
 * wins. event_data of both events is the election name. */
ORVALINK_EXPORT orv_result_t orv_election_join(const char *election_name);

/* ------------------------------------------------------------------------
 * Timers
 * --------------------------------------------------------------------- */

typedef void (*orv_timer_fn)(int timer_id, void *my_data);
/* Calls `cb` every `delay_ms`, `times` times (0 = until stopped), on the
 * library's thread. Timers work whether or not the node is started.
 * Returns the timer id (> 0), or -1 on failure. */
ORVALINK_EXPORT int orv_timer_start(size_t delay_ms, size_t times, orv_timer_fn cb, void *my_data);
/* After return the timer never fires again, even when called from another
 * thread while the library thread is about to fire it (unless called from
 * its own callback, which then simply is its last call). */
ORVALINK_EXPORT void orv_timer_stop(int timer_id);

/* ------------------------------------------------------------------------
 * Logs
 * --------------------------------------------------------------------- */

/* Writes one log line. The console gets "<LEVEL>;<function>;<text>",
 * the file "<date time>;<agent>;<LEVEL>;<function>;<text>" and the stream
 * (a PUB socket on the "logger" port) "<agent>;<LEVEL>;<function>;<text>\n". */
ORVALINK_EXPORT void orv_log(orv_log_level_t level, const char *function, const char *format, ...)
    ORVALINK_PRINTF(3);

/* Writes one line (`text` as it is, no format) to the console and the file
 * like orv_log, without taking a lock or allocating memory and with
 * async-signal-safe calls only: for signal handlers and crashes, where the
 * faulting thread may hold the log's or the allocator's lock. The log stream
 * gets nothing; lines are cut at 4 KiB. */
ORVALINK_EXPORT void orv_log_unlocked(orv_log_level_t level, const char *function, const char *text);

ORVALINK_EXPORT void orv_log_set_console(bool verbose);
ORVALINK_EXPORT void orv_log_set_console_level(orv_log_level_t level);
/* `path` NULL: "~/Documents/Orvalink/logs/<agent name>.log". */
ORVALINK_EXPORT void orv_log_set_file(bool allow, const char *path);
/* The log stream is opened at start; its port is the "logger" header. */
ORVALINK_EXPORT void orv_log_set_stream(bool stream);

#ifdef __cplusplus
}
#endif

#endif /* ORVALINK_BUS_H */
