/*
 * Orvalink: the agent framework library of Tarnel.
 *
 * One umbrella header for the whole C interface. The library runs one process
 * node (the "main agent", calls prefixed orv_) on its own thread and lets the
 * process add further agents (calls prefixed orvagent_).
 *
 * Common contracts of every call:
 * - orv_result_t: ORV_SUCCESS (0) or ORV_FAILURE (-1).
 * - Every call may be made from any thread (GUI thread, player thread, ...).
 * - Every callback (observers, timers, services, monitor) runs on the
 *   library's own thread, never on the caller's. A callback may call the
 *   library again; orv_stop called from a callback takes effect as soon as
 *   that callback has returned.
 * - Strings returned as char* are the caller's to free (free()), unless
 *   the call says otherwise.
 * - No Qt types cross this interface: the library is plain C/C++ on CZMQ.
 */
#ifndef ORVALINK_H
#define ORVALINK_H

#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include <czmq.h>

#if defined(ORVALINK_BUILDING)
#define ORVALINK_EXPORT __attribute__((visibility("default")))
#else
#define ORVALINK_EXPORT
#endif

#if defined(__GNUC__)
#define ORVALINK_PRINTF(fmt_index) __attribute__((format(printf, fmt_index, fmt_index + 1)))
#else
#define ORVALINK_PRINTF(fmt_index)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result of every call that can fail. */
typedef int orv_result_t;
#define ORV_SUCCESS 0
#define ORV_FAILURE -1

/* Library version, sent to peers in the "orvalink" header. */
#define ORVALINK_VERSION_MAJOR 1
#define ORVALINK_VERSION_MINOR 0
#define ORVALINK_VERSION_PATCH 0
#define ORVALINK_VERSION_TEXT "1.0.0"

/* Wire protocol number, sent to peers in the "protocol" header. Peers of
 * another protocol are still seen but may not understand each other. */
#define ORVALINK_PROTOCOL 1

/* Log levels, lowest first. Console, file and stream each drop lines below
 * their own level. */
typedef enum {
    ORV_LOG_TRACE = 0,
    ORV_LOG_DEBUG = 1,
    ORV_LOG_INFO = 2,
    ORV_LOG_WARN = 3,
    ORV_LOG_ERROR = 4,
    ORV_LOG_FATAL = 5
} orv_log_level_t;

/* Events of agents reported to orv_observe_agent_events observers. */
typedef enum {
    ORV_PEER_ENTERED = 1,            /* a peer (process) entered the bus */
    ORV_PEER_EXITED = 2,             /* a peer left or stopped answering */
    ORV_AGENT_ENTERED = 3,           /* an agent of a peer became known */
    ORV_AGENT_UPDATED_DEFINITION = 4,
    ORV_AGENT_KNOWS_US = 5,          /* a remote agent received our definition */
    ORV_AGENT_EXITED = 6,            /* an agent left the bus */
    ORV_AGENT_UPDATED_MAPPING = 7,
    ORV_AGENT_WON_ELECTION = 8,      /* event_data: the election name (const char*) */
    ORV_AGENT_LOST_ELECTION = 9      /* event_data: the election name (const char*) */
} orv_agent_event_t;

#ifdef __cplusplus
}
#endif

#include "orvalink_bus.h"
#include "orvalink_agent.h"

#endif /* ORVALINK_H */
