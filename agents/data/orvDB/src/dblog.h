// Logging of the database layer.
//
// The database code is written without the bus library so that it can be
// built and tested on its own; the program routes these lines into the
// Orvalink log at start-up (setLogSink), the tests keep the default sink,
// which writes to standard error.
#pragma once

#include <string>

namespace orvdb {

// Log levels of the Orvalink log that the agent uses.
enum LogLevel { LogDebug = 1, LogInfo = 2, LogWarning = 3, LogError = 4 };

// Receives one finished line. Called on whatever thread logs; must be
// thread-safe. `function` names the function that logs.
using LogSink = void (*)(int level, const char *function, const char *text);

// Replaces the sink; nullptr restores the default one. Call before any
// other thread logs.
void setLogSink(LogSink sink);

// printf-style logging; the text is built without a length limit.
void logLine(int level, const char *function, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

} // namespace orvdb
