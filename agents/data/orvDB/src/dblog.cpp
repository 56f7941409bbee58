/*
 * Builds each printf-style line in a buffer of its own length and hands it to one process-wide
 * sink.
 */
#include "dblog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace orvdb {

namespace {

void defaultSink(int level, const char *function, const char *text)
{
    std::fprintf(stderr, "[%d] %s: %s\n", level, function, text);
}

std::atomic<LogSink> s_sink{&defaultSink};

} // namespace

void setLogSink(LogSink sink)
{
    s_sink.store(sink ? sink : &defaultSink);
}

void logLine(int level, const char *function, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for writing.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Includes the terminator; a failed or empty format logs "".
    std::vector<char> text(length > 0 ? size_t(length) + 1 : 1, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    s_sink.load()(level, function, text.data());
}

} // namespace orvdb
