#ifndef BENCHCHILDPROCESS_H
#define BENCHCHILDPROCESS_H

// What the network benchmarks' child processes share: a steady clock and the
// line protocol on standard input and output through which the parent drives them.

#include <chrono>
#include <cstdio>
#include <string>

#include <QtGlobal>

namespace BenchChildProcess {

/// Nanoseconds of the steady clock.
inline qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Reads the parent's next command line without its line end; false at the end of input.
inline bool readCommand(std::string& line)
{
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, stdin) == nullptr)
        return false;
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return true;
}

/// Writes one answer line to the parent at once.
inline void answer(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

} // namespace BenchChildProcess

#endif // BENCHCHILDPROCESS_H
